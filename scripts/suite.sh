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
if xvfb-run -a -s "-screen 0 1024x768x24" \
     ctest --test-dir "$dir" --output-on-failure -j"$parallel"; then
  exit 0
fi
# A failure fails the run, except that a test labelled "toolkit" (it starts the dialog
# toolkit) gets one more run: now and then the virtual X server refuses the toolkit's new
# client (about one start in sixty), which no test can prevent. A real fault fails both runs.
# (ctest's --rerun-failed ignores label filters, so the failed tests' numbers are compared with
# the toolkit tests' numbers instead.)
failed=$(cut -d: -f1 "$dir/Testing/Temporary/LastTestsFailed.log" | sort -u)
toolkit=$(ctest --test-dir "$dir" -N -L toolkit | sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p' | sort -u)
if [ -z "$failed" ] || [ -n "$(comm -23 <(echo "$failed") <(echo "$toolkit"))" ]; then
  exit 1
fi
echo "Running the failed toolkit tests once more" >&2
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$dir" --output-on-failure -j"$parallel" --rerun-failed
