#!/bin/sh
# The findings table's figures: flat at N and 2N findings, and grouped by file at 400,000
# findings (a report of some 60 MB), each in a fresh process under its own X display.
# Usage: run_findings_bench.sh BUILD_DIR [N]
build=${1:?build directory}
n=${2:-50000}
bench="$build/bench/findings/findings_bench"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$n"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$((n * 2))"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" 400000 --group
