#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless under Xvfb:
# once in an optimised build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
run_suite() {  # build folder, extra cmake arguments...
  local dir=$1; shift
  scripts/configure.sh "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  # Every test but those that start the dialog toolkit: one failure fails the run.
  xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" -LE toolkit
  # The toolkit's tests (label "toolkit") may run once more: now and then the virtual X server
  # refuses the toolkit's new client (about one start in sixty), which no test can prevent.
  # A real fault fails both runs.
  xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L toolkit --repeat until-pass:2
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRAXIS_SANITIZE=ON
