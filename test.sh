#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too) and runs
# every test (windows offscreen). The tests and the benchmarks are switched
# on whatever the build folder was configured with before, and a run that
# finds no test fails.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
kelton_build -DKELTON_BUILD_TESTS=ON -DKELTON_BUILD_BENCH=ON -DKELTON_BUILD_UI=ON -DKELTON_BUILD_NET=ON
export QT_QPA_PLATFORM=offscreen
cd "$KELTON_BUILD"
ctest --output-on-failure --no-tests=error --parallel "$(kelton_jobs)" "$@"
