#!/usr/bin/env bash
# README command 1: installs what is needed, builds the program (not the tests), installs into
# _install/ and starts Kelvane.
# Without a display it runs under Xvfb, takes a screenshot and says where it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# Only what running needs: no test suite or benchmarks, in a build directory of its own so
# that command 2's full build is left as it is.
KELVANE_BUILD_DIR=${KELVANE_BUILD_DIR:-$top/build-run} "$top/scripts/build.sh" -DKELVANE_BUILD_TESTS=OFF
prefix=${KELVANE_PREFIX:-$top/_install}

cmd=("$prefix/bin/braskgui" "$prefix")
[ -x "$prefix/kelvane" ] && cmd=("$prefix/kelvane")
if [ -f "$prefix/demo/demo.zpk" ]; then
  cmd+=("$prefix/demo/demo.zpk")
elif [ -f "$prefix/demo/demo.lst" ]; then
  cmd+=("$prefix/demo/demo.lst")
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "${cmd[@]}"
fi
shot="$prefix/kelvane-screenshot.png"
log="$prefix/kelvane-screenshot.log"
echo "start: no display; running Kelvane under Xvfb for a screenshot ($shot)."
echo "start: on a desktop, run: ${cmd[*]}"
# The program runs for a few seconds with its output in a log. If it ends by itself before the
# screenshot, that is a start-up failure: show what it said and pass its status on. Otherwise it
# is stopped after the screenshot, and what it says about being stopped is of no interest.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  shot=$1 log=$2; shift 2
  "$@" >"$log" 2>&1 & pid=$!
  sleep 4
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid; status=$?
    cat "$log" >&2
    echo "start: Kelvane ended with status $status before the screenshot" >&2
    exit $status
  fi
  import -window root "$shot" 2>/dev/null || xwd -root -silent > "${shot%.png}.xwd"
  pkill -P $pid 2>/dev/null; kill $pid 2>/dev/null; wait $pid 2>/dev/null; exit 0' _ "$shot" "$log" "${cmd[@]}"
echo "start: screenshot written to $shot"
