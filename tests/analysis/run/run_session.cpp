#include "run_session.h"

#include <unistd.h>

#include <memory>

#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "gui_test_support.h"
#include "project/settings_file.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "reports/report_context.h"
#include "util/report_tmp.h"
#include "util/startup.h"
#include "widgets/button.h"
#include "widgets/kit_command.h"
#include "widgets/menu.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/text_view.h"
#include "bind/bind_file_list.h"

RunSession::RunSession(const std::string& installDir, const std::vector<std::string>& userArgs) {
  std::vector<std::string> args = {installDir};
  args.insert(args.end(), userArgs.begin(), userArgs.end());
  UtilStartup(app.diag, app.layout, sys, args);
  AppBind(app, sys);
  app.window.openFile = [this](const FileDialogRequest&) { return chosen; };
  AnalyzerMain(AppMainWindowContext(app), sys, args);
}

RunSession::~RunSession() {
  KitTry(app.kit, {"destroy", "."});
  ReportTmpCleanup(app.layout);  // each session has a private report directory of its own
}

void RunSession::FilesAdd(const std::vector<std::string>& paths) {
  chosen = paths;
  AppFileListHighLevelAdd(AppFileListContext(app));
  AppFileListHighLevelSelectAll(AppFileListContext(app));
}

void RunSession::Go() { TkRun(app.kit, {app.mainWindow.menus.at("Action"), "invoke", "Go"}); }

// The callback has to schedule itself again by name, but the name exists only after registration.
// The shared string lets the lambda see the value assigned to it afterwards.
void RunSession::DuringRun(std::function<void()> action) {
  // Checks at every event update until the window is busy, then runs the action once.
  auto name = std::make_shared<std::string>();
  *name = KitCommandRegister(app.kit, [this, action, name] {
    // Nothing is scheduled after the action, which is what makes it run once.
    if (Busy()) action();
    else TkRun(app.kit, {"after", "1", *name});
  });
  TkRun(app.kit, {"after", "1", *name});
}

bool RunSession::Busy() {
  return TkRun(app.kit, {"tk", "busy", "status", app.mainWindow.panes}) == "1" ||
         TkRun(app.kit, {"tk", "busy", "status", "."}) == "1";
}

void RunSession::Keys(const std::vector<std::string>& sequences) {
  for (const auto& sequence : sequences) {
    // Tk hands a key event only to an application that has the display's focus, and the GUI
    // tests share one display: the window takes the focus back before each key.
    std::string focus = TkRun(app.kit, {"focus"});
    if (focus.empty()) focus = ".";
    TkRun(app.kit, {"focus", "-force", focus});
    TkRun(app.kit, {"event", "generate", focus, sequence});
  }
}

void RunSession::Pump(int ms) {
  // Rounds of 10 ms: 25 gives two rounds, and less than 10 handles no events at all.
  for (int i = 0; i < ms / 10; ++i) {
    KitEventsPendingProcess(app.kit);
    usleep(10000);
  }
}

// The timer writes through seen for as long as the session handles events, so the vector must
// outlive that.
void RunSession::DialogsWatch(std::vector<std::string>* seen) {
  auto name = std::make_shared<std::string>();
  *name = KitCommandRegister(app.kit, [this, seen, name] {
    std::string grabbed;
    KitTry(app.kit, {"grab", "current"}, &grabbed);
    // A dialog is answered once it holds the grab, not as soon as its window is named. The check
    // for buttons protects front() below.
    if (!app.kit.dialogWindow.empty() && grabbed == app.kit.dialogWindow && !app.kit.dialogButtons.empty()) {
      std::string text;
      KitTry(app.kit, {"wm", "title", app.kit.dialogWindow}, &text);
      seen->push_back(text);
      KitTry(app.kit, {app.kit.dialogButtons.front().second, "invoke"});
    }
    KitTry(app.kit, {"after", "20", *name});
  });
  TkRun(app.kit, {"after", "20", *name});
}

std::map<std::string, bool> RunSession::States() {
  auto& mw = app.mainWindow;
  std::map<std::string, bool> s;
  for (const char* label : {"Exit", "Open", "Save"})
    s[std::string("Project:") + label] = GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Project"), label);
  s["Run:Go"] = GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Action"), "Go");
  s["Run:Stop"] = GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Action"), "Stop");
  for (const char* name : {"Analyze", "Help", "Open"})
    s[std::string("image:") + name] = GuiButtonEnabledQuery(app.kit, mw.imageButtons.at(name));
  return s;
}

std::string RunSession::Status() { return TkGet(app.kit, app.mainWindow.statusLine, "-text"); }

std::string RunSession::TabLabel(const std::string& key) {
  return TkRun(app.kit, {app.kit.reportNotebook, "tab", GuiTabDataPageGet(app.kit, key), "-text"});
}

std::string RunSession::ReportText(const std::string& key) {
  // A report goes into its view when its page is shown, as a user brings it to the front.
  GuiTabDataSetFocus(app.kit, key);
  const std::string view = AppReportWindowViewportGet(AppReportContext(app), key);
  TkSettleUntil(app.kit, [&] { return GuiMarkedTextFilled(app.kit, view); });
  return GuiTextGet(app.kit, view);
}
