// Writing files without ever destroying the old one before the new one is complete: the new
// contents go to a fresh file beside the target, are flushed, and are renamed over it.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to path. Returns empty on success, else the system's error text.
std::string UtilFileWriteAtomic(const std::string& path, std::string_view bytes);

// Copies src to dst the same way. Returns empty on success, else the system's error text.
std::string UtilFileCopyAtomic(const std::string& src, const std::string& dst);
