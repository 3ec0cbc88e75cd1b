#include "reports/report_job.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

#include "util/background_job.h"
#include "text_file.h"  // tools/common: source reads for the include look-up

namespace {

// A link's target and an include file are regular files.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A source file's text for the include look-up: a regular file within the tools' size limit.
std::optional<std::string> SourceRead(const std::string& path) {
  kelvane::tools::ReadResult read = kelvane::tools::TextFileRead(path);
  if (read.status != kelvane::tools::ReadStatus::Ok) return std::nullopt;
  return std::move(read.text);
}

// The context over the job's own values; its dialogs wait in the job.
ReportMarkupContext ContextOver(ReportJob& job) {
  ReportMarkupContext ctx;
  ctx.project = &job.project;
  ctx.fileList = job.fileList;
  ctx.lastFileGroup = job.lastFileGroup;
  ctx.incdirs = job.incdirs;
  ctx.ranCT = job.ranCT;
  ctx.frontEndRevision = job.frontEndRevision;
  ctx.ctree = &job.definitions;
  ctx.inclist = &job.includes;
  ctx.useLinks = &job.useLinks;
  ctx.dialog = [&job](const ReportDialog& d) { job.dialogs.push_back(d); };
  if (job.existsMemo) ctx.fileExists = [memo = job.existsMemo](const std::string& path) { return memo->Exists(path); };
  else ctx.fileExists = FileExists;
  ctx.fileRead = SourceRead;
  ctx.platform = job.platform;
  return ctx;
}

}  // namespace

bool FileExistsMemo::Exists(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const auto known = known_.find(path); known != known_.end()) return known->second;
  }
  const bool exists = FileExists(path);
  std::lock_guard<std::mutex> lock(mutex_);
  known_.emplace(path, exists);
  return exists;
}

ReportMarkupContext ReportJobContext(ReportJob& job, const ReportJobCalls& calls, UtilBackgroundJob& worker) {
  ReportMarkupContext ctx = ContextOver(job);
  if (calls.selectedFiles)  // asks the file list, and may ask the user about a missing file
    ctx.selectedFiles = [&worker, selected = calls.selectedFiles] {
      std::vector<std::string> files;
      worker.OwnerCall([&] { files = selected(); });
      return files;
    };
  ctx.status = [&worker, status = calls.status](const std::string& text) {
    if (status) worker.OwnerCall([&] { status(text); });
  };
  return ctx;
}

ReportMarkupContext ReportJobContext(ReportJob& job, const ReportJobCalls& calls) {
  ReportMarkupContext ctx = ContextOver(job);
  ctx.selectedFiles = calls.selectedFiles;
  ctx.status = calls.status;
  return ctx;
}
