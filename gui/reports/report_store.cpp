// The report catalogue and store: keys, texts, the report base and the purge.
#include "reports/report_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

#include "profile/brask_reports.h"
#include "project/project_session.h"
#include "reports/report_context.h"
#include "reports/report_files.h"
#include "util/diag.h"
#include "util/file_write.h"
#include "util/path.h"
#include "util/report_tmp.h"

namespace {

// Splits at each colon and keeps empty fields, so "a::b" gives "a", "" and "b", and an empty value
// gives one empty field. AppReportInit relies on this when it checks the field count.
std::vector<std::string> FieldsSplit(const std::string& value) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t end = value.find(':', start);
    fields.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Every run of "/" and "\" becomes one separator.
std::string SlashesCollapse(const std::string& path, char slash) {
  std::string out;
  for (char c : path) {
    if (IsSeparator(c)) {
      // Compares with the separator it writes, not the one it reads, so a mixed run such as "a/\b"
      // also shrinks to one. A leading double separator is reduced in the same way.
      if (out.empty() || out.back() != slash) out += slash;
    } else {
      out += c;
    }
  }
  return out;
}

// Windows: the first "X:\Program Files" or "X:\Program Files (x86)" becomes PF.
std::string ProgramFilesShorten(const std::string& path, const std::string& pf) {
  // The optional group takes " (x86)" along when it is there, so "C:\Program Files (x86)\App"
  // becomes pf followed by "\App" with no stray " (x86)" left behind.
  static const std::regex programFiles(R"(([A-Za-z]:\\Program Files( \(x86\))?))", std::regex::icase);
  std::smatch m;
  if (pf.empty() || !std::regex_search(path, m, programFiles)) return path;
  return m.prefix().str() + pf + m.suffix().str();
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A project file of that name (".zpk" or ".lst" in any letter case) is in the directory.
bool ProjectOfNameExists(const std::string& dir, const std::string& name, Platform p) {
  std::error_code ec;
  // A directory that can't be opened sets ec and gives an empty range, so the answer is then false
  // rather than an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    // A file called exactly like the name, with no extension, does not count as its project file.
    if (file != name && ProjectNameFromPath(file, p) == name) return true;
  }
  return false;
}

// The project's report base: the directory and the project's name, or the base that the
// name cut at its first period gave when the reports were saved under that one only. The
// reports under the short base belong to the project of that name when there is one
// ("w1.zpk" beside "w1.5.zpk"), so its reports are never shown as another project's.
std::string ProjectBaseGet(const ReportContext& ctx, const std::string& dir) {
  const ProjectSession& s = ctx.session;
  const Platform p = ctx.layout.platform;
  std::string legacy = UtilFileBasenameGet(s.ProjFilePath, {.extension = false, .platform = p});
  // An empty legacy tells ReportProjectBaseChoose that there is no second base to consider.
  if (legacy.empty() || legacy == s.ProjectName || ProjectOfNameExists(dir, legacy, p)) legacy.clear();
  std::vector<std::string> extensions;
  for (ReportId id : ctx.reports.OrderedReports)
    if (ctx.reports[id].exten != "none") extensions.push_back(ctx.reports[id].exten);
  return ReportProjectBaseChoose(extensions, dir + s.ProjectName, legacy.empty() ? "" : dir + legacy);
}

}  // namespace

// Fills the records from the master table, then sets the base, then purges. The purge walks
// OrderedReports, so that list must be complete before it runs. Calling this again drops all texts
// and save paths.
void AppReportInit(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  const ReportMarkupHooks& h = r.hooks;
  // AppReportBind sets these hooks, so it has to run before this.
  if (!h.postText || !h.postWin || !h.includeRewrite) UtilPanic("AppReportInit-1");
  r.OrderedReports.clear();
  std::vector<std::pair<std::string, ReportId>> ordered;
  for (std::size_t i = 0; i < kReportCount; ++i) {
    // The table index is cast to the ReportId, so the rows must stand in the order of the enum.
    const auto& [key, value] = BRASK_ReportMaster[i];
    std::vector<std::string> fields = FieldsSplit(std::string(value));
    if (fields.size() != 4) UtilPanic("AppReportInit-2");
    const ReportId id = static_cast<ReportId>(i);
    ReportRecord& rec = r[id];
    rec.key = std::string(key);
    rec.master = std::string(value);
    rec.exten = fields[1];
    rec.label = fields[2];
    rec.box = fields[3];
    rec.text.clear();
    rec.savePath.clear();
    // The merged report stays out of OrderedReports, so loops over that list, such as Save All and
    // the purge, never treat it as a report of its own.
    if (id != ReportId::Merged) ordered.emplace_back(std::string(value), id);
  }
  // Sorts by the whole master value as text, so its first field decides first. The comparison goes
  // character by character: "10" would come before "9".
  std::sort(ordered.begin(), ordered.end());
  for (const auto& [value, id] : ordered) r.OrderedReports.push_back(id);
  r.ReportSaveAllBase.clear();
  AppReportPathSet(ctx, false);
  AppReportPurgeAll(ctx);
}

