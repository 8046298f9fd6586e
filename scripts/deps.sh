#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need
# (the Windows build too: MinGW-w64 and Wine).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  appstream desktop-file-utils dpkg-dev
  g++-mingw-w64-x86-64-posix wine wine64
  # The Windows window's tests, screenshots and installer: Wine's own fonts
  # (its Tahoma), a virtual X server, clicks from outside and NSIS.
  fonts-wine xvfb xauth xdotool nsis
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
