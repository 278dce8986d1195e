#!/usr/bin/env bash
# The whole test suite once more, in the sanitizer build (build-asan: AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, optimised with -O1): every test, the built
# game's runs included, must end without a report. It takes about twice as long as ./test.sh,
# which runs the same suite in the optimised build; run it before a change lands that touches
# memory, lifetimes or arithmetic.
# Also plays the title's demo, recorded in the optimised build, back bit for bit here.
#   scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/sanitizer-env.sh
exec scripts/suite.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRAXIS_SANITIZE=ON
