#!/usr/bin/env bash
# README command 2: installs what is needed, builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# Warnings are errors here (and so in CI); a user's build of command 1 only shows them.
"$top/scripts/build.sh" -DKELVANE_WERROR=ON
build=${KELVANE_BUILD_DIR:-$top/build}
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "${KELVANE_JOBS:-$(nproc)}"
