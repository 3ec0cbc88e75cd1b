// Stand-in for the GUI program in the launcher tests. It appends to the file named by
// STANDIN_RECORD one line with the library search path, then one line per argument, writes a
// line to standard output and to standard error, and exits with STANDIN_STATUS (default 0).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* record = std::getenv("STANDIN_RECORD");
  if (record != nullptr) {
    std::FILE* file = std::fopen(record, "w");
    if (file == nullptr) return 99;
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    std::fprintf(file, "LD_LIBRARY_PATH=%s\n", libraryPath != nullptr ? libraryPath : "(unset)");
    for (int i = 1; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
  }
  std::printf("stand-in output\n");
  std::fprintf(stderr, "stand-in error\n");
  const char* status = std::getenv("STANDIN_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}
