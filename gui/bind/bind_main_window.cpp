/*
 * Fills the application's window slots, status port and window-state port with closures, so that
 * other code reaches the main window and the file choosers without calling them directly.
 * AppMainWindowBind runs the three binders in turn; they only assign slots and change nothing on
 * the screen. The closures hold App by reference or a MainWindowContext made at binding, so App
 * must stay in place for as long as a slot can be called.
 */
#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "widgets/button.h"
#include "widgets/chooser.h"
#include "widgets/window.h"

MainWindowContext AppMainWindowContext(App& app) {
  return {.window = app.mainWindow, .kit = app.kit, .layout = app.layout, .diag = app.diag, .rand = app.rand};
}

namespace {

// Both file slots go through this one copy, so a request means the same to the open and the save
// chooser; a field added to FileDialogRequest has no effect until it is copied here too.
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
  w.title = [ctx = AppMainWindowContext(app)] { AppTitleUpdate(ctx); };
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
  const MainWindowContext ctx = AppMainWindowContext(app);
  s.show = [ctx](const std::string& text) { AppStatusUpdate(ctx, text); };
  s.notice = [ctx](const std::string& text) { AppStatusNotice(ctx, text); };
}

// The window's states: the changes after which the window sets its controls.
void StatesBind(App& app) {
  WindowStatesPort& w = app.ports.states;
  const MainWindowContext ctx = AppMainWindowContext(app);
  w.fileListChanged = [ctx] { AnalyzerStateFileListUpdate(ctx); };
  w.projectNew = [ctx] { AnalyzerStateProjectNew(ctx); };
  // An opened project takes the same route as a new one: both slots call AnalyzerStateProjectNew,
  // so a change to that state shows in both cases.
  w.projectOpened = [ctx] { AnalyzerStateProjectNew(ctx); };
  w.projectClosed = [ctx] { AnalyzerStateInitial(ctx); };
  w.reportWindowChanged = [ctx] { AnalyzerStateReportWindowUpdate(ctx); };
  w.reportsLoaded = [ctx] { AnalyzerStateReportsLoaded(ctx); };
  w.runStarted = [ctx] { AnalyzerStateRunning(ctx); };
  w.runEnded = [ctx] { AnalyzerStateRunningEnd(ctx); };
  w.runOver = [ctx] { AnalyzerStateProjectOpen(ctx); };
}

}  // namespace

void AppMainWindowBind(App& app) {
  WindowSlotsBind(app);
  StatusBind(app);
  StatesBind(app);
}
