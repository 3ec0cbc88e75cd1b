#!/usr/bin/env bash
# Times the analyzer on projects in which a few procedure names are defined many times
# (several executables, modules defining the same name; see gen_same_names.cpp), at growing
# numbers of files, so that the growth of the time shows; and gfortran -fsyntax-only on the
# same files at the first size. Usage: run_same_names_bench.sh [build directory] [file counts...]
# (default 2000 4000); BRASK=<path> times another analyzer binary.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2000 4000)
cmake --build "$build" --target brask brask_same_names_gen >/dev/null
brask=${BRASK:-$build/tools/brask}
work=$(mktemp -d "${TMPDIR:-/tmp}/brask-names.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Wall and CPU seconds of one command: "real user+sys".
measure() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}

printf "bench: %-24s %8s %10s %8s %8s %10s\n" "" "files" "lines" "wall s" "cpu s" "us/file"
first=1
for n in "${counts[@]}"; do
  rm -rf "$work/src" "$work/mod" && mkdir -p "$work/src" "$work/mod"
  lines=$("$build/bench/brask/brask_same_names_gen" "$work/src" "$n")
  {
    echo "! same names"
    for s in -x -w -s -g -u -t "-S$work/run"; do echo "$s"; done
    cat "$work/src/files.txt"
  } > "$work/run.cmd"
  read -r real cpu < <(measure "$brask" "-r$work/run.out" "-E$work/run.cmd")
  awk -v n="$n" -v l="$lines" -v r="$real" -v c="$cpu" 'BEGIN {
    printf "bench: %-24s %8d %10d %8.3f %8.3f %10.1f\n", "brask, all four reports", n, l, r, c, c * 1e6 / n
  }'
  if [ "$first" = 1 ] && command -v gfortran >/dev/null; then
    mapfile -t files < "$work/src/files.txt"
    # One file at a time: the programs' own procedures share names across files.
    start=$(date +%s.%N)
    for f in "${files[@]}"; do gfortran -fsyntax-only -J "$work/mod" "$f" >/dev/null 2>&1 || true; done
    end=$(date +%s.%N)
    awk -v n="$n" -v l="$lines" -v s="$start" -v e="$end" 'BEGIN {
      printf "bench: %-24s %8d %10d %8.3f\n", "gfortran -fsyntax-only", n, l, e - s
    }'
  fi
  first=0
done
grep -h "errors" "$work/run.out" | sed 's/^/bench: /' || true
