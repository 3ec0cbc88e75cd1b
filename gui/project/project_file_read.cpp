// Reading the project file: preparing any bytes, the format code, and the sections.
#include <functional>
#include <initializer_list>
#include <map>

#include "base/text_case.h"
#include "profile/brask_project.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/project_relative.h"
#include "project/project_settings.h"
#include "project/project_text.h"
#include "project/settings_file.h"
#include "project/user_file.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "util/path.h"
#include "util/text.h"

namespace {

// Given both when the text has no format code and when the code has the right product tag but no
// reader.
constexpr std::string_view kNotValid = "Not a valid Kelvane project file";

// The section of source paths: its lines keep their inner blanks and tabs.
constexpr std::string_view kProjectFilesType = "projectfiles";

using ProjectReader = bool (*)(ProjectStore&, SettingsState&, std::string_view, std::string_view);

// The project readers of the profile, by format code.
constexpr std::pair<std::string_view, ProjectReader> kReaders[] = {
    {"BRASK_020301", &BRASK_ProjectRead_BRASK_020301},
};

// Compares exactly, which works because ProjectFormatCodeFind returns the code in upper case. Null
// means the format is unknown.
ProjectReader ProjectReaderFind(const std::string& code) {
  for (const auto& [fmt, reader] : kReaders)
    if (fmt == code) return reader;
  return nullptr;
}

void ErrorDialog(Diag& d, const std::string& text) { d.ui.dialog(DialogKind::Error, "Error", text); }

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  // The length test comes first, since the subtraction would wrap around for a text shorter than
  // the suffix.
  return s.size() >= suffix.size() && TextEqualNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// The text after "WORD1 WORD2=" at the start of a line (words ignoring case, any number of
// blanks between them), or nothing when the line does not begin so.
std::optional<std::string_view> ValueAfter(std::string_view line,
                                           std::initializer_list<std::string_view> words) {
  std::size_t i = 0;
  bool first = true;
  for (std::string_view w : words) {
    if (!first)
      while (i < line.size() && line[i] == ' ') ++i;
    // Blanks are skipped only before the second and later words, so the line must begin with the
    // first word at once. "source format=" and "sourceformat=" both match.
    if (!TextStartsNoCase(line.substr(i), w)) return std::nullopt;
    i += w.size();
    first = false;
  }
  // The "=" must follow the last word directly, which is why ValueLineRead passes the line through
  // TextTightenEquals first.
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  return line.substr(i + 1);
}

// The printer line: "print", further letters, digits or underscores, blanks, "command=".
std::optional<std::string_view> PrinterValueAfter(std::string_view line) {
  // Splits at the first "=", so the command may hold more of them: "print_ps command=lpr -o x=1"
  // gives "lpr -o x=1", with "_ps" as the middle part.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view before = line.substr(0, eq);
  constexpr std::string_view kPrint = "print", kCommand = "command";
  // The length test keeps the two words from overlapping and the subtractions below from wrapping
  // around.
  if (before.size() < kPrint.size() + kCommand.size() || !TextStartsNoCase(before, kPrint) ||
      !TextEqualNoCase(before.substr(before.size() - kCommand.size()), kCommand))
    return std::nullopt;
  std::string_view middle =
      before.substr(kPrint.size(), before.size() - kPrint.size() - kCommand.size());
  while (!middle.empty() && middle.back() == ' ') middle.remove_suffix(1);
  for (char c : middle)
    if (!TextIsWordChar(c)) return std::nullopt;
  return line.substr(eq + 1);
}

// Empty when the value is empty or starts with white space, which the callers take as "no value
// given".
std::string_view FirstWord(std::string_view v) {
  std::size_t n = 0;
  while (n < v.size() && !TextIsSpace(v[n])) ++n;
  return v.substr(0, n);
}

// Tries the known settings one after another and ignores a line that matches none. Apart from the
// editor, a setting with an empty value leaves the record as it was, so the default loaded before
// stays. The views point into the local line, so values must be copied into the record before
// returning.
void ValueLineRead(ProjectStore& p, std::string_view entry) {
  const std::string line = TextTightenEquals(TextUnquote(entry));
  auto& rec = p.Project;
  if (auto v = ValueAfter(line, {"dialect"})) {
    if (!FirstWord(*v).empty()) rec["DATA_ENTRY_DIALECT"] = FirstWord(*v);
  } else if (auto v = ValueAfter(line, {"language"})) {
    std::string_view t = *v;
    while (!t.empty() && TextIsSpace(t.back())) t.remove_suffix(1);
    // A language may hold inner blanks, so the whole trimmed value is taken instead of the first
    // word; a single character is not accepted.
    if (t.size() >= 2 && !TextIsSpace(t.front())) rec["DATA_ENTRY_LANGUAGE"] = t;
  } else if (auto v = ValueAfter(line, {"source", "format"})) {
    if (!FirstWord(*v).empty()) rec["DATA_ENTRY_SOURCE_FORMAT"] = FirstWord(*v);
  } else if (auto v = ValueAfter(line, {"external", "editor"})) {
    rec["DATA_ENTRY_EDITOR"] = *v;
  } else if (auto v = ValueAfter(line, {"report", "color"})) {
    if (!FirstWord(*v).empty()) rec["DATA_ENTRY_REPORT_COLOR"] = FirstWord(*v);
  } else if (auto v = PrinterValueAfter(line)) {
    std::string_view t = *v;
    while (!t.empty() && TextIsSpace(t.front())) t.remove_prefix(1);
    if (!t.empty()) rec["DATA_ENTRY_PRINTER_CMD"] = t;
  }
}

// Normalised checkbox label to project key.
std::map<std::string, std::string> CheckboxLabelMap() {
  // The labels go through the same normalising as the lines in CheckboxLineRead, so the two sides
  // can be compared directly. Built once per read and passed down.
  std::map<std::string, std::string> m;
  for (const auto& sec : CheckboxSections_BRASK_020301())
    for (const auto& line : sec.lines) m[TextAlnumLower(line.label)] = line.key;
  return m;
}

void CheckboxLineRead(ProjectStore& p, const std::map<std::string, std::string>& labels,
                      std::string_view entry) {
  const std::string_view line = TextUnquote(entry);
  // Splits at the last "=", so one inside the label stays part of the label.
  const auto eq = line.rfind('=');
  if (eq == std::string_view::npos) return;
  const auto key = labels.find(TextAlnumLower(line.substr(0, eq)));
  if (key == labels.end()) return;
  std::string value;
  for (char c : line.substr(eq + 1))
    if (!TextIsSpace(c)) value += TextLower(c);
  // White space is already gone and letters are lower case, so " Yes" counts as "1". Other words
  // change nothing, and the box keeps its default.
  if (value == "0" || value == "false" || value == "no") p.Project[key->second] = "0";
  if (value == "1" || value == "true" || value == "yes") p.Project[key->second] = "1";
}

// True when text holds the name as a whole word, ignoring case.
bool WholeWordQuery(std::string_view text, std::string_view name) {
  // Goes on after a hit inside a longer word: looking for "ab" in "abc ab", position 0 fails
  // because "c" follows, and position 4 matches.
  for (std::size_t i = 0; i + name.size() <= text.size(); ++i) {
    if (!TextStartsNoCase(text.substr(i), name)) continue;
    const bool startOk = i == 0 || !TextIsWordChar(text[i - 1]);
    const std::size_t end = i + name.size();
    const bool endOk = end == text.size() || !TextIsWordChar(text[end]);
    if (startOk && endOk) return true;
  }
  return false;
}

// The entry lines of a section with comments cut and lines holding blanks quoted.
std::vector<std::string> ListEntriesCut(std::vector<std::string> entries) {
  for (auto& e : entries) {
    // Cuts from the first semicolon, then trims and quotes: the entry C:/my dir ; old becomes
    // "C:/my dir" with its quotes. An entry that already starts with a quote gets no second pair.
    const auto semi = e.find(';');
    if (semi != std::string::npos) e.erase(semi);
    while (!e.empty() && e.back() == ' ') e.pop_back();
    if (e.find(' ') != std::string::npos && e.front() != '"') e = "\"" + e + "\"";
  }
  return entries;
}

// Looks at the section's text as a whole, so "None" counts as empty only when it stands alone.
bool SectionEmptyQuery(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  const std::string_view t = TextTrimView(all, kTextSpace);
  return t.empty() || TextEqualNoCase(t, "none");
}

// The list key of a section type ("calltreeroots" gives SWITCH_LIST_TREE_ROOTS), or empty.
std::string ListKeyOfType(std::string_view type) {
  for (const auto& sec : BRASK_ListSections())
    if (TextAlnumLower(sec.header) == type) return std::string(sec.key);
  return {};
}

// An entry of a list section as ListEntriesCut leaves it, with its path resolved in the
// project file's folder: its quotes dropped first and put back when the result holds a blank.
std::string EntryPathResolved(const std::string& entry, const std::function<std::string(std::string_view)>& resolve) {
  const std::string path = resolve(ProjectPathFromLine(entry));
  return path.find(' ') != std::string::npos ? "\"" + path + "\"" : path;
}

// The paths of the sections that name files, taken in the project file's folder.
void SectionPathsResolve(ProjectStore& p, const std::string& type, std::vector<std::string>& entries,
                         std::string_view folder) {
  // Only three section types name paths; entries of the others are left untouched. Source paths
  // have already lost their line form in SectionRead and are stored bare, while the other two
  // types go through EntryPathResolved to keep their quoting.
  const Platform platform = p.platform;
  std::function<std::string(std::string_view)> resolve;
  if (type == kProjectFilesType) {
    for (auto& e : entries) e = ProjectPathResolve(e, folder, platform);
    return;
  }
  if (type == "includedirectories")
    resolve = [&](std::string_view e) { return ProjectIncludeEntryResolve(e, folder, platform); };
  else if (type == "preprocessorpath")
    resolve = [&](std::string_view e) { return ProjectPreprocessorResolve(e, folder, platform); };
  else
    return;
  for (auto& e : entries) e = EntryPathResolved(e, resolve);
}

// Takes one section from raw lines to the record: entries are cut out, paths resolved, and the
// normalised section name decides where the result goes.
void SectionRead(ProjectStore& p, const TextSection& sec,
                 const std::map<std::string, std::string>& labels, std::string_view folder) {
  const std::string type = TextAlnumLower(sec.name);
  std::vector<std::string> lines = sec.lines;
  // Carriage returns are removed first, so they cannot end up in a path or value.
  for (auto& l : lines) std::erase(l, '\r');
  std::vector<std::string> entries = ProjectTextEntryLines(lines);
  if (type == kProjectFilesType)
    for (auto& e : entries) e = ProjectPathFromLine(e);
  else
    entries = ListEntriesCut(std::move(entries));
  // Leaves the record's present value alone. It must come before the paths are resolved, or "None"
  // would be taken for a file name in the project's folder.
  if (SectionEmptyQuery(lines)) return;
  SectionPathsResolve(p, type, entries, folder);
  // Entries with blanks were quoted by ListEntriesCut, so they can still be told apart in the
  // joined text. Source files do not use this value; they are added entry by entry.
  const std::string value = TextJoin(entries, " ");

  if (const std::string key = ListKeyOfType(type); !key.empty()) {
    p.Project[key] = value;
  } else if (type == kProjectFilesType) {
    ProjectFileListAdd(p, entries);
  } else if (type == "portabilitytargetsystems") {
    // Searches the joined text for the known names instead of splitting it, so names with blanks
    // are found too. Systems are only selected here, not cleared.
    for (std::string_view name : BRASK_TargetSystemNames())
      if (WholeWordQuery(value, name)) p.targets->Select(name);
  } else if (type.find("checkbox") != std::string::npos) {
    for (const auto& e : entries) CheckboxLineRead(p, labels, e);
  } else {
    // Sections of other names share this branch, so a setting is recognised by its own words,
    // whatever section it stands in.
    for (const auto& e : entries) ValueLineRead(p, e);
  }
}

// Sets the radio group's key from the two member boxes. If both are on, the later one,
// XREF_TABULAR, wins; if neither is, the group keeps its value.
void RadioDerive(ProjectStore& p) {
  for (const char* member : {"OPT_BOX_XREF_FREEFORM", "OPT_BOX_XREF_TABULAR"})
    if (p.Project[member] == "1")
      p.Project["OPT_RADIO_XREF_FORMAT"] = AppProjectKeyToCheckboxKey(member);
}

}  // namespace

