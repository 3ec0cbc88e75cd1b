#!/usr/bin/env bash
# Times the analyzer on projects of chained modules (module chainK uses chainK-1, one
# module per file) of growing length, so that the growth of the time with the length
# shows. Usage: run_module_chain_bench.sh [build directory] [module counts...]
# (default 2000 4000 8000); BRASK=<path> times another analyzer binary.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2000 4000 8000)
cmake --build "$build" --target brask brask_chain_gen >/dev/null
brask=${BRASK:-$build/tools/brask}
work=$(mktemp -d "${TMPDIR:-/tmp}/brask-chain.XXXXXX")
trap 'rm -rf "$work"' EXIT

printf "bench: %-10s %10s %8s %8s %12s\n" "modules" "lines" "wall s" "cpu s" "us/module"
for n in "${counts[@]}"; do
  rm -rf "$work/src" && mkdir -p "$work/src"
  lines=$("$build/bench/brask/brask_chain_gen" "$work/src" "$n")
  {
    echo "! chained modules"
    for s in -x -w -s -g -u -t "-S$work/run"; do echo "$s"; done
    cat "$work/src/files.txt"
  } > "$work/run.cmd"
  TIMEFORMAT='%R %U %S'
  times=$({ time "$brask" "-r$work/run.out" "-E$work/run.cmd" >/dev/null 2>&1; } 2>&1)
  read -r real user sys <<< "$times"
  awk -v n="$n" -v l="$lines" -v r="$real" -v u="$user" -v s="$sys" 'BEGIN {
    printf "bench: %-10d %10d %8.3f %8.3f %12.1f\n", n, l, r, u + s, (u + s) * 1e6 / n
  }'
done
