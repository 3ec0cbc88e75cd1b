/*
 * Compares captured texts with stored golden data and says where they first part. GoldenWrite
 * stores a short text whole in its own .txt file and a longer one as a line of digests.txt, with a
 * SHA-256 of the whole text and shorter digests of its blocks of lines; GoldenCompare reads both
 * forms back. Neither of them masks anything, so paths, dates and times that change between runs
 * must go through GoldenNormalise beforehand, both when writing and when comparing. The two sides
 * share the file names and the field order of digests.txt, so a change to one needs the same
 * change to the other.
 */
#include "report_golden.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <cctype>
#include <cstring>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The SHA-256 round constants, one for each round in Compress. Changing one would change the
// digests and make the stored golden data useless.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, since a shift by 32 is undefined.
std::uint32_t Rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Reads exactly 64 bytes and updates h in place, so the blocks of a text must be passed in order.
void Compress(std::array<std::uint32_t, 8>& h, const unsigned char* block) {
  std::array<std::uint32_t, 64> w{};
  // The bytes form big-endian words. They are unsigned, so a byte above 0x7f does not spread its
  // sign into the upper bits.
  for (int i = 0; i < 16; ++i)
    w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
           std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
  // Stretches the 16 words of the block to 64. The sums rely on unsigned arithmetic wrapping at 32
  // bits.
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::array<std::uint32_t, 8> v = h;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t s1 = Rotate(v[4], 6) ^ Rotate(v[4], 11) ^ Rotate(v[4], 25);
    const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const std::uint32_t t1 = v[7] + s1 + choice + kRound[i] + w[i];
    const std::uint32_t s0 = Rotate(v[0], 2) ^ Rotate(v[0], 13) ^ Rotate(v[0], 22);
    const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    // Moves each value up one place, with v[7] landing in v[0], where it is overwritten. t1 and s0
    // must be computed before this, and v[4] then holds the former v[3], to which t1 is added.
    std::rotate(v.rbegin(), v.rbegin() + 1, v.rend());
    v[4] += t1;
    v[0] = t1 + s0 + majority;
  }
  for (int i = 0; i < 8; ++i) h[i] += v[i];
}

// A final line break leaves no trace in the result, so texts that differ only there give the same
// lines. The callers test for that case separately.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps the line ends as stored. A file that cannot be opened reads as empty, so a
// missing digests.txt simply gives no digests.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() ? "\"" + lines[i] + "\"" : "(none)";
}

std::string BlockDigest(const std::vector<std::string>& lines, size_t first, size_t count) {
  std::string block;
  for (size_t i = first; i < std::min(lines.size(), first + count); ++i) block += lines[i] + "\n";
  // Sixteen hex digits, or 64 bits, are enough to find the changed block and keep digests.txt
  // short; equality of the texts is decided by the full digest.
  return GoldenSha256(block).substr(0, 16);
}

// Block digests of whole lines: at most about 100 blocks, and at least 64 lines each.
GoldenDigest DigestOf(const std::string& text, size_t blockLines) {
  const std::vector<std::string> lines = Lines(text);
  // The full digest covers the text itself and not its split lines, so it also catches a missing
  // final line break, which the blocks do not.
  GoldenDigest d{.sha256 = GoldenSha256(text), .lines = lines.size(), .blockLines = blockLines, .blocks = {}};
  for (size_t first = 0; first < lines.size(); first += blockLines) d.blocks.push_back(BlockDigest(lines, first, blockLines));
  return d;
}

std::map<std::string, GoldenDigest> DigestsRead(const fs::path& file) {
  std::map<std::string, GoldenDigest> digests;
  std::istringstream in(Read(file));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, blocks;
    GoldenDigest d;
    // The fields are split at white space, so a name must not contain any.
    fields >> name >> d.sha256 >> d.lines >> d.blockLines >> blocks;
    std::istringstream list(blocks == "-" ? "" : blocks);
    for (std::string block; std::getline(list, block, ',');) d.blocks.push_back(block);
    digests[name] = d;
  }
  return digests;
}


bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The number of digits from `at` on.
size_t Digits(const std::string& t, size_t at) {
  size_t n = 0;
  while (at + n < t.size() && std::isdigit(static_cast<unsigned char>(t[at + n]))) ++n;
  return n;
}

bool CharAt(const std::string& t, size_t at, char c) { return at < t.size() && t[at] == c; }

// A word ends at `at`: no letter, digit or underscore follows.
bool Ends(const std::string& t, size_t at) { return at >= t.size() || !WordChar(t[at]); }

