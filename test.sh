#!/usr/bin/env bash
# Installs what is missing, builds the optimised build (build/, the one ./run.sh plays) and
# runs the whole suite headless under Xvfb. Exits non-zero on any failure.
# The same suite under the sanitizers is scripts/sanitize.sh.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
exec scripts/suite.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
