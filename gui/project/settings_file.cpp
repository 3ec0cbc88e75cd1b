/*
 * Reads the settings file into SettingsState and Layout, fills in defaults, and writes the file
 * anew from that state. Reading goes from prepared sections to entry lines to key and value pairs,
 * which land by section type in InitSettings, RecentProjects or a font of Layout. Keys are
 * compared in a reduced form, lower case without blanks, while the labels written keep their
 * spelling. A write needs iniPath, which AppIniFileRead sets. AppIniFileRewrite returns the error
 * of a failed write, and AppIniFileWrite makes it fatal.
 */
#include "project/settings_file.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "base/line_break.h"
#include "base/text_case.h"
#include "project/project_text.h"
#include "project/user_file.h"
#include "util/diag.h"
#include "util/file_write.h"
#include "util/layout.h"
#include "util/path.h"

namespace {

// Links a font's key, in the form TextWordLower gives, to the Layout member that holds the
// description.
struct FontKey {
  std::string_view key;
  std::string Layout::*font;
};

const std::array<FontKey, 10> kFontKeys = {{
    {"configtabs", &Layout::FontID_ConfigTabs},
    {"filelist", &Layout::FontID_Filelist},
    {"menubar", &Layout::FontID_MenuBar},
    {"menuitems", &Layout::FontID_MenuItems},
    {"reportlabels", &Layout::FontID_TabDataLabels},
    {"reporttext", &Layout::FontID_TabDataText},
    {"tabtext", &Layout::FontID_TabText},
    {"highlight", &Layout::FontID_TabText_HL},
    {"balloon", &Layout::FontID_Balloon},
    {"textbuttons", &Layout::FontID_TextButtons},
}};

struct GeneralDefault {
  std::string_view key;
  std::string_view label;  // as written, padded to the "=" column
  std::string_view value;
};

// Each key has to equal its label as TextWordLower reduces it ("Default Add File filter" gives
// "defaultaddfilefilter"); otherwise a value written under the label would not be found again on
// reading.
const std::array<GeneralDefault, 4> kGeneralDefaults = {{
    {"defaultaddfilefilter", "Default Add File filter     = ", "*.f90"},
    {"showdefaultincludedialog", "Show default Include dialog = ", "1"},
    {"showvsintegrationmessage", "Show VS integration message = ", "1"},
    {"showusescanmessage", "Show usescan message        = ", "1"},
}};

// Removes a "#" that follows white space, with that white space and the rest of the line.
std::string CutHashComment(std::string_view line) {
  // Starts at 1 because the "#" needs white space before it: "x = a  # note" becomes "x = a",
  // while "x = a#1" stays whole.
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '#' || !TextIsSpace(line[i - 1])) continue;
    std::size_t start = i;
    while (start > 0 && TextIsSpace(line[start - 1])) --start;
    return std::string(line.substr(0, start));
  }
  return std::string(line);
}

// Splits an entry line into a normalised key and a value; false when the line sets nothing.
bool KeyValueSplit(std::string_view entry, std::string& key, std::string& value) {
  std::string line(TextUnquote(entry));
  // TextTightenEquals knows the blank as its only white space, so the other kinds are turned into
  // it first.
  for (char& c : line)
    if (TextIsSpace(c)) c = ' ';
  line = TextTightenEquals(TextTrimView(line, kTextSpace));
  const auto eq = line.find('=');
  if (eq == std::string::npos || eq + 1 >= line.size()) return false;
  key = TextWordLower(line.substr(0, eq));
  std::string_view v = std::string_view(line).substr(eq + 1);
  while (!v.empty() && (v.front() == '"' || v.front() == ' ')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '"' || v.back() == ' ')) v.remove_suffix(1);
  value = std::string(v);
  // These words mean "not set": the line is passed over and the key stays free for its default.
  const bool absent =
      value.empty() || TextEqualNoCase(value, "default") || TextEqualNoCase(value, "none");
  return !key.empty() && !absent;
}

// Largest font size (points, or pixels when negative) that a font line may give: a size past it
// would make the text unreadable, so such a line keeps the default font, as an unknown font does.
constexpr long kFontSizeMax = 200;

