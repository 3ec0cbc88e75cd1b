// Saving and printing reports: one report, the merged report, all reports under a base name.
#include <sys/stat.h>

#include <filesystem>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <regex>

#include "analysis/main_window.h"
#include "app.h"
#include "app_session.h"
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

void ErrorDialog(App& app, const std::string& text) { app.diag.ui.dialog(DialogKind::Error, "Error", text); }

// Writes a report file without ever leaving a half-written file; false after telling the
// user what failed. Only Windows line ends make a copy of the text.
bool ReportFileWrite(App& app, const std::string& key, const std::string& path, const std::string& text) {
  const bool crlf = app.layout.platform == Platform::Windows;
  const std::string withEnds = crlf ? ReportLineEndsApply(text, app.layout.platform) : std::string();
  FileWriteResult result = UtilFileWriteStaged(path, crlf ? std::string_view(withEnds) : std::string_view(text));
  if (result.ok()) {
    ReportWrittenRecord(AppReportContext(app), key, path);
    return true;
  }
  const char* what = result.step == FileWriteStep::Create ? "Can't create file \"" : "Can't flush file \"";
  ErrorDialog(app, what + path + "\":\n" + result.error);
  return false;
}

// Saves a report whose view shows a notice in its place as a copy of the file it came from; a
// target that is that file already keeps it.
bool ReportNotShownSave(App& app, const std::string& key, const std::string& from, const std::string& path) {
  std::error_code ec;
  if (std::filesystem::equivalent(from, path, ec)) return true;
  std::string error = FileIsRegular(from) ? UtilFileCopyAtomic(from, path) : "the report file " + from + " is gone";
  if (error.empty()) {
    ReportWrittenRecord(AppReportContext(app), key, path);
    return true;
  }
  ErrorDialog(app, "Can't create file \"" + path + "\":\n" + error);
  return false;
}

std::string MergedText(App& app, bool (*take)(App&, const std::string&), const std::string& separator) {
  std::string out;
  bool first = true;
  for (const std::string& key : app.reports.OrderedReportKeys) {
    if (!take(app, key)) continue;
    if (!first) out += separator;
    out += app.reports.ReportText[key];
    first = false;
  }
  return out;
}

bool TextNotEmpty(App& app, const std::string& key) { return !app.reports.ReportText[key].empty(); }
bool Enabled(App& app, const std::string& key) { return AppReportEnabledQuery(AppReportContext(app), key); }

// Writes the report of the key to path: its text (the merged report's texts joined), or the
// file it came from when the text is only a notice. A save that cannot get the memory it
// needs says so and leaves the file as it was.
bool ReportSave(App& app, const std::string& key, const std::string& path) {
  try {
    auto from = app.reports.ReportNotShownFrom.find(key);
    if (from != app.reports.ReportNotShownFrom.end()) return ReportNotShownSave(app, key, from->second, path);
    if (key == REPORT_MERGED) return ReportFileWrite(app, key, path, MergedText(app, TextNotEmpty, "\n"));
    return ReportFileWrite(app, key, path, app.reports.ReportText[key]);
  } catch (const std::bad_alloc&) {
    ErrorDialog(app, "Can't create file \"" + path + "\":\nthere is not enough memory to write the report.");
    return false;
  }
}

FileDialogRequest SaveRequest(App& app, const std::string& proposed,
                              std::vector<std::pair<std::string, std::string>> filetypes,
                              const std::string& defaultextension) {
  return {.initialdir = app.layout.defdir, .initialfile = proposed, .defaultextension = defaultextension,
          .filetypes = std::move(filetypes)};
}

// The save chooser, with the toolbar's image buttons out of the keyboard focus while open.
std::string SaveChooserAnswer(App& app, const FileDialogRequest& request) {
  WindowSlots& ui = app.window;
  if (!ui.saveFile) return "";
  if (ui.imageFocus) ui.imageFocus(false);
  std::string answer = ui.saveFile(request);
  if (ui.imageFocus) ui.imageFocus(true);
  return UtilAdjustSpace(answer);
}

// A text that a purge or a failed read emptied is no report: a save leaves the file alone.
bool TextEmptied(App& app, const std::string& key) {
  return app.reports.ReportText[key].empty() && !app.reports.ReportLoaded[key];
}

