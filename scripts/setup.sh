#!/usr/bin/env bash
# Installs every system package that building, running and testing Kelvane needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  tcl8.6-dev tk8.6-dev tklib libtk-img
  libregina3-dev regina-rexx
  xvfb xauth xdotool x11-utils x11-apps imagemagick
  clang libclang-rt-14-dev
  gfortran hyperfine procps tk8.6
  groff poppler-utils
  # The Debian package's test: its validators and the MIME database it builds.
  lintian desktop-file-utils shared-mime-info
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The SARIF 2.1.0 schema and a JSON schema validator for the analyzer's tests, from the npm
# registry into build-tools/sarif (ignored by git); the tests skip when it is missing.
npm install --silent --no-audit --no-fund --prefix "$(dirname "$0")/../build-tools/sarif" ajv@6.12.6 @microsoft/jest-sarif@1.0.0-beta.0 >/dev/null 2>&1 || echo "setup: SARIF validator not installed (npm failed)"

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
