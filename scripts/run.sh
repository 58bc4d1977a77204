#!/usr/bin/env bash
# Installs what is needed, builds the game (not the tests or benchmarks: scripts/test.sh builds
# those), and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TARGETS=chipwright scripts/build.sh
exec build/chipwright "$@"
