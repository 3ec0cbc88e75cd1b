// brask: the Fortran source analyzer of the install.
#include <exception>
#include <cstdio>
#include <string>
#include <vector>

#include "brask_run.h"
#include "process.h"

int main(int argc, char** argv) {
  // An exception derived from std::exception that escapes BraskRun ends here as one line on stderr
  // and exit status 1, not as std::terminate.
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    brask::UnixProcessRunner runner;
    return brask::BraskRun(args, runner, brask::SelfExecutablePath(), true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brask (fatal): %s\n", e.what());
    return 1;
  }
}
