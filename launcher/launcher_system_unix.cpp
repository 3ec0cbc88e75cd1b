// Unix form of the launcher's system interface.
#include <unistd.h>

#include <cstdlib>

#include "launcher_system.h"

namespace {

class UnixLauncherSystem final : public LauncherSystem {
 public:
  void* Allocate(std::size_t size) override { return std::malloc(size); }
  void Free(void* block) override { std::free(block); }

  // The kernel's link to the running executable; a name that fills the buffer may be cut
  // short, so it counts as not found.
  bool ExecutableName(char* buffer, std::size_t size) override {
    ssize_t length = readlink("/proc/self/exe", buffer, size);
    if (length <= 0 || static_cast<std::size_t>(length) >= size) return false;
    buffer[length] = '\0';
    return true;
  }

  APIRET RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName, PRXSTRING instore,
                 PCSZ envName, LONG callType, PRXSYSEXIT exits, PSHORT returnCode,
                 PRXSTRING result) override {
    char* given = result->strptr;
    APIRET status = RexxStart(argCount, argList, programName, instore, envName, callType, exits,
                              returnCode, result);
    // A result longer than the given buffer comes in memory of the interpreter's own.
    if (result->strptr != nullptr && result->strptr != given) RexxFreeMemory(result->strptr);
    return status;
  }

  std::FILE* Out() override { return stdout; }
  std::FILE* Err() override { return stderr; }
  void OutModeSet(bool) override {}  // Unix streams never translate line ends.
};

}  // namespace

std::unique_ptr<LauncherSystem> LauncherSystemNativeCreate() {
  return std::make_unique<UnixLauncherSystem>();
}
