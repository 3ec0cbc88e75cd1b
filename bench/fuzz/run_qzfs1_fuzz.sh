#!/usr/bin/env bash
# Builds the include tool's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) outside the CMake build, then runs it.
# Usage: bench/fuzz/run_qzfs1_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
fuzz_setup qzfs1 "$@"
fuzz_seed "$top/tests/fuzz/qzfs1/seeds"

fuzz_build qzfs1_fuzz -I"$top/tools/common" -I"$top/tools/qzfs1" \
  "$top"/tools/common/*.cpp \
  "$top"/tools/qzfs1/macro_table.cpp "$top"/tools/qzfs1/expression.cpp \
  "$top"/tools/qzfs1/directive.cpp "$top"/tools/qzfs1/preprocessor.cpp \
  "$top"/tests/fuzz/qzfs1/qzfs1_fuzz.cpp
fuzz_run qzfs1_fuzz 4096
