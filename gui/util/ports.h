// The ports through which the subsystems meet, named by what they are for. Each port is
// implemented by the subsystem that provides it and handed to the others in gui/bind, which
// fills one `Ports` at start-up; a fresh application (tests) has them empty, and an empty
// slot does nothing. No subsystem calls a sibling directly for what a port offers.
//
//   port             provider                       used by
//   status           main window                    every subsystem
//   location         editor launch (gui/analysis)   reports, the file list's right click
//   projectReports   report store                   project commands, run
//   runReports       report store                   run
//   states           main window                    project commands, file list, run, reports
//   files            file list                      reports (the cross reference's markup), run
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/process.h"

// The status line: `show` puts a text there ("" = the default, "Ready" or "No project
// open"); `notice` a passing notice that gives way to the default again.
struct StatusPort {
  std::function<void(const std::string& text)> show;
  std::function<void(const std::string& text)> notice;
};

// Opens a file at a line: in the project's editor, else the editor the user already has,
// else the built-in source view; the provider decides which. The source view asks whether an
// external editor is there (`editorAvailable`) and opens its file in that editor only
// (`openInEditor`).
struct LocationPort {
  std::function<void(const std::string& file, const std::optional<std::string>& line)> open;
  std::function<bool()> editorAvailable;
  std::function<void(const std::string& file, const std::optional<std::string>& line)> openInEditor;
};

// The reports of a project, as the project commands and the run ask for them.
struct ProjectReportsPort {
  std::function<void(bool useProject)> pathSet;             // AppReportPathSet
  std::function<void()> windowStateUpdate;                  // AppReportWindowStateUpdate
  std::function<void()> clearAll;                           // AppReportWindowClearAll
  std::function<void()> purgeAll;                           // AppReportPurgeAll
  std::function<void(const std::string& colour)> backgroundSetAll;  // ...BackgroundSetAll
  std::function<void()> colorUpdate;                        // AppReportWindowColorUpdate
  std::function<void(bool generate)> loadAll;               // AppReportLoadAll from RptBase
  std::function<void()> showSaved;  // AppReportSavedShow: the saved ones, RptBase unchanged
  // AppReportSaveAll: the labels of the reports it did not save.
  std::function<std::vector<std::string>(const std::string& dir, const std::string& base)> saveAll;
};

// The reports of a run: what the run asks of the report store before, during and after it.
struct RunReportsPort {
  std::function<void()> purgeAll;            // AppReportPurgeAll
  std::function<void()> windowDisableAll;    // AppReportWindowDisableAll
  std::function<void()> linksReset;          // AppReportLinksReset: ctree emptied, NumLinks 0
  std::function<void(const std::string& path)> removeTripleNewlines;  // RemoveTripleNewlines
  // The use hierarchy of the run's files: the include tool's runs it needs, started beside
  // the analyzer, each writing its output to a file of its own in the private directory;
  // then what it is made from, taken on the main thread (usePrepare); then its tree and
  // ".use" report from their outputs (given their statuses; a run without one is made then),
  // made from that input alone, so on a worker thread if need be (useMake); then the store
  // takes the report's link list (useTake).
  std::function<std::vector<ProcessRun>(const std::vector<std::string>& runFiles)> useToolRuns;
  std::function<void(const std::vector<std::string>& runFiles)> usePrepare;
  std::function<void(const std::vector<std::optional<int>>& toolStatuses)> useMake;
  std::function<void()> useTake;
  std::function<std::string()> reportBase;   // RptBase (the temporary base during a run)
  // The report texts of the previous run: set aside before the purge, put back when the run
  // is stopped (true when there were any, and their tabs say they are the previous run's),
  // forgotten when it ends otherwise.
  std::function<void()> textsKeep, textsForget;
  std::function<bool()> textsRestore;
};

// The window's states: the changes after which the main window sets its controls.
struct WindowStatesPort {
  std::function<void()> projectNew;
  std::function<void()> projectOpened;
  std::function<void()> projectClosed;
  std::function<void()> fileListChanged;
  std::function<void()> reportWindowChanged;
  // Reports are loaded: only then is the Reports menu on.
  std::function<void()> reportsLoaded;
  // A run has started its programs (every command off but Stop), has ended them (the Go
  // button and the Run menu back), and is over, finished or stopped (the open project's state).
  std::function<void()> runStarted;
  std::function<void()> runEnded;
  std::function<void()> runOver;
};

// The file selection: the file list's files and which of them are selected.
struct FileSelectionPort {
  // The selected files that pass the file check, in list order, the others left out without
  // a question (none while the list has no box).
  std::function<std::vector<std::string>()> selectedUsable;
  // The selected files after checking each one (with a question for a missing one), or the
  // single marker "quit".
  std::function<std::vector<std::string>()> selected;
  // Every file of the list in list order, and the selected ones as they are stored.
  std::function<std::vector<std::string>()> paths;
  std::function<std::vector<std::string>()> selection;
  // Every file of the list in list order with its display name (the names the reports use).
  std::function<std::vector<std::pair<std::string, std::string>>()> named;
  // The list widened by these files with every row selected (a component test), and the list
  // and its selection put back as they were.
  std::function<void(const std::vector<std::string>& files)> widen;
  std::function<void(const std::vector<std::string>& list, const std::vector<std::string>& selection)> restore;
};

struct Ports {
  StatusPort status;
  LocationPort location;
  ProjectReportsPort projectReports;
  RunReportsPort runReports;
  WindowStatesPort states;
  FileSelectionPort files;
};
