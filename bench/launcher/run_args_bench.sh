#!/usr/bin/env bash
# Time from the launcher's start to the GUI's start with a long argument list: the launcher and
# the stand-in GUI of the tests in a scratch install tree, given about 1 MB of arguments
# (10,000 words of 100 characters, every tenth holding an escaped blank).
# Usage: bench/launcher/run_args_bench.sh BUILD_DIR [kilobytes, default 1024]
set -euo pipefail
build=${1:?usage: run_args_bench.sh BUILD_DIR [kilobytes]}
kb=${2:-1024}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/bin"
cp "$build/launcher/kelvane" "$tree/kelvane"
cp "$build/tests/launcher/kelvane_standin_gui" "$tree/bin/braskgui"
words=$((kb * 1024 / 101))
args=()
for ((i = 0; i < words; i++)); do
  if ((i % 10 == 0)); then args+=("$(printf 'w%05d\\ %093d' "$i" 0)"); else args+=("$(printf 'w%05d%094d' "$i" 0)"); fi
done
export STANDIN_RECORD=$tree/record STANDIN_STATUS=0
start=$(date +%s.%N)
"$tree/kelvane" "${args[@]}"
end=$(date +%s.%N)
recorded=$(grep -c '' "$tree/record" || true)
echo "launcher: $words arguments, $(( ${#args[@]} * 101 / 1024 )) KB: GUI started and ended in $(echo "$end - $start" | bc) s ($recorded lines recorded)"
