#!/usr/bin/env bash
# Builds the include tool's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) outside the CMake build, then runs it.
# Usage: bench/fuzz/run_qzfs1_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
work=${2:-${TMPDIR:-/tmp}/qzfs1-fuzz}
mkdir -p "$work/corpus"
cp -n "$top"/tests/fuzz/qzfs1/seeds/* "$work/corpus/" 2>/dev/null || true

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top/tools/common" -I"$top/tools/qzfs1" \
  "$top"/tools/common/*.cpp \
  "$top"/tools/qzfs1/macro_table.cpp "$top"/tools/qzfs1/expression.cpp \
  "$top"/tools/qzfs1/directive.cpp "$top"/tools/qzfs1/preprocessor.cpp \
  "$top"/tests/fuzz/qzfs1/qzfs1_fuzz.cpp \
  -o "$work/qzfs1_fuzz"

cd "$work"
./qzfs1_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 corpus 2>&1 | tee "$work/fuzz.log" | grep -E '^(#[0-9]+ +(DONE|pulse))|ERROR|SUMMARY|Done' || true
grep -q 'ERROR: ' "$work/fuzz.log" && { echo "fuzz: a crash was found, see $work"; exit 1; }
echo "fuzz: clean; $(grep -E '^Done [0-9]+ runs' "$work/fuzz.log" | tail -1)"
