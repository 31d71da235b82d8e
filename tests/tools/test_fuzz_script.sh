#!/usr/bin/env bash
# ./fuzz.sh gives a target with limit-size seeds time on its small seeds
# alone (the first half), then on all of them (the second half); a target
# without such seeds runs on all of them the whole time; no more targets
# run at once than KELTON_JOBS says. The fuzz targets
# are stood in for by scripts that note how they were started; nothing is
# built and no package is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/build/fuzz"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
for t in scheme_file formula; do
  cat >"$work/build/fuzz/fuzz_$t" <<STUB
#!/bin/sh
mkdir "$work/running" 2>/dev/null || touch "$work/overlap"
n=\$(ls "$work" | grep -c "^run.$t." || true)
{
  for a in "\$@"; do
    if [ -d "\$a" ]; then echo "folder \$(ls "\$a" | tr '\n' ' ')"; else echo "\$a"; fi
  done
} >"$work/run.$t.\$n"
echo "stat::number_of_executed_units: 7"
sleep 0.3
rmdir "$work/running" 2>/dev/null || true
STUB
done
chmod +x "$work"/bin/* "$work"/build/fuzz/*
export PATH="$work/bin:$PATH" KELTON_ASAN_BUILD="$work/build"

KELTON_JOBS=1 "$root/fuzz.sh" 20 scheme_file formula >"$work/out" 2>&1 || { cat "$work/out"; echo "fuzz.sh failed"; exit 1; }

fail() {
  echo "$1"
  for f in "$work"/run.*; do echo "== $f"; cat "$f"; done
  exit 1
}
[ -f "$work/run.scheme_file.0" ] && [ -f "$work/run.scheme_file.1" ] && [ ! -f "$work/run.scheme_file.2" ] ||
  fail "scheme_file did not run twice"
grep -qx -- "-max_total_time=10" "$work/run.scheme_file.0" || fail "the small seeds' run is not the first half"
# The seeds as the stand-in lists them: all, and those of 64 KB or less.
seeds="$root/fuzz/corpus/scheme_file"
all="" small=""
for f in $(ls "$seeds"); do
  all="$all$f "
  [ "$(stat -c %s "$seeds/$f")" -le 65536 ] && small="$small$f "
done
grep -qxF "folder $small" "$work/run.scheme_file.0" || fail "the first run has seeds other than the small ones"
grep -q "match_at_limit" "$work/run.scheme_file.0" && fail "the first run has the limit-size seed"
grep -qx -- "-max_total_time=10" "$work/run.scheme_file.1" || fail "the run on all seeds is not the second half"
grep -qxF "folder $all" "$work/run.scheme_file.1" || fail "the second run lacks a seed"
case "$all" in *match_at_limit*) ;; *) fail "the limit-size seed is gone" ;; esac
[ -f "$work/run.formula.0" ] && [ ! -f "$work/run.formula.1" ] || fail "formula did not run once"
grep -qx -- "-max_total_time=20" "$work/run.formula.0" || fail "formula did not run the whole time"
grep -Eq '^scheme_file +ok +14 runs$' "$work/out" || { cat "$work/out"; fail "the runs of both halves are not counted"; }
[ ! -e "$work/overlap" ] || fail "two targets ran at once with one job"
echo "fuzz.sh splits the time of a target with limit-size seeds"
