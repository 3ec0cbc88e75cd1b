#!/usr/bin/env bash
# Generates a 100,000-line Fortran project and prints the analyzer's speed in
# lines per second next to the time of `gfortran -fsyntax-only` on the same
# files. Usage: run_brask_bench.sh [build directory] [lines]; BRASK=<path> times another
# analyzer binary.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
lines=${2:-100000}
cmake --build "$build" --target brask brask_bench_gen >/dev/null
brask=${BRASK:-$build/tools/brask}
work=$(mktemp -d "${TMPDIR:-/tmp}/brask-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/mod"
total=$("$build/bench/brask/brask_bench_gen" "$work/src" "$lines")

{
  echo "! benchmark command file"
  for s in -x -w -s -g -u -t -Xlinenumbers "-S$work/run"; do echo "$s"; done
  cat "$work/src/files.txt"
} > "$work/run.cmd"

# Wall and CPU seconds of one command: "real user+sys".
measure() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}
read -r b_real b_cpu < <(measure "$brask" "-r$work/run.out" "-E$work/run.cmd")
mapfile -t files < "$work/src/files.txt"
read -r g_real g_cpu < <(measure gfortran -fsyntax-only -J "$work/mod" "${files[@]}")

awk -v n="$total" -v f="${#files[@]}" -v br="$b_real" -v bc="$b_cpu" -v gr="$g_real" -v gc="$g_cpu" 'BEGIN {
  printf "bench: %d lines in %d files\n", n, f
  printf "bench: %-34s %8s %8s %12s\n", "", "wall s", "cpu s", "lines/s(cpu)"
  printf "bench: %-34s %8.3f %8.3f %12.0f\n", "brask, all four reports", br, bc, n / bc
  printf "bench: %-34s %8.3f %8.3f %12.0f\n", "gfortran -fsyntax-only", gr, gc, n / gc
}'
grep -h "errors" "$work/run.out" | sed 's/^/bench: /'
