#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer,
# in build-asan beside the sanitizer build of the tests)
# and runs each for the given seconds (default 60), as many at once as
# KELTON_JOBS says (default: one per core): each target has a core of its own
# for its seconds, and the whole run takes longer on fewer cores.
#   ./fuzz.sh [seconds] [target ...]     targets by name: ssq_file, settings, ...
# Seeds come from fuzz/corpus/<target>, a dictionary from fuzz/<target>.dict
# where there is one; what a run adds to them stays in the
# build folder (build-asan/corpus). A finding is kept in build-asan/findings/<target>
# and makes the script fail. Replay one: build-asan/fuzz/fuzz_<target> <file>
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

seconds="${1:-60}"
shift || true
# The sanitizer build's folder and configuration (tools/setup.sh); only the
# fuzz targets are built here.
kelton_sanitizer_build --target kelton_fuzz

if (($#)); then
  targets=("$@")
else
  targets=()
  for src in "$KELTON_ROOT"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi

# The longest input a target is given: room above its largest seed (a
# history of 310 draws, a statistics file of 311 records), so that the
# look-backs of the statistics are reached; for the bet file, room for a
# line past the longest a bet can be (4 KB more than its format writes).
# Others take libFuzzer's default.
max_len_of() {
  case "$1" in
    lottor_data) echo 16384 ;;
    bet_file) echo 16384 ;;
    stat_file) echo 2097152 ;;
  esac
}

# The longest an input may take before it counts as a hang: the default,
# but a minute for the targets whose seeds hold lists at their limit (a
# scheme or panel file of 32,767 items, a formula file of half a megabyte),
# which take seconds each under the sanitizers. A loop
# that never ends, or work that grows with the square of the items, still
# passes it.
timeout_of() {
  case "$1" in
    scheme_file | other_sections | way_file) echo 60 ;;
    *) echo 10 ;;
  esac
}

# Seeds above this size are the limit-size ones (a list at its limit, the
# whole sample history, a long statistics file): one run on such a seed
# takes long under the sanitizers, and a target given them among its small
# seeds spent nearly all its time on them (a few hundred runs, where its
# small seeds alone give tens of thousands and reach more code). A target
# with such seeds spends the first half of its time on its small seeds
# alone, with libFuzzer's own longest input and a corpus of their own
# (corpus/<target>.small), and the second half on all of them, that corpus
# included; the run takes no longer than before.
large_seed_bytes=65536

runs="$KELTON_BUILD/fuzz-runs"
rm -rf "$runs"
mkdir -p "$runs"

# Runs one target for the given seconds; fails on a finding.
fuzz_target() {
  local t="$1"
  local corpus="$KELTON_BUILD/corpus/$t"
  local findings="$KELTON_BUILD/findings/$t"
  local seed_dir="$KELTON_ROOT/fuzz/corpus/$t"
  mkdir -p "$corpus" "$findings"
  local seeds=() dict=() small=()
  [ -d "$seed_dir" ] && seeds=("$seed_dir")
  [ -f "$KELTON_ROOT/fuzz/$t.dict" ] && dict=(-dict="$KELTON_ROOT/fuzz/$t.dict")
  # -timeout: an input taking longer counts as a hang (timeout_of);
  # -rss_limit_mb: as a runaway allocation.
  local common=(-timeout="$(timeout_of "$t")" -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/")
  local rest="$seconds"
  if ((seconds >= 2)) && [ -d "$seed_dir" ] &&
    [ -n "$(find "$seed_dir" -type f -size +"$large_seed_bytes"c -print -quit)" ]; then
    local first=$((seconds / 2))
    rest=$((seconds - first))
    local small_seeds="$KELTON_BUILD/small-seeds/$t"
    rm -rf "$small_seeds"
    mkdir -p "$small_seeds" "$corpus.small"
    find "$seed_dir" -type f -size -"$((large_seed_bytes + 1))"c -exec cp {} "$small_seeds/" \;
    "$KELTON_BUILD/fuzz/fuzz_$t" "$corpus.small" "$small_seeds" "${dict[@]}" \
      -max_total_time="$first" "${common[@]}" >"$runs/$t.small.log" 2>&1 || return 1
    small=("$corpus.small")
  fi
  local max_len
  max_len="$(max_len_of "$t")"
  "$KELTON_BUILD/fuzz/fuzz_$t" "$corpus" "${small[@]}" "${seeds[@]}" "${dict[@]}" \
    ${max_len:+-max_len="$max_len"} -max_total_time="$rest" "${common[@]}" >"$runs/$t.log" 2>&1
}

# Each target's result goes to fuzz-runs/<target>.status.
run_target() {
  if fuzz_target "$1"; then echo ok; else echo FINDING; fi >"$runs/$1.status"
}

jobs_at_once="$(kelton_jobs)"
running=0
for t in "${targets[@]}"; do
  if ((running >= jobs_at_once)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait

failed=0
for t in "${targets[@]}"; do
  result="$(cat "$runs/$t.status" 2>/dev/null || echo FINDING)"
  [ "$result" = ok ] || failed=1
  logs=("$runs/$t".*log)
  execs="$(cat "${logs[@]}" 2>/dev/null | grep -o 'stat::number_of_executed_units: [0-9]*' |
    awk '{ n += $2; seen = 1 } END { print seen ? n : "?" }')"
  printf '%-16s %-8s %12s runs\n' "$t" "$result" "$execs"
  if [ "$result" != ok ]; then
    cat "${logs[@]}" 2>/dev/null |
      grep -E 'ERROR|SUMMARY|check failed|runtime error|Test unit written|timeout|out-of-memory' | head -20
  fi
done
exit "$failed"
