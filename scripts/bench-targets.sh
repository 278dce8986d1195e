#!/usr/bin/env bash
# Every figure of the smoothness and performance targets in one run, on one virtual display
# large enough for full HD: the whole benchmark suite at 800 × 600 (the fast/full ratio, the
# fixed and fill costs, the culling, detail, night-vision and level-999 ratios, the step,
# loading and media), then the real loops at 1024 × 768 (title CPU per second, flight full and
# automatic) and the flight loops at 1920 × 1080, with the cost of the layers drawn at the
# window's own resolution there. Each loop reports frames per second, the 95th percentile of
# the intervals between frames, the longest interval in the first second and after it, and
# the 95th percentile of the 3D frames' busy time.
# Installs what is missing and builds the benchmarks in the optimised build folder (the first
# argument, default build) first. Measure on a quiet machine.
#   scripts/bench-targets.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh
scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target veldraxis_bench
bench=$build/bench/veldraxis_bench
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c '
  set -e
  bench=$1
  echo "== 800 x 600: every benchmark"
  VELDRAXIS_BENCH_SIZE=800x600 "$bench" --benchmark_min_time=3
  echo "== 1024 x 768: the loops"
  VELDRAXIS_BENCH_SIZE=1024x768 "$bench" --benchmark_filter="BM_Loop"
  echo "== 1920 x 1080: the flight loops and the layers at the window resolution"
  VELDRAXIS_BENCH_SIZE=1920x1080 "$bench" --benchmark_min_time=3 \
    --benchmark_filter="BM_LoopFlight|BM_PlayFrameWindowLayers"
' bench-targets "$bench"
