// The launcher: decodes the payload, joins the arguments and runs the bootstrap through the
// REXX interpreter library, or writes the decoded payload in dump mode.
#pragma once

#include <cstddef>
#include <string>

#include "launcher_system.h"
#include "payload_image.h"

// Program name used when the system gives none and argument 0 is not absolute.
inline constexpr const char* LAUNCHER_DEFAULT_NAME = "wendo32";
// Initial command environment of the bootstrap.
inline constexpr const char* LAUNCHER_ENV_NAME = "SYSTEM";
// Buffer size for the executable's file name.
inline constexpr std::size_t LAUNCHER_NAME_MAX = 512;

// The whole start-up; the result is the process's exit status.
int LauncherMain(int argc, char** argv, const PayloadImage& image, LauncherSystem& system);

// The decoded payload (NUL-terminated at index decodedLength), or nullptr after writing the
// reason to standard error. Free it with system.Free.
char* PayloadDecode(const PayloadImage& image, LauncherSystem& system);

// Dump mode for the one argument `request`; the result is the exit status.
int LauncherDump(const char* request, const PayloadImage& image, LauncherSystem& system);

// The file name that the bootstrap sees as its own: the executable's full name, else argument
// 0 when it is absolute, else LAUNCHER_DEFAULT_NAME.
std::string LauncherProgramName(const char* arg0, LauncherSystem& system);

// Absolute in either family's form: "/...", "\\...", or a letter, ':' and '\'.
bool LauncherNameAbsolute(const char* name);

// The bootstrap's 16-bit return code as the process status, sign-extended (-1 stays -1).
int LauncherExitStatus(short returnCode);
