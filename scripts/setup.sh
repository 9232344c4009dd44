#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get itself; otherwise it prints the one command to run.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config qt6-base-dev libqt6serialport6-dev libgl-dev libgtest-dev
          fonts-wqy-microhei fonts-noto-core fonts-cantarell fonts-dejavu-core qt6-translations-l10n)
# Optional extras: a display for screenshots and the start-up benchmark.
if [ "${RADIO_SETUP_EXTRAS:-0}" = 1 ]; then packages+=(xvfb xauth libx11-dev bc clang); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
