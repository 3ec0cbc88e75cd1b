// Which files a report save may replace or delete: only the store's own report files, never a
// source of the project, and nothing in an include directory is deleted. A `<project>.inc`
// is as likely a Fortran include file as a saved include tree.
#include <sys/stat.h>

#include <filesystem>

#include "base/text_case.h"
#include "project/project_store.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/text/report_target.h"
#include "util/path.h"
#include "util/process.h"

namespace fs = std::filesystem;

namespace {

// Seconds and nanoseconds become one integer, so two times compare with a single ==: 5 s and 20 ns
// give 5000000020.
long long ModifiedNanoseconds(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// A symbolic link is not followed, so it does not count as a regular file even when its target is
// one. Callers use `st` only after a true result.
bool RegularFile(const std::string& path, struct stat& st) {
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void ReportWrittenRecord(const ReportContext& ctx, const std::string& key, const std::string& path) {
  struct stat st {};
  if (!RegularFile(path, st)) return;
  // A later save to the same path replaces the record. Device and inode tell whether it is still
  // the same file, size and time whether it was changed since.
  ctx.reports.ReportWritten[path] = {key, static_cast<unsigned long long>(st.st_dev),
                                     static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                                     ModifiedNanoseconds(st)};
}

bool ReportSourceFileQuery(const ReportContext& ctx, const std::string& path) {
  return ReportPathIsSource(path, ProjectFileListPaths(ctx.project));
}

bool ReportIncludeDirQuery(const ReportContext& ctx, const std::string& path) {
  // Only the file's immediate directory is compared: with `inc` listed, `inc/sub/a.inc` does not
  // match.
  const fs::path dir = ReportPathResolved(path).parent_path();
  const std::string& projectFile = ctx.session.ProjFilePath;
  const fs::path projectDir = projectFile.empty() ? fs::path() : fs::path(projectFile).parent_path();
  auto list = ctx.project.Project.find("SWITCH_LIST_INCLDIRS");
  if (list == ctx.project.Project.end()) return false;
  for (const std::string& entry : UtilCommandLineSplit(list->second, kTextBlanks)) {
    fs::path incdir(entry);
    if (incdir.is_relative()) {
      // Without a project directory, also when the project file is a bare name, a relative entry
      // has no base and is skipped.
      if (projectDir.empty()) continue;
      incdir = projectDir / incdir;
    }
    if (ReportPathResolved(incdir) == dir) return true;
  }
  return false;
}

bool ReportFileOwnQuery(const ReportContext& ctx, const std::string& key, const std::string& path) {
  struct stat st {};
  if (!RegularFile(path, st)) return false;
  const ReportState& r = ctx.reports;
  // A record that differs in any field does not decide against the file; its text is still asked
  // below.
  if (auto written = r.ReportWritten.find(path); written != r.ReportWritten.end()) {
    const ReportWrittenFile& w = written->second;
    if (w.key == key && w.device == static_cast<unsigned long long>(st.st_dev) &&
        w.inode == static_cast<unsigned long long>(st.st_ino) && w.size == static_cast<long long>(st.st_size) &&
        w.modified == ModifiedNanoseconds(st))
      return true;
  }
  // With no `savedQuery` hook the text cannot be recognised, and the answer is false.
  return r.hooks.savedQuery && r.hooks.savedQuery(key, ReportFileHead(path));
}

bool ReportTargetWritableQuery(const ReportContext& ctx, const std::string& key, const std::string& path) {
  struct stat st {};
  // A dangling link still passes `lstat`, so it is not taken for a free path and is refused
  // further down.
  if (::lstat(path.c_str(), &st) != 0) return true;
  // This comes before the test for an empty file, so that an empty source is refused too.
  if (ReportSourceFileQuery(ctx, path)) return false;
  if (S_ISREG(st.st_mode) && st.st_size == 0) return true;
  return ReportFileOwnQuery(ctx, key, path);
}

bool ReportTargetDeletableQuery(const ReportContext& ctx, const std::string& key, const std::string& path) {
  // A missing file fails the first test. The include directories restrict deletion only, not
  // writing.
  return ReportFileOwnQuery(ctx, key, path) && !ReportSourceFileQuery(ctx, path) &&
         !ReportIncludeDirQuery(ctx, path);
}