// True when every size word of the description (outside braces) is within the range.
bool FontSizesUsable(std::string_view description) {
  // Braced text is blanked out, so digits in a family name are not taken for a size: "{Courier 10
  // Pitch} 12" leaves just 12 to test.
  std::string outside;
  int depth = 0;
  for (const char c : description) {
    if (c == '{') ++depth;
    else if (c == '}') depth = depth > 0 ? depth - 1 : 0;
    else outside += depth > 0 ? ' ' : c;
  }
  std::istringstream words(outside);
  for (std::string w; words >> w;) {
    const std::string digits = w[0] == '-' ? w.substr(1) : w;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    // The length test comes first so that std::stol gets three digits at most and cannot overflow;
    // "-250" fails by its value, 250.
    if (digits.size() > 3 || std::stol(digits) > kFontSizeMax) return false;
  }
  return true;
}

void FontSet(Layout& layout, std::string key, const std::string& value) {
  // The longer spelling "configurationtabs" (17 characters) is turned into the key of the table.
  const auto at = key.find("configurationtabs");
  if (at != std::string::npos) key.replace(at, 17, "configtabs");
  if (!FontSizesUsable(value)) return;
  for (const auto& f : kFontKeys)
    if (f.key == key) layout.*(f.font) = value;
}

bool NoneOnlyQuery(const std::vector<std::string>& entries) {
  std::string joined;
  for (const auto& e : entries) joined += (joined.empty() ? "" : " ") + e;
  return TextEqualNoCase(joined, "none");
}

// Every value that the settings file holds on a line of its own.
std::vector<std::string> SettingsValues(const SettingsState& s) {
  std::vector<std::string> values(s.RecentProjects.begin(), s.RecentProjects.end());
  for (const auto& [key, value] : s.InitSettings) values.push_back(value);
  values.insert(values.end(), s.fontLines.begin(), s.fontLines.end());
  return values;
}

constexpr std::string_view kMainGeometryKey = "mainwindowgeometry";
constexpr std::string_view kMainGeometryLabel = "Main window geometry        = ";

}  // namespace

void AppIniFileParse(SettingsState& s, Layout& layout, std::string_view bytes) {
  for (const auto& sec : ProjectTextSections(ProjectTextPrepare(bytes))) {
    const std::string type = TextAlnumLower(sec.name);
    std::vector<std::string> entries;
    for (const auto& e : ProjectTextEntryLines(sec.lines)) entries.push_back(CutHashComment(e));
    // A section whose only entry is "None" is skipped whole, so its font lines are not kept
    // either.
    if (NoneOnlyQuery(entries)) continue;
    const bool fonts = type == "font" || type == "fonts";
    // Font lines are kept as prepared, comments included, so that a rewrite brings them back even
    // where FontSet refused the value.
    if (fonts)
      std::copy_if(sec.lines.begin(), sec.lines.end(), std::back_inserter(s.fontLines),
                   [](const std::string& l) { return !TextLineBreakQuery(l); });
    for (const auto& e : entries) {
      std::string key, value;
      if (!KeyValueSplit(e, key, value)) continue;
      if (TextLineBreakQuery(value)) continue;  // a stray carriage return: never written back
      if (fonts) {
        FontSet(layout, key, value);
      } else if (type == "general") {
        s.InitSettings[key] = value;
      } else if (type == "recent") {
        // The number before "=" is not used; the order in the file is the order of the list.
        // Entries are appended, so parsing twice into one state would double them.
        s.RecentProjects.push_back(value);
      }
    }
  }
}

bool AppIniFileRead(SettingsState& s, Layout& layout, const std::string& path) {
  if (path.empty() || !UtilPathAbsoluteQuery(path, s.platform)) UtilPanic("AppIniFileRead");
  // Stored before the checks, so that after a failed read the settings can still be written under
  // this path.
  s.iniPath = path;
  const std::string problem = UtilFileCheck(
      {.path = path, .maxsize = std::to_string(layout.MAX_FILE_READ_SIZE), .text = true});
  std::string bytes, err;
  if (!problem.empty() || !FileBytesRead(path, bytes, err)) return false;
  AppIniFileParse(s, layout, bytes);
  return true;
}

