#!/usr/bin/env bash
# Builds the fuzz target of the help markup (preparation and page building) with clang
# (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) outside the CMake build, then
# runs it on the seed pages and the shipped help pages.
# Usage: bench/fuzz/run_help_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
fuzz_setup help "$@"
fuzz_seed "$top/tests/fuzz/help/seeds"
fuzz_seed "$top/install/help"

fuzz_build help_fuzz -I"$top/gui/help/text" "$top"/gui/help/text/*.cpp "$top"/tests/fuzz/help/help_fuzz.cpp
fuzz_run help_fuzz 65536
