#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own: a fresh Xvfb, its number chosen by
# the server itself (-displayfd), so any number of these start in parallel without racing for
# a display number. The test starts once the display answers a client. Listing the tests needs
# no display. Exits with the test's status; when the test fails, the server's log follows.
#   own-display.sh PROGRAM [ARGUMENT...]
set -uo pipefail
for argument in "$@"; do
  [ "$argument" = --gtest_list_tests ] && exec "$@"
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkfifo "$folder/number"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/number" 2>"$folder/server.log" &
server=$!
if ! read -r -t 30 number <"$folder/number"; then
  echo "own-display.sh: the virtual display did not start:" >&2
  cat "$folder/server.log" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
export DISPLAY=:$number
unset XAUTHORITY  # a cookie for another display's server is no use here
for attempt in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
"$@"
status=$?
if [ $status -ne 0 ]; then
  echo "own-display.sh: display $DISPLAY, server log:" >&2
  cat "$folder/server.log" >&2
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
