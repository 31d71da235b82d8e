#!/usr/bin/env bash
# Checks that the dependencies of src/ run one way (docs/ARCHITECTURE.md):
#   platform -> core -> data, engine -> the other subsystems -> windows.
# - A project header is included with "...", never with <...>, which would
#   hide it from these checks. Every include is resolved as the compiler
#   resolves it: a "..." path beside the including file first ("ui/x.h",
#   "../../shell/ui/x.h"), then from the source folder.
# - A model file (src/<folder>/, any depth, outside ui/ and net/) includes model headers of its own
#   layer or a lower one, never a header of a ui/ or net/ folder; data and
#   engine share a layer, and the subsystems above them include each other
#   without a circle.
# - A networking file (under src/<folder>/net/) includes no window header.
# - A window file (under src/<folder>/ui/, at any depth) includes window headers of its own
#   layer or a lower one: platform/ui, then the host the windows build on
#   (host/ui), then the windows of the subsystems, which include each other
#   without a circle, then the main window (shell/ui) on top. No window
#   outside shell/ui includes the main window's header.
# - Only the game controller asks the analysis-window factory for a window.
# - No window changes the game's conditions itself: the document's compound
#   change (ChangeConditions) is called by model functions only.
# - No window keeps the open game: no pointer to it, no handle of the
#   document's held as an object, no constness cast away; nothing in the
#   program uses the tests' door to the document's game.
# Usage: check_layers.sh [source-folder] (src/ beside this script by default).
# Prints every breach and fails when there is one. Run by ctest (./test.sh).
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"

# The layer of a folder's model (L) and of its windows (W).
layer() {
    case "$1" in
    platform) L=0 ;;
    core) L=1 ;;
    data | engine) L=2 ;;
    *) L=3 ;;
    esac
}

window_layer() {
    case "$1" in
    platform) W=0 ;;
    host) W=1 ;;
    shell) W=3 ;;
    *) W=2 ;;
    esac
}

failures=0
edges=$(mktemp)
window_edges=$(mktemp)
trap 'rm -f "$edges" "$window_edges" "$edges.loop"' EXIT

breach() {
    echo "check_layers: $*" >&2
    failures=$((failures + 1))
}

# Every file of every folder, at any depth: a file under a ui/ or net/
# folder, however deep, is a window or a networking file; any other is its
# top folder's model.
shopt -s nullglob globstar
files=(*/**/*.h */**/*.cpp)

# Every include of every file, one a line: file, included path and form ("
# or <), tab-separated.
includes() {
    grep -H -E '^[[:space:]]*#[[:space:]]*include' -- "${files[@]}" |
        sed -n -e 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1\t\2\t"/p' \
            -e 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1\t\2\t</p'
}

