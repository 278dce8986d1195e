#!/usr/bin/env bash
# Configures a build folder quietly: cmake -S . -B FOLDER [cmake arguments...], from the
# project's root. Used by every script that builds.
#
# The compiler cache is a speed-up, never a need: it becomes the compiler launcher only when
# `command -v ccache` finds it. A launcher named by the environment or left in the folder's
# cache by an earlier configuration is kept while it can be found, and cleared once it cannot
# (the cache removed, the folder copied to another machine): a missing launcher stops the
# configuration's compiler checks, or every compile of a folder configured before.
#   scripts/configure.sh FOLDER [cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then echo "usage: scripts/configure.sh FOLDER [cmake arguments...]" >&2; exit 2; fi
dir=$1
shift

launchers=()
for variable in CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER; do
  launcher=${!variable:-}
  if [ -z "$launcher" ] && [ -f "$dir/CMakeCache.txt" ]; then
    launcher=$(sed -n "s/^$variable:[A-Z]*=//p" "$dir/CMakeCache.txt")
  fi
  if [ -z "$launcher" ] && command -v ccache >/dev/null; then launcher=ccache; fi
  if [ -n "$launcher" ] && ! command -v "${launcher%%;*}" >/dev/null; then
    echo "Compiler launcher '${launcher%%;*}' not found: building without it" >&2
    launcher=
  fi
  launchers+=("-D$variable=$launcher")
done
cmake -S . -B "$dir" "${launchers[@]}" "$@" >/dev/null
