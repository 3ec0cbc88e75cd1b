// Reading and writing report files as bytes, with the platform's line ends on write.
#pragma once

#include <string>

#include "base/platform.h"

// Reads the whole file; false when it cannot be opened or read.
bool ReportFileBytesRead(const std::string& path, std::string& bytes);
// The text with the platform's line end: carriage return and line feed on Windows.
std::string ReportLineEndsApply(const std::string& text, Platform platform);
