// The native entry point `kelvane`.
#include "launcher.h"

int main(int argc, char** argv) {
  auto system = LauncherSystemNativeCreate();
  return LauncherMain(argc, argv, kPayloadImage, *system);
}
