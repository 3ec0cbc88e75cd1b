/*
 * Draws uniform numbers from a generator the caller owns and builds blank-separated codes from
 * them, so the same seed and order of calls repeat the same results.
 */
#include "random.h"

namespace {
constexpr char kCodeChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

void UtilRandSeed(UtilRand& r, std::uint64_t seed) {
  // The generator keeps only 32 bits of a seed, so the high half is folded in first.
  r.gen.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

long UtilRandGet(UtilRand& r, long n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<long>(0, n - 1)(r.gen);
}

std::string UtilCodeFakeGet(UtilRand& r, int groups, int length) {
  if (groups < 0 || groups > 100) groups = 4;
  if (length < 0 || length > 100) length = 4;
  if (length == 0) return "";
  std::string code;
  for (int g = 0; g < groups; ++g) {
    for (int i = 0; i < length; ++i) code += kCodeChars[UtilRandGet(r, 36)];
    code += ' ';
  }
  if (!code.empty()) code.pop_back();
  return code;
}
