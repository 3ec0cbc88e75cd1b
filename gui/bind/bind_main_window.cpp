#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "widgets/button.h"
#include "widgets/chooser.h"
#include "widgets/window.h"

namespace {

GuiChooserOptions ChooserOptions(const FileDialogRequest& r) {
  return {.title = r.title,
          .initialdir = r.initialdir,
          .initialfile = r.initialfile,
          .defaultextension = r.defaultextension,
          .filetypes = r.filetypes,
          .multiple = r.multiple};
}

void WindowSlotsBind(App& app) {
  WindowSlots& w = app.window;
  w.title = [&app] { AppTitleUpdate(app); };
  w.redraw = [&app] { KitUpdate(app.kit); };
  w.imageFocus = [&app](bool on) { GuiButtonImageFocusControlAll(app.kit, on); };
  w.programExit = [&app](int status) { GuiProgramExit(app.kit, status); };
  w.openFile = [&app](const FileDialogRequest& r) {
    return GuiChooserFileOpen(app.kit, ChooserOptions(r));
  };
  w.saveFile = [&app](const FileDialogRequest& r) {
    return GuiChooserFileSave(app.kit, ChooserOptions(r));
  };
  w.chooseDir = [&app](const std::string& title, const std::string& dir) {
    return GuiChooserDirectory(app.kit, title, dir);
  };
}

// The status line, the one route to it.
void StatusBind(App& app) {
  StatusPort& s = app.ports.status;
  s.show = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  s.notice = [&app](const std::string& text) { AppStatusNotice(app, text); };
}

// The window's states: the changes after which the window sets its controls.
void StatesBind(App& app) {
  WindowStatesPort& w = app.ports.states;
  w.fileListChanged = [&app] { AnalyzerStateFileListUpdate(app); };
  w.projectNew = [&app] { AnalyzerStateProjectNew(app); };
  w.projectOpened = [&app] { AnalyzerStateProjectNew(app); };
  w.projectClosed = [&app] { AnalyzerStateInitial(app); };
  w.reportWindowChanged = [&app] { AnalyzerStateReportWindowUpdate(app); };
  w.reportsLoaded = [&app] { AnalyzerStateReportsLoaded(app); };
  w.runStarted = [&app] { AnalyzerStateRunning(app); };
  w.runEnded = [&app] { AnalyzerStateRunningEnd(app); };
  w.runOver = [&app] { AnalyzerStateProjectOpen(app); };
}

}  // namespace

void AppMainWindowBind(App& app) {
  WindowSlotsBind(app);
  StatusBind(app);
  StatesBind(app);
}
