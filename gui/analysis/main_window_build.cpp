// Construction of the main window: menu bar and menus, key bindings, toolbar, panes,
// status line and project label.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/main_window_context.h"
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
std::function<void()> Slot(const MainWindowContext& ctx, const std::function<void()>& slot, CommandKind kind = CommandKind::Work) {
  return [ctx, &slot, kind] {
    if (slot && AnalyzerCommandAllowedNow(ctx, kind)) slot();
  };
}

std::function<void()> ReportSlot(const MainWindowContext& ctx, const std::function<void(const std::string&)>& slot, std::string key) {
  return [ctx, &slot, key] {
    if (slot && AnalyzerCommandAllowedNow(ctx, CommandKind::Work)) slot(key);
  };
}

// Any other command of the window, run when the activity allows its kind.
std::function<void()> Gated(const MainWindowContext& ctx, std::function<void()> action, CommandKind kind = CommandKind::Work) {
  return [ctx, action = std::move(action), kind] {
    if (AnalyzerCommandAllowedNow(ctx, kind)) action();
  };
}

// Project > Exit and the exit key: an exit the user can cancel, with the save question.
std::function<void()> ExitCommand(const MainWindowContext& ctx) {
  return Gated(ctx, [&c = ctx.window.commands] { if (c.projectExit) c.projectExit(false); }, CommandKind::Exit);
}

void MenuAdd(const MainWindowContext& ctx, const std::string& menu, const std::function<void()>& slot,
             const std::string& label, int underline, CommandKind kind = CommandKind::Work) {
  GuiMenuCommandAdd(ctx.kit, menu, Slot(ctx, slot, kind), label, std::to_string(underline));
}

// One command entry of a menu's table; a row without a slot is a separator.
struct MenuRow {
  std::string label;
  int underline;
  const std::function<void()>* slot;
};

void MenuRowsAdd(const MainWindowContext& ctx, const std::string& menu, const std::vector<MenuRow>& rows) {
  for (const auto& row : rows) {
    if (row.slot) {
      MenuAdd(ctx, menu, *row.slot, row.label, row.underline);
    } else {
      GuiMenuSeparatorAdd(ctx.kit, menu);
    }
  }
}

void ProjectMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = mw.menus["Project"] = GuiMenuButtonCreate(ctx.kit, bar, "Project", 0);
  MenuRowsAdd(ctx, menu, {{"New", 0, &c.projectNew}, {"Open", 0, &c.projectOpen},
                          {"Close", 0, &c.projectClose}, {"", 0, nullptr}, {"Save", 0, &c.projectSave},
                          {"Save As...", 5, &c.projectSaveAs}, {"", 0, nullptr},
                          {"Import Build...", 0, &c.projectImportBuild}, {"", 0, nullptr}});
  mw.recentMenu = GuiMenuCreate(ctx.kit, menu);
  GuiMenuSubmenuAdd(ctx.kit, menu, mw.recentMenu, "Recent Projects");
  AnalyzerRecentMenuFill(ctx);
  GuiMenuSeparatorAdd(ctx.kit, menu);
  GuiMenuCommandAdd(ctx.kit, menu, ExitCommand(ctx), "Exit", "1");
}

void FileMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = mw.menus["File"] = GuiMenuButtonCreate(ctx.kit, bar, "File", 0);
  MenuRowsAdd(ctx, menu, {{"Add File", 7, &c.fileAdd}, {"Add Folder...", 5, &c.fileAddFolder},
                          {"Remove File", 4, &c.fileRemove}, {"", 0, nullptr},
                          {"Select All", 7, &c.fileSelectAll}, {"Deselect All", 0, &c.fileSelectNone}});
}

