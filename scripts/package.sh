#!/usr/bin/env bash
# Builds the Debian package kelvane_VERSION_ARCH.deb into OUT-DIR (default: the checkout).
# Install it with: sudo apt install ./kelvane_VERSION_ARCH.deb
# Usage: scripts/package.sh [OUT-DIR]
# The program is built as command 1 builds it (no tests, in build-run/, or KELVANE_BUILD_DIR);
# with KELVANE_PACKAGE_BUILT=1 that build folder is taken as it is (the package test does so
# with the test build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top}" && cd "${1:-$top}" && pwd)
build=${KELVANE_BUILD_DIR:-$top/build-run}
if [ "${KELVANE_PACKAGE_BUILT:-}" != 1 ]; then
  "$top/scripts/setup.sh"
  KELVANE_BUILD_DIR=$build "$top/scripts/build.sh" -DKELVANE_BUILD_TESTS=OFF
fi
# cpack stages the install in a folder of its own; only the .deb is kept.
stage=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage" >"$stage/cpack.log" 2>&1 ||
  { cat "$stage/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
debs=("$stage"/kelvane_*.deb)
[ -f "${debs[0]}" ] || { cat "$stage/cpack.log" >&2; echo "package: cpack made no package" >&2; exit 1; }
mv -f "${debs[0]}" "$out/"
echo "package: $out/$(basename "${debs[0]}")"
