#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers and runs each in turn, at the lowest priority.
#
#   scripts/fuzz.sh [seconds] [target...]    seconds per target (default 60);
#                                            targets: tga bmp heightmap options (default all)
#
# Each target starts from its seeds (fuzz/corpus/TARGET and the generated media) and keeps what
# it learns in build-fuzz/fuzzing/TARGET/corpus. Limits: one second per input, no allocation
# past 16 MB (the most a 128 KB input can describe) nor past what the input itself can describe
# (fuzz/FuzzSupport.h), 1 GB resident. An input that finds a fault (crash, sanitizer report,
# leak, time-out, allocation past a limit) is copied into fuzz/regressions/TARGET/, which
# ./test.sh replays from then on: commit it with the mend. Exits non-zero when any target found
# a fault. Needs clang and its libFuzzer runtime, installed here when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if [ $# -gt 0 ]; then shift; fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(tga bmp heightmap options); fi

scripts/install-deps.sh clang libclang-rt-14-dev

dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELDRAXIS_SANITIZE=ON -DVELDRAXIS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
nice -n 19 cmake --build "$dir" -j"$(nproc)" --target media "${targets[@]/#/fuzz-}"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

media_seeds() {  # the generated media a target's reader takes
  case $1 in
    tga|bmp) echo "$dir/media/textures" ;;
    heightmap) echo "$dir/media/terrains" ;;
  esac
}

found=0
summary=()
for target in "${targets[@]}"; do
  work=$dir/fuzzing/$target
  rm -rf "$work/artifacts"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "Fuzzing $target for $seconds s (log: $work/log)" >&2
  status=0
  # The readers' console lines (standard output) are closed; libFuzzer reports on standard error.
  # shellcheck disable=SC2046
  nice -n 19 "$dir/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=1 \
    -max_len=131072 -malloc_limit_mb=16 -rss_limit_mb=1024 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "fuzz/corpus/$target" $(media_seeds "$target") 2>"$work/log" || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
  faults=()
  for artifact in "$work"/artifacts/crash-* "$work"/artifacts/leak-* "$work"/artifacts/timeout-* \
                  "$work"/artifacts/oom-*; do
    [ -e "$artifact" ] || continue
    mkdir -p "fuzz/regressions/$target"
    cp "$artifact" "fuzz/regressions/$target/"
    faults+=("fuzz/regressions/$target/$(basename "$artifact")")
  done
  if [ "$status" -ne 0 ] || [ ${#faults[@]} -gt 0 ]; then
    found=1
    summary+=("$target: FAULT after ${runs:-?} runs (exit $status) ${faults[*]}")
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz:)|runtime error' "$work/log" | head -5 >&2 || true
  else
    summary+=("$target: ${runs:-?} runs, no fault; $(ls "$work/corpus" | wc -l) inputs in the corpus")
  fi
done

printf '%s\n' "${summary[@]}"
exit $found
