#!/usr/bin/env bash
# Runs the optimised build's whole suite once more with sdl12-compat (the SDL 1.2 interface
# over SDL 2, which most distributions ship in place of the classic library) loaded in place of
# the classic SDL 1.2 the game links. The build folder is the one ./test.sh made and tested.
# Exits non-zero on any failure.
#   scripts/compat-suite.sh [FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/install-deps.sh
library=$(dpkg-query -L libsdl1.2-compat | grep '/libSDL-1\.2\.so\.0$' | head -n 1)
if [ -z "$library" ]; then echo "sdl12-compat's libSDL-1.2.so.0 not found" >&2; exit 1; fi
if [ ! -f "$dir/CTestTestfile.cmake" ]; then echo "$dir is not a built folder: run ./test.sh first" >&2; exit 2; fi
# The loader finds the compat library first; the check below makes sure it really is the one
# the tests get.
export LD_LIBRARY_PATH="$(dirname "$library")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
loaded=$(ldd "$dir/veldraxis")
if [[ $loaded != *"=> $library "* ]]; then
  echo "the game does not load $library" >&2
  exit 1
fi
echo "The suite on sdl12-compat ($library)"
parallel=$(($(nproc) * 2))
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --test-dir "$dir" --output-on-failure -j"$parallel"
