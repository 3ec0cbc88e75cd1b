// Writing the project file: the text composed from the record, and the save that never
// loses the old file.
#include "base/line_break.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "profile/brask_project.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/project_text.h"
#include "util/diag.h"
#include "util/file_write.h"
#include "util/path.h"
#include "util/text.h"

namespace {

// Labels shorter than this are padded with blanks, so the "= " of neighbouring lines stands in one
// column; a longer label is written whole and pushes its own "= " to the right.
constexpr std::size_t kLabelWidth = 23;
constexpr std::string_view kFirstLine = "; This is a Kelvane \"project\" file.";

void ErrorDialog(Diag& d, const std::string& text) { d.ui.dialog(DialogKind::Error, "Error", text); }

bool HasPrefix(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Every key must belong to a known family and every checkbox key must have a line.
void RecordCheck(const ProjectStore& p, std::span<const LabelSection> boxes) {
  // Keys holding BOXTAG are settled first and skip the family test, because an OPT_BOX_ key
  // matches none of the families and would panic there. A checkbox key without a line would be
  // left out of the file, which is why it stops the write.
  for (const auto& [key, value] : p.Project) {
    if (key.find(BOXTAG) != std::string::npos) {
      bool found = false;
      for (const auto& sec : boxes)
        for (const auto& line : sec.lines) found = found || line.key == key;
      if (!found) UtilPanic("_ProjectWrite-2: " + key);
      continue;
    }
    const bool known = HasPrefix(key, "OPT_RADIO_") || HasPrefix(key, "DATA_ENTRY_") ||
                       HasPrefix(key, "SWITCH_LIST_") || key == "EXTERNAL_CHANGE" ||
                       key == "FILE_LIST";
    if (!known) UtilPanic("_ProjectWrite-3: " + key);
  }
}

std::string ValueLine(std::string_view label, std::string_view value) {
  std::string line(label);
  // A 17-character label such as "preprocessor path" gets 6 blanks, which brings the "= " to
  // column 24. The size test also protects the subtraction, which is unsigned and would wrap for a
  // label over 23 characters.
  if (line.size() < kLabelWidth) line.append(kLabelWidth - line.size(), ' ');
  line += "= ";
  line += value;
  return line;
}

std::string RecordValue(const ProjectStore& p, std::string_view key) {
  // A missing key reads as empty, the same as a key stored with an empty value; find is used since
  // the const store can't be indexed with [].
  const auto it = p.Project.find(std::string(key));
  return it == p.Project.end() ? std::string() : it->second;
}

std::string LabelBlock(const ProjectStore& p, const LabelSection& sec, bool checkboxes) {
  std::vector<std::string> lines;
  for (const auto& l : sec.lines) {
    std::string v = RecordValue(p, l.key);
    // Only the exact value "1" gives Yes; an empty, missing or different value is written as No.
    if (checkboxes) v = v == "1" ? "Yes" : "No";
    lines.push_back(ValueLine(l.label, v));
  }
  return TextJoin(lines, "\n");
}

// A list entry that looks like a section header ("[name]") is written in double quotes, so
// that reading the file back keeps it as an entry instead of starting a section with it.
std::string HeaderGuard(const std::string& block) {
  std::vector<std::string> lines;
  for (const std::string_view piece : TextSplit(block, '\n')) {
    std::string line(piece);
    // The test looks at the trimmed line, but the quotes go round the untrimmed one, so blanks at
    // either end of the entry stay inside them.
    if (ProjectTextHeaderQuery(TextTrimView(line, kTextSpace))) line = "\"" + line + "\"";
    lines.push_back(std::move(line));
  }
  return TextJoin(lines, "\n");
}

std::string BlockOrNone(const std::vector<std::string>& lines) {
  return lines.empty() ? std::string("None") : TextJoin(lines, "\n");
}

void WriteErrorDialog(Diag& d, const FileWriteResult& r, const std::string& path) {
  std::string text;
  // Each failed step has its own advice. Done returns before the dialog, which lets the caller
  // pass every result here without testing it first.
  switch (r.step) {
    case FileWriteStep::Create:
      text = "Project not saved, can't create file\n\"" + path +
             "\"\nYou may have insufficient privileges\nTry using Save As to select a different path";
      break;
    case FileWriteStep::Write:
      text = "Project not saved, error writing to\nfile " + path +
             "\nYou might be low on disk space\nFree up some space and try again";
      break;
    case FileWriteStep::Rename:
      text = "Project not saved, can't replace old copy\nof file " + path +
             "\nYou may have insufficient privileges\nTry using Save As to select a different path";
      break;
    case FileWriteStep::Link:
      text = "Project not saved, the file\n\"" + path +
             "\"\nis a link that belongs to another user\nTry using Save As to select a different path";
      break;
    case FileWriteStep::Done:
      return;
  }
  ErrorDialog(d, UtilDoubleSpace(text));
}

// True when reading the file would end a line inside the text: at a CR, an LF or a form feed.
bool LineEndQuery(std::string_view text) {
  return TextLineBreakQuery(text) || text.find('\f') != std::string_view::npos;
}

// A file path or value that would break its line in the file, or empty. List values are left
// out: their line breaks separate entries, and their form feeds are written as blanks.
std::string LineBreakValueFind(const ProjectStore& p) {
  // Returns the first offender, paths before values. The empty string can mean "none found"
  // because an empty value holds no line end and so is never an offender itself.
  for (const std::string& path : ProjectFileListPaths(p))
    if (LineEndQuery(path)) return path;
  for (const auto& sec : BRASK_ValueSections())
    for (const auto& l : sec.lines)
      if (const std::string v = RecordValue(p, l.key); LineEndQuery(v)) return v;
  return {};
}

}  // namespace

// Turns a list value of the record into one entry per line, or "None" when nothing is left of it.
// The key must be in the record and must not be a checkbox key; otherwise it panics.
std::string AppListToBlock(const ProjectStore& p, std::string_view key) {
  const auto it = p.Project.find(std::string(key));
  if (it == p.Project.end() || key.find(BOXTAG) != std::string_view::npos)
    UtilPanic("AppListToBlock: " + std::string(key));
  // The \x01 marks stand for blanks that belong to an entry, to keep them apart from the blanks
  // that separate entries. They have to be in place before the quotes are blanked out below, since
  // after that nothing tells the two kinds apart.
  std::string t = UtilAdjustDQ_Text(it->second, {{" ", "\x01"}});
  for (char& c : t)
    if (c == '"') c = ' ';
  t = UtilAdjustSpace(t);
  std::string block;
  for (std::size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == ' ' || c == '\n' || c == '\x01') {
      // A run of one character gives a single output character: a blank for marks, a line break
      // for blanks or newlines. So "a\x01b c" comes out as the two lines "a b" and "c".
      std::size_t j = i;
      while (j < t.size() && t[j] == c) ++j;
      block += c == '\x01' ? ' ' : '\n';
      i = j;
    } else {
      block += c;
      ++i;
    }
  }
  return block.empty() ? "None" : block;
}