std::optional<std::string> ProjectFormatCodeFind(std::string_view t) {
  constexpr std::string_view kFormat = "format";
  for (std::size_t i = 0; i + kFormat.size() <= t.size(); ++i) {
    if (!TextStartsNoCase(t.substr(i), kFormat)) continue;
    std::size_t j = i + kFormat.size();
    while (j < t.size() && TextIsSpace(t[j])) ++j;
    // A "format" without "=" and a code after it is passed over and the search goes on. "Format =
    // brask_020301" gives "BRASK_020301".
    if (j >= t.size() || t[j] != '=') continue;
    ++j;
    while (j < t.size() && TextIsSpace(t[j])) ++j;
    std::size_t k = j;
    while (k < t.size() && TextIsWordChar(t[k])) ++k;
    if (k == j) continue;
    std::string code;
    for (char c : t.substr(j, k - j)) code += TextUpper(c);
    return code;
  }
  return std::nullopt;
}

std::string ProjectFormatProductTag(std::string_view code) {
  std::size_t n = 0;
  // Stops at the underscore: "BRASK_020301" gives "BRASK". Lower-case letters end the run too, so
  // the code must be in upper case already.
  while (n < code.size() && ((code[n] >= 'A' && code[n] <= 'Z') || (code[n] >= '0' && code[n] <= '9')))
    ++n;
  return std::string(code.substr(0, n));
}

