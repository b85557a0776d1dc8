#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Orvana needs to build, test and run,
# but only those that are missing. Uses sudo when not run as root. Further
# package names given as arguments are installed the same way (the packaging,
# fuzz and benchmark scripts name what they need besides so).
#   tools/deps.sh [package...]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev
  libmosquitto-dev mosquitto qtkeychain-qt6-dev
  libgtest-dev googletest libbenchmark-dev
  libgl-dev
  xvfb xdotool imagemagick fonts-dejavu-core tesseract-ocr
  qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
