// The two platform families the program knows. Pure rules that differ between them (path
// forms, separators, drive letters) take the family as a parameter so both forms can be
// exercised on any host; the host's own family is the default.
#pragma once

enum class Platform { Unix, Windows };

#ifdef _WIN32
inline constexpr Platform kHostPlatform = Platform::Windows;
#else
inline constexpr Platform kHostPlatform = Platform::Unix;
#endif

// The directory separator and the separator of path lists in environment variables.
constexpr char PlatformSlash(Platform p) { return p == Platform::Windows ? '\\' : '/'; }
constexpr char PlatformDirSepEnv(Platform p) { return p == Platform::Windows ? ';' : ':'; }
