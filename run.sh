#!/usr/bin/env bash
# Installs what is missing, builds the program and starts Kelton. Only the
# program is built, whatever else the build folder is configured with: the
# tests and the benchmarks are ./test.sh's.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
kelton_configure -DKELTON_BUILD_UI=ON -DKELTON_BUILD_NET=ON
cmake --build "$KELTON_BUILD" --parallel "$(kelton_jobs)" --target kelton
exec "$KELTON_BUILD/app/kelton" "$@"
