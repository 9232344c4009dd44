#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get itself; otherwise it prints the one command to run.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config qt6-base-dev libqt6serialport6-dev libgl-dev libgtest-dev
          fonts-wqy-microhei fonts-noto-core fonts-cantarell fonts-dejavu-core qt6-translations-l10n
          locales)
# Optional extras: a display and clang for the start-up benchmark and the
# fuzzers, and clang-format.
if [ "${RADIO_SETUP_EXTRAS:-0}" = 1 ]; then packages+=(xvfb xauth libx11-dev bc clang clang-format); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A locale with a decimal comma, for the tests that check number texts do not
# follow the system's locale.
comma_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  [ "$(id -u)" -eq 0 ] && localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
}
if [ ${#missing[@]} -eq 0 ]; then comma_locale; exit 0; fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
comma_locale
