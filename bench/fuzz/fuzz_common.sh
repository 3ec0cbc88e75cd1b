# Shared steps of the fuzz runners, sourced by each run_*_fuzz.sh: a fuzz target is built with
# clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) outside the CMake build,
# run on its corpus for a while, and its log checked for crashes.
# Each runner takes: [seconds, default 600] [work directory, default $TMPDIR/<name>-fuzz].
# FUZZ_TIMEOUT (seconds, default 10) is the time one input may take; raise it on a loaded machine.

# fuzz_setup NAME "$@": sets top (the source tree), seconds, work, and makes the corpus folder.
fuzz_setup() {
  local name=$1
  shift
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  seconds=${1:-600}
  work=${2:-${TMPDIR:-/tmp}/$name-fuzz}
  mkdir -p "$work/corpus"
}

# fuzz_seed FOLDER: copies the seed inputs kept in FOLDER into the corpus (existing ones stay).
fuzz_seed() {
  cp -n "$1"/* "$work/corpus/" 2>/dev/null || true
}

# fuzz_build BINARY CLANG-ARGUMENTS...: compiles the target into $work/BINARY.
fuzz_build() {
  local binary=$1
  shift
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "$@" -o "$work/$binary"
}

# fuzz_run BINARY MAX-LEN: runs the target for $seconds, keeps the whole log in $work/fuzz.log,
# and ends with status 1 when a sanitizer or libFuzzer (crash, time-out, leak) reported a fault.
fuzz_run() {
  local binary=$1 max_len=$2
  cd "$work"
  "./$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
    -print_final_stats=1 corpus 2>&1 | tee "$work/fuzz.log" |
    grep -E '^(#[0-9]+.*(pulse|DONE)|Done|stat::|SUMMARY|==)' || true
  if grep -qE 'ERROR: |runtime error' "$work/fuzz.log"; then
    echo "fuzz: a crash was found, see $work/fuzz.log"
    exit 1
  fi
  local runs
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$work/fuzz.log" | grep -oE '[0-9]+$' || echo "?")
  echo "fuzz: clean, $runs inputs in ${seconds}s"
}
