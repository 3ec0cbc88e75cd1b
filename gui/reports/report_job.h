// The job of one report's load: its clean-up, the include tree's rewrite and its markup,
// run on a worker thread while the window turns its event loop (report_load.cpp starts the
// jobs, the use hierarchy's job is started by the run).
//
// The rule for threads, for every job of the reports: a job works on values only. Its
// input is copied or moved out of the application's state on the main thread before it
// starts, and its output is applied there after it has ended (report_load.cpp: ReportJobOf,
// ReportJobReturn, ReportJobDialogsShow; the use hierarchy: UseReportInput). On the worker
// no reference or pointer into the application's state is followed, the toolkit is never
// called and no dialog is shown: the dialogs the markup asks for wait in the job and are
// shown after it. The two things a job asks of the main thread while it runs, the status
// line and the file list's selection (asked only when a cross-reference link needs it), go
// through UtilBackgroundJob::OwnerCall, which runs them there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/text/report_markup.h"

class UtilBackgroundJob;

// Whether link targets are regular files, each asked of the system once for all the reports
// of one load (every report links to the same thousands of sources); safe for several
// workers at once.
class FileExistsMemo {
 public:
  bool Exists(const std::string& path);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, bool> known_;
};

// What the main thread lends a job while it runs: called on the main thread only.
struct ReportJobCalls {
  std::function<void(const std::string& text)> status{};           // the status line
  std::function<std::vector<std::string>()> selectedFiles{};       // unset: none asked
};

// One report's job: its input as values, and what it gives back.
struct ReportJob {
  std::string key;
  // Input: a copy of the project record, its editor entries already checked on the main
  // thread (the job only reads it), the file list, the run's files and directories, the
  // revision text and the platform.
  std::map<std::string, std::string> project;
  std::vector<ReportFileName> fileList;
  std::vector<std::string> lastFileGroup;
  std::vector<std::string> incdirs;
  bool ranCT = false;
  std::string frontEndRevision;
  Platform platform = kHostPlatform;
  // Input and output: the tables the markups share, lent to the job by the store and given
  // back after it. The cross reference's definitions are the cross reference's output and
  // the call tree's input (its links go to them), so the cross reference's job runs first.
  CtreeList definitions;
  std::map<std::string, std::string> includes;  // the include tree's names and paths
  std::vector<UseLinkEntry> useLinks;           // the use report's link list
  // Output: the dialogs the markup asked for, to be shown once the job has ended.
  std::vector<ReportDialog> dialogs;
  // The load's answers about link targets, shared by its reports' jobs; none: each is asked.
  std::shared_ptr<FileExistsMemo> existsMemo;
};

// The markup context of a job on the worker: its tables are the job's own, its dialogs are
// kept in the job, and the calls run on the main thread through `worker`.
ReportMarkupContext ReportJobContext(ReportJob& job, const ReportJobCalls& calls, UtilBackgroundJob& worker);

// The markup context of a job run on the calling thread (tests; a job without a worker):
// the same, with the calls made directly.
ReportMarkupContext ReportJobContext(ReportJob& job, const ReportJobCalls& calls);