// One Reports submenu: an entry per report, then the merged report and all reports.
std::string ReportSubmenuCreate(const MainWindowContext& ctx, const std::string& menu, const std::string& label,
                                const std::function<void(const std::string&)>& one,
                                const std::function<void()>* all, bool merged) {
  std::string submenu = GuiMenuCreate(ctx.kit, menu);
  for (const auto& report : ReportCatalogueOrdered())
    GuiMenuCommandAdd(ctx.kit, submenu, ReportSlot(ctx, one, report.key), report.label);
  GuiMenuSeparatorAdd(ctx.kit, submenu);
  if (merged) {
    GuiMenuCommandAdd(ctx.kit, submenu, ReportSlot(ctx, one, std::string(REPORT_MERGED)), "Merged Report");
    GuiMenuSeparatorAdd(ctx.kit, submenu);
  }
  GuiMenuCommandAdd(ctx.kit, submenu, all ? Slot(ctx, *all) : ReportSlot(ctx, one, std::string(REPORT_MERGED)),
                    "All Reports");
  GuiMenuSubmenuAdd(ctx.kit, menu, submenu, label);
  return submenu;
}

void ReportMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = mw.menus["Report"] = GuiMenuButtonCreate(ctx.kit, bar, "Reports", 5);
  mw.reportMenus["Save"] = ReportSubmenuCreate(ctx, menu, "Save", c.reportSave, &c.reportSaveAll, true);
  mw.reportMenus["Save As"] =
      ReportSubmenuCreate(ctx, menu, "Save As", c.reportSaveAs, &c.reportSaveAllAs, true);
  mw.reportMenus["Print"] = ReportSubmenuCreate(ctx, menu, "Print", c.reportPrint, nullptr, false);
}

void HelpMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = mw.menus["Help"] = GuiMenuButtonCreate(ctx.kit, bar, "Help", 0, "right");
  const CommandKind help = CommandKind::Help;
  MenuAdd(ctx, menu, c.helpIndex, "Contents and Index", 0, help);
  MenuAdd(ctx, menu, c.helpGuiman, "Open GUI Manual", 5, help);
  MenuAdd(ctx, menu, c.helpAppman, "Open " + std::string(ProgName) + " Manual", 5, help);
  if (!CompanySiteContact.empty() || !CompanySiteMain.empty()) {
    GuiMenuSeparatorAdd(ctx.kit, menu);
    const std::string company(CompanyNameShort);
    if (!CompanySiteContact.empty()) MenuAdd(ctx, menu, c.helpContact, "Email " + company, 0, help);
    if (!CompanySiteMain.empty())
      MenuAdd(ctx, menu, c.helpHomepage, company + " web page", static_cast<int>(company.size()) + 1, help);
  }
  GuiMenuSeparatorAdd(ctx.kit, menu);
  MenuAdd(ctx, menu, c.helpAbout, "About " + std::string(ProgName), 0, help);
}

// The path of a toolbar image; an install without an icon directory gets text buttons.
std::string ToolbarImage(const MainWindowContext& ctx, std::string_view name) {
  struct stat info {};
  if (stat(ctx.layout.SysIconDir.c_str(), &info) != 0) return "";
  return AppImageLocate(ctx.layout.SysIconDir, std::string(name));
}

std::string ToolbarButton(const MainWindowContext& ctx, const std::string& bar, std::string_view file,
                          const std::string& balloon, const std::string& text,
                          std::function<void()> command, const std::string& side = "left") {
  return GuiButtonImageCreate(ctx.kit, bar, {.file = ToolbarImage(ctx, file), .command = std::move(command),
                                             .balloon = balloon, .side = side, .text = text});
}

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

void AnalyzerRecentMenuFill(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  if (mw.recentMenu.empty()) return;
  for (const auto& label : GuiMenuLabels(ctx.kit, mw.recentMenu))
    GuiMenuCommandDelete(ctx.kit, mw.recentMenu, label);
  if (!mw.queries.recentProjects) return;
  for (const auto& path : mw.queries.recentProjects()) {
    auto& open = mw.commands.projectOpenPath;
    GuiMenuCommandAdd(ctx.kit, mw.recentMenu, Gated(ctx, [&open, path] { if (open) open(path); }), path);
  }
}

