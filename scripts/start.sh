#!/usr/bin/env bash
# README command 1: installs what is needed, builds, installs into _install/ and starts Kelvane.
# Without a display it runs under Xvfb, takes a screenshot and says where it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
prefix=${KELVANE_PREFIX:-$top/_install}

cmd=("$prefix/bin/braskgui" "$prefix")
[ -x "$prefix/kelvane" ] && cmd=("$prefix/kelvane")
[ -f "$prefix/demo/demo.lst" ] && cmd+=("$prefix/demo/demo.lst")

if [ -n "${DISPLAY:-}" ]; then
  exec "${cmd[@]}"
fi
shot="$top/_install/kelvane-screenshot.png"
echo "start: no display; running Kelvane under Xvfb for a screenshot ($shot)."
echo "start: on a desktop, run: ${cmd[*]}"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$@" & pid=$!
  sleep 4
  import -window root "'"$shot"'" 2>/dev/null || xwd -root -silent > "'"${shot%.png}.xwd"'"
  pkill -P $pid 2>/dev/null; kill $pid 2>/dev/null; wait $pid 2>/dev/null; exit 0' _ "${cmd[@]}"
echo "start: screenshot written to $shot"
