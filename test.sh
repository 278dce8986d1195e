#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless under Xvfb:
# once in an optimised build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
# Many tests wait on the X server or on the game's real-time pace: a few more at once than
# there are cores keeps the cores busy.
parallel=$((jobs * 2))
run_suite() {  # build folder, extra cmake arguments...
  local dir=$1; shift
  scripts/configure.sh "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  # Most tests share one virtual display; those that need a display of their own start it.
  if xvfb-run -a -s "-screen 0 1024x768x24" \
       ctest --test-dir "$dir" --output-on-failure -j"$parallel"; then
    return 0
  fi
  # A failure fails the run, except that a test labelled "toolkit" (it starts the dialog
  # toolkit) gets one more run: now and then the virtual X server refuses the toolkit's new
  # client (about one start in sixty), which no test can prevent. A real fault fails both runs.
  local others
  others=$(ctest --test-dir "$dir" --rerun-failed -LE toolkit -N | sed -n 's/^Total Tests: //p')
  if [ "${others:-0}" -ne 0 ]; then
    return 1
  fi
  echo "Running the failed toolkit tests once more" >&2
  xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$parallel" --rerun-failed -L toolkit
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRAXIS_SANITIZE=ON
