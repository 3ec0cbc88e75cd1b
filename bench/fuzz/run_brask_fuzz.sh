#!/usr/bin/env bash
# Builds the Fortran scanner fuzz target with libFuzzer (outside the CMake
# build) and runs it. Usage: run_brask_fuzz.sh [seconds] [work directory]
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
fuzz_setup brask "$@"
src=$top/tools/brask
sources=()
for f in "$src"/*.cpp; do
  [ "$(basename "$f")" = main.cpp ] || sources+=("$f")
done
fuzz_build fuzz_brask -I"$src" "${sources[@]}" "$top/tests/fuzz/brask/fuzz_scanner.cpp"
# Seed with the demo sources (first byte picks free or fixed form).
for f in "$top"/demo/src/*; do
  [ -f "$f" ] || continue
  case "$f" in *.f|*.F|*.for) prefix='\x01' ;; *) prefix='\x00' ;; esac
  { printf "$prefix"; cat "$f"; } > "$work/corpus/$(basename "$f").seed"
done
fuzz_run fuzz_brask 16384
