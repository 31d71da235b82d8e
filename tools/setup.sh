#!/usr/bin/env bash
# Installs what the build needs (Debian 12), configures and builds.
# Sourced by run.sh and test.sh; apt-get runs only when something is missing.
set -euo pipefail

KELTON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KELTON_BUILD="${KELTON_BUILD:-$KELTON_ROOT/build}"

kelton_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk qt6-translations-l10n
  ccache lld
)

kelton_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Jobs at once for builds and test runs: KELTON_JOBS, or one per core.
kelton_jobs() {
  echo "${KELTON_JOBS:-$(nproc)}"
}

# Warnings in Kelton's own code are errors (KELTON_WERROR=OFF lets them
# pass): the build a developer makes is the one CI makes, so that CI finds
# what the developer's build compiled in the compiler cache.
# kelton_configure installs what is missing and configures the build folder
# (arguments: settings of the cache); kelton_build then builds everything.
kelton_configure() {
  kelton_install "${kelton_packages[@]}"
  cmake -S "$KELTON_ROOT" -B "$KELTON_BUILD" -G Ninja -DKELTON_WERROR="${KELTON_WERROR:-ON}" "$@" >/dev/null
}

kelton_build() {
  kelton_configure "$@"
  cmake --build "$KELTON_BUILD" --parallel "$(kelton_jobs)"
}

# The sanitizer build (tools/sanitize.sh) and the fuzz targets (./fuzz.sh)
# are one configuration in one folder: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the code instrumented for libFuzzer too. Clang
# compiles it in a quarter of g++'s time, and CI builds it once for both.
# Arguments go to the build (a --target, say); warnings pass unless
# KELTON_WERROR=ON.
kelton_sanitizer_packages=(clang libclang-rt-14-dev)

kelton_sanitizer_build() {
  kelton_install "${kelton_packages[@]}" "${kelton_sanitizer_packages[@]}"
  KELTON_BUILD="${KELTON_ASAN_BUILD:-$KELTON_ROOT/build-asan}"
  cmake -S "$KELTON_ROOT" -B "$KELTON_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DKELTON_WERROR="${KELTON_WERROR:-OFF}" -DKELTON_SANITIZE=ON -DKELTON_FUZZ=ON \
    -DKELTON_BUILD_UI=ON -DKELTON_BUILD_NET=ON -DKELTON_BUILD_TESTS=ON -DKELTON_BUILD_BENCH=OFF >/dev/null
  cmake --build "$KELTON_BUILD" --parallel "$(kelton_jobs)" "$@"
}
