#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Veldraxis need.
# Idempotent: when every package is present it prints nothing, asks nothing and installs nothing.
# Extra package names given as arguments are installed too (scripts/fuzz.sh asks for clang).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev          # window, events, audio (with Ogg Vorbis)
  libsdl1.2-compat                           # the suite's second run: SDL 1.2 over SDL 2, as most systems ship it
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri freeglut3-dev libglew-dev
  libwxgtk3.2-dev                            # start-up display dialog
  libvorbis-dev libfreetype-dev fonts-dejavu-core   # media generator: Ogg encoder, glyph rendering
  zlib1g-dev                                 # media generator: the PNG desktop icons; recordings
  libx11-dev libxtst-dev                     # tests read the window's icon and class back, type keys
  libgtest-dev libgmock-dev libbenchmark-dev # tests and benchmarks
  xvfb xauth                                 # a display for headless tests
  desktop-file-utils man-db groff-base xdotool  # install tests: menu entry, manual page, driving the game
  appstream                                  # install tests: the software centres' entry (appstreamcli)
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]} == 0)) && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
