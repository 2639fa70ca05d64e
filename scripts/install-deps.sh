#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine: Debian packages
# (only those missing) and the pinned npm packages from the lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev libmicrohttpd-dev
  zlib1g-dev libminizip-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  haxe
  nodejs npm chromium zip unzip
  python3 python3-pil
  libfreetype-dev libharfbuzz-dev libwoff-dev lame fonts-dejavu-core
  firefox-esr
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-webchannel-dev qt6-tools-dev qt6-svg-dev libgl-dev
  qt6-translations-l10n
  xvfb xauth openbox xdotool x11-utils
  dpkg-dev desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from outside Debian on this machine; do not fight them.
if command -v node >/dev/null && command -v npm >/dev/null; then
  tmp=(); for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || tmp+=("$p"); done
  missing=("${tmp[@]+"${tmp[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ -f package-lock.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
fi