void AnalyzerMenusCreate(const MainWindowContext& ctx) {
  std::string bar = GuiFrameCreate(ctx.kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(ctx.kit, bar, {{"-side", "top"}, {"-fill", "x"}});
  ProjectMenuCreate(ctx, bar);
  FileMenuCreate(ctx, bar);
  auto& mw = ctx.window;
  mw.menus["Action"] = GuiMenuButtonCreate(ctx.kit, bar, "Run", 1);
  MenuAdd(ctx, mw.menus["Action"], mw.commands.execute, std::string(AnalyzerActionLabel), 0);
  MenuAdd(ctx, mw.menus["Action"], mw.commands.stop, std::string(AnalyzerStopLabel), 0, CommandKind::Stop);
  GuiMenuItemControl(ctx.kit, false, mw.menus["Action"], {std::string(AnalyzerStopLabel)});
  ReportMenuCreate(ctx, bar);
  HelpMenuCreate(ctx, bar);
}

void AnalyzerKeysBind(const MainWindowContext& ctx) {
  auto& c = ctx.window.commands;
  const std::string modifier = ctx.layout.IsDarwin ? "Control" : "Alt";
  auto bind = [ctx](const std::string& sequence, std::function<void()> action) {
    GuiBind(ctx.kit, ".", sequence, std::move(action));
  };
  auto key = [&](char letter, std::function<void()> action) {
    bind("<" + modifier + "-Key-" + std::string(1, letter) + ">", std::move(action));
  };
  key('o', Slot(ctx, c.projectOpen));
  key('s', Slot(ctx, c.projectSave));
  key('n', Slot(ctx, c.projectNew));
  key('g', Slot(ctx, c.execute));
  key('x', ExitCommand(ctx));
  for (char letter : {'l', 'r', 'c', 'm'})
    key(letter, Gated(ctx, [&c, letter] { if (c.setupTabRaise) c.setupTabRaise(letter); }));
  for (char digit = '1'; digit <= '6'; ++digit)
    key(digit, Gated(ctx, [ctx, digit] { GuiTabDataRaiseByChar(ctx.kit, digit); }));
  key('e', Slot(ctx, c.fileAdd));
  key('v', Slot(ctx, c.fileRemove));
  key('a', Slot(ctx, c.fileSelectAll));
  key('d', Slot(ctx, c.fileSelectNone));
  bind("<Key-F1>", Slot(ctx, c.helpIndex, CommandKind::Help));
  bind("<Key-Escape>", Slot(ctx, c.stop, CommandKind::Stop));
}

void AnalyzerToolbarCreate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string bar = GuiFrameCreate(ctx.kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(ctx.kit, bar, {{"-side", "top"}, {"-fill", "x"}});
  mw.imageButtons["New"] = ToolbarButton(ctx, bar, ICON_FILE_NEW, "New Project", "New", Slot(ctx, c.projectNew));
  mw.imageButtons["Open"] = ToolbarButton(ctx, bar, ICON_FILE_OPEN, "Open Project", "Open", Slot(ctx, c.projectOpen));
  mw.imageButtons["Save"] = ToolbarButton(ctx, bar, ICON_FILE_SAVE, "Save Project", "Save", Slot(ctx, c.projectSave));
  // The analyze button is the Stop button while a run waits (AnalyzerStateRunning).
  auto go = Slot(ctx, c.execute), stop = Slot(ctx, c.stop, CommandKind::Stop);
  mw.imageButtons["Analyze"] =
      ToolbarButton(ctx, bar, ICON_FILE_TEST, std::string(AnalyzerActionBalloon), std::string(AnalyzerActionLabel),
                    [ctx, go, stop] { ctx.window.activity == WindowActivity::Running ? stop() : go(); });
  mw.analyzeImage = GuiWidgetOptionGet(ctx.kit, mw.imageButtons["Analyze"], "-image");
  mw.imageButtons["Help"] =
      ToolbarButton(ctx, bar, ICON_FILE_HELP, "Help", "Help", Slot(ctx, c.helpIndex, CommandKind::Help));
  mw.logoButton = ToolbarButton(ctx, bar, "qzlogo.gif", std::string(CompanySlogan),
                                std::string(CompanyNameShort), Slot(ctx, c.helpHomepage, CommandKind::Help), "right");
  mw.logoImage = GuiWidgetOptionGet(ctx.kit, mw.logoButton, "-image");
  mw.waitFrames.clear();
  for (int frame = 1; frame <= NUM_WAIT_FRAMES; ++frame) {
    std::string path = ToolbarImage(ctx, "qzrock" + TwoDigits(frame) + ".gif");
    std::string image = path.empty() ? "" : GuiPhotoLoad(ctx.kit, path, "gif");
    if (!image.empty()) mw.waitFrames.push_back(image);
  }
}

void AnalyzerPanesCreate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  auto& kit = ctx.kit;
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
  if (!ctx.layout.FontID_Filelist.empty()) look.push_back({"-font", ctx.layout.FontID_Filelist});
  mw.fileList = GuiListboxCreate(kit, listFrame, {.width = 45, .height = 10,
                                                  .grid = {{"-sticky", "nsew"}},
                                                  .extra = look, .horizontal = true});
  GuiGridGrow(kit, listFrame);
  GuiBind(kit, mw.fileList, "<Button-3>", Gated(ctx, [ctx] {
    auto selected = GuiListboxSelection(ctx.kit, ctx.window.fileList);
    auto& open = ctx.window.commands.fileOpenInEditor;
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
                                                             .command = Slot(ctx, b.slot)});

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

void AppStatusCreate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  mw.statusLine = GuiLabelCreate(ctx.kit, ".", "", {{"-relief", "sunken"}, {"-borderwidth", "1"},
                                                   {"-anchor", "w"}, {"-justify", "left"}});
  GuiPack(ctx.kit, mw.statusLine, {{"-side", "bottom"}, {"-fill", "x"}});
}

void AppStatusUpdate(const MainWindowContext& ctx, const std::string& text, const std::string& colour) {
  auto& mw = ctx.window;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  const bool previous = open && mw.queries.reportsOfPreviousRun && mw.queries.reportsOfPreviousRun();
  mw.statusText = !text.empty() ? text
                  : previous    ? "Ready - the reports shown are the previous run's"
                  : open        ? "Ready"
                                : "No project open";
  mw.statusColour = colour.empty() ? "black" : colour;
  ++mw.statusGeneration;
  if (mw.statusLine.empty()) return;
  GuiLabelSet(ctx.kit, mw.statusLine, mw.statusText, mw.statusColour);
  // Long work turns the event loop itself, between its steps: here only the redraw.
  if (GuiLongWorkQuery(ctx.kit))
    KitUpdateIdle(ctx.kit);
  else
    KitUpdate(ctx.kit);
}

void AppStatusNotice(const MainWindowContext& ctx, const std::string& text) {
  AppStatusUpdate(ctx, text);
  if (ctx.window.statusLine.empty()) return;
  const unsigned shown = ctx.window.statusGeneration;
  GuiAfterSchedule(ctx.kit, ctx.layout.StatusNoticeMs, [ctx, shown] {
    if (ctx.window.statusGeneration == shown) AppStatusUpdate(ctx);
  });
}

void AppTitleUpdate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  std::string name = mw.queries.projectName ? mw.queries.projectName() : "";
  if (open && name.empty()) UtilPanic("AppTitleUpdate-1");
  if (!open && !name.empty()) UtilPanic("AppTitleUpdate-2");
  mw.projectTitle = std::string(MsgProject) + (open ? " - " + name : "");
  if (!mw.projectLabel.empty()) GuiLabelSet(ctx.kit, mw.projectLabel, mw.projectTitle);
}

void AnalyzerActionCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(ctx.kit, ctx.window.menus.at("Action"), Gated(ctx, std::move(command)), label, std::to_string(underline));
}
void AnalyzerFileCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(ctx.kit, ctx.window.menus.at("File"), Gated(ctx, std::move(command)), label, std::to_string(underline));
}
void AnalyzerHelpCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(ctx.kit, ctx.window.menus.at("Help"), Gated(ctx, std::move(command), CommandKind::Help), label, std::to_string(underline));
}
void AnalyzerProjectCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label, int underline) {
  GuiMenuCommandAdd(ctx.kit, ctx.window.menus.at("Project"), Gated(ctx, std::move(command)), label, std::to_string(underline));
}
