#!/usr/bin/env bash
# Configures, builds and installs Kelvane into _install/ inside the checkout.
# Usage: scripts/build.sh [extra cmake configure arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVANE_BUILD_DIR:-$top/build}
prefix=${KELVANE_PREFIX:-$top/_install}
jobs=${KELVANE_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
cmake --install "$build" >/dev/null
echo "build: installed into $prefix"