// The length of a date (2027-01-03, 3-Jan-2027, 01/03/2027), clock time (03:40:12) or duration
// in seconds (0.12 s, 3 sec) that begins with the digits at `at`, and its placeholder; 0 when
// none begins there.
std::pair<size_t, const char*> DateTimeAt(const std::string& t, size_t at) {
  // For 2027-01-03, n is 4 and e points at the first hyphen; the rest takes 6 characters, so the
  // length is 10.
  const size_t n = Digits(t, at);
  size_t e = at + n;
  if (n == 4 && CharAt(t, e, '-') && Digits(t, e + 1) == 2 && CharAt(t, e + 3, '-') && Digits(t, e + 4) == 2 &&
      Ends(t, e + 6))
    return {n + 6, "<DATE>"};
  // The letters are indexed directly, so the bound on e + 5 has to be checked before them.
  if (n <= 2 && CharAt(t, e, '-') && e + 5 < t.size() && std::isupper(static_cast<unsigned char>(t[e + 1])) &&
      std::islower(static_cast<unsigned char>(t[e + 2])) && std::islower(static_cast<unsigned char>(t[e + 3])) &&
      CharAt(t, e + 4, '-') && Digits(t, e + 5) == 4 && Ends(t, e + 9))
    return {n + 9, "<DATE>"};
  if (n <= 2 && CharAt(t, e, '/') && Digits(t, e + 1) >= 1 && Digits(t, e + 1) <= 2) {
    // Without a second slash the year counts as 0 digits, which fails the next test, so a fraction
    // like 1/2 is left alone.
    const size_t m = e + 1 + Digits(t, e + 1), year = CharAt(t, m, '/') ? Digits(t, m + 1) : 0;
    if (year >= 2 && year <= 4 && Ends(t, m + 1 + year)) return {m + 1 + year - at, "<DATE>"};
  }
  if (n <= 2 && CharAt(t, e, ':') && Digits(t, e + 1) == 2 && CharAt(t, e + 3, ':') && Digits(t, e + 4) == 2) {
    e += 6;
    if (CharAt(t, e, '.') && Digits(t, e + 1) > 0) e += 1 + Digits(t, e + 1);
    if (Ends(t, e)) return {e - at, "<TIME>"};
  }
  // For "0.12 s" e goes from 1 to 4 past the fraction and to 5 past the blank; with the unit the
  // length is 6.
  if (CharAt(t, e, '.') && Digits(t, e + 1) > 0) e += 1 + Digits(t, e + 1);
  if (CharAt(t, e, ' ')) ++e;
  for (const char* unit : {"seconds", "secs", "sec", "s"}) {
    const size_t u = std::strlen(unit);
    // Ends keeps "3 sets" from passing for seconds. compare would throw for a start beyond the
    // end, but e moves only past characters that were found, so it is at most t.size().
    if (t.compare(e, u, unit) == 0 && Ends(t, e + u)) return {e + u - at, "<SECONDS>"};
  }
  return {0, nullptr};
}

std::string DatesTimesMasked(const std::string& t) {
  std::string out;
  out.reserve(t.size());
  for (size_t at = 0; at < t.size();) {
    // A number starts only where no letter, digit or underscore comes before it, so the digits in
    // a name such as x12 are copied as they are.
    if (std::isdigit(static_cast<unsigned char>(t[at])) && (at == 0 || !WordChar(t[at - 1]))) {
      if (auto [length, placeholder] = DateTimeAt(t, at); length > 0) {
        out += placeholder;
        at += length;
        continue;
      }
      const size_t n = Digits(t, at);  // a number that is none of them stays, with its digits
      out.append(t, at, n);
      at += n;
      continue;
    }
    out += t[at++];
  }
  return out;
}

}  // namespace

std::string GoldenSha256(std::string_view bytes) {
  std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // The bytes after the last full block, 0 to 63 of them, which need the padding.
  std::string tail(bytes.substr(bytes.size() / 64 * 64));
  for (size_t at = 0; at + 64 <= bytes.size(); at += 64) Compress(h, reinterpret_cast<const unsigned char*>(bytes.data() + at));
  // The padding is one 0x80 byte, zeros up to 56 modulo 64 and the length in bits as eight
  // big-endian bytes. Three bytes get 52 zeros and fill one block; 60 bytes leave no room for the
  // length and run into a second block.
  tail += '\x80';
  while (tail.size() % 64 != 56) tail += '\0';
  const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8) tail += static_cast<char>((bits >> shift) & 0xff);
  for (size_t at = 0; at < tail.size(); at += 64) Compress(h, reinterpret_cast<const unsigned char*>(tail.data() + at));
  std::string hex;
  for (std::uint32_t word : h)
    for (int shift = 28; shift >= 0; shift -= 4) hex += "0123456789abcdef"[(word >> shift) & 0xf];
  return hex;
}

std::string GoldenNormalise(std::string text, const std::vector<GoldenMask>& masks) {
  std::vector<GoldenMask> longestFirst = masks;
  // A longer path goes first, or masking /tmp/a would break up /tmp/a/b before its own mask is
  // tried. Paths of equal length keep the caller's order.
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [](const GoldenMask& a, const GoldenMask& b) { return a.path.size() > b.path.size(); });
  for (const GoldenMask& m : longestFirst) {
    // An empty path would be found at the same place again and again, and the loop would not end.
    if (m.path.empty()) continue;
    std::string masked;  // built in one pass: a replace in place would move the rest each time
    size_t done = 0;
    for (size_t at; (at = text.find(m.path, done)) != std::string::npos; done = at + m.path.size())
      masked.append(text, done, at - done).append(m.placeholder);
    text = masked.append(text, done);
  }
  // Dates come last: masking digits inside a path earlier would keep that path from being found.
  return DatesTimesMasked(text);
}

