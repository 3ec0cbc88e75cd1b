/*
 * Vets a file the user named, either by its path or while reading it whole, and gives the first
 * problem found as a short message or an error code. UtilFileCheck goes back to the path several
 * times (stat, a trial open, a read of the first block), so its answer can be out of date by the
 * time the file is used. UtilFileReadWhole instead tests the bytes it has just read, and
 * UtilFileReadAll wraps it for callers that want text and message. Both routes share the text rule
 * and the callback for a missing file.
 */
#include "file_check.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_read.h"

#include "checks.h"
#include "diag.h"
#include "path.h"

namespace {

constexpr std::size_t kTextBlockSize = 512;

// Decimal digits to a size; a number too large for the type means no practical limit.
std::int64_t DigitsToSize(const std::string& digits) {
  std::int64_t n = 0;
  for (char c : digits) {
    // The test comes before the multiplication because signed overflow is undefined. Taking off 9
    // leaves room for the largest digit, so the last few values below the maximum also come back
    // as the maximum.
    if (n > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::numeric_limits<std::int64_t>::max();
    n = n * 10 + (c - '0');
  }
  return n;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Length of the valid UTF-8 sequence starting at b[i] (0 when invalid); a sequence cut off by
// the end of the block counts as valid.
std::size_t Utf8Length(std::string_view b, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
  const unsigned char c = byte(i);
  std::size_t len = 0;
  // These bounds hold for the second byte only; later ones take 80 to BF. The narrower ones refuse
  // overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4): E0 80 80 gives 0
  // because 80 is below A0.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
  else return 0;
  for (std::size_t k = 1; k < len; ++k) {
    // A lead byte E2 at index 511 of a 512-byte block returns 1, which takes the caller's index
    // exactly to the end.
    if (i + k >= b.size()) return b.size() - i;
    const unsigned char cc = byte(i + k);
    if (cc < (k == 1 ? lo : 0x80) || cc > (k == 1 ? hi : 0xBF)) return 0;
  }
  return len;
}

bool OddControl(unsigned char c) {
  if (c == '\t' || c == '\n' || c == '\r' || c == '\b' || c == '\f' || c == 0x1B) return false;
  return c < 0x20 || c == 0x7F;
}

std::string FirstBlock(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::string block(kTextBlockSize, '\0');
  in.read(block.data(), static_cast<std::streamsize>(block.size()));
  // A file shorter than the block sets eofbit and failbit together, so failbit alone can't decide.
  // A failed open sets failbit without eofbit, which makes ok false.
  ok = !in.bad() && (in.good() || in.eof());
  block.resize(static_cast<std::size_t>(in.gcount()));
  return block;
}

}  // namespace

bool UtilTextBlockQuery(std::string_view block) {
  std::size_t odd = 0;
  for (std::size_t i = 0; i < block.size();) {
    const unsigned char c = static_cast<unsigned char>(block[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      if (OddControl(c)) ++odd;
      ++i;
    } else if (std::size_t len = Utf8Length(block, i); len > 0) {
      i += len;
    } else {
      // Skipping a single byte lets a valid character right after a bad byte still be recognised.
      ++odd;
      ++i;
    }
  }
  // With 512 bytes, 170 odd ones pass (510) and 171 fail (513). An empty block passes.
  return odd * 3 <= block.size();
}

std::int64_t UtilFileSizeGet(std::string_view path) {
  struct stat st {};
  // The copy supplies the terminating NUL that a string_view may lack.
  if (::stat(std::string(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::string UtilFileCheck(const FileCheckOpts& o) {
  UtilScalarCheck("UtilFileCheck: Must set -path", {o.path});
  if (!o.maxsize.empty() && !AllDigits(o.maxsize)) {
    UtilPanic("UtilFileCheck: Invalid -maxsize setting: " + o.maxsize);
  }
  if (o.absolute && !UtilPathAbsoluteQuery(o.path)) return "Path isn't absolute";

  struct stat st {};
  if (::stat(o.path.c_str(), &st) != 0) {
    // These two errors show that the path does not exist. After another, such as a directory
    // without search permission, the file may still be there, so the callback is not told.
    if ((errno == ENOENT || errno == ENOTDIR) && o.recent && o.recent->missing) o.recent->missing(o.path);
    return "File is missing or inaccessible";
  }
  if (S_ISDIR(st.st_mode)) return "This is a directory";
  if (!S_ISREG(st.st_mode)) return "This isn't a regular file";
  // The type tests must come first, since opening a FIFO for reading can block until a writer
  // appears.
  if (!std::ifstream(o.path, std::ios::binary).is_open()) return "File is read-protected";
  if (!o.empty && st.st_size == 0) return "File is empty";
  if (!o.maxsize.empty()) {
    const std::int64_t size = UtilFileSizeGet(o.path);
    // This size comes from a second stat, and the file may have gone since the first. Without the
    // test, -1 would pass as a small size.
    if (size < 0) return "File is missing or inaccessible";
    if (size > DigitsToSize(o.maxsize)) return "File is too large";
  }
  if (o.text) {
    bool ok = false;
    const std::string block = FirstBlock(o.path, ok);
    if (!ok) return "File is missing or inaccessible";
    if (!UtilTextBlockQuery(block)) return "This isn't a text file";
  }
  return "";
}

std::string FileReadAllErrorText(FileReadAllError error) {
  switch (error) {
    case FileReadAllError::None: return "";
    case FileReadAllError::NotAbsolute: return "Path isn't absolute";
    case FileReadAllError::Missing: return "File is missing or inaccessible";
    case FileReadAllError::Directory: return "This is a directory";
    case FileReadAllError::NotRegular: return "This isn't a regular file";
    case FileReadAllError::ReadProtected: return "File is read-protected";
    case FileReadAllError::Empty: return "File is empty";
    case FileReadAllError::TooLarge: return "File is too large";
    case FileReadAllError::NotText: return "This isn't a text file";
    case FileReadAllError::ReadFailed: break;
  }
  return "Can't open file for reading";
}

namespace {

// Why an open or a read failed, told apart for the message only: the file is never opened again.
FileReadAllError ReadFailure(const FileReadAllOpts& o, const FileReadResult& read) {
  struct stat st {};
  switch (read.status) {
    case FileReadStatus::Missing:
      if (o.recent && o.recent->missing) o.recent->missing(o.path);
      return FileReadAllError::Missing;
    case FileReadStatus::NotRegular:
      return ::stat(o.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? FileReadAllError::Directory
                                                                      : FileReadAllError::NotRegular;
    case FileReadStatus::TooLarge:
      return FileReadAllError::TooLarge;
    case FileReadStatus::Unreadable:
      // A file that vanished after the read failed is reported as missing, but without the
      // callback.
      if (::stat(o.path.c_str(), &st) != 0) return FileReadAllError::Missing;
      return ::access(o.path.c_str(), R_OK) != 0 ? FileReadAllError::ReadProtected : FileReadAllError::ReadFailed;
    case FileReadStatus::Ok:
      break;
  }
  return FileReadAllError::None;
}

}  // namespace

FileReadAllResult UtilFileReadWhole(const FileReadAllOpts& o) {
  if (o.path.empty()) UtilPanic("UtilFileReadAll: Must set -path");
  if (o.absolute && !UtilPathAbsoluteQuery(o.path)) return {{}, FileReadAllError::NotAbsolute};
  // The cast would turn a negative limit into a huge one.
  const std::size_t limit = o.maxsize < 0 ? 0 : static_cast<std::size_t>(o.maxsize);
  FileReadResult read = FileReadRegular(o.path, limit);
  if (!read.ok()) return {{}, ReadFailure(o, read)};
  if (read.bytes.empty()) return {{}, FileReadAllError::Empty};
  // The cut matches the block UtilFileCheck looks at, so a NUL at offset 600 goes unnoticed by
  // both.
  if (o.text && !UtilTextBlockQuery(std::string_view(read.bytes).substr(0, kTextBlockSize)))
    return {{}, FileReadAllError::NotText};
  return {std::move(read.bytes), FileReadAllError::None};
}

std::string UtilFileReadAll(const FileReadAllOpts& o) {
  FileReadAllResult read = UtilFileReadWhole(o);
  if (o.msgbuf) *o.msgbuf = FileReadAllErrorText(read.error);
  // A member of a local object is not moved implicitly on return, so without the move the whole
  // text would be copied.
  return std::move(read.bytes);
}