bool AppIniDefaultsFill(SettingsState& s) {
  bool missing = false;
  for (const auto& d : kGeneralDefaults) {
    // A key already there keeps its value; the result tells whether any default was added.
    if (s.InitSettings.count(std::string(d.key))) continue;
    s.InitSettings[std::string(d.key)] = d.value;
    missing = true;
  }
  return missing;
}

std::string AppIniFileCompose(SettingsState& s) {
  AppIniDefaultsFill(s);
  std::string t = "[general]\nDefault ZPK-file directory   = none\n";
  for (const auto& d : kGeneralDefaults)
    t += std::string(d.label) + s.InitSettings[std::string(d.key)] + "\n";
  const auto geometry = s.InitSettings.find(std::string(kMainGeometryKey));
  if (geometry != s.InitSettings.end()) t += std::string(kMainGeometryLabel) + geometry->second + "\n";
  t += "\n[recent]\n";
  // At most nine paths are written, numbered 0 to 8; of twelve, the last three are left out.
  const std::size_t n = std::min<std::size_t>(s.RecentProjects.size(), 9);
  for (std::size_t i = 0; i < n; ++i)
    t += std::to_string(i) + " = " + s.RecentProjects[i] + "\n";
  t += "\n";
  if (!s.fontLines.empty()) {
    t += "[fonts]\n";
    for (const auto& l : s.fontLines)
      if (!l.empty()) t += l + "\n";
    t += "\n";
  }
  return TextLineEndsFor(t, s.platform == Platform::Windows);
}

std::string AppIniFileRewrite(SettingsState& s) {
  if (s.iniPath.empty()) UtilPanic("AppIniFileWrite");
  std::string err;
  // A value with a line break would spoil the one-line-per-value format, so the first one found
  // stops the write and the file keeps its text.
  for (const std::string& value : SettingsValues(s))
    if (err.empty() && TextLineBreakQuery(value)) err = TextLineBreakMessage("The setting", value);
  if (err.empty()) err = UtilFileWriteAtomic(s.iniPath, AppIniFileCompose(s));
  return err;
}

void AppIniFileWrite(SettingsState& s) {
  const std::string err = AppIniFileRewrite(s);
  if (!err.empty()) UtilFatalError("Can't create file:\n" + s.iniPath + "\n" + err);
}

std::string AppIniMainGeometryGet(const SettingsState& s) {
  const auto it = s.InitSettings.find(std::string(kMainGeometryKey));
  return it == s.InitSettings.end() ? std::string() : it->second;
}

void AppIniMainGeometryRemember(SettingsState& s, const std::string& geometry) {
  // Without iniPath AppIniFileRewrite would panic, and an unchanged geometry needs no write.
  if (geometry.empty() || geometry == AppIniMainGeometryGet(s) || s.iniPath.empty()) return;
  s.InitSettings[std::string(kMainGeometryKey)] = geometry;
  AppIniFileRewrite(s);  // at the program's end a settings file that cannot be written keeps its old text
}

bool AppIniFlagQuery(const SettingsState& s, const std::string& key) {
  const auto it = s.InitSettings.find(key);
  // A missing key counts as off, and any value other than exactly "0" as on.
  return it != s.InitSettings.end() && it->second != "0";
}

void AppIniFlagTurnOff(SettingsState& s, const std::string& key) {
  s.InitSettings[key] = std::string("0");  // a bare "0" trips GCC 12's false -Wrestrict at -O3
  AppIniFileWrite(s);
}

void AppRecentProjectMissing(SettingsState& s, const std::string& path) {
  auto& r = s.RecentProjects;
  const auto before = r.size();
  r.erase(std::remove(r.begin(), r.end(), path), r.end());
  // Nothing was removed, so neither the menu nor the file needs touching.
  if (r.size() == before) return;
  if (s.recentMenuUpdate) s.recentMenuUpdate();
  AppIniFileWrite(s);
}

RecentSlots AppRecentSlots(SettingsState& s) {
  // The lambda holds s by reference, so the state has to outlive the slots returned.
  return RecentSlots{[&s](const std::string& path) { AppRecentProjectMissing(s, path); }};
}