// The labels of the reports among `keys` that a Save All writes: enabled, and not emptied.
std::vector<std::string> ReportsToSave(App& app, const std::vector<std::string>& keys) {
  std::vector<std::string> labels;
  for (const std::string& key : keys)
    if (AppReportEnabledQuery(AppReportContext(app), key) && !TextEmptied(app, key)) labels.push_back(app.reports.ReportLabel[key]);
  return labels;
}

void WarnDeleteFailed(App& app, const std::string& path) {
  UtilWarning(app.diag, "Can't delete file \"" + path + "\":\n" + std::strerror(errno));
}

// After Save All from the menu: what was not saved, when anything was not.
void ReportsSaveAllSay(App& app, const std::vector<std::string>& notSaved) {
  if (!notSaved.empty()) UtilHook(app.ports.status.show, ReportsNotSavedStatus(notSaved));
}

}  // namespace

std::string ReportProposedName(const std::string& projectName) {
  static const std::regex newProject("^proj[a-z]+[0-9]+$", std::regex::icase);
  return std::regex_match(projectName, newProject) ? UtilLowerGet(projectName) : projectName;
}

ReportSaveDirResult ReportSaveDirAdjust(const std::string& dir) {
  std::string d = UtilAdjustSpace(dir);
  if (d.size() >= 2 && IsSeparator(d.back()) && IsWordChar(d[d.size() - 2])) d.pop_back();
  return {d, !d.empty() && IsWordChar(d.back())};
}

std::string ReportSaveBaseCheck(std::string& base) {
  base = UtilAdjustSpace(base);
  while (!base.empty() && base.back() == '.') base.pop_back();
  if (base.empty()) return "Didn't specify a base name";
  if (base.find_first_of(" .") != std::string::npos)
    return "Invalid base name:\n" + base + "\nCan't use periods or spaces\n";
  return "";
}

void AppReportSaveOne(App& app, const std::string& key, const std::string& path) {
  if (!UtilPathAbsoluteQuery(path, app.layout.platform)) UtilPanic("AppReportSaveOne-1");
  AppReportKeyCheck(app.reports, "AppReportSaveOne", key, true);
  const std::string& label = app.reports.ReportLabel[key];
  if (label.empty()) UtilPanic("AppReportSaveOne-2");
  ReportState& r = app.reports;
  struct stat st {};
  // A text that a purge or a failed read emptied is no report: a file there keeps its own.
  bool emptied = key != REPORT_MERGED && r.ReportText[key].empty() && !r.ReportLoaded[key] &&
                 ::lstat(path.c_str(), &st) == 0;
  bool saved = !emptied && ReportSave(app, key, path);
  UtilHook(app.ports.status.show, label + (saved ? " - Saved" : " - Not saved"));
}

std::vector<std::string> AppReportSaveAll(App& app, const std::string& dir, const std::string& baseName,
                                          bool checkBase) {
  if (!UtilPathAbsoluteQuery(UtilAdjustSpace(dir), app.layout.platform)) UtilPanic("AppReportSaveAll");
  auto [d, valid] = ReportSaveDirAdjust(dir);
  std::string reason = valid ? "" : "Invalid directory";
  struct stat st {};
  if (::stat(d.c_str(), &st) != 0) {
    reason = "Missing directory";
  } else if (::access(d.c_str(), R_OK | W_OK) != 0) {
    reason = "Inaccessible directory";
  }
  if (!reason.empty()) {
    ErrorDialog(app, reason + ":\n" + d + "\nExecute Save All Reports again\n");
    return ReportsToSave(app, app.reports.OrderedReportKeys);
  }
  if (!IsSeparator(d.back())) d += app.layout.slash;
  std::string base = baseName;
  std::string baseError = checkBase ? ReportSaveBaseCheck(base) : "";
  if (!checkBase && UtilAdjustSpace(base).empty()) baseError = "Didn't specify a base name";
  if (!baseError.empty()) {
    ErrorDialog(app, baseError);
    return ReportsToSave(app, app.reports.OrderedReportKeys);
  }
  ReportState& r = app.reports;
  r.ReportSaveAllBase = d + base;
  std::vector<std::string> refused, notSaved;
  const ReportContext ctx = AppReportContext(app);
  for (auto at = r.OrderedReportKeys.begin(); at != r.OrderedReportKeys.end(); ++at) {
    const std::string& key = *at;
    std::string target = d + base + "." + r.ReportExten[key];
    if (!AppReportEnabledQuery(AppReportContext(app), key)) {
      // Only a file the store wrote as this report goes; any other file of that name stays.
      if (ReportTargetDeletableQuery(ctx, key, target) && ::unlink(target.c_str()) != 0) WarnDeleteFailed(app, target);
      continue;
    }
    if (TextEmptied(app, key)) continue;  // the saved report stays
    if (!ReportTargetWritableQuery(ctx, key, target)) {
      refused.push_back(target);
      notSaved.push_back(r.ReportLabel[key]);
      continue;
    }
    if (!ReportSave(app, key, target)) {
      std::vector<std::string> rest = ReportsToSave(app, {at, r.OrderedReportKeys.end()});
      notSaved.insert(notSaved.end(), rest.begin(), rest.end());
      return notSaved;
    }
  }
  if (!refused.empty())
    UtilWarning(app.diag, "These files are not reports saved by this program, so they were not replaced:\n" +
                              TextJoin(refused, "\n") + "\nSave the reports under another name.");
  return notSaved;
}