std::optional<ReportId> ReportIdOf(std::string_view key) {
  for (std::size_t i = 0; i < kReportCount; ++i)
    if (BRASK_ReportMaster[i].first == key) return static_cast<ReportId>(i);
  return std::nullopt;
}

// Turns a key from a caller into its id or panics; the suffix on the tag tells which check failed.
// A known key still fails with "-3" until AppReportInit has filled its master value. The merged
// report passes only with allowmeta.
ReportId AppReportKeyCheck(const ReportState& r, const std::string& tag, const std::string& key, bool allowmeta) {
  static const std::regex pattern("^REPORT_[A-Z0-9_]+$");
  if (key.empty()) UtilPanic(tag + "-1");
  if (!std::regex_match(key, pattern)) UtilPanic(tag + "-2");
  const std::optional<ReportId> id = ReportIdOf(key);
  if (!id || r[*id].master.empty()) UtilPanic(tag + "-3");
  if (*id == ReportId::Merged && !allowmeta) UtilPanic(tag + "-4");
  return *id;
}

ReportRecord& ReportRecordOf(ReportState& r, const std::string& key) {
  return r[AppReportKeyCheck(r, "ReportRecordOf", key, true)];
}

std::vector<std::string> AppReportKeyListGet(const ReportState& r) {
  std::vector<std::string> keys;
  for (ReportId id : r.OrderedReports) keys.push_back(r[id].key);
  return keys;
}

std::string AppReportBoxKeyGet(ReportState& r, const std::string& key) {
  const std::string& box = r[AppReportKeyCheck(r, "AppReportBoxKeyGet", key)].box;
  return box == "none" ? "" : box;
}

bool AppReportEnabledQuery(const ReportContext& ctx, const std::string& key) {
  return AppReportEnabledQuery(ctx, AppReportKeyCheck(ctx.reports, "AppReportEnabledQuery", key));
}

// A report with box "none" is always enabled. Otherwise the box leads to a project key, and only
// the value "1" enables the report; a missing value counts as off. A box without a project key is
// a panic, as the tables then disagree.
bool AppReportEnabledQuery(const ReportContext& ctx, ReportId id) {
  const std::string& box = ctx.reports[id].box;
  if (box == "none") return true;
  auto projectKey = ctx.project.CheckboxKeyToProjectKey.find(box);
  if (projectKey == ctx.project.CheckboxKeyToProjectKey.end()) UtilPanic("AppReportEnabledQuery: " + box);
  auto value = ctx.project.Project.find(projectKey->second);
  return value != ctx.project.Project.end() && value->second == "1";
}

// Uses the project's directory and name when both are known, else the temporary base. The result
// is returned, not stored; AppReportPathSet stores it in RptBase.
std::string AppReportBaseGet(const ReportContext& ctx, bool useProject) {
  const Layout& l = ctx.layout;
  const ProjectSession& s = ctx.session;
  std::string dir, base;
  if (useProject && !s.ProjectName.empty()) {
    std::string projectDir = s.ProjFilePath.empty() ? "" : UtilFileDirGet(s.ProjFilePath);
    if (!projectDir.empty()) {
      // A directory that already ends in a separator, such as "/", gets no second one.
      dir = IsSeparator(projectDir.back()) ? projectDir : projectDir + l.slash;
      base = ProjectBaseGet(ctx, dir);
    }
  }
  if (base.empty()) {
    dir = l.ReportTmpDir;
    base = l.ReportTmpBase;
  }
  if (l.platform == Platform::Windows) base = ProgramFilesShorten(base, l.PF);
  // Only base is rewritten here. dir stays as it was taken, so the comparison with ReportTmpDir
  // below still recognizes the temporary case.
  base = SlashesCollapse(base, l.slash);
  if (!UtilPathAbsoluteQuery(dir, l.platform) || !UtilPathAbsoluteQuery(base, l.platform))
    UtilPanic("AppReportPathSet");
  // The temporary directory is private (created 0700 and checked at start-up). A project's
  // directory holds the project file and is only read from here, so a folder the user may
  // not write still loads; saving reports there checks its own access.
  if (dir == l.ReportTmpDir) ReportTmpDirCreate(l);
  return base;
}

