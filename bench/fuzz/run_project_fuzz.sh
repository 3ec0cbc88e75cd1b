#!/usr/bin/env bash
# Builds the fuzz target of the project-file and settings-file readers with clang (libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) outside the CMake build, then runs it.
# Usage: bench/fuzz/run_project_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
work=${2:-${TMPDIR:-/tmp}/project-fuzz}
mkdir -p "$work/corpus"
cp -n "$top"/tests/fuzz/project/seeds/* "$work/corpus/" 2>/dev/null || true

sources=(
  "$top"/gui/util/diag.cpp "$top"/gui/util/text.cpp "$top"/gui/util/checks.cpp
  "$top"/gui/util/file_check.cpp "$top"/gui/util/file_write.cpp "$top"/gui/util/path.cpp
  "$top"/gui/profile/*.cpp
  "$top"/gui/project/editor_catalogue.cpp "$top"/gui/project/project_file_read.cpp
  "$top"/gui/project/project_file_write.cpp
  "$top"/gui/project/project_model.cpp "$top"/gui/project/project_store.cpp
  "$top"/gui/project/project_text.cpp "$top"/gui/project/settings_file.cpp
  "$top"/gui/project/user_file.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top/gui" -I"$top/gui/util" "${sources[@]}" "$top"/tests/fuzz/project/project_fuzz.cpp \
  -o "$work/project_fuzz"

cd "$work"
./project_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 corpus 2>&1 | tee "$work/fuzz.log" | grep -E '^(#[0-9]+ +(DONE|pulse))|ERROR|SUMMARY|Done' || true
grep -q 'ERROR: ' "$work/fuzz.log" && { echo "fuzz: a crash was found, see $work"; exit 1; }
echo "fuzz: clean; $(grep -E '^Done [0-9]+ runs' "$work/fuzz.log" | tail -1)"
