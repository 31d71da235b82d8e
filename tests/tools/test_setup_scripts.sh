#!/usr/bin/env bash
# The README's two commands on one build folder, in either order: ./run.sh
# builds the program and nothing else (neither a test nor a benchmark,
# which would take minutes on a new machine), ./test.sh after it builds
# everything and runs every test, and ./run.sh after that still builds only
# the program. Both scripts run as a user runs them, with the real
# configure; what would take minutes is stood in for: the build (cmake
# --build lists the command of every step it would take, for the targets it
# was asked for), the program run.sh starts, and the test run, which only
# lists the tests (ctest --show-only). No package is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

real_cmake="$(command -v cmake)"
real_ctest="$(command -v ctest)"
mkdir -p "$work/bin" "$work/build/app"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
[ "\$1" = --build ] || exec "$real_cmake" "\$@"
dir=\$2
shift 2
targets=""
while [ \$# -gt 0 ]; do
  if [ "\$1" = --target ]; then
    targets="\$targets \$2"
    shift
  fi
  shift
done
exec ninja -C "\$dir" -t commands \${targets:-all}
STUB
cat >"$work/bin/ctest" <<STUB
#!/bin/sh
exec "$real_ctest" --show-only "\$@"
STUB
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/build/app/kelton"
chmod +x "$work"/bin/* "$work/build/app/kelton"
export PATH="$work/bin:$PATH" KELTON_BUILD="$work/build" KELTON_JOBS=1

# The steps of a build log that make something of the tests or the
# benchmarks (their outputs are under tests/ and bench/ of the build folder).
steps_of() {
  grep -E "(^|[ ;:=])$1/" "$2" || true
}

# ./run.sh on a fresh build folder, and again after ./test.sh.
run_builds_only_the_program() {
  if ! "$root/run.sh" >"$work/run.log" 2>&1; then
    cat "$work/run.log"
    echo "run.sh $1 failed"
    exit 1
  fi
  if ! grep -q -- '-o app/kelton ' "$work/run.log"; then
    cat "$work/run.log"
    echo "run.sh $1 does not build the program"
    exit 1
  fi
  local extra
  extra="$(steps_of bench "$work/run.log")$(steps_of tests "$work/run.log")"
  if [ -n "$extra" ]; then
    echo "$extra" | cut -c1-300
    echo "run.sh $1 builds tests or benchmarks ($(echo "$extra" | wc -l) steps), not only the program"
    exit 1
  fi
  echo "run.sh $1 builds the program in $(wc -l <"$work/run.log") steps"
}

run_builds_only_the_program "on a fresh build folder"

if ! "$root/test.sh" >"$work/test.log" 2>&1; then
  cat "$work/test.log"
  echo "test.sh after run.sh failed"
  exit 1
fi
tests="$(sed -n 's/^Total Tests: //p' "$work/test.log")"
if [ -z "$tests" ] || [ "$tests" -eq 0 ]; then
  cat "$work/test.log"
  echo "test.sh after run.sh found no test"
  exit 1
fi
# The README: ./test.sh builds the benchmarks too.
if ! grep -q -- '-o bench/kelton_bench ' "$work/test.log"; then
  echo "test.sh after run.sh does not build the benchmarks"
  exit 1
fi
echo "test.sh after run.sh builds the benchmarks and lists $tests tests"

run_builds_only_the_program "after test.sh"
