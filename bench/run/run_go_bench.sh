#!/usr/bin/env bash
# Generates a project of FILES fixed- and free-form sources (default 2,000) with include
# files and modules, then prints Go's time (from the command until every report is shown,
# every report on, and until Tk is idle) next to the analyzer alone on the same command file,
# in ROUNDS (default 5) alternating pairs; the goal is measured at 2,000 and 8,000 files.
# Usage: run_go_bench.sh PREFIX [BUILD_DIR] [FILES]   (PREFIX: an installed tree)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$1
build=${2:-$top/build}
count=${3:-2000}
cmake --build "$build" --target run_go_bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/go-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/inc" "$work/home"
"$top/bench/run/gen_run_project.sh" "$work" "$count"
HOME="$work/home" ${BENCH_WRAP:-} "$build/bench/run/run_go_bench" "$prefix" "$work/files.txt" "$work/inc" "$work" "${ROUNDS:-5}"
