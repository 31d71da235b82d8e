#!/usr/bin/env bash
# The README's two commands on one build folder, ./run.sh first: it
# configures the build without the tests, and ./test.sh after it must still
# build and run every test. Both scripts run as a user runs them, with the
# real configure; what would take minutes is stood in for: the build
# (cmake --build), the program run.sh starts, and the test run, which only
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
[ "\$1" = --build ] && exit 0
exec "$real_cmake" "\$@"
STUB
cat >"$work/bin/ctest" <<STUB
#!/bin/sh
exec "$real_ctest" --show-only "\$@"
STUB
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/build/app/kelton"
chmod +x "$work"/bin/* "$work/build/app/kelton"
export PATH="$work/bin:$PATH" KELTON_BUILD="$work/build" KELTON_JOBS=1

"$root/run.sh" >"$work/run.log" 2>&1 || { cat "$work/run.log"; echo "run.sh failed"; exit 1; }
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
echo "test.sh after run.sh lists $tests tests"
