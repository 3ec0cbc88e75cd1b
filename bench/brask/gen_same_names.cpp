// Writes a project of N files in which a few procedure names are defined many times, as in a
// code base that holds several executables: each test program contains its own PRINT_CLOCK
// and SETUP, a library has the external PRINT_CLOCK that its routines call, every module
// CELLK defines GET_CELL (with one or two dummies) and a routine reaches one of them through
// USE CELLK, ONLY: GET_CELL, and every tool file defines an external SETUP of its own. The
// routines also pass arguments by keyword and through type-bound procedures.
// Usage: brask_same_names_gen <directory> <files>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

// A module with a derived type, its binding, and a GET_CELL of one or two dummies.
int WriteCell(std::ofstream& out, int k) {
  const std::string mod = Numbered("cell", k);
  const bool two = k % 2 == 1;
  out << "module " << mod << "\n"
      << "  implicit none\n"
      << "  type :: grid_t\n"
      << "    integer :: n = " << k << "\n"
      << "  contains\n"
      << "    procedure :: size_of => grid_size\n"
      << "  end type grid_t\n"
      << "contains\n"
      << "  integer function get_cell(i" << (two ? ", j" : "") << ")\n"
      << "    integer, intent(in) :: i" << (two ? ", j" : "") << "\n"
      << "    get_cell = i" << (two ? " + j" : "") << "\n"
      << "  end function get_cell\n"
      << "  subroutine grid_size(self, n)\n"
      << "    class(grid_t), intent(in) :: self\n"
      << "    integer, intent(out) :: n\n"
      << "    n = self%n\n"
      << "  end subroutine grid_size\n"
      << "end module " << mod << "\n";
  return 18;
}

// A library routine: the library's PRINT_CLOCK, a GET_CELL through USE, a keyword call of an
// intrinsic subroutine and a type-bound call.
int WriteLibrary(std::ofstream& out, int k, int cells) {
  const std::string mod = Numbered("cell", k % cells);
  const std::string name = Numbered("lib_step", k);
  out << "subroutine " << name << "(x)\n"
      << "  use " << mod << ", only: get_cell, grid_t\n"
      << "  implicit none\n"
      << "  integer, intent(inout) :: x\n"
      << "  type(grid_t) :: g\n"
      << "  integer :: n, t\n"
      << "  call print_clock('" << name << "')\n"
      << "  call system_clock(count=t)\n"
      << "  call g%size_of(n)\n"
      << "  x = x + n + t + get_cell(x" << (k % cells % 2 == 1 ? ", 1" : "") << ")\n"
      << "end subroutine " << name << "\n";
  return 11;
}

// A test program with its own PRINT_CLOCK of three dummies and its own SETUP.
int WriteProgram(std::ofstream& out, int k, int libraries) {
  const std::string name = Numbered("test", k);
  out << "program " << name << "\n"
      << "  implicit none\n"
      << "  integer :: x = " << k << "\n"
      << "  call setup(x)\n"
      << "  call " << Numbered("lib_step", k % libraries) << "(x)\n"
      << "  call print_clock('" << name << "', x, 2)\n"
      << "contains\n"
      << "  subroutine print_clock(label, a, b)\n"
      << "    character(len=*), intent(in) :: label\n"
      << "    integer, intent(in) :: a, b\n"
      << "    print *, label, a + b\n"
      << "  end subroutine print_clock\n"
      << "  subroutine setup(a)\n"
      << "    integer, intent(inout) :: a\n"
      << "    a = a + 1\n"
      << "  end subroutine setup\n"
      << "end program " << name << "\n";
  return 17;
}

// A tool: an external SETUP of its own beside its main program.
int WriteTool(std::ofstream& out, int k) {
  const std::string name = Numbered("tool", k);
  out << "subroutine setup(a, b)\n"
      << "  implicit none\n"
      << "  integer, intent(in) :: a, b\n"
      << "  print *, a, b\n"
      << "end subroutine setup\n"
      << "program " << name << "\n"
      << "  implicit none\n"
      << "  call setup(" << k << ", 2)\n"
      << "end program " << name << "\n";
  return 9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <directory> <files>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int files = std::max(8, static_cast<int>(std::strtol(argv[2], nullptr, 10)));
  const int cells = files / 8;
  const int libraries = files / 4;
  const int tools = files / 8;
  const int programs = files - cells - libraries - tools - 1;
  std::ofstream list(dir + "/files.txt");
  long lines = 0;
  const auto write = [&](const std::string& name, auto&& body) {
    const std::string path = dir + "/" + name + ".f90";
    std::ofstream out(path);
    lines += body(out);
    list << path << "\n";
  };
  write("clock", [](std::ofstream& out) {
    out << "subroutine print_clock(label)\n  implicit none\n  character(len=*), intent(in) :: label\n"
           "  print *, label\nend subroutine print_clock\n";
    return 5;
  });
  for (int k = 0; k < cells; ++k) write(Numbered("cell", k), [&](std::ofstream& out) { return WriteCell(out, k); });
  for (int k = 0; k < libraries; ++k) {
    write(Numbered("lib", k), [&](std::ofstream& out) { return WriteLibrary(out, k, cells); });
  }
  for (int k = 0; k < programs; ++k) {
    write(Numbered("test", k), [&](std::ofstream& out) { return WriteProgram(out, k, libraries); });
  }
  for (int k = 0; k < tools; ++k) write(Numbered("tool", k), [&](std::ofstream& out) { return WriteTool(out, k); });
  std::printf("%ld\n", lines);
  return 0;
}
