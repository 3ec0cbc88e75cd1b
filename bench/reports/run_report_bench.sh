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
# Opening the project as the first thing a fresh process does, against a fresh process's
# plain insert: pairs of runs, alternating.
for _ in $(seq "$rounds"); do
  for what in plain load; do run "$build/bench/reports/report_bench" --first "$what" "$work/run" "$work/bench"; done
done | awk '
  $2 == "plain" { p[++np] = $3 } $2 == "load" { l[++nl] = $3; r[nl] = $3 / p[nl] }
  function median(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } return a[int((n + 1) / 2)] }
  END { if (nl == 0) exit 1
        printf "bench: first in a fresh process: plain insert %.3f s, auto-load %.3f s, ratio per pair %.2f (%d pairs, %.2f to %.2f)\n",
               median(p, np), median(l, nl), median(r, nl), nl, r[1], r[nl] }'
