// Writes a fixed-form Fortran project whose analysis gives many messages: every routine
// has unused and never-set variables (five findings); each routine calls the one before it
// in its file. Prints the source paths, one a line.
// Usage: report_bench_gen <directory> <routines> [routines per file]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s directory routines [per-file]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int routines = std::atoi(argv[2]);
  const int perFile = argc > 3 ? std::atoi(argv[3]) : 50;
  std::ofstream out;
  for (int r = 0; r < routines; ++r) {
    if (r % perFile == 0) {
      std::string path = dir + "/lib" + std::to_string(r / perFile) + ".f";
      out = std::ofstream(path);
      std::printf("%s\n", path.c_str());
    }
    const std::string n = std::to_string(r);
    out << "      subroutine sub" << n << "(a)\n"
        << "      integer unused" << n << "\n"
        << "      real a(10), spare" << n << "\n"
        << "      x" << n << " = a(1) + y" << n << "\n"
        << "      w" << n << " = x" << n << " * 2.0\n"
        << "      a(2) = x" << n << " + z" << n << "\n";
    if (r % perFile != 0) out << "      call sub" << r - 1 << "(a)\n";
    out << "      end\n";
  }
  return 0;
}
