// State of the analysis run: the analyzer's argument list and the lists one run builds and
// later runs keep, the switch table in use, and the slots through which the run reaches the
// dialogs, the status line, the preprocessor chooser and the report store. An empty slot
// falls back to the UI seam of the diagnostics (dialogs) or does nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/process.h"

// Dialogs and choosers of the run.
struct RunUiSlots {
  // A modal dialog with its title, text and buttons (GuiDialogBox: first label, then the
  // trailing labels and width); returns the pressed label.
  std::function<std::string(const std::string& title, const std::string& text, const std::string& first,
                            const std::vector<std::string>& trailing)>
      dialog;
  std::function<void(const std::string& text)> error;   // GuiDialogError
  std::function<void(const std::string& text)> status;   // AppStatusUpdate ("" = default)
  // The preprocessor chooser (Unix file dialog): the chosen paths, none when cancelled.
  std::function<std::vector<std::string>()> choosePreprocessor;
};

// What the run asks of the report store (the report store's own routines fill these).
struct RunReportSlots {
  std::function<void()> purgeAll;            // AppReportPurgeAll
  std::function<void()> windowDisableAll;    // AppReportWindowDisableAll
  std::function<void()> linksReset;          // AppReportLinksReset: ctree emptied, NumLinks 0
  std::function<void(const std::string& path)> removeTripleNewlines;  // RemoveTripleNewlines
  // The use hierarchy of the run's files: the include tool's runs it needs, started beside
  // the analyzer, each writing its output to a file of its own in the private directory;
  // then its tree and ".use" report from their outputs (given their statuses; a run without
  // one is made then), which touch neither the window nor the application's state and so
  // may be made on a worker thread; then the store takes the report's link list.
  std::function<std::vector<ProcessRun>(const std::vector<std::string>& runFiles)> useToolRuns;
  std::function<void(const std::vector<std::string>& runFiles, const std::vector<std::optional<int>>& toolStatuses)>
      useMake;
  std::function<void()> useTake;
  std::function<std::string()> reportBase;   // RptBase (the temporary base during a run)
  // The report texts of the previous run: set aside before the purge, put back when the run
  // is stopped (true when there were any, and their tabs say they are the previous run's),
  // forgotten when it ends otherwise.
  std::function<void()> textsKeep, textsForget;
  std::function<bool()> textsRestore;
};

struct RunState {
  std::vector<std::string> ArgList;        // analyzer arguments, in emission order
  std::vector<std::string> incdirs;        // the run's directories
  std::string globcpp;                     // "-Mcpp:" argument of the preprocessor options
  std::vector<std::string> LastFileGroup;  // the run's files as handed to the switch builder
  std::vector<std::string> Incinfo;        // -D/-U/-I items for the include tool (grows)
  std::vector<std::string> useincs;        // include directories reported by usescan (grows)
  std::vector<std::string> Orig_files;     // the user's files before a component test
  std::vector<std::string> Orig_list;      // the whole file list before a component test
  std::vector<std::string> Orig_selection; // and the rows selected in it
  bool RanCT = false;                      // the file list is widened by a component test
  bool PushedInc = false;                  // INCLUDE's directories are in Incinfo
  bool running = false;                    // a run has started its programs and not ended
  bool stopRequested = false;              // Stop was pressed during this run
  // The switch table in use (copied from the profile at project set-up), in emission order.
  std::vector<std::pair<std::string, std::string>> ProjectKeyToSwitch;
  RunUiSlots ui;
  RunReportSlots reports;
};
