// Identity of the analyzer: its display name, core revision and banner line.
#pragma once

#include <string>

namespace brask {

// The core revision is eleven characters and stands at the 17th to 27th
// character of the banner, where the front end's about box reads it.
inline constexpr const char* kCoreRevision = "7.01.261214";
inline constexpr const char* kBannerHead = "Kelvane Rev.    ";  // sixteen characters

// "Kelvane Rev.    7.01.261214  Fortran source analyzer"
std::string BannerLine();

}  // namespace brask
