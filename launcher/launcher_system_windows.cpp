// Windows form of the launcher's system interface.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "launcher_system.h"

namespace {

class WindowsLauncherSystem final : public LauncherSystemBase {
 public:
  bool ExecutableName(char* buffer, std::size_t size) override {
    DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
    // Zero means failure, and a name cut short returns the full buffer size, so only a smaller
    // length is accepted.
    return length > 0 && length < size;
  }

  void OutModeSet(bool binary) override {
    // The mode applies to bytes as they leave the stream's buffer, so callers flush before
    // changing it.
    _setmode(_fileno(stdout), binary ? _O_BINARY : _O_TEXT);
  }
};

}  // namespace

std::unique_ptr<LauncherSystem> LauncherSystemNativeCreate() {
  return std::make_unique<WindowsLauncherSystem>();
}
