// Unix form of the launcher's system interface.
#include <unistd.h>

#include "launcher_system.h"

namespace {

class UnixLauncherSystem final : public LauncherSystemBase {
 public:
  // The kernel's link to the running executable; a name that fills the buffer may be cut
  // short, so it counts as not found.
  bool ExecutableName(char* buffer, std::size_t size) override {
    ssize_t length = readlink("/proc/self/exe", buffer, size);
    if (length <= 0 || static_cast<std::size_t>(length) >= size) return false;
    buffer[length] = '\0';
    return true;
  }

  void OutModeSet(bool) override {}  // Unix streams never translate line ends.

  bool ArgumentBlanksEscaped() const override { return true; }
};

}  // namespace

std::unique_ptr<LauncherSystem> LauncherSystemNativeCreate() {
  return std::make_unique<UnixLauncherSystem>();
}
