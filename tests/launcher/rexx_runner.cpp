// Runs a REXX file through the interpreter library the way the launcher runs its payload:
// rexx_runner PROGRAM-NAME FILE [ARGUMENT]. The exit status is the program's return code.
#include <rexxsaa.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM-NAME FILE [ARGUMENT]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string source = text.str();
  RXSTRING instore[2];
  MAKERXSTRING(instore[0], source.data(), source.size());
  MAKERXSTRING(instore[1], nullptr, 0);
  RXSTRING argument;
  MAKERXSTRING(argument, argc > 3 ? argv[3] : nullptr, argc > 3 ? std::strlen(argv[3]) : 0);
  char buffer[256];
  RXSTRING result;
  MAKERXSTRING(result, buffer, sizeof buffer);
  SHORT returnCode = 0;
  APIRET status = RexxStart(argc > 3 ? 1 : 0, &argument, argv[1], instore, "SYSTEM", RXCOMMAND,
                            nullptr, &returnCode, &result);
  if (status != 0) {
    std::fprintf(stderr, "RError: %d\n", static_cast<int>(status));
    return 1;
  }
  return returnCode;
}
