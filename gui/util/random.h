// Random whole numbers and the random codes of the analyzer command file.
#pragma once

#include <cstdint>
#include <random>
#include <string>

struct UtilRand {
  std::mt19937 gen{0};
};

// Seeds the generator (UtilInit: time in seconds XOR (pid + (pid << 15))).
void UtilRandSeed(UtilRand& r, std::uint64_t seed);

// A whole number from 0 to n - 1 (0 for n <= 1).
long UtilRandGet(UtilRand& r, long n);

// groups x length characters from "0"-"9" and "A"-"Z", a blank after each group but the last.
// A count or length below 0 or above 100 becomes 4.
std::string UtilCodeFakeGet(UtilRand& r, int groups, int length);