void AppReportPathSet(const ReportContext& ctx, bool useProject) { ctx.reports.RptBase = AppReportBaseGet(ctx, useProject); }

// The short base wins only when no report file exists under the full one and at least one exists
// under the short one. With extension "txt", "/p/w1.txt" present and no "/p/w1.5.txt", the answer
// is "/p/w1"; once "/p/w1.5.txt" exists it is "/p/w1.5".
std::string ReportProjectBaseChoose(const std::vector<std::string>& extensions, const std::string& base,
                                    const std::string& legacyBase) {
  auto any = [&](const std::string& b) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& e) { return FileExists(b + "." + e); });
  };
  if (legacyBase.empty() || legacyBase == base || any(base) || !any(legacyBase)) return base;
  return legacyBase;
}

// Empties the texts and deletes the files under ReportTmpBase, whatever RptBase is, so reports
// saved beside a project stay on disk. An empty text with loaded false is the state in which
// saving leaves an existing file alone.
void AppReportPurgeAll(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  r.LoadedBase.clear();
  for (ReportId id : r.OrderedReports) {
    ReportRecord& rec = r[id];
    rec.text.clear();
    rec.loaded = false;
    rec.notShownFrom.clear();
    const std::string& exten = rec.exten;
    if (exten == "none") continue;
    std::string path = ctx.layout.ReportTmpBase + "." + exten;
    struct stat st {};
    // lstat looks at the name itself, so a link whose target is gone is still found, and unlink
    // removes the link, not its target.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (::unlink(path.c_str()) != 0)
      UtilWarning(ctx.diag, "Can't delete file \"" + path + "\":\n" + std::strerror(errno));
  }
}

// Entries follow the order of records, and AppReportTextsRestore puts them back by that position
// alone.
ReportTextsKept AppReportTextsKeep(const ReportState& r) {
  ReportTextsKept kept;
  for (const ReportRecord& rec : r.records) kept.push_back({rec.text, rec.loaded, rec.notShownFrom});
  return kept;
}

void AppReportTextsRestore(ReportState& r, ReportTextsKept kept) {
  // The double bound allows a list of another length: records beyond its end keep what they hold,
  // and surplus entries are ignored.
  for (std::size_t i = 0; i < kept.size() && i < kReportCount; ++i) {
    ReportRecord& rec = r.records[i];
    rec.text = std::move(kept[i].text);
    rec.loaded = kept[i].loaded;
    rec.notShownFrom = std::move(kept[i].notShownFrom);
  }
}

// The reference points into the store, so a later purge or restore changes what the caller sees
// through it.
const std::string& AppReportTextRefGet(ReportState& r, const std::string& key) {
  return r[AppReportKeyCheck(r, "AppReportTextRefGet", key)].text;
}

void AppReportLinksReset(ReportState& r) {
  r.ctree.clear();
  r.NumLinks = 0;
}

// Rewrites the file in place by way of an ".orig" copy. The text is read before anything is moved,
// so a file that can't be read is left as it was.
void RemoveTripleNewlines(const ReportContext& ctx, const std::string& path) {
  std::string text;
  if (!ReportFileBytesRead(path, text)) {
    ctx.diag.ui.dialog(DialogKind::Error, "Error", "Cannot open R3N:\n" + path);
    return;
  }
  std::string orig = path + ".orig";
  ::unlink(orig.c_str());
  // Moving the file aside keeps the original bytes until the new text is written; the ".orig" is
  // deleted only after that succeeds.
  if (::rename(path.c_str(), orig.c_str()) != 0) UtilPanic("Cannot rename in R3N:\n" + path);
  std::string cleaned = RemoveTripleNewlinesText(text);
  // An empty string means success; line ends are applied last, after the newlines have been
  // reduced.
  std::string error = UtilFileWriteAtomic(path, ReportLineEndsApply(cleaned, ctx.layout.platform));
  if (!error.empty()) {
    // Keep the user's text: put the original back.
    ::rename(orig.c_str(), path.c_str());
    ctx.diag.ui.dialog(DialogKind::Error, "Error", "Can't create file \"" + path + "\":\n" + error);
    return;
  }
  ::unlink(orig.c_str());
}
