// Saving and printing reports: one report, the merged report, all reports under a base name.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <regex>

#include "base/file_kind.h"
#include "profile/brask_reports.h"
#include "project/project_text.h"
#include "reports/report_context.h"
#include "reports/report_files.h"
#include "reports/report_store.h"
#include "util/constants.h"
#include "util/checks.h"
#include "util/diag.h"
#include "util/file_write.h"
#include "util/path.h"
#include "util/text.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void ErrorDialog(const ReportContext& ctx, const std::string& text) { ctx.diag.ui.dialog(DialogKind::Error, "Error", text); }

// Writes a report file without ever leaving a half-written file; false after telling the
// user what failed. Only Windows line ends make a copy of the text.
bool ReportFileWrite(const ReportContext& ctx, ReportId id, const std::string& path, const std::string& text) {
  const bool crlf = ctx.layout.platform == Platform::Windows;
  const std::string withEnds = crlf ? ReportLineEndsApply(text, ctx.layout.platform) : std::string();
  FileWriteResult result = UtilFileWriteStaged(path, crlf ? std::string_view(withEnds) : std::string_view(text));
  if (result.ok()) {
    ReportWrittenRecord(ctx, ctx.reports[id].key, path);
    return true;
  }
  const char* what = result.step == FileWriteStep::Create ? "Can't create file \"" : "Can't flush file \"";
  ErrorDialog(ctx, what + path + "\":\n" + result.error);
  return false;
}

// Saves a report whose view shows a notice in its place as a copy of the file it came from; a
// target that is that file already keeps it.
bool ReportNotShownSave(const ReportContext& ctx, ReportId id, const std::string& from, const std::string& path) {
  std::error_code ec;
  if (std::filesystem::equivalent(from, path, ec)) return true;
  std::string error = FileIsRegular(from) ? UtilFileCopyAtomic(from, path) : "the report file " + from + " is gone";
  if (error.empty()) {
    ReportWrittenRecord(ctx, ctx.reports[id].key, path);
    return true;
  }
  ErrorDialog(ctx, "Can't create file \"" + path + "\":\n" + error);
  return false;
}

std::string MergedText(const ReportContext& ctx, bool (*take)(const ReportContext&, ReportId), const std::string& separator) {
  std::string out;
  bool first = true;
  for (ReportId id : ctx.reports.OrderedReports) {
    if (!take(ctx, id)) continue;
    if (!first) out += separator;
    out += ctx.reports[id].text;
    first = false;
  }
  return out;
}

bool TextNotEmpty(const ReportContext& ctx, ReportId id) { return !ctx.reports[id].text.empty(); }
bool Enabled(const ReportContext& ctx, ReportId id) { return AppReportEnabledQuery(ctx, id); }

// Writes the report of the key to path: its text (the merged report's texts joined), or the
// file it came from when the text is only a notice. A save that cannot get the memory it
// needs says so and leaves the file as it was.
bool ReportSave(const ReportContext& ctx, ReportId id, const std::string& path) {
  try {
    const ReportRecord& rec = ctx.reports[id];
    if (!rec.notShownFrom.empty()) return ReportNotShownSave(ctx, id, rec.notShownFrom, path);
    if (id == ReportId::Merged) return ReportFileWrite(ctx, id, path, MergedText(ctx, TextNotEmpty, "\n"));
    return ReportFileWrite(ctx, id, path, rec.text);
  } catch (const std::bad_alloc&) {
    ErrorDialog(ctx, "Can't create file \"" + path + "\":\nthere is not enough memory to write the report.");
    return false;
  }
}

FileDialogRequest SaveRequest(const ReportContext& ctx, const std::string& proposed,
                              std::vector<std::pair<std::string, std::string>> filetypes,
                              const std::string& defaultextension) {
  return {.initialdir = ctx.layout.defdir, .initialfile = proposed, .defaultextension = defaultextension,
          .filetypes = std::move(filetypes)};
}

// The save chooser, with the toolbar's image buttons out of the keyboard focus while open.
std::string SaveChooserAnswer(const ReportContext& ctx, const FileDialogRequest& request) {
  const WindowSlots& ui = ctx.window;
  if (!ui.saveFile) return "";
  if (ui.imageFocus) ui.imageFocus(false);
  std::string answer = ui.saveFile(request);
  if (ui.imageFocus) ui.imageFocus(true);
  return UtilAdjustSpace(answer);
}

// A text that a purge or a failed read emptied is no report: a save leaves the file alone.
bool TextEmptied(const ReportContext& ctx, ReportId id) { return ctx.reports[id].text.empty() && !ctx.reports[id].loaded; }

