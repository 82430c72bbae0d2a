#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# only when something is missing.
set -euo pipefail
PKGS=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-multimedia-dev
  libgl1-mesa-dev libsqlite3-dev libzip-dev libbenchmark-dev
  xdg-utils desktop-file-utils poppler-utils
  fonts-liberation2 fonts-dejavu fonts-wine fontconfig
  # journal text in any script prints: Chinese, Japanese and Korean glyphs
  fonts-droid-fallback
  zip unrtf mdbtools mdbtools-dev libmdb3
  # libzip's CMake package insists on its three tools being there
  unzip zipcmp zipmerge ziptool
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
