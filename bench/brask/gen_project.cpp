// Writes a synthetic Fortran project of about the requested number of lines:
// free-form modules that use each other, fixed-form subroutine libraries,
// and a main program. Usage: brask_bench_gen <directory> [lines]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Emits whole source files one after another, adding up the line counts that the two writers
// return until the requested total is reached. Each file holds the same number of routines, so its
// size is nearly constant and the total is set by the number of files. Every path goes into
// files.txt as its file is written, which puts a module after the one it uses.
constexpr int kRoutinesPerFile = 20;

// A routine name such as "m3_r7": built by appending, because GCC 12 at -O3 reports a false
// overlap (-Wrestrict) for a one-character literal + std::string.
std::string RoutineName(const char* prefix, int file, const char* infix, int routine) {
  std::string name = prefix;
  name += std::to_string(file);
  name += infix;
  name += std::to_string(routine);
  return name;
}

// Returns the lines written: 545 for module 0, which has no predecessor to use or call, and 547
// for each later one.
int WriteModule(const std::string& dir, int m) {
  std::ofstream out(dir + "/mod" + std::to_string(m) + ".f90");
  int lines = 0;
  // Counts one line per call, so a string passed here must not contain a newline.
  auto line = [&](const std::string& s) {
    out << s << '\n';
    ++lines;
  };
  line("! Generated module " + std::to_string(m));
  line("module mod" + std::to_string(m));
  // Only the previous module's routine 0 is imported, so wp does not clash with the parameter
  // declared below.
  if (m > 0) line("  use mod" + std::to_string(m - 1) + ", only: m" + std::to_string(m - 1) + "_r0");
  line("  implicit none");
  line("  integer, parameter :: wp = kind(1.0d0)");
  line("contains");
  for (int r = 0; r < kRoutinesPerFile; ++r) {
    const std::string name = RoutineName("m", m, "_r", r);
    line("  subroutine " + name + "(n, a, b, total)");
    line("    integer, intent(in) :: n");
    line("    real(wp), intent(inout) :: a(n), b(n)");
    line("    real(wp), intent(out) :: total");
    line("    integer :: i, j");
    line("    real(wp) :: scale, tmp");
    line("    ! scale the vectors and accumulate");
    line("    scale = 1.5_wp");
    line("    total = 0.0_wp");
    line("    do i = 1, n");
    line("      tmp = a(i) * scale + b(i)");
    line("      if (tmp > 100.0_wp) then");
    line("        tmp = tmp - 100.0_wp");
    line("      else if (tmp < -100.0_wp) then");
    line("        tmp = tmp + 100.0_wp");
    line("      end if");
    line("      do j = 1, 3");
    line("        b(i) = b(i) + sqrt(abs(tmp)) / real(j, wp)");
    line("      end do");
    line("      total = total + b(i) &");
    line("            & * 0.5_wp");
    line("    end do");
    // Calls run downwards and then across modules, so the chain ends: m2_r1 calls m2_r0, then
    // m1_r0, then m0_r0, which calls nothing.
    if (r > 0) {
      line("    call m" + std::to_string(m) + "_r" + std::to_string(r - 1) + "(n, b, a, tmp)");
    } else if (m > 0) {
      line("    call m" + std::to_string(m - 1) + "_r0(n, b, a, tmp)");
    }
    line("    total = total + tmp");
    line("    write (*, '(a, i6, es14.6)') '" + name + "', n, total");
    line("  end subroutine " + name);
    line("");
  }
  line("end module mod" + std::to_string(m));
  return lines;
}

int WriteFixed(const std::string& dir, int f) {
  std::ofstream out(dir + "/lib" + std::to_string(f) + ".f");
  int lines = 0;
  auto line = [&](const std::string& s) {
    out << s << '\n';
    ++lines;
  };
  for (int r = 0; r < kRoutinesPerFile; ++r) {
    const std::string name = RoutineName("L", f, "R", r);
    line("C     Generated routine " + name);
    line("      SUBROUTINE " + name + "(N, X, Y)");
    line("      INTEGER N, I");
    line("      DOUBLE PRECISION X(N), Y(N), S");
    line("      S = 0.0D0");
    line("      DO 10 I = 1, N");
    line("         Y(I) = X(I) * 2.0D0 + DBLE(I)");
    // Fixed form depends on columns: the trailing plus is continued by the & in column 6 of the
    // next line, and the label 10 must stay within columns 1 to 5.
    line("         S = S + Y(I) * X(I) +");
    line("     &       1.0D0");
    line("   10 CONTINUE");
    line("      IF (S .GT. 1.0D6) THEN");
    line("         WRITE (*, *) 'large sum in ', '" + name + "', S");
    line("      END IF");
    line("      END");
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <directory> [lines]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // Text that is not a number gives 0, which leaves files.txt empty and prints 0.
  const long target = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
  long lines = 0;
  int modules = 0;
  int libraries = 0;
  std::ofstream list(dir + "/files.txt");
  while (lines < target) {
    // The first library follows nine modules (9 % 5 is 4 and 0 < 9 / 5), then one comes after
    // every five more. The second condition turns false once the library is written, so module 9
    // comes next.
    if (modules % 5 == 4 && libraries < modules / 5) {
      lines += WriteFixed(dir, libraries);
      list << dir << "/lib" << libraries++ << ".f\n";
    } else {
      lines += WriteModule(dir, modules);
      list << dir << "/mod" << modules++ << ".f90\n";
    }
  }
  // The real total can pass the target, since files are never cut short: a target of 1000 gives
  // 545 + 547 = 1092.
  std::printf("%ld\n", lines);
  return 0;
}
