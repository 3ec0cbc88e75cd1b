#!/usr/bin/env bash
# Runs the analyzer on a generated project with many findings and prints how loading,
# closing and the cross reference compare with Tk's plain insert of the same texts.
# Then opens a 60 MB analysis report of 400,000 messages (80,000 routines) in fresh processes,
# against fresh processes' plain insert of the same text, with the longest time the window
# could not redraw and the resident size.
# Usage: run_report_bench.sh [build directory] [routines] [rounds] [big routines]
# (needs a display or xvfb-run)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
routines=${2:-10000}
rounds=${3:-7}
bigRoutines=${4:-80000}
cmake --build "$build" --target brask report_bench_gen report_bench >/dev/null
# A short directory: the cross reference of 10,000 routines repeats the source paths.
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
        mp = median(p, np); ml = median(l, nl); mr = median(r, nl)
        printf "bench: first in a fresh process: plain insert %.3f s, auto-load %.3f s, ratio per pair %.2f (%d pairs, %.2f to %.2f)\n",
               mp, ml, mr, nl, r[1], r[nl] }'

# The same, each until Tk is idle (every idle handler run and the shown texts' lines
# measured), with the close after the load: pairs of fresh processes, alternating.
for _ in $(seq "$rounds"); do
  for what in plain load; do run "$build/bench/reports/report_bench" --idle "$what" "$work/run" "$work/bench"; done
done | awk '
  $2 == "plain" { p[++np] = $7; pi[np] = $3; pc[np] = $5 }
  $2 == "load" { n = ++nl; d[n] = $7 / p[n]; i[n] = $3 / pi[n]; c[n] = $5 / pc[n]; cl[n] = $9 / p[n]; cc[n] = $11 / pc[n] }
  function sort(a, n,   x, y, t) { for (x = 1; x <= n; x++) for (y = x + 1; y <= n; y++) if (a[y] < a[x]) { t = a[x]; a[x] = a[y]; a[y] = t } }
  function show(what, a, goal) { sort(a, nl); printf "bench: %s: median %.2f, min %.2f, max %.2f (%d pairs%s)\n", what, a[int((nl + 1) / 2)], a[1], a[nl], nl, goal }
  END { if (nl == 0) exit 1
        show("auto-load drawn / plain insert drawn, fresh processes", d, "; goal <= 1.3")
        show("auto-load until idle / plain insert until idle (wall)", i, "")
        show("auto-load until idle / plain insert until idle (processor time)", c, "")
        show("close until idle / plain insert drawn", cl, "; goal <= 0.5")
        show("close until idle / plain insert until idle (processor time)", cc, "") }'

# The 60 MB analysis report: the analysis alone, on a project of short paths.
big=$work/big
mkdir -p "$big/src" "$big/open"
{
  echo "! 60 MB analysis report"
  echo "-S$big/run"
  "$build/bench/reports/report_bench_gen" "$big/src" "$bigRoutines" 200
} > "$big/run.cmd"
"$build/tools/brask" "-r$big/run.out" "-E$big/run.cmd" >/dev/null 2>&1 || true
grep -h "errors" "$big/run.out" | sed 's/^/bench: big: /' || true
for _ in $(seq "$rounds"); do
  for what in plain load; do run "$build/bench/reports/report_bench" --open "$what" "$big/run.lnt" "$big/open"; done
done | awk -v bytes="$(stat -c %s "$big/run.lnt")" -v messages="$(grep -c '^  [A-Z]* #' "$big/run.lnt")" '
  $2 == "plain" { p[++np] = $3 }
  $2 == "load" { l[++nl] = $3; r[nl] = $3 / p[nl]; g[nl] = $5; rss = $7; before = $9; text = $11; lines = $13
                 tr[nl] = $15; h[nl] = $17; hr[nl] = $17 / p[nl]; hg[nl] = $19; tg[nl] = $21 }
  function median(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } return a[int((n + 1) / 2)] }
  END { if (nl == 0) exit 1
        mp = median(p, np); ml = median(l, nl); mr = median(r, nl); mg = median(g, nl)
        printf "bench: big report: %.1f MB, %d messages, %d lines shown (%.1f MB after clean-up)\n", bytes / 1e6, messages, lines, text
        printf "bench: big report in a fresh process: plain insert %.3f s, open %.3f s, ratio per pair %.2f (goal <= 2.0; %d pairs, %.2f to %.2f)\n",
               mp, ml, mr, nl, r[1], r[nl]
        printf "bench: big report: longest time without an event-loop turn %.3f s (median of the opens; goal <= 0.200; worst %.3f)\n", mg, g[nl]
        printf "bench: big report: resident %.0f MB after the open (%.0f MB before), for %.1f MB of text: %.1f bytes per byte of text\n",
               rss, before, text, (rss - before) / text
        printf "bench: big report: blocks and counts %.3f s (longest time without an event-loop turn %.3f s); hiding the warnings %.3f s, ratio to the plain insert %.2f (goal <= 0.5), longest time without an event-loop turn %.3f s\n",
               median(tr, nl), median(tg, nl), median(h, nl), median(hr, nl), median(hg, nl) }'