// Checks the file, reads its bytes and hands them to ProjectBytesRead, showing one error dialog at
// the first step that fails. AppProjectDefaultLoad is called by the format reader, after the
// format code has been accepted.
bool AppProjectRead(ProjectStore& p, SettingsState& s, Diag& d, const std::string& path) {
  ProjectStatusRefresh(p);
  // An empty or relative path is a caller's mistake and not a user error, hence a panic instead of
  // a dialog.
  if (path.empty() || !UtilPathAbsoluteQuery(path, p.platform)) UtilPanic("AppProjectRead");
  const RecentSlots recent = AppRecentSlots(s);
  // Runs before the bytes are loaded, so the size limit is applied first. The check gets a pointer
  // to the local recent slots, which live until this function returns.
  const std::string problem =
      UtilFileCheck({.path = path, .maxsize = p.maxFileReadSize, .recent = &recent});
  if (!problem.empty()) {
    ErrorDialog(d, problem);
    return false;
  }
  std::string bytes, err;
  if (!FileBytesRead(path, bytes, err)) {
    ErrorDialog(d, UtilDoubleSpace("Can't open project file\n" + path + "\n" + err));
    return false;
  }
  const std::string folder = UtilFileDirGet(path, {.mustexist = false, .platform = p.platform});
  const std::string invalid = ProjectBytesRead(p, s, std::move(bytes), EndsWithNoCase(path, ".lst"), folder);
  if (!invalid.empty()) {
    ErrorDialog(d, invalid);
    return false;
  }
  return true;
}

