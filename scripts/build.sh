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
# Ninja keeps every core busy across library boundaries, where the Makefiles wait for each
# library in turn. CMake cannot switch the generator of a build folder it has configured, so a
# folder made with another one keeps it (remove the folder to move it to Ninja). A generator
# named in CMAKE_GENERATOR is the caller's choice and wins.
generator=()
if [ -f "$build/CMakeCache.txt" ]; then
  kept=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
  [ "$kept" = Ninja ] || ! command -v ninja >/dev/null ||
    echo "build: $build keeps its generator ($kept); remove the folder to build with Ninja"
elif [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
cmake --install "$build" >/dev/null
echo "build: installed into $prefix"
