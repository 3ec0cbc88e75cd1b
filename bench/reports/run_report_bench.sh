#!/usr/bin/env bash
# Runs the analyzer on a generated project with many findings and prints how loading,
# closing and the cross reference compare with Tk's plain insert of the same texts.
# Usage: run_report_bench.sh [build directory] [routines] [rounds]   (needs a display or xvfb-run)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
routines=${2:-10000}
rounds=${3:-7}
cmake --build "$build" --target brask report_bench_gen report_bench >/dev/null
# A short directory: the cross reference of 10,000 routines repeats the source paths and must
# stay under the 10 MB read limit.
work=$(mktemp -d /tmp/rb.XXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
{
  echo "! report benchmark command file"
  for s in -x -s -t -Xfreeform "-S$work/run"; do echo "$s"; done
  "$build/bench/reports/report_bench_gen" "$work/src" "$routines"
} > "$work/run.cmd"
"$build/tools/brask" "-r$work/run.out" "-E$work/run.cmd" >/dev/null 2>&1 || true
grep -h "errors" "$work/run.out" | sed 's/^/bench: /' || true
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }
run "$build/bench/reports/report_bench" "$work/run" "$work/bench" "$rounds"