// Tells three refusals apart in order: no format code, a code of another product, and a code of
// this product without a reader. Only a successful read clears the external change mark.
std::string ProjectBytesRead(ProjectStore& p, SettingsState& s, std::string bytes, bool fileList,
                             std::string_view folder) {
  if (fileList) {
    std::size_t lead = 0;
    while (lead < bytes.size() && TextIsSpace(bytes[lead])) ++lead;
    // Dresses a plain list up as a project text in the current format, so both kinds of file take
    // the same way from here on.
    bytes = "[master]\nFormat = " + std::string(BRASK_FMTCODE) + "\n[project files]\n" +
            bytes.substr(lead) + "\n";
  }
  // The section type is passed along because source paths keep their inner blanks and tabs.
  const std::string text = ProjectTextPrepare(bytes, kProjectFilesType);
  const auto code = ProjectFormatCodeFind(text);
  if (!code) return std::string(kNotValid);
  // Comparing the tag before looking for a reader gives a foreign file its own message; an unknown
  // code such as BRASK_999999 passes this test and fails at the next.
  if (ProjectFormatProductTag(*code) != BRASK_UCPRODTAG) return "This isn't a Kelvane project file";
  const ProjectReader reader = ProjectReaderFind(*code);
  if (!reader || !reader(p, s, text, folder)) return std::string(kNotValid);
  AppProjectExternalChangeClear(p);
  return {};
}

// The order matters: defaults first, so that settings absent from the file have values, then the
// sections over them, then what is derived from the finished record.
bool BRASK_ProjectRead_BRASK_020301(ProjectStore& p, SettingsState& s, std::string_view text,
                                    std::string_view folder) {
  AppProjectDefaultLoad(p);
  const auto labels = CheckboxLabelMap();
  for (const auto& sec : ProjectTextSections(text)) SectionRead(p, sec, labels, folder);
  // Needs the checkbox values of the whole file, so it waits until the sections are done.
  RadioDerive(p);
  // The settings file is written only when AppIniDefaultsFill returns true.
  if (AppIniDefaultsFill(s)) AppIniFileWrite(s);
  // Announced only now, when the record is complete; the slot below then updates the dependent
  // checkboxes from the new values, if it is set.
  ProjectSettingsReplaced(p);
  if (p.slots.checkboxSpecialUpdateAll) p.slots.checkboxSpecialUpdateAll();
  // Follows the portability checkbox as just read; a value other than "1" disables the targets.
  ProjectTargetsEnable(p, p.Project["OPT_BOX_PORTABILITY"] == "1");
  return true;
}
