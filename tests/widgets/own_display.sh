#!/usr/bin/env bash
# Runs one GUI test on an X display of its own: a new Xvfb that ends with the test. Tests that
# send keys, move the pointer or wait for a balloon need the focus and the pointer to themselves;
# each on its own display, they run beside each other and beside every other test.
# Usage: own_display.sh PROGRAM [ARGUMENTS...]. Listing a suite's tests needs no display.
set -u
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-display.XXXXXX") || exit 1
mkfifo "$dir/ready"
# Xvfb picks a free display number itself and writes it to the pipe once clients can connect,
# so tests that start at the same moment never race for one number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/ready" 2>"$dir/log" &
server=$!
test_pid=
stop_server() {
  [ -z "$test_pid" ] || kill "$test_pid" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap 'stop_server; exit 143' TERM
trap 'stop_server; exit 130' INT
trap 'stop_server; exit 129' HUP

read -r number <"$dir/ready"
if [ -z "${number:-}" ]; then
  echo "own_display: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  stop_server
  exit 1
fi

DISPLAY=:$number "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=
stop_server
exit "$status"
