#!/usr/bin/env bash
# Runs the analyzer on a unit that references one name N times in N/2 lines, and on one of
# 2N references, and prints how long the cross reference's view takes to scroll across the
# line that joins those references (a page down in steps, a page right at each), at N and 2N.
# Usage: run_xref_scroll_bench.sh [build directory] [references] (needs a display or xvfb-run)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
refs=${2:-10000}
cmake --build "$build" --target brask report_bench >/dev/null
work=$(mktemp -d /tmp/xs.XXX)
trap 'rm -rf "$work"' EXIT
for n in "$refs" $((2 * refs)); do
  mkdir -p "$work/$n"
  {
    echo "program p"
    echo "  integer :: v"
    for ((i = 0; i < n / 2; i++)); do echo "  v = v + 1"; done
    echo "end program p"
  } > "$work/$n/p.f90"
  printf '%s\n' -x -s -t -Xfreeform "-S$work/$n/run" "$work/$n/p.f90" > "$work/$n/run.cmd"
  "$build/tools/brask" "-r$work/$n/run.out" "-E$work/$n/run.cmd" >/dev/null 2>&1 || true
done
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }
run "$build/bench/reports/report_bench" --xref "$work/$refs/run" "$work/$((2 * refs))/run" "$work/bench"