std::string GoldenFirstDifference(const std::string& golden, const std::string& now) {
  if (golden == now) return "";
  const std::vector<std::string> g = Lines(golden), n = Lines(now);
  size_t i = 0;
  while (i < g.size() && i < n.size() && g[i] == n[i]) ++i;
  // The texts are unequal but all their lines match, which leaves only the final line break.
  if (i == g.size() && i == n.size()) return "the texts differ only in the final line break";
  return "line " + std::to_string(i + 1) + ": golden " + Quoted(g, i) + " / now " + Quoted(n, i);
}

GoldenDigest GoldenDigestMake(const std::string& text) {
  const size_t lines = Lines(text).size();
  // Rounded up: 1000 lines give blocks of 64, 10000 give blocks of 100, and 10001 give blocks of
  // 101, so there are at most 100 blocks.
  return DigestOf(text, std::max<size_t>(64, (lines + 99) / 100));
}

std::string GoldenDigestDifference(const GoldenDigest& golden, const std::string& now) {
  // Uses the golden block size, not one fitted to the new text, so that blocks with the same
  // number cover the same lines. The lower bound of 1 matters because a size of 0 would keep
  // DigestOf looping.
  const GoldenDigest d = DigestOf(now, std::max<size_t>(golden.blockLines, 1));
  if (d.sha256 == golden.sha256) return "";
  std::string what = std::to_string(d.lines) + " lines, golden " + std::to_string(golden.lines) + "; ";
  const std::vector<std::string> lines = Lines(now);
  for (size_t b = 0; b < std::max(d.blocks.size(), golden.blocks.size()); ++b) {
    // A block that exists on one side only counts as a difference too.
    if (b < d.blocks.size() && b < golden.blocks.size() && d.blocks[b] == golden.blocks[b]) continue;
    const size_t first = b * d.blockLines;
    what += "the first difference is in lines " + std::to_string(first + 1) + "-" +
            std::to_string(first + d.blockLines) + " (only digests are kept), which now begin:";
    // Shows up to eight lines, and none where the new text ends before this block.
    for (size_t i = first; i < std::min(lines.size(), first + 8); ++i)
      what += "\n  " + std::to_string(i + 1) + ": " + lines[i];
    return what;
  }
  return what + "the texts differ only in line breaks";
}

std::vector<std::string> GoldenCompare(const fs::path& dir, const std::map<std::string, std::string>& texts) {
  std::vector<std::string> problems;
  const std::map<std::string, GoldenDigest> digests = DigestsRead(dir / "digests.txt");
  std::map<std::string, bool> seen;
  for (const auto& [name, text] : texts) {
    const fs::path whole = dir / (name + ".txt");
    std::string difference;
    if (fs::exists(whole)) difference = GoldenFirstDifference(Read(whole), text);
    else if (digests.count(name)) difference = GoldenDigestDifference(digests.at(name), text);
    else difference = "no golden data (KELVANE_GOLDEN_UPDATE=1 writes it)";
    if (!difference.empty()) problems.push_back(name + ": " + difference);
    seen[name] = true;
  }
  for (const auto& [name, digest] : digests)
    if (!seen.count(name)) problems.push_back(name + ": in the golden data, no longer captured");
  // Iterating over a missing folder would throw; here each text is simply reported as having no
  // golden data.
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string file = e.path().filename().string();
      if (file == "digests.txt" || e.path().extension() != ".txt") continue;
      if (!seen.count(e.path().stem().string())) problems.push_back(e.path().stem().string() + ": in the golden data, no longer captured");
    }
  return problems;
}

void GoldenWrite(const fs::path& dir, const std::map<std::string, std::string>& texts, size_t wholeLimit) {
  fs::create_directories(dir);
  // Clears the .txt files first so that texts no longer captured leave nothing behind. Keep no
  // other .txt files in this folder.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") fs::remove(e.path());
  // Opened after the clearing, which would otherwise remove it.
  std::ofstream digests(dir / "digests.txt", std::ios::binary);
  for (const auto& [name, text] : texts) {
    if (text.size() <= wholeLimit) {
      std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
      continue;
    }
    const GoldenDigest d = GoldenDigestMake(text);
    std::string blocks;
    for (const std::string& b : d.blocks) blocks += (blocks.empty() ? "" : ",") + b;
    // The hyphen fills the last field when there are no blocks; DigestsRead turns it back into an
    // empty list.
    digests << name << ' ' << d.sha256 << ' ' << d.lines << ' ' << d.blockLines << ' ' << (blocks.empty() ? "-" : blocks)
            << '\n';
  }
}

bool GoldenUpdateRequested() {
  const char* update = std::getenv("KELVANE_GOLDEN_UPDATE");
  // The null check comes first, as a string cannot be built from a null pointer. Only the exact
  // value 1 counts.
  return update && std::string(update) == "1";
}
