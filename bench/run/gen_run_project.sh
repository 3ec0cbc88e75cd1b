#!/usr/bin/env bash
# Writes the project of the run benchmark into DIR: DIR/inc, DIR/src and the list of the
# sources in DIR/files.txt. Usage: gen_run_project.sh DIR [FILES]   (default 2,000)
set -euo pipefail
work=$1
count=${2:-2000}
mkdir -p "$work/src" "$work/inc"
# Include files (some nested), then sources: every fourth a module (module m uses module
# (m-1)/2, so the use trees are a few levels deep), the others fixed-form routines that use a
# module and include two files.
awk -v dir="$work" -v n="$count" 'BEGIN {
  for (k = 0; k < 20; k++) {
    f = sprintf("%s/inc/common%d.inc", dir, k)
    printf "      integer c%d_a, c%d_b\n      common /blk%d/ c%d_a, c%d_b\n", k, k, k, k, k > f
    if (k % 4 == 0) printf "      include '\''param%d.inc'\''\n", k > f
    close(f)
    f = sprintf("%s/inc/param%d.inc", dir, k)
    printf "      integer, parameter :: np%d = %d\n", k, k + 10 > f
    close(f)
  }
  for (i = 0; i < n; i++) {
    if (i % 4 == 0) {
      m = i / 4
      f = sprintf("%s/src/mod%d.f90", dir, m)
      printf "module mod%d\n", m > f
      if (m > 0) printf "  use mod%d\n", int((m - 1) / 2) > f
      printf "  implicit none\n  real :: v%d(10)\ncontains\n", m > f
      for (r = 0; r < 6; r++) {
        printf "  subroutine m%d_s%d(x)\n    real, intent(inout) :: x\n", m, r > f
        for (l = 0; l < 8; l++) printf "    x = x * 1.5 + %d.0\n", l > f
        printf "  end subroutine m%d_s%d\n", m, r > f
      }
      printf "end module mod%d\n", m > f
    } else {
      f = sprintf("%s/src/sub%d.f", dir, i)
      for (r = 0; r < 4; r++) {
        printf "      SUBROUTINE S%d_%d(N, A)\n      USE MOD%d\n", i, r, int(i / 4) > f
        printf "      INTEGER N, J\n      REAL A(N)\n      INCLUDE '\''common%d.inc'\''\n", i % 20 > f
        printf "      INCLUDE '\''common%d.inc'\''\n", (i + 7) % 20 > f
        printf "C     scale the vector\n" > f
        printf "      DO 10 J = 1, N\n         A(J) = A(J) * 2.0 + C%d_A\n   10 CONTINUE\n", i % 20 > f
        if (r > 0) printf "      CALL S%d_%d(N, A)\n", i, r - 1 > f
        printf "      RETURN\n      END\n" > f
      }
    }
    close(f)
    print f > (dir "/files.txt")
  }
}'
