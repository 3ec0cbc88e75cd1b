#!/usr/bin/env bash
# Runs two analyzer binaries on the same projects and compares every output byte for byte
# (page-header dates and times blanked, and the console's progress lines of the steps after the
# files left out, as builds before them wrote none): the demo, the corpora (the modern one through the
# build's qzfs1) and the test data, the projects of the analyzer, run and report benchmarks'
# generators, a chain of modules, a project of many routines of one name and a project of
# USE rules (renames, ONLY lists, diamonds, cycles, generic names, submodules, a module
# defined twice, names declared implicitly in a module).
# Usage: compare_reports.sh OLD_BRASK NEW_BRASK [build directory] [chain length]
# Prints one line per project and exits 1 when any output differs.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
build=${3:-$top/build}
chain=${4:-3000}
cmake --build "$build" --target brask_bench_gen brask_chain_gen brask_same_names_gen report_bench_gen qzfs1 >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/brask-compare.XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
status=0

# compare NAME DIR SWITCH... SOURCE...: both binaries in DIR with the same command file and
# report base; the outputs of each kept apart, then compared.
compare() {
  local name=$1 dir=$2
  shift 2
  local base=$work/$name
  mkdir -p "$base/old" "$base/new"
  { echo "! $name"; printf '%s\n' "-S$base/run" "-sarif$base/run.sarif" "$@"; } > "$base/run.cmd"
  for which in old new; do
    local bin=$old
    [ "$which" = new ] && bin=$new
    (cd "$dir" && "$bin" "-r$base/run.out" "-E$base/run.cmd" >/dev/null 2>&1) || true
    for f in "$base"/run.*; do
      [ "$f" = "$base/run.cmd" ] && continue
      sed -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9]{2}:[0-9]{2}(:[0-9]{2})?/<date>/g' \
        -e '/^(Resolving|Cross-referencing) [0-9]+ of [0-9]+ (units|names)$/d' "$f" > "$base/$which/$(basename "$f")"
      rm -f "$f"
    done
  done
  local files
  files=$(ls "$base/new" | wc -l)
  if diff -r "$base/old" "$base/new" > "$base/diff"; then
    printf "same:    %-12s %d outputs, %s bytes\n" "$name" "$files" "$(cat "$base"/new/* | wc -c)"
  else
    printf "DIFFERS: %-12s\n" "$name"
    head -20 "$base/diff"
    status=1
  fi
}

demo=$top/demo/src
compare demo "$demo" "-I$demo" -Xno.unreferenced.parameters -Xno.unused.common.variables -Xlinenumbers \
  -x -w -s -m -g -u -Ttrim -t -Mdepend -W75 -f "$demo"/*.F90 "$demo"/*.f90 "$demo"/*.f
corpus=$top/tests/brask/corpus
compare corpus "$corpus" -f -W250 "$corpus"/*.f90 "$corpus"/*.f
modern=$corpus/modern
compare modern "$modern" -p "-#$build/tools/qzfs1" "-I$modern/include" -f -W250 "$modern"/*.f90 "$modern"/*.F90
data=$top/tests/brask/data
compare data "$data" -f -x -s -t "$data"/*

mkdir -p "$work/gen/bench" "$work/gen/run" "$work/gen/reports" "$work/gen/chain" "$work/gen/rules"
"$build/bench/brask/brask_bench_gen" "$work/gen/bench" 100000 >/dev/null
mapfile -t files < "$work/gen/bench/files.txt"
compare bench "$work" -x -w -s -g -u -t -Xlinenumbers "${files[@]}"
"$top/bench/run/gen_run_project.sh" "$work/gen/run" 2000
mapfile -t files < "$work/gen/run/files.txt"
compare run "$work" "-I$work/gen/run/inc" -x -w -s -g -u -t "${files[@]}"
mapfile -t files < <("$build/bench/reports/report_bench_gen" "$work/gen/reports" 10000)
compare reports "$work" -x -s -t -Xfreeform "${files[@]}"
"$build/bench/brask/brask_chain_gen" "$work/gen/chain" "$chain" >/dev/null
mapfile -t files < "$work/gen/chain/files.txt"
compare chain "$work" -x -w -s -g -u -t "${files[@]}"
mkdir -p "$work/gen/names"
"$build/bench/brask/brask_same_names_gen" "$work/gen/names" 400 >/dev/null
mapfile -t files < "$work/gen/names/files.txt"
compare names "$work" -x -w -s -g -u -t "${files[@]}"

r=$work/gen/rules
cat > "$r/base.f90" <<'F90'
module kinds
  integer, parameter :: dp = kind(1.0d0), sp = kind(1.0)
end module kinds
module base
  use kinds, only: wp => dp
  implicit none
  private
  public :: wp, shift, scale, norm
  real(wp) :: shift = 1.0_wp, hidden = 2.0_wp
  real(wp) :: scale(n_implicit)
  interface norm
    module procedure norm_1, norm_2
  end interface norm
contains
  real(wp) function norm_1(x)
    real(wp), intent(in) :: x
    norm_1 = abs(x) + hidden
  end function norm_1
  real(wp) function norm_2(x, y)
    real(wp), intent(in) :: x, y
    norm_2 = sqrt(x * x + y * y)
  end function norm_2
end module base
module left
  use base
  real :: a = 1.0
end module left
module right
  use base, only: b => shift, length => norm
  real :: c = 2.0
end module right
module top
  use left
  use right, only: a => c, b
  implicit none
contains
  subroutine work(x)
    real, intent(inout) :: x
    x = a + b + shift + n_implicit + length(x) + norm(x, x)
    call helper(x)
  end subroutine work
end module top
module loop1
  use loop2
  real :: in1
end module loop1
module loop2
  use loop1
  real :: in2
contains
  subroutine spin(x)
    real :: x
    x = in1 + in2 + nowhere
  end subroutine spin
end module loop2
module left
  real :: twice_defined
end module left
submodule (base) base_impl
contains
  subroutine helper(x)
    real :: x
    x = shift + hidden + z_local
  end subroutine helper
end submodule base_impl
program rules
  use top
  use unknown_mod
  use loop1, only: in1, go => spin
  real :: y
  y = in1 + a + b
  call work(y)
  call go(y)
  print *, y, wp, undeclared
end program rules
F90
compare rules "$r" -x -w -s -g -u -t -f "$r/base.f90"
exit $status