std::string ReportsNotSavedStatus(const std::vector<std::string>& labels) {
  return "Reports - Not saved: " + TextJoin(labels, ", ");
}

void AppReportHighLevelPrint(App& app, const std::string& key) {
  AppReportKeyCheck(app.reports, "AppReportHighLevelPrint", key, true);
  std::string text = key == REPORT_MERGED ? MergedText(app, Enabled, "\f") : app.reports.ReportText[key].str();
  // Only a print that went through says so; a failed or stopped one has said why.
  UtilHook(app.ports.status.show, app.reports.ReportLabel[key] + " - Printing...");
  const bool printed = app.reports.printFile && app.reports.printFile(text);
  UtilHook(app.ports.status.show, app.reports.ReportLabel[key] + (printed ? " - Printed" : " - Not printed"));
}

void AppReportHighLevelSave(App& app, const std::string& key) {
  AppReportKeyCheck(app.reports, "AppReportHighLevelSave", key, true);
  const std::string& path = app.reports.ReportPath[key];
  if (path.empty()) {
    AppReportHighLevelSaveAs(app, key);
  } else {
    AppReportSaveOne(app, key, path);
  }
}

void AppReportHighLevelSaveAs(App& app, const std::string& key) {
  AppReportKeyCheck(app.reports, "AppReportHighLevelSaveAs", key, true);
  UtilHook(app.ports.status.show, std::string(MsgHelpF1));
  ReportState& r = app.reports;
  const std::string& exten = r.ReportExten[key];
  std::string ext = "." + (exten == "none" ? std::string("txt") : exten);
  std::string proposed = ReportProposedName(app.setup.session.ProjectName);
  proposed = proposed.substr(0, proposed.find('.'));
  if (proposed.empty()) proposed = "report";
  std::string answer = SaveChooserAnswer(
      app, SaveRequest(app, proposed + ext, {{r.ReportLabel[key], ext}, {"All Files", ".*"}}, ext));
  if (answer.empty()) {
    UtilHook(app.ports.status.show, r.ReportLabel[key] + " - Not saved");
    return;
  }
  AppBrowseDirDefaultSet(app, answer);
  r.ReportPath[key] = answer;
  AppReportSaveOne(app, key, answer);
}

void AppReportHighLevelSaveAll(App& app) {
  const std::string& saved = app.reports.ReportSaveAllBase;
  size_t cut = saved.find_last_of("/\\");
  struct stat st {};
  if (saved.empty() || cut == std::string::npos || ::stat(saved.substr(0, cut + 1).c_str(), &st) != 0) {
    AppReportHighLevelSaveAllAs(app);
    return;
  }
  ReportsSaveAllSay(app, AppReportSaveAll(app, saved.substr(0, cut + 1), saved.substr(cut + 1), false));
}

void AppReportHighLevelSaveAllAs(App& app) {
  std::string proposed = ReportProposedName(app.setup.session.ProjectName);
  std::string answer = SaveChooserAnswer(app, SaveRequest(app, proposed, {{"All Files", ".*"}}, ""));
  if (answer.empty()) {
    UtilHook(app.ports.status.show, "Reports - Not saved");
    return;
  }
  AppBrowseDirDefaultSet(app, answer);
  size_t cut = answer.find_last_of("/\\");
  if (cut == std::string::npos || cut + 1 == answer.size()) UtilPanic("AppReportHighLevelSaveAllAs");
  std::string base = answer.substr(cut + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  ReportsSaveAllSay(app, AppReportSaveAll(app, answer.substr(0, cut + 1), base));
}
