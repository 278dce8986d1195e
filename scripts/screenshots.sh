#!/usr/bin/env bash
# The README's screenshots, made again from the real game: the scripted player plays into the
# first level in the release build on a virtual display, and the title, the launch, flight by
# day, night vision, the craft landed beside a pilot with the airlock open and the cockpit on
# a 16:9 window are written as small PNG files into docs/screenshots/ (or the folder given).
#   scripts/screenshots.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-docs/screenshots}")
scripts/install-deps.sh

scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target veldraxis_screenshots

mkdir -p "$folder"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEO_CENTERED=1 NO_AT_BRIDGE=1
export VELDRAXIS_SCREENSHOTS=$folder
cd build  # media/ is generated here
# The pictures are drawn at 1280 x 960 and halved.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ./tests/veldraxis_screenshots --gtest_brief=1
