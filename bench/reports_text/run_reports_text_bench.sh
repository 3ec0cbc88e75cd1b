#!/usr/bin/env bash
# Speed of the report clean-up and markup on real analyzer output, and of the use
# hierarchy build against the include tool's own time:
#  - a project with 50,000 analysis messages (about 7.5 MB of analysis report; its cross
#    reference has about 110,000 reference links) through the analyzer, then the clean-up
#    and markup of each report;
#  - a program of 200,000 lines in 2,000 units through BuildUSE and through the include
#    tool alone.
# Usage: run_reports_text_bench.sh [build directory]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
cmake --build "$build" --target brask qzfs1 reports_bench_gen reports_markup_bench reports_use_bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/reports-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/msg" "$work/units" "$work/private"
chmod 700 "$work/private"

"$build/bench/reports_text/reports_bench_gen" messages "$work/msg" 50000
{
  echo "! benchmark command file"
  for s in -x -w -s -t -Xlinenumbers "-S$work/run"; do echo "$s"; done
  cat "$work/msg/files.txt"
} > "$work/run.cmd"
"$build/tools/brask" "-r$work/run.out" "-E$work/run.cmd" >/dev/null
echo "bench: $(grep -c 'WARNING\|ERROR' "$work/run.lnt") analysis messages"
"$build/bench/reports_text/reports_markup_bench" "$work"/run.lnt "$work"/run.stt "$work"/run.xrf "$work"/run.tre

"$build/bench/reports_text/reports_bench_gen" units "$work/units" 200000 2000
echo "bench: $(cat "$work"/units/*.f90 | wc -l) lines, $(cat "$work"/units/*.f90 | grep -c '^module ') units"
"$build/bench/reports_text/reports_use_bench" "$build/tools/qzfs1" "$work/units/files.txt" "$work/private"
