#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Chipwright need (zenity for the
# picture picker, xdg-utils for opening links).
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev
  libglm-dev libgl-dev libgl1-mesa-dri libstb-dev
  fonts-dejavu-core fonts-dejavu-extra
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  zenity xdg-utils
  libnotify4
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
