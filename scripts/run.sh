#!/usr/bin/env bash
# Installs what is needed, builds the game (not the tests or benchmarks: scripts/test.sh builds
# those), and starts it in a window. The build's output goes to build/run-build.log; only a failed
# build shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mkdir -p build
log=build/run-build.log
echo "Building Chipwright (the first build takes a few minutes)..."
if ! BUILD_TARGETS=chipwright scripts/build.sh >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; the whole output is in $log" >&2
  exit 1
fi

# Without a sound card the sound libraries print a screen of errors while they look for one. When
# no device or sound server is there to be found, the game plays silent from the start instead.
if [ -z "${SDL_AUDIODRIVER:-}" ]; then
  runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
  if ! ls /dev/snd/pcm* >/dev/null 2>&1 && [ ! -S "$runtime/pulse/native" ] && [ ! -S "$runtime/pipewire-0" ] &&
     [ -z "${PULSE_SERVER:-}" ]; then
    echo "No sound device found: the game plays without sound."
    export SDL_AUDIODRIVER=dummy
  fi
fi
echo "Starting the game."
exec build/chipwright "$@"