// The labels of the reports among `ids` that a Save All writes: enabled, and not emptied.
std::vector<std::string> ReportsToSave(const ReportContext& ctx, const std::vector<ReportId>& ids) {
  std::vector<std::string> labels;
  for (ReportId id : ids)
    if (AppReportEnabledQuery(ctx, id) && !TextEmptied(ctx, id)) labels.push_back(ctx.reports[id].label);
  return labels;
}

void WarnDeleteFailed(const ReportContext& ctx, const std::string& path) {
  UtilWarning(ctx.diag, "Can't delete file \"" + path + "\":\n" + std::strerror(errno));
}

// After Save All from the menu: what was not saved, when anything was not.
void ReportsSaveAllSay(const ReportContext& ctx, const std::vector<std::string>& notSaved) {
  if (!notSaved.empty()) UtilHook(ctx.ports.status.show, ReportsNotSavedStatus(notSaved));
}

}  // namespace

std::string ReportProposedName(const std::string& projectName) {
  // The whole name must match, with at least one letter between "proj" and the digits: "ProjAbc12"
  // becomes "projabc12", while "Proj7" and "MyProjA1" keep their case.
  static const std::regex newProject("^proj[a-z]+[0-9]+$", std::regex::icase);
  return std::regex_match(projectName, newProject) ? UtilLowerGet(projectName) : projectName;
}

ReportSaveDirResult ReportSaveDirAdjust(const std::string& dir) {
  std::string d = UtilAdjustSpace(dir);
  // "/home/me/" becomes "/home/me" and is valid. "/" keeps its separator because nothing precedes
  // it, and "C:\" keeps it because a colon does, so both come out invalid.
  if (d.size() >= 2 && IsSeparator(d.back()) && IsWordChar(d[d.size() - 2])) d.pop_back();
  return {d, !d.empty() && IsWordChar(d.back())};
}

// The caller's string is changed even when an error is returned. "run1.." becomes "run1" and
// passes, "a.b" is refused, and "..." ends up empty and is reported as missing.
std::string ReportSaveBaseCheck(std::string& base) {
  base = UtilAdjustSpace(base);
  while (!base.empty() && base.back() == '.') base.pop_back();
  if (base.empty()) return "Didn't specify a base name";
  if (base.find_first_of(" .") != std::string::npos)
    return "Invalid base name:\n" + base + "\nCan't use periods or spaces\n";
  return "";
}

void AppReportSaveOne(const ReportContext& ctx, const std::string& key, const std::string& path) {
  if (!UtilPathAbsoluteQuery(path, ctx.layout.platform)) UtilPanic("AppReportSaveOne-1");
  const ReportId id = AppReportKeyCheck(ctx.reports, "AppReportSaveOne", key, true);
  const std::string& label = ctx.reports[id].label;
  if (label.empty()) UtilPanic("AppReportSaveOne-2");
  struct stat st {};
  // A text that a purge or a failed read emptied is no report: a file there keeps its own.
  bool emptied = id != ReportId::Merged && TextEmptied(ctx, id) && ::lstat(path.c_str(), &st) == 0;
  bool saved = !emptied && ReportSave(ctx, id, path);
  UtilHook(ctx.ports.status.show, label + (saved ? " - Saved" : " - Not saved"));
}

std::vector<std::string> AppReportSaveAll(const ReportContext& ctx, const std::string& dir, const std::string& baseName,
                                          bool checkBase) {
  if (!UtilPathAbsoluteQuery(UtilAdjustSpace(dir), ctx.layout.platform)) UtilPanic("AppReportSaveAll");
  auto [d, valid] = ReportSaveDirAdjust(dir);
  std::string reason = valid ? "" : "Invalid directory";
  struct stat st {};
  if (::stat(d.c_str(), &st) != 0) {
    reason = "Missing directory";
  } else if (::access(d.c_str(), R_OK | W_OK) != 0) {
    reason = "Inaccessible directory";
  }
  if (!reason.empty()) {
    ErrorDialog(ctx, reason + ":\n" + d + "\nExecute Save All Reports again\n");
    return ReportsToSave(ctx, ctx.reports.OrderedReports);
  }
  if (!IsSeparator(d.back())) d += ctx.layout.slash;
  std::string base = baseName;
  std::string baseError = checkBase ? ReportSaveBaseCheck(base) : "";
  if (!checkBase && UtilAdjustSpace(base).empty()) baseError = "Didn't specify a base name";
  if (!baseError.empty()) {
    ErrorDialog(ctx, baseError);
    return ReportsToSave(ctx, ctx.reports.OrderedReports);
  }
  ReportState& r = ctx.reports;
  r.ReportSaveAllBase = d + base;
  std::vector<std::string> refused, notSaved;
  for (auto at = r.OrderedReports.begin(); at != r.OrderedReports.end(); ++at) {
    const ReportId id = *at;
    const std::string& key = r[id].key;
    std::string target = d + base + "." + r[id].exten;
    if (!AppReportEnabledQuery(ctx, id)) {
      // Only a file the store wrote as this report goes; any other file of that name stays.
      if (ReportTargetDeletableQuery(ctx, key, target) && ::unlink(target.c_str()) != 0) WarnDeleteFailed(ctx, target);
      continue;
    }
    if (TextEmptied(ctx, id)) continue;  // the saved report stays
    if (!ReportTargetWritableQuery(ctx, key, target)) {
      refused.push_back(target);
      notSaved.push_back(r[id].label);
      continue;
    }
    if (!ReportSave(ctx, id, target)) {
      std::vector<std::string> rest = ReportsToSave(ctx, {at, r.OrderedReports.end()});
      notSaved.insert(notSaved.end(), rest.begin(), rest.end());
      return notSaved;
    }
  }
  if (!refused.empty())
    UtilWarning(ctx.diag, "These files are not reports saved by this program, so they were not replaced:\n" +
                              TextJoin(refused, "\n") + "\nSave the reports under another name.");
  return notSaved;
}

