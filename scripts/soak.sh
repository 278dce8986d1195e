#!/usr/bin/env bash
# The soak: the scripted player plays the whole game (menus, every level up to 16, pause,
# help, night vision, crashes and restarts, a return to the title, night and day) for the
# given minutes of game time (default 30), as fast as the machine allows, in the sanitizer
# build on a virtual display. Prints the resident memory and the heap in use at each level
# start, and a summary.
# Fails on any sanitizer report, GL error or hang (no step for two minutes).
#   scripts/soak.sh [minutes]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
case $minutes in
  ''|*[!0-9]*) echo "usage: scripts/soak.sh [minutes of game time]" >&2; exit 2 ;;
esac
scripts/install-deps.sh

scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRAXIS_SANITIZE=ON
cmake --build build-asan -j"$(nproc)" --target veldraxis_soak

# As scripts/sanitize.sh runs the sanitizer build: any report ends the run with a failure.
source scripts/sanitizer-env.sh
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEO_CENTERED=1 NO_AT_BRIDGE=1
export VELDRAXIS_SOAK_MINUTES=$minutes
cd build-asan  # media/ is generated here
start=$(date +%s)
status=0
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./tests/veldraxis_soak --gtest_brief=1 || status=$?
echo "soak: $(( $(date +%s) - start )) s of wall-clock time, exit status $status"
exit $status
