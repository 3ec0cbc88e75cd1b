// Construction of the main window: menu bar and menus, key bindings, toolbar, panes,
// status line and project label.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "main_window.h"
#include "profile/brask_reports.h"
#include "util/constants.h"
#include "util/diag.h"
#include "widgets/button.h"
#include "widgets/frame.h"
#include "widgets/image_locate.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/menu.h"
#include "widgets/tab_data.h"
#include "widgets/window.h"

namespace {

// The maker's slogan, shown as the logo button's balloon.
constexpr std::string_view CompanySlogan = "Tarrowin Software: clear sight into Fortran";
constexpr int NUM_WAIT_FRAMES = 10;

// A command that runs a slot of the main window's command table when it is filled and the
// window's activity allows a command of its kind.
std::function<void()> Slot(App& app, const std::function<void()>& slot, CommandKind kind = CommandKind::Work) {
  return [&app, &slot, kind] {
    if (slot && AnalyzerCommandAllowedNow(app, kind)) slot();
  };
}

std::function<void()> ReportSlot(App& app, const std::function<void(const std::string&)>& slot, std::string key) {
  return [&app, &slot, key] {
    if (slot && AnalyzerCommandAllowedNow(app, CommandKind::Work)) slot(key);
  };
}

// Any other command of the window, run when the activity allows its kind.
std::function<void()> Gated(App& app, std::function<void()> action, CommandKind kind = CommandKind::Work) {
  return [&app, action = std::move(action), kind] {
    if (AnalyzerCommandAllowedNow(app, kind)) action();
  };
}

// Project > Exit and the exit key: an exit the user can cancel, with the save question.
std::function<void()> ExitCommand(App& app) {
  return Gated(app, [&c = app.mainWindow.commands] { if (c.projectExit) c.projectExit(false); }, CommandKind::Exit);
}

void MenuAdd(App& app, const std::string& menu, const std::function<void()>& slot,
             const std::string& label, int underline, CommandKind kind = CommandKind::Work) {
  GuiMenuCommandAdd(app.kit, menu, Slot(app, slot, kind), label, std::to_string(underline));
}

// One command entry of a menu's table; a row without a slot is a separator.
struct MenuRow {
  std::string label;
  int underline;
  const std::function<void()>* slot;
};

void MenuRowsAdd(App& app, const std::string& menu, const std::vector<MenuRow>& rows) {
  for (const auto& row : rows) {
    if (row.slot) {
      MenuAdd(app, menu, *row.slot, row.label, row.underline);
    } else {
      GuiMenuSeparatorAdd(app.kit, menu);
    }
  }
}

void ProjectMenuCreate(App& app, const std::string& bar) {
  auto& mw = app.mainWindow;
  auto& c = mw.commands;
  std::string menu = mw.menus["Project"] = GuiMenuButtonCreate(app.kit, bar, "Project", 0);
  MenuRowsAdd(app, menu, {{"New", 0, &c.projectNew}, {"Open", 0, &c.projectOpen},
                          {"Close", 0, &c.projectClose}, {"", 0, nullptr}, {"Save", 0, &c.projectSave},
                          {"Save As...", 5, &c.projectSaveAs}, {"", 0, nullptr},
                          {"Import Build...", 0, &c.projectImportBuild}, {"", 0, nullptr}});
  mw.recentMenu = GuiMenuCreate(app.kit, menu);
  GuiMenuSubmenuAdd(app.kit, menu, mw.recentMenu, "Recent Projects");
  AnalyzerRecentMenuFill(app);
  GuiMenuSeparatorAdd(app.kit, menu);
  GuiMenuCommandAdd(app.kit, menu, ExitCommand(app), "Exit", "1");
}

void FileMenuCreate(App& app, const std::string& bar) {
  auto& mw = app.mainWindow;
  auto& c = mw.commands;
  std::string menu = mw.menus["File"] = GuiMenuButtonCreate(app.kit, bar, "File", 0);
  MenuRowsAdd(app, menu, {{"Add File", 7, &c.fileAdd}, {"Add Folder...", 5, &c.fileAddFolder},
                          {"Remove File", 4, &c.fileRemove}, {"", 0, nullptr},
                          {"Select All", 7, &c.fileSelectAll}, {"Deselect All", 0, &c.fileSelectNone}});
}

// One Reports submenu: an entry per report, then the merged report and all reports.
std::string ReportSubmenuCreate(App& app, const std::string& menu, const std::string& label,
                                const std::function<void(const std::string&)>& one,
                                const std::function<void()>* all, bool merged) {
  std::string submenu = GuiMenuCreate(app.kit, menu);
  for (const auto& report : ReportCatalogueOrdered())
    GuiMenuCommandAdd(app.kit, submenu, ReportSlot(app, one, report.key), report.label);
  GuiMenuSeparatorAdd(app.kit, submenu);
  if (merged) {
    GuiMenuCommandAdd(app.kit, submenu, ReportSlot(app, one, std::string(REPORT_MERGED)), "Merged Report");
    GuiMenuSeparatorAdd(app.kit, submenu);
  }
  GuiMenuCommandAdd(app.kit, submenu, all ? Slot(app, *all) : ReportSlot(app, one, std::string(REPORT_MERGED)),
                    "All Reports");
  GuiMenuSubmenuAdd(app.kit, menu, submenu, label);
  return submenu;
}

void ReportMenuCreate(App& app, const std::string& bar) {
  auto& mw = app.mainWindow;
  auto& c = mw.commands;
  std::string menu = mw.menus["Report"] = GuiMenuButtonCreate(app.kit, bar, "Reports", 5);
  mw.reportMenus["Save"] = ReportSubmenuCreate(app, menu, "Save", c.reportSave, &c.reportSaveAll, true);
  mw.reportMenus["Save As"] =
      ReportSubmenuCreate(app, menu, "Save As", c.reportSaveAs, &c.reportSaveAllAs, true);
  mw.reportMenus["Print"] = ReportSubmenuCreate(app, menu, "Print", c.reportPrint, nullptr, false);
}

void HelpMenuCreate(App& app, const std::string& bar) {
  auto& mw = app.mainWindow;
  auto& c = mw.commands;
  std::string menu = mw.menus["Help"] = GuiMenuButtonCreate(app.kit, bar, "Help", 0, "right");
  const CommandKind help = CommandKind::Help;
  MenuAdd(app, menu, c.helpIndex, "Contents and Index", 0, help);
  MenuAdd(app, menu, c.helpGuiman, "Open GUI Manual", 5, help);
  MenuAdd(app, menu, c.helpAppman, "Open " + std::string(ProgName) + " Manual", 5, help);
  if (!CompanySiteContact.empty() || !CompanySiteMain.empty()) {
    GuiMenuSeparatorAdd(app.kit, menu);
    const std::string company(CompanyNameShort);
    if (!CompanySiteContact.empty()) MenuAdd(app, menu, c.helpContact, "Email " + company, 0, help);
    if (!CompanySiteMain.empty())
      MenuAdd(app, menu, c.helpHomepage, company + " web page", static_cast<int>(company.size()) + 1, help);
  }
  GuiMenuSeparatorAdd(app.kit, menu);
  MenuAdd(app, menu, c.helpAbout, "About " + std::string(ProgName), 0, help);
}

// The path of a toolbar image; an install without an icon directory gets text buttons.
std::string ToolbarImage(App& app, std::string_view name) {
  struct stat info {};
  if (stat(app.layout.SysIconDir.c_str(), &info) != 0) return "";
  return AppImageLocate(app.layout.SysIconDir, std::string(name));
}

std::string ToolbarButton(App& app, const std::string& bar, std::string_view file,
                          const std::string& balloon, const std::string& text,
                          std::function<void()> command, const std::string& side = "left") {
  return GuiButtonImageCreate(app.kit, bar, {.file = ToolbarImage(app, file), .command = std::move(command),
                                             .balloon = balloon, .side = side, .text = text});
}

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

void AnalyzerRecentMenuFill(App& app) {
  auto& mw = app.mainWindow;
  if (mw.recentMenu.empty()) return;
  for (const auto& label : GuiMenuLabels(app.kit, mw.recentMenu))
    GuiMenuCommandDelete(app.kit, mw.recentMenu, label);
  if (!mw.queries.recentProjects) return;
  for (const auto& path : mw.queries.recentProjects()) {
    auto& open = mw.commands.projectOpenPath;
    GuiMenuCommandAdd(app.kit, mw.recentMenu, Gated(app, [&open, path] { if (open) open(path); }), path);
  }
}

void AnalyzerMenusCreate(App& app) {
  std::string bar = GuiFrameCreate(app.kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(app.kit, bar, {{"-side", "top"}, {"-fill", "x"}});
  ProjectMenuCreate(app, bar);
  FileMenuCreate(app, bar);
  auto& mw = app.mainWindow;
  mw.menus["Action"] = GuiMenuButtonCreate(app.kit, bar, "Run", 1);
  MenuAdd(app, mw.menus["Action"], mw.commands.execute, std::string(AnalyzerActionLabel), 0);
  MenuAdd(app, mw.menus["Action"], mw.commands.stop, std::string(AnalyzerStopLabel), 0, CommandKind::Stop);
  GuiMenuItemControl(app.kit, false, mw.menus["Action"], {std::string(AnalyzerStopLabel)});
  ReportMenuCreate(app, bar);
  HelpMenuCreate(app, bar);
}

void AnalyzerKeysBind(App& app) {
  auto& c = app.mainWindow.commands;
  const std::string modifier = app.layout.IsDarwin ? "Control" : "Alt";
  auto bind = [&app](const std::string& sequence, std::function<void()> action) {
    GuiBind(app.kit, ".", sequence, std::move(action));
  };
  auto key = [&](char letter, std::function<void()> action) {
    bind("<" + modifier + "-Key-" + std::string(1, letter) + ">", std::move(action));
  };
  key('o', Slot(app, c.projectOpen));
  key('s', Slot(app, c.projectSave));
  key('n', Slot(app, c.projectNew));
  key('g', Slot(app, c.execute));
  key('x', ExitCommand(app));
  for (char letter : {'l', 'r', 'c', 'm'})
    key(letter, Gated(app, [&c, letter] { if (c.setupTabRaise) c.setupTabRaise(letter); }));
  for (char digit = '1'; digit <= '6'; ++digit)
    key(digit, Gated(app, [&app, digit] { GuiTabDataRaiseByChar(app.kit, digit); }));
  key('e', Slot(app, c.fileAdd));
  key('v', Slot(app, c.fileRemove));
  key('a', Slot(app, c.fileSelectAll));
  key('d', Slot(app, c.fileSelectNone));
  bind("<Key-F1>", Slot(app, c.helpIndex, CommandKind::Help));
  bind("<Key-Escape>", Slot(app, c.stop, CommandKind::Stop));
}

void AnalyzerToolbarCreate(App& app) {
  auto& mw = app.mainWindow;
  auto& c = mw.commands;
  std::string bar = GuiFrameCreate(app.kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(app.kit, bar, {{"-side", "top"}, {"-fill", "x"}});
  mw.imageButtons["New"] = ToolbarButton(app, bar, ICON_FILE_NEW, "New Project", "New", Slot(app, c.projectNew));
  mw.imageButtons["Open"] = ToolbarButton(app, bar, ICON_FILE_OPEN, "Open Project", "Open", Slot(app, c.projectOpen));
  mw.imageButtons["Save"] = ToolbarButton(app, bar, ICON_FILE_SAVE, "Save Project", "Save", Slot(app, c.projectSave));
  // The analyze button is the Stop button while a run waits (AnalyzerStateRunning).
  auto go = Slot(app, c.execute), stop = Slot(app, c.stop, CommandKind::Stop);
  mw.imageButtons["Analyze"] =
      ToolbarButton(app, bar, ICON_FILE_TEST, std::string(AnalyzerActionBalloon), std::string(AnalyzerActionLabel),
                    [&app, go, stop] { app.mainWindow.activity == WindowActivity::Running ? stop() : go(); });
  mw.analyzeImage = GuiWidgetOptionGet(app.kit, mw.imageButtons["Analyze"], "-image");
  mw.imageButtons["Help"] =
      ToolbarButton(app, bar, ICON_FILE_HELP, "Help", "Help", Slot(app, c.helpIndex, CommandKind::Help));
  mw.logoButton = ToolbarButton(app, bar, "qzlogo.gif", std::string(CompanySlogan),
                                std::string(CompanyNameShort), Slot(app, c.helpHomepage, CommandKind::Help), "right");
  mw.logoImage = GuiWidgetOptionGet(app.kit, mw.logoButton, "-image");
  mw.waitFrames.clear();
  for (int frame = 1; frame <= NUM_WAIT_FRAMES; ++frame) {
    std::string path = ToolbarImage(app, "qzrock" + TwoDigits(frame) + ".gif");
    std::string image = path.empty() ? "" : GuiPhotoLoad(app.kit, path, "gif");
    if (!image.empty()) mw.waitFrames.push_back(image);
  }
}

void AnalyzerPanesCreate(App& app) {
  auto& mw = app.mainWindow;
  auto& kit = app.kit;
  std::string main = mw.panes = GuiFrameCreate(kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(kit, main, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});

  std::string left = GuiFrameCreate(kit, main, {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(kit, left, {{"-side", "left"}, {"-fill", "y"}});
  mw.fileListFrame = GuiFrameCreate(kit, left, {{"-relief", "sunken"}, {"-borderwidth", "2"}});
  GuiPack(kit, mw.fileListFrame, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});
  mw.projectLabel = GuiLabelCreate(kit, mw.fileListFrame, std::string(MsgProject),
                                   {{"-anchor", "w"}, {"-justify", "left"}, {"-width", "45"}});
  GuiPack(kit, mw.projectLabel, {{"-side", "top"}, {"-anchor", "w"}, {"-fill", "x"}});
  std::string listFrame = GuiFrameCreate(kit, mw.fileListFrame);
  GuiPack(kit, listFrame, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});
  KitOptions look = {{"-selectmode", "extended"}, {"-background", "gray"}, {"-foreground", "black"},
                     {"-exportselection", "0"}};
  if (!app.layout.FontID_Filelist.empty()) look.push_back({"-font", app.layout.FontID_Filelist});
  mw.fileList = GuiListboxCreate(kit, listFrame, {.width = 45, .height = 10,
                                                  .grid = {{"-sticky", "nsew"}},
                                                  .extra = look, .horizontal = true});
  GuiGridGrow(kit, listFrame);
  GuiBind(kit, mw.fileList, "<Button-3>", Gated(app, [&app] {
    auto selected = GuiListboxSelection(app.kit, app.mainWindow.fileList);
    auto& open = app.mainWindow.commands.fileOpenInEditor;
    if (!selected.empty() && open) open(selected.back());
  }));

  std::string row = GuiFrameCreate(kit, left, {{"-relief", "flat"}, {"-borderwidth", "2"}});
  GuiPack(kit, row, {{"-side", "top"}, {"-fill", "x"}});
  auto& c = mw.commands;
  const struct {
    const char* label;
    int underline;
    const std::function<void()>& slot;
  } buttons[] = {{"Add File", 7, c.fileAdd}, {"Remove File", 4, c.fileRemove},
                 {"Select All", 7, c.fileSelectAll}, {"Deselect All", 0, c.fileSelectNone}};
  for (const auto& b : buttons)
    mw.textButtons[b.label] = GuiButtonTextCreate(kit, row, {.text = b.label, .underline = b.underline,
                                                             .command = Slot(app, b.slot)});

  mw.setupArea = GuiFrameCreate(kit, left, {{"-relief", "sunken"}, {"-borderwidth", "2"}});
  GuiPack(kit, mw.setupArea, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});

  std::string right = GuiFrameCreate(kit, main, {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(kit, right, {{"-side", "left"}, {"-fill", "both"}, {"-expand", "1"}});
  GuiTabDataCreate(kit, right);
  for (const auto& report : ReportCatalogueOrdered()) {
    std::string frame = GuiTabDataFrameCreate(kit, report.key, report.label);
    mw.reportViewports[report.key] = GuiTabDataViewportCreate(kit, frame);
  }
  GuiTabDataPack(kit);
}

void AppStatusCreate(App& app) {
  auto& mw = app.mainWindow;
  mw.statusLine = GuiLabelCreate(app.kit, ".", "", {{"-relief", "sunken"}, {"-borderwidth", "1"},
                                                   {"-anchor", "w"}, {"-justify", "left"}});
  GuiPack(app.kit, mw.statusLine, {{"-side", "bottom"}, {"-fill", "x"}});
}

void AppStatusUpdate(App& app, const std::string& text, const std::string& colour) {
  auto& mw = app.mainWindow;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  const bool previous = open && mw.queries.reportsOfPreviousRun && mw.queries.reportsOfPreviousRun();
  mw.statusText = !text.empty() ? text
                  : previous    ? "Ready - the reports shown are the previous run's"
                  : open        ? "Ready"
                                : "No project open";
  mw.statusColour = colour.empty() ? "black" : colour;
  ++mw.statusGeneration;
  if (mw.statusLine.empty()) return;
  GuiLabelSet(app.kit, mw.statusLine, mw.statusText, mw.statusColour);
  // Long work turns the event loop itself, between its steps: here only the redraw.
  if (GuiLongWorkQuery(app.kit))
    KitUpdateIdle(app.kit);
  else
    KitUpdate(app.kit);
}

void AppStatusNotice(App& app, const std::string& text) {
  AppStatusUpdate(app, text);
  if (app.mainWindow.statusLine.empty()) return;
  const unsigned shown = app.mainWindow.statusGeneration;
  GuiAfterSchedule(app.kit, app.layout.StatusNoticeMs, [&app, shown] {
    if (app.mainWindow.statusGeneration == shown) AppStatusUpdate(app);
  });
}

void AppTitleUpdate(App& app) {
  auto& mw = app.mainWindow;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  std::string name = mw.queries.projectName ? mw.queries.projectName() : "";
  if (open && name.empty()) UtilPanic("AppTitleUpdate-1");
  if (!open && !name.empty()) UtilPanic("AppTitleUpdate-2");
  mw.projectTitle = std::string(MsgProject) + (open ? " - " + name : "");
  if (!mw.projectLabel.empty()) GuiLabelSet(app.kit, mw.projectLabel, mw.projectTitle);
}

void AnalyzerActionCommandAdd(App& app, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(app.kit, app.mainWindow.menus.at("Action"), Gated(app, std::move(command)), label, std::to_string(underline));
}
void AnalyzerFileCommandAdd(App& app, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(app.kit, app.mainWindow.menus.at("File"), Gated(app, std::move(command)), label, std::to_string(underline));
}
void AnalyzerHelpCommandAdd(App& app, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(app.kit, app.mainWindow.menus.at("Help"), Gated(app, std::move(command), CommandKind::Help), label, std::to_string(underline));
}
void AnalyzerProjectCommandAdd(App& app, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(app.kit, app.mainWindow.menus.at("Project"), Gated(app, std::move(command)), label, std::to_string(underline));
}
