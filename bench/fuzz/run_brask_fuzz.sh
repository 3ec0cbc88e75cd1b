#!/usr/bin/env bash
# Builds the Fortran scanner fuzz target with libFuzzer (outside the CMake
# build) and runs it. Usage: run_brask_fuzz.sh [seconds] [work directory]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
work=${2:-${TMPDIR:-/tmp}/brask-fuzz}
mkdir -p "$work/corpus"
src=$top/tools/brask
sources=()
for f in "$src"/*.cpp; do
  [ "$(basename "$f")" = main.cpp ] || sources+=("$f")
done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "${sources[@]}" "$top/tests/fuzz/brask/fuzz_scanner.cpp" -o "$work/fuzz_brask"
# Seed with the demo sources (first byte picks free or fixed form).
for f in "$top"/demo/src/*; do
  [ -f "$f" ] || continue
  case "$f" in *.f|*.F|*.for) prefix='\x01' ;; *) prefix='\x00' ;; esac
  { printf "$prefix"; cat "$f"; } > "$work/corpus/$(basename "$f").seed"
done
cd "$work"
"$work/fuzz_brask" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work/corpus" 2>&1 | tee "$work/fuzz.log" | grep -E '^(#[0-9]+.*(pulse|DONE)|Done|stat::|==)' || true
if grep -qE 'ERROR: (AddressSanitizer|libFuzzer|UndefinedBehaviorSanitizer)|runtime error|deadly signal|timeout' "$work/fuzz.log"; then
  echo "fuzz: FAILED, see $work/fuzz.log"
  exit 1
fi
runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$work/fuzz.log" | grep -oE '[0-9]+$' || echo "?")
echo "fuzz: clean, $runs inputs in ${seconds}s"
