#!/usr/bin/env bash
# Configures, builds and installs Kelvane into _install/ inside the checkout.
# Usage: scripts/build.sh [extra cmake configure arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVANE_BUILD_DIR:-$top/build}
prefix=${KELVANE_PREFIX:-$top/_install}
jobs=${KELVANE_JOBS:-$(nproc)}
# A compiler cache, where there is one, makes a rebuild in a fresh clone cheap; paths below the
# checkout are hashed relative to it, so clones in other folders share the cache.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$build" -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
cmake --install "$build" >/dev/null
echo "build: installed into $prefix"
