#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says
# (clang-format 14, Debian 12's). Prints the files that differ and fails
# when there is one; `tools/check_format.sh --fix` rewrites them instead.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kelton_install clang-format
cd "$KELTON_ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  printf 'Not formatted (tools/check_format.sh --fix): %s\n' "${bad[@]}"
  exit 1
fi
echo "Format: ${#files[@]} files as .clang-format lays them out"
