// Writes a project of N chained modules, one per file: module chainK uses chainK-1.
// Each module declares a variable and after the chain's USE statement takes a kind from a
// module of kinds under another name (USE kinds, ONLY: wp => dp); its procedures have
// dummies, locals, implicitly typed names and intrinsic calls (names that no module
// declares), use a variable and call a generic name of the first module, and use the
// variable of the module below (calls between the modules would make the call tree as deep
// as the chain); a main program uses the top module with a rename.
// Usage: brask_chain_gen <directory> <modules>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Numbered(const char* prefix, int k) {
  std::string name = prefix;
  name += std::to_string(k);
  return name;
}

void WriteFirst(std::ofstream& out) {
  out << "module chain0\n"
         "  implicit none\n"
         "  real :: scale0 = 2.0, level0 = 0.0\n"
         "  interface twice\n"
         "    module procedure twice_i, twice_r\n"
         "  end interface twice\n"
         "contains\n"
         "  integer function twice_i(i)\n"
         "    integer, intent(in) :: i\n"
         "    twice_i = 2 * i\n"
         "  end function twice_i\n"
         "  real function twice_r(x)\n"
         "    real, intent(in) :: x\n"
         "    twice_r = 2.0 * x\n"
         "  end function twice_r\n"
         "  subroutine step0(x, y)\n"
         "    real, intent(inout) :: x\n"
         "    real, intent(out) :: y\n"
         "    y = sqrt(abs(x)) * scale0\n"
         "  end subroutine step0\n"
         "end module chain0\n";
}

void WriteLink(std::ofstream& out, int k) {
  const std::string mod = Numbered("chain", k);
  const std::string step = Numbered("step", k);
  const std::string tally = Numbered("tally", k);
  out << "module " << mod << "\n"
      << "  use " << Numbered("chain", k - 1) << "\n"
      << "  use kinds, only: wp => dp\n"
      << "  real :: " << Numbered("level", k) << " = " << k << ".0\n"
      << "contains\n"
      << "  subroutine " << step << "(x, y)\n"
      << "    real(wp), intent(inout) :: x\n"
      << "    real, intent(out) :: y\n"
      << "    integer :: i, n\n"
      << "    n = twice(" << k % 7 + 1 << ")\n"
      << "    y = 0.0\n"
      << "    do i = 1, n\n"
      << "      y = y + sqrt(abs(x)) * real(i) / scale0\n"
      << "    end do\n"
      << "    x = x + " << Numbered("level", k - 1) << "\n"
      << "    call " << tally << "(x, y)\n"
      << "  end subroutine " << step << "\n"
      << "  subroutine " << tally << "(x, y)\n"
      << "    real, intent(in) :: x, y\n"
      << "    total = twice(x) + y\n"
      << "    count = count + 1\n"
      << "    print *, total, count, max(x, y)\n"
      << "  end subroutine " << tally << "\n"
      << "end module " << mod << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <directory> <modules>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int modules = static_cast<int>(std::strtol(argv[2], nullptr, 10));
  std::ofstream list(dir + "/files.txt");
  const std::string kinds = dir + "/kinds.f90";
  std::ofstream(kinds) << "module kinds\n  integer, parameter :: dp = kind(1.0d0)\nend module kinds\n";
  list << kinds << "\n";
  long lines = 3;
  for (int k = 0; k < modules; ++k) {
    const std::string path = dir + "/" + Numbered("chain", k) + ".f90";
    std::ofstream out(path);
    if (k == 0) {
      WriteFirst(out);
      lines += 21;
    } else {
      WriteLink(out, k);
      lines += 24;
    }
    list << path << "\n";
  }
  const std::string main = dir + "/main.f90";
  std::ofstream out(main);
  out << "program chain_main\n"
      << "  use " << Numbered("chain", modules - 1) << ", only: top => " << Numbered("step", modules - 1) << "\n"
      << "  implicit none\n"
      << "  real :: x = 1.0, y\n"
      << "  call top(x, y)\n"
      << "  print *, x, y\n"
      << "end program chain_main\n";
  list << main << "\n";
  std::printf("%ld\n", lines + 7);
  return 0;
}
