#!/usr/bin/env bash
# Records the title's demo again into data/demo.rec: the scripted player flies level 2 from the
# title (the launch, its turret shot down, a pilot rescued, the return), in the release build
# on a virtual display. Run it when a change of the rules makes the demo diverge (the test
# DemoTest.TheDemoRecordingPlaysBackWithEveryCheckpointMatched says so), and commit the file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target veldraxis_record_demo media
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEO_CENTERED=1 NO_AT_BRIDGE=1
export VELDRAXIS_DEMO=$PWD/data/demo.rec
cd build  # media/ is generated here
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./tests/veldraxis_record_demo --gtest_brief=1
echo "record-demo: wrote $VELDRAXIS_DEMO ($(stat -c %s "$VELDRAXIS_DEMO") bytes)"
