#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers and runs each in turn, at the lowest priority.
#
#   scripts/fuzz.sh [seconds] [target...]    seconds per target (default 60);
#                                            targets: tga bmp heightmap options best
#                                            recording (default all)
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
if [ ${#targets[@]} -eq 0 ]; then targets=(tga bmp heightmap options best recording); fi

scripts/install-deps.sh clang libclang-rt-14-dev

dir=build-fuzz
scripts/configure.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELDRAXIS_SANITIZE=ON -DVELDRAXIS_FUZZ=ON -DBUILD_TESTING=OFF
nice -n 19 cmake --build "$dir" -j"$(nproc)" --target media "${targets[@]/#/fuzz-}"

# A size from a header far past any input (gigabytes) is refused at once, before the allocator
# maps it; libFuzzer's own tables need about 20 MB.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:max_allocation_size_mb=64
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

media_seeds() {  # the generated media a target's reader takes
  case $1 in
    tga|bmp) echo "$dir/media/textures" ;;
    heightmap) echo "$dir/media/terrains" ;;
  esac
}

# The time limit is on the wall clock, so on a crowded machine a fuzzer at the lowest priority can
# overrun it while waiting for a processor. A time-out counts as a fault only when the input
# overruns again, three runs out of three; otherwise it is dropped and fuzzing goes on.
repeats_timeout() {  # target, input
  local i
  for i in 1 2 3; do
    "$dir/fuzz/fuzz-$1" -timeout=1 -close_fd_mask=1 "$2" >/dev/null 2>&1 && return 1
  done
  return 0
}

found=0
summary=()
for target in "${targets[@]}"; do
  work=$dir/fuzzing/$target
  mkdir -p "$work/corpus"
  : >"$work/log"
  echo "Fuzzing $target for $seconds s (log: $work/log)" >&2
  runs=0
  faults=()
  dropped=0
  deadline=$((SECONDS + seconds))
  while [ $((deadline - SECONDS)) -gt 0 ]; do
    rm -rf "$work/artifacts"
    mkdir -p "$work/artifacts"
    status=0
    # The readers' console lines (standard output) are closed; libFuzzer reports on standard error.
    # shellcheck disable=SC2046
    nice -n 19 "$dir/fuzz/fuzz-$target" -max_total_time=$((deadline - SECONDS)) -timeout=1 \
      -max_len=131072 -malloc_limit_mb=16 -rss_limit_mb=1024 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "fuzz/corpus/$target" $(media_seeds "$target") 2>>"$work/log" || status=$?
    ran=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
    runs=$((runs + ${ran:-0}))
    [ "$status" -eq 0 ] && break

    fault=0
    for artifact in "$work"/artifacts/*; do
      [ -e "$artifact" ] || continue
      case $(basename "$artifact") in
        timeout-*) repeats_timeout "$target" "$artifact" || { dropped=$((dropped + 1)); continue; } ;;
        crash-*|leak-*|oom-*) ;;
        *) continue ;;
      esac
      mkdir -p "fuzz/regressions/$target"
      cp "$artifact" "fuzz/regressions/$target/"
      faults+=("fuzz/regressions/$target/$(basename "$artifact")")
      fault=1
    done
    if [ "$fault" -eq 1 ] || [ -z "$(ls "$work/artifacts")" ]; then
      # A fault, or a failure without an input to blame (the log says which).
      found=1
      grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz:)|runtime error' "$work/log" | tail -5 >&2 || true
      summary+=("$target: FAULT after $runs runs (exit $status) ${faults[*]}")
      continue 2
    fi
  done
  # The time each kept input and seed takes alone, at normal priority (libFuzzer prints
  # "Executed FILE in N ms" when given files rather than folders).
  # shellcheck disable=SC2046
  slowest=$(find "$work/corpus" "fuzz/corpus/$target" $(media_seeds "$target") -type f -print0 |
    xargs -0 "$dir/fuzz/fuzz-$target" -timeout=1 -close_fd_mask=1 2>&1 |
    sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' | sort -n | tail -1 || true)
  kept=$(ls "$work/corpus" | wc -l)
  summary+=("$target: $runs runs, no fault; $kept inputs in the corpus, the slowest ${slowest:-?} ms alone; $dropped time-outs under load not repeated")
done

printf '%s\n' "${summary[@]}"
exit $found