std::string ReportsNotSavedStatus(const std::vector<std::string>& labels) {
  return "Reports - Not saved: " + TextJoin(labels, ", ");
}

void AppReportHighLevelPrint(const ReportContext& ctx, const std::string& key) {
  const ReportId id = AppReportKeyCheck(ctx.reports, "AppReportHighLevelPrint", key, true);
  const ReportRecord& rec = ctx.reports[id];
  std::string text = id == ReportId::Merged ? MergedText(ctx, Enabled, "\f") : rec.text.str();
  // Only a print that went through says so; a failed or stopped one has said why.
  UtilHook(ctx.ports.status.show, rec.label + " - Printing...");
  const bool printed = ctx.reports.printFile && ctx.reports.printFile(text);
  UtilHook(ctx.ports.status.show, rec.label + (printed ? " - Printed" : " - Not printed"));
}

void AppReportHighLevelSave(const ReportContext& ctx, const std::string& key) {
  const std::string& path = ctx.reports[AppReportKeyCheck(ctx.reports, "AppReportHighLevelSave", key, true)].savePath;
  if (path.empty()) {
    AppReportHighLevelSaveAs(ctx, key);
  } else {
    AppReportSaveOne(ctx, key, path);
  }
}

void AppReportHighLevelSaveAs(const ReportContext& ctx, const std::string& key) {
  ReportRecord& rec = ctx.reports[AppReportKeyCheck(ctx.reports, "AppReportHighLevelSaveAs", key, true)];
  UtilHook(ctx.ports.status.show, std::string(MsgHelpF1));
  const std::string& exten = rec.exten;
  std::string ext = "." + (exten == "none" ? std::string("txt") : exten);
  std::string proposed = ReportProposedName(ctx.session.ProjectName);
  proposed = proposed.substr(0, proposed.find('.'));
  if (proposed.empty()) proposed = "report";
  std::string answer = SaveChooserAnswer(
      ctx, SaveRequest(ctx, proposed + ext, {{rec.label, ext}, {"All Files", ".*"}}, ext));
  if (answer.empty()) {
    UtilHook(ctx.ports.status.show, rec.label + " - Not saved");
    return;
  }
  UtilHook(ctx.reports.browseDirSet, answer);
  rec.savePath = answer;
  AppReportSaveOne(ctx, key, answer);
}

void AppReportHighLevelSaveAll(const ReportContext& ctx) {
  const std::string& saved = ctx.reports.ReportSaveAllBase;
  size_t cut = saved.find_last_of("/\\");
  struct stat st {};
  if (saved.empty() || cut == std::string::npos || ::stat(saved.substr(0, cut + 1).c_str(), &st) != 0) {
    AppReportHighLevelSaveAllAs(ctx);
    return;
  }
  ReportsSaveAllSay(ctx, AppReportSaveAll(ctx, saved.substr(0, cut + 1), saved.substr(cut + 1), false));
}

void AppReportHighLevelSaveAllAs(const ReportContext& ctx) {
  std::string proposed = ReportProposedName(ctx.session.ProjectName);
  std::string answer = SaveChooserAnswer(ctx, SaveRequest(ctx, proposed, {{"All Files", ".*"}}, ""));
  if (answer.empty()) {
    UtilHook(ctx.ports.status.show, "Reports - Not saved");
    return;
  }
  UtilHook(ctx.reports.browseDirSet, answer);
  size_t cut = answer.find_last_of("/\\");
  if (cut == std::string::npos || cut + 1 == answer.size()) UtilPanic("AppReportHighLevelSaveAllAs");
  std::string base = answer.substr(cut + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  ReportsSaveAllSay(ctx, AppReportSaveAll(ctx, answer.substr(0, cut + 1), base));
}
