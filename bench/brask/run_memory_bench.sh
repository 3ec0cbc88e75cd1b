#!/usr/bin/env bash
# Peak memory of the analyzer per source line on the generated project of the speed benchmark
# (brask_bench_gen) at FILES files and at half as many, so that the growth shows, with the time.
# BRASK_OLD=<path> runs another analyzer binary (the build of an earlier commit) on the same
# projects beside it, prints its figures too and checks that both write the same reports and
# console (the progress lines of the steps after the files left out, as older builds wrote
# none). Usage: run_memory_bench.sh [build directory] [FILES]   (default 8000)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
files=${2:-8000}
cmake --build "$build" --target brask brask_bench_gen >/dev/null
brask=${BRASK:-$build/tools/brask}
old=${BRASK_OLD:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/brask-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=0  # the same page headers from both binaries
status=0

# run NAME BINARY: analyses the project of $work/src with the one command file (the reports
# name their options), then keeps the outputs as $work/NAME.*; prints "peak-kB wall-s".
run() {
  local name=$1 bin=$2
  {
    echo "! memory benchmark"
    for s in -x -w -s -g -u -t -Xlinenumbers "-S$work/run"; do echo "$s"; done
    cat "$work/src/files.txt"
  } > "$work/run.cmd"
  /usr/bin/time -f "%M %e" -o "$work/$name.time" "$bin" "-r$work/run.out" "-E$work/run.cmd" >/dev/null 2>&1 || true
  sed -E '/^(Resolving|Cross-referencing) [0-9]+ of [0-9]+ (units|names)$/d' "$work/run.out" > "$work/$name.out"
  for ext in lnt stt xrf tre; do mv "$work/run.$ext" "$work/$name.$ext"; done
  rm -f "$work/run.out"
  cat "$work/$name.time"
}

printf "bench: %-6s %6s %9s %10s %8s %10s\n" "binary" "files" "lines" "peak MB" "wall s" "bytes/line"
for n in $((files / 2)) "$files"; do
  rm -rf "$work/src" && mkdir -p "$work/src"
  # The generator writes files of about 503 lines each.
  lines=$("$build/bench/brask/brask_bench_gen" "$work/src" $((n * 503)))
  count=$(wc -l < "$work/src/files.txt")
  for which in new old; do
    bin=$brask
    if [ "$which" = old ]; then
      [ -n "$old" ] || continue
      bin=$old
    fi
    read -r peak wall < <(run "$which" "$bin")
    awk -v w="$which" -v f="$count" -v l="$lines" -v p="$peak" -v t="$wall" 'BEGIN {
      printf "bench: %-6s %6d %9d %10.1f %8.2f %10.0f\n", w, f, l, p / 1024, t, p * 1024 / l
    }'
  done
  if [ -n "$old" ]; then
    for ext in lnt stt xrf tre out; do
      if ! cmp -s "$work/new.$ext" "$work/old.$ext"; then
        echo "bench: DIFFERS: .$ext at $count files"
        status=1
      fi
    done
    [ "$status" -ne 0 ] || echo "bench: same reports and console at $count files"
  fi
done
exit $status
