#!/usr/bin/env bash
# Installs what is missing, builds, and starts Veldraxis from build/ (where media/ is generated).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
exec ./veldraxis
