#!/usr/bin/env bash
# Configures and builds one build folder and runs its whole test suite headless under Xvfb.
# Used by ./test.sh (the optimised build) and scripts/sanitize.sh (the sanitizer build); the
# caller installs the dependencies and sets the environment the tests run in.
# Exits non-zero on any failure.
#   scripts/suite.sh FOLDER [cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then echo "usage: scripts/suite.sh FOLDER [cmake arguments...]" >&2; exit 2; fi
dir=$1
shift

jobs=$(nproc)
# Many tests wait on the X server or on the game's real-time pace: a few more at once than
# there are cores keeps the cores busy.
parallel=$((jobs * 2))
scripts/configure.sh "$dir" "$@"
cmake --build "$dir" -j"$jobs"
# Most tests share one virtual display; those that need a display of their own start it.
# -noreset: an X server otherwise resets whenever its last client leaves, and a client that
# connects meanwhile is refused; between two tests on the shared display there is often no
# client at all.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --test-dir "$dir" --output-on-failure -j"$parallel"
