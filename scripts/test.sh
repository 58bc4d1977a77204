#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer. --quick skips the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# No display and no sound card needed.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Tests never touch a player's own saves or settings.
scratch=$(mktemp -d -t chipwright-tests.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"

jobs=$(nproc)
echo "== build"
BUILD_DIR=build scripts/build.sh
echo "== tests"
(cd build && ctest -j"$jobs" --output-on-failure --timeout 300)

if [ "${1:-}" != "--quick" ]; then
  echo "== sanitizer build"
  BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DCW_SANITIZE=ON -DCW_BUILD_BENCH=OFF
  echo "== sanitizer tests"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-asan && ctest -j"$jobs" --output-on-failure --timeout 600)
fi
echo "== all tests passed"
