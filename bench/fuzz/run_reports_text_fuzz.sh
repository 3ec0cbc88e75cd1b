#!/usr/bin/env bash
# Builds the fuzz target of the report clean-up and markup (text in; tag spans, links and the
# use tree out) with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# outside the CMake build, then runs it. The same target is the CMake target
# reports_text_fuzz when the build is configured with -DKELVANE_FUZZ=ON and clang.
# Usage: bench/fuzz/run_reports_text_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
fuzz_setup reports_text "$@"
fuzz_seed "$top/tests/fuzz/reports_text/seeds"

sources=(
  "$top"/gui/util/diag.cpp "$top"/gui/util/text.cpp
  "$top"/gui/reports/text/*.cpp
)
fuzz_build reports_text_fuzz -I"$top/gui" -I"$top/gui/util" "${sources[@]}" \
  "$top"/tests/fuzz/reports_text/reports_text_fuzz.cpp
fuzz_run reports_text_fuzz 65536