# The path, relative to the source folder, with its "." and ".." steps
# taken, in P; false when it leaves the folder.
normalize() {
    local IFS=/ step
    local -a steps out=()
    read -ra steps <<<"$1"
    for step in "${steps[@]}"; do
        case $step in
        '' | .) ;;
        ..) ((${#out[@]})) || return 1
            unset 'out[-1]' ;;
        *) out+=("$step") ;;
        esac
    done
    P="${out[*]}"
}

# The project header an include names, as the compiler finds it, in P: a
# "..." include first beside the including file, then (as a <...> include
# does) from the source folder, the one include path. False for a header
# from outside the project.
resolve() {
    local file=$1 included=$2 form=$3
    if [ "$form" = '"' ] && normalize "${file%/*}/$included" && [ -f "$P" ]; then
        return 0
    fi
    normalize "$included" || return 1
    [[ $P == */* && -d ${P%%/*} ]]
}

while IFS=$'\t' read -r file written form; do
    resolve "$file" "$written" "$form" || continue
    included=$P
    target=${included%%/*}
    folder=${file%%/*}
    if [ "$form" = "<" ]; then
        breach "$file includes the project header $written with <...>; use \"...\""
    fi
    if [[ $file == */ui/* ]]; then
        [[ $included == */ui/* ]] || continue
        if [ "$included" = shell/ui/mdi_main.h ] && [ "$folder" != shell ]; then
            breach "$file includes the main window's header $included; windows use host/ui"
            continue
        fi
        window_layer "$folder"
        own=$W
        window_layer "$target"
        if ((W > own)); then
            breach "$file (window layer $own) includes the window header $included (window layer $W)"
        elif ((own == 2 && W == 2)) && [ "$target" != "$folder" ]; then
            echo "$folder $target" >>"$window_edges"
        fi
        continue
    fi
    if [[ $included == */ui/* ]]; then
        breach "$file includes the window header $included"
        continue
    fi
    [[ $file == */net/* ]] && continue
    if [[ $included == */net/* ]]; then
        breach "$file includes the networking header $included"
        continue
    fi
    layer "$folder"
    own=$L
    layer "$target"
    if ((L > own)); then
        breach "$file (layer $own) includes $included (layer $L)"
    elif ((own == 3 && L == 3)) && [ "$target" != "$folder" ]; then
        echo "$folder $target" >>"$edges"
    fi
done < <(includes)

# tsort reports a circle as a loop.
if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
    breach "the subsystems' models include each other in a circle: $(tr '\n' ' ' <"$edges.loop")"
fi
if ! tsort "$window_edges" >/dev/null 2>"$edges.loop"; then
    breach "the subsystems' windows include each other in a circle: $(tr '\n' ' ' <"$edges.loop")"
fi

# The factory of the analysis windows is declared in core, made by the
# analysis windows and called by the game controller only.
while IFS= read -r file; do
    case "$file" in
    core/infer_form_factory.h | analysis/ui/infer_windows.cpp | shell/game_controller.cpp) ;;
    *) breach "$file asks for an analysis window; only the game controller makes them" ;;
    esac
done < <(grep -l -- 'CreateInferForm' "${files[@]}" || true)

# A window hands what the user set to a model function, which changes the
# conditions through the document; the window never holds the game to
# change it.
while IFS= read -r file; do
    if [[ $file == */ui/* ]]; then
        breach "$file changes the game's conditions itself; call the model function that does it"
    fi
done < <(grep -l -- 'ChangeConditions' "${files[@]}" || true)

# The document owns the open game and changes it only through its
# operations; a window reads it through the handle the document hands out
# (GameDocument::Game()), for the call at hand. A window keeps no pointer
# to the game (shared, weak or plain, nor a reference member), holds no
# handle as an object of its own, casts no constness away from the game,
# and nothing in the program reaches the game by the tests' door.
while IFS=: read -r file line text; do
    [[ $file == */ui/* ]] || continue
    breach "$file:$line keeps the game ($text); ask the document at each use (const auto game = doc.Game())"
done < <(grep -n -E -- '(shared_ptr|weak_ptr)<[^>]*CLottorData|CLottorData[[:space:]]*(\*|&[[:space:]]*m_)|<[[:space:]]*(const[[:space:]]+)?GameHandle\b|\bGameHandle[[:space:]&*]*[[:space:]][A-Za-z_][A-Za-z_0-9]*[[:space:]]*([;={,)]|$)|decltype[[:space:]]*\(.*\bGame\(\)' "${files[@]}" || true)
while IFS=: read -r file line text; do
    [[ $file == */ui/* ]] || continue
    breach "$file:$line casts the game's constness away ($text); change it through the document"
done < <(grep -n -E -- 'const_cast[[:space:]]*<[^>]*\b(CLottorData|CLottorHead|CStat)\b' "${files[@]}" || true)
while IFS= read -r file; do
    [ "$file" = data/game_document.h ] && continue
    breach "$file reaches the open game by the tests' door; go through the document"
done < <(grep -l -- 'GameDocumentTestAccess' "${files[@]}" || true)

if ((failures > 0)); then
    echo "check_layers: $failures breach(es)" >&2
    exit 1
fi
echo "check_layers: the dependencies run one way"
