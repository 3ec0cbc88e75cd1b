#!/usr/bin/env bash
# Builds the fuzz target of the project-file and settings-file readers with clang (libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) outside the CMake build, then runs it.
# Usage: bench/fuzz/run_project_fuzz.sh [seconds, default 600] [work directory]
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
fuzz_setup project "$@"
fuzz_seed "$top/tests/fuzz/project/seeds"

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
fuzz_build project_fuzz -I"$top/gui" -I"$top/gui/util" "${sources[@]}" \
  "$top"/tests/fuzz/project/project_fuzz.cpp
fuzz_run project_fuzz 65536
