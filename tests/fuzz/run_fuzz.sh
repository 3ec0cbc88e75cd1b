#!/usr/bin/env bash
# Builds one fuzz target (a CMake target of the fuzz build: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs it on its corpus for a while; ends with status 1 when
# a sanitizer or libFuzzer (crash, time-out, leak) reported a fault.
# Usage: tests/fuzz/run_fuzz.sh project|build_import|qzfs1|brask|help|reports_text [seconds, default 600] [work directory]
# The fuzz build lives in $KELVANE_FUZZ_BUILD_DIR (default build-fuzz in the checkout).
# FUZZ_TIMEOUT (seconds, default 10) is the time one input may take; raise it on a loaded machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
name=${1:?usage: run_fuzz.sh project|build_import|qzfs1|brask|help|reports_text [seconds] [work directory]}
seconds=${2:-600}
work=${3:-${TMPDIR:-/tmp}/$name-fuzz}
build=${KELVANE_FUZZ_BUILD_DIR:-$top/build-fuzz}
case "$name" in
  project|build_import) max_len=65536 ;;
  qzfs1) max_len=4096 ;;
  brask) max_len=16384 ;;
  help|reports_text) max_len=65536 ;;
  *) echo "run_fuzz.sh: no fuzz target \"$name\"" >&2; exit 2 ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_FUZZ=ON -DKELVANE_BUILD_TESTS=OFF -DKELVANE_WERROR=OFF >/dev/null
fi
cmake --build "$build" -j2 --target "${name}_fuzz" >/dev/null

# The corpus: the seeds kept beside the harness, for the help markup the shipped help pages,
# and for the analyzer the demo sources (the first byte picks the source form: 1 fixed, 0 free).
mkdir -p "$work/corpus"
cp -n "$top/tests/fuzz/$name/seeds"/* "$work/corpus/" 2>/dev/null || true
if [ "$name" = help ]; then
  cp -n "$top"/install/help/*.smhtml "$work/corpus/" 2>/dev/null || true
fi
if [ "$name" = brask ]; then
  for f in "$top"/demo/src/*; do
    [ -f "$f" ] || continue
    case "$f" in *.f|*.F|*.for) prefix='\x01' ;; *) prefix='\x00' ;; esac
    { printf "$prefix"; cat "$f"; } > "$work/corpus/$(basename "$f").seed"
  done
fi

cd "$work"
"$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout="${FUZZ_TIMEOUT:-10}" \
  -rss_limit_mb=2048 -print_final_stats=1 corpus 2>&1 | tee "$work/fuzz.log" |
  grep -E '^(#[0-9]+.*(pulse|DONE)|Done|stat::|SUMMARY|==)' || true
if grep -qE 'ERROR: |runtime error' "$work/fuzz.log"; then
  echo "fuzz: a crash was found, see $work/fuzz.log"
  exit 1
fi
runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$work/fuzz.log" | grep -oE '[0-9]+$' || echo "?")
echo "fuzz: clean, $runs inputs in ${seconds}s"
