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
  w.status = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  w.statusNotice = [&app](const std::string& text) { AppStatusNotice(app, text); };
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

// The five hooks move the window between its states.
void HooksBind(App& app) {
  WindowSlots& w = app.window;
  w.fileListUpdateHook = [&app] { AnalyzerStateFileListUpdate(app); };
  w.projectNewHook = [&app] { AnalyzerStateProjectNew(app); };
  w.projectOpenHook = [&app] { AnalyzerStateProjectNew(app); };
  w.projectCloseHook = [&app] { AnalyzerStateInitial(app); };
  w.reportWindowUpdateHook = [&app] { AnalyzerStateReportWindowUpdate(app); };
  w.reportsLoadedHook = [&app] { AnalyzerStateReportsLoaded(app); };
}

}  // namespace

void AppMainWindowBind(App& app) {
  WindowSlotsBind(app);
  HooksBind(app);
}
