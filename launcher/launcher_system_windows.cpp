// Windows form of the launcher's system interface.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>

#include "launcher_system.h"

namespace {

class WindowsLauncherSystem final : public LauncherSystem {
 public:
  void* Allocate(std::size_t size) override { return std::malloc(size); }
  void Free(void* block) override { std::free(block); }

  bool ExecutableName(char* buffer, std::size_t size) override {
    DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
    return length > 0 && length < size;
  }

  APIRET RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName, PRXSTRING instore,
                 PCSZ envName, LONG callType, PRXSYSEXIT exits, PSHORT returnCode,
                 PRXSTRING result) override {
    char* given = result->strptr;
    APIRET status = RexxStart(argCount, argList, programName, instore, envName, callType, exits,
                              returnCode, result);
    if (result->strptr != nullptr && result->strptr != given) RexxFreeMemory(result->strptr);
    return status;
  }

  std::FILE* Out() override { return stdout; }
  std::FILE* Err() override { return stderr; }
  void OutModeSet(bool binary) override { _setmode(_fileno(stdout), binary ? _O_BINARY : _O_TEXT); }
};

}  // namespace

std::unique_ptr<LauncherSystem> LauncherSystemNativeCreate() {
  return std::make_unique<WindowsLauncherSystem>();
}
