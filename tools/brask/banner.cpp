/*
 * Joins the fixed-width head, core revision and trailing text into one line.
 */
#include "banner.h"

namespace brask {

std::string BannerLine() {
  return std::string(kBannerHead) + kCoreRevision + "  Fortran source analyzer";
}

}  // namespace brask
