// Writes Fortran projects for the report benchmarks:
//   reports_bench_gen messages <directory> <messages>
//     subroutines with unused variables, one analysis message each;
//   reports_bench_gen units <directory> <lines> <units>
//     modules that use earlier modules (first use u/2, then u-1 and u-7), for the use
//     hierarchy.
// Both write <directory>/files.txt, the list of the sources.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kVarsPerRoutine = 20;
constexpr int kRoutinesPerFile = 50;
constexpr int kUnitsPerFile = 10;

// Starts the next source file of the project every `per` items and lists it.
void NextFile(int item, int per, const std::string& dir, const char* stem, std::ofstream& list,
              std::ofstream& out) {
  if (item % per != 0) return;
  const std::string file = dir + "/" + stem + std::to_string(item / per) + ".f90";
  out = std::ofstream(file);
  list << file << '\n';
}

void Messages(const std::string& dir, int messages) {
  std::ofstream list(dir + "/files.txt");
  const int routines = (messages + kVarsPerRoutine - 1) / kVarsPerRoutine;
  std::ofstream out;
  for (int r = 0; r < routines; ++r) {
    NextFile(r, kRoutinesPerFile, dir, "msg", list, out);
    out << "subroutine s" << r << "(n)\n  integer, intent(in) :: n\n";
    for (int v = 0; v < kVarsPerRoutine; ++v) out << "  integer :: unused" << v << "\n";
    out << "  print *, n\nend subroutine s" << r << "\n";
  }
}

void Units(const std::string& dir, int lines, int units) {
  std::ofstream list(dir + "/files.txt");
  const int body = lines / units - 4;
  std::ofstream out;
  for (int u = 0; u < units; ++u) {
    NextFile(u, kUnitsPerFile, dir, "units", list, out);
    out << "module u" << u << "\n";
    // The first use halves the unit number, so first-use chains stay short (the tree writes
    // a node's whole first-use chain every time it is reached).
    for (int used : {u / 2, u - 1, u - 7})
      if (used >= 0 && used < u) out << "  use u" << used << "\n";
    out << "  implicit none\n";
    for (int b = 0; b < body; ++b) out << "  integer, parameter :: p" << u << "_" << b << " = " << b << "\n";
    out << "end module u" << u << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "messages" && argc == 4) {
    Messages(argv[2], std::atoi(argv[3]));
  } else if (mode == "units" && argc == 5) {
    Units(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    std::fprintf(stderr, "usage: reports_bench_gen messages DIR N | units DIR LINES UNITS\n");
    return 2;
  }
  return 0;
}
