#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own: a fresh Xvfb on a display number
# drawn at random from a wide range, so tests started in parallel, or one after another, never
# meet a server that is still shutting down on a number just given up; a number in use makes
# the server refuse to start, and another is drawn. The server reports on its -displayfd once
# it listens; -noreset keeps it from resetting, and refusing new clients meanwhile, whenever
# its last client leaves (the test and the game it starts connect one after another). Listing
# the tests needs no display. Exits with the test's status; when the test fails, the server's
# log follows.
#   own-display.sh PROGRAM [ARGUMENT...]
set -uo pipefail
for argument in "$@"; do
  [ "$argument" = --gtest_list_tests ] && exec "$@"
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
started=
for attempt in $(seq 20); do
  number=$((1000 + RANDOM % 30000))
  rm -f "$folder/ready"
  mkfifo "$folder/ready"
  Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$folder/ready" 2>"$folder/server.log" &
  server=$!
  # A server that cannot take the number ends without a word: the read meets the end.
  if read -r -t 30 answer <"$folder/ready" && [ "$answer" = "$number" ]; then
    started=1
    break
  fi
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
done
if [ -z "$started" ]; then
  echo "own-display.sh: no virtual display would start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
export DISPLAY=:$number
unset XAUTHORITY  # a cookie for another display's server is no use here
"$@"
status=$?
if [ $status -ne 0 ]; then
  echo "own-display.sh: display $DISPLAY, server log:" >&2
  cat "$folder/server.log" >&2
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
