// State of the analysis run: the analyzer's argument list and the lists one run builds and
// later runs keep, the switch table in use, and the slots through which the run reaches the
// dialogs and the preprocessor chooser (the status line and the report store it reaches
// through the ports, util/ports.h). An empty slot falls back to the UI seam of the
// diagnostics (dialogs) or does nothing.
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
  // The preprocessor chooser (Unix file dialog): the chosen paths, none when cancelled.
  std::function<std::vector<std::string>()> choosePreprocessor;
};

struct RunState {
  std::vector<std::string> ArgList;        // analyzer arguments, in emission order
  std::vector<std::string> incdirs;        // the run's directories
  std::string globcpp;                     // "-Mcpp:" argument of the preprocessor options
  std::vector<std::string> LastFileGroup;  // the run's files as handed to the switch builder
  std::vector<std::string> Incinfo;        // -D/-U/-I items for the include tool (grows)
  std::vector<std::string> useincs;        // include directories reported by usescan (grows)
  std::vector<std::string> Orig_files;     // the user's files before a component test
  std::vector<std::string> fileListBeforeComponent;   // the whole file list before a component test
  std::vector<std::string> selectionBeforeComponent;  // and the rows selected in it
  bool RanCT = false;                      // the file list is widened by a component test
  bool PushedInc = false;                  // INCLUDE's directories are in Incinfo
  bool running = false;                    // a run has started its programs and not ended
  bool stopRequested = false;              // Stop was pressed during this run
  // Output switches of the analyzer after its own words (the batch check's "-sarif<file>"):
  // they name where a log goes and change no report.
  std::vector<std::string> outputArgs;
  // The switch table in use (copied from the profile at project set-up), in emission order.
  std::vector<std::pair<std::string, std::string>> ProjectKeyToSwitch;
  RunUiSlots ui;
};
