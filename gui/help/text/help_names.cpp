/*
 * Turns names, link targets and file names of help pages into the forms a viewer compares, follows
 * and shows, keeping no state between calls. Paths go through one helper that leaves single
 * forward slashes, so spellings that differ only in slashes compare equal as strings. A link
 * target is split at its "#", and its file part can then be resolved against the current document.
 * History entries are compared by the target text they build.
 */
#include "help_names.h"

#include <algorithm>
#include <cctype>

#include "base/text_case.h"

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The place a location names for comparison: no mark, no trailing "#1".
std::string Place(const HelpLocation& location) {
  std::string target = location.Target();
  if (target.size() >= 2 && target.compare(target.size() - 2, 2, "#1") == 0) target.resize(target.size() - 2);
  return target;
}

std::string SlashesCollapse(std::string_view path) {
  std::string out;
  for (char c : path) {
    bool slash = c == '/' || c == '\\';
    if (slash && !out.empty() && out.back() == '/') continue;
    out += slash ? '/' : c;
  }
  return out;
}

bool IsAbsolute(std::string_view name) {
  if (!name.empty() && name[0] == '/') return true;
  return name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
         (name[2] == '/' || name[2] == '\\');
}

}  // namespace

std::string AppBrowserLinkNameAdjust(std::string_view name) {
  std::string out;
  for (char c : name)
    if (IsWordChar(c)) out += TextUpper(c);
  return out;
}

bool HelpLinkParts::IsLineNumber() const { return rest && IsDigits(*rest); }

HelpLinkParts HelpLinkSplit(std::string_view target) {
  // The last "#" decides, so "a#b#12" gives the file "a#b" and the rest "12". "page#" gives an
  // empty rest, which does not count as a line number.
  std::size_t hash = target.rfind('#');
  if (hash == std::string_view::npos) return {std::string(target), std::nullopt};
  return {std::string(target.substr(0, hash)), std::string(target.substr(hash + 1))};
}

std::string HelpLocation::Target() const {
  return line > 0 ? document + "#" + std::to_string(line) : document;
}

void PushLocation(std::vector<HelpLocation>& stack, HelpLocation location) {
  location.document = SlashesCollapse(location.document);
  // Slashes must be collapsed before this comparison. On a match the new entry is dropped, so the
  // old one keeps its own line and link mark.
  if (!stack.empty() && Place(stack.back()) == Place(location)) return;
  stack.push_back(std::move(location));
}

std::string HelpPathResolve(std::string_view name, std::string_view helpDir) {
  if (IsAbsolute(name)) return SlashesCollapse(name);
  return SlashesCollapse(std::string(helpDir) + "/" + std::string(name));
}

std::string HelpLinkFileResolve(std::string_view file, std::string_view currentDocument,
                                std::string_view helpDir) {
  if (IsAbsolute(file)) return SlashesCollapse(file);
  // With help directory "/h", "q.html" linked from "sub/p.html" becomes "/h/sub/q.html".
  // Components such as ".." stay as written.
  std::string current = HelpPathResolve(currentDocument, helpDir);
  std::size_t slash = current.rfind('/');
  return SlashesCollapse(current.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::string(file));
}

std::string HelpLocationLineGet(std::string_view fileName, const std::vector<std::string>& topics) {
  std::size_t slash = fileName.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  std::size_t digits = 0;
  while (digits < base.size() && std::isdigit(static_cast<unsigned char>(base[digits]))) ++digits;
  std::size_t letters = digits;
  while (letters < base.size() && base[letters] == 'A') ++letters;
  if (digits == 0 || letters >= base.size() || base[letters] != '_') return " ";
  // The last digit is kept even when it is zero: "03_" gives "3", "00_" gives "0" and "012A_"
  // gives "12A".
  std::size_t zeros = 0;
  while (zeros + 1 < digits && base[zeros] == '0') ++zeros;
  std::string line = "Section " + std::string(base.substr(zeros, letters - zeros));
  for (const auto& topic : topics) {
    if (topic.empty()) continue;
    // The topic's own numbering is cut because the section number is already in the line. A first
    // non-empty topic with nothing else in it leaves "Section 3" alone.
    std::size_t first = topic.find_first_not_of("0123456789a_:,-. ");
    if (first == std::string::npos) break;
    std::size_t last = topic.find_last_not_of("_:,-. ");
    line += ": " + topic.substr(first, last - first + 1);
    break;
  }
  return line;
}

HelpSize HelpViewerSizeGet(int width, int height, int screenWidth, int screenHeight) {
  if (width < 100 || height < 100) return {static_cast<int>(0.64 * screenWidth), static_cast<int>(0.50 * screenHeight)};
  return {width, height};
}

int HelpImageShrinkFactor(int imageWidth, int imageHeight, int viewerWidth, int viewerHeight) {
  // The lower bound of 1 avoids dividing by zero in a tiny viewer. A 700 pixel wide image in a 900
  // pixel wide viewer has the limit 300, so the ratio 2.33 gives the factor 3, about 234 pixels.
  // The cap on the ratio keeps the cast within int.
  double widthLimit = std::max(1, viewerWidth / 3);
  double heightLimit = std::max(1, viewerHeight / 2);
  double ratio = std::max(imageWidth / widthLimit, imageHeight / heightLimit);
  return static_cast<int>(std::min(ratio, 1e6)) + 1;
}

std::string HelpImageFormatGet(std::string_view fileName) {
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return "";
  const std::string ext = TextLowerCopy(fileName.substr(dot + 1));
  if (ext == "gif") return "gif";
  if (ext == "jpg" || ext == "jpeg") return "jpeg";
  if (ext == "png") return "png";
  return "";
}