// Builds the whole file text in memory with plain "\n" line ends, and panics on a bad record
// before composing anything. The project paths come from the file list itself, not from the
// record's FILE_LIST value.
std::string ProjectFileCompose(const ProjectStore& p, bool SavingTemplate) {
  const auto boxes = BRASK_CheckboxSectionsFor(BRASK_FMTCODE);
  if (boxes.empty()) UtilPanic("_ProjectWrite-1");
  RecordCheck(p, boxes);

  std::string t(kFirstLine);
  t += '\n';
  // Each section starts with an empty line and its bracketed header. An empty block adds nothing
  // after the header, not even an empty line.
  const auto section = [&t](std::string_view header, const std::string& block) {
    t += "\n[" + std::string(header) + "]\n";
    if (!block.empty()) t += block + "\n";
  };
  section("master", "Format = " + std::string(BRASK_FMTCODE));
  std::vector<std::string> pathLines;
  for (const std::string& path : ProjectFileListPaths(p)) pathLines.push_back(ProjectPathLine(path));
  // A template keeps the header with nothing below it, while an ordinary project without files
  // gets the word "None".
  section("project files", SavingTemplate ? std::string() : BlockOrNone(pathLines));
  for (const auto& sec : BRASK_ListSections())
    section(sec.header, HeaderGuard(AppListToBlock(p, sec.key)));
  section("portability target systems", BlockOrNone(ProjectTargetsKept(p)));
  for (const auto& sec : BRASK_ValueSections()) section(sec.header, LabelBlock(p, sec, false));
  // The last argument picks the value form: true turns the record's value into Yes or No, false in
  // the line above writes it as it stands.
  for (const auto& sec : boxes) section(sec.header, LabelBlock(p, sec, true));
  return t;
}

// Returns true only when the staged write succeeded; a refused value or a failed step shows a
// dialog and returns false. An empty or relative path is a caller's error and panics.
bool BRASK_ProjectWrite(ProjectStore& p, Diag& d, const std::string& path, bool SavingTemplate) {
  if (path.empty() || !UtilPathAbsoluteQuery(path, p.platform)) UtilPanic("_ProjectWrite-4");
  // Both updates come before composing, so that the text and the line-end check below work from
  // the same state of the store.
  ProjectStatusRefresh(p);
  ProjectFileListMirrorSet(p);
  const std::string text =
      TextLineEndsFor(ProjectFileCompose(p, SavingTemplate), p.platform == Platform::Windows);
  // The check reads the stored values, because in the composed text a value's own line break looks
  // like any other. It comes before the write, so a refusal leaves the existing file untouched.
  if (const std::string bad = LineBreakValueFind(p); !bad.empty()) {
    ErrorDialog(d, "Project not saved\n\n" + TextLineBreakMessage("The value", bad));
    return false;
  }
  const FileWriteResult r = UtilFileWriteStaged(path, text);
  WriteErrorDialog(d, r, path);
  return r.ok();
}

// Leaves SavingTemplate at its declared default.
bool AppProjectWrite(ProjectStore& p, Diag& d, const std::string& path) {
  return BRASK_ProjectWrite(p, d, path);
}
