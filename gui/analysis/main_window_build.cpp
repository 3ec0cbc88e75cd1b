// Construction of the main window: menu bar and menus, key bindings, toolbar, panes,
// status line and project label.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/main_window_context.h"
#include "main_window.h"
#include "analysis/main_window_labels.h"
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
std::function<void()> Slot(const MainWindowContext& ctx, const std::function<void()>& slot,
                           CommandKind kind = CommandKind::Work) {
  // The lambda copies ctx, a bundle of references, but keeps slot by reference, so a slot filled
  // after the window is built still works, and an empty one makes the command do nothing. The slot
  // must therefore outlive the command: pass a member of the window's command table, never a
  // temporary.
  return [ctx, &slot, kind] {
    if (slot && AnalyzerCommandAllowedNow(ctx, kind)) slot();
  };
}

// Works as Slot does, for slots that take a report key. The key is copied into the command, since
// the caller's string may be gone by the time the entry is chosen, while the slot itself must stay
// in place.
std::function<void()> ReportSlot(const MainWindowContext& ctx, const std::function<void(const std::string&)>& slot,
                                 std::string key) {
  return [ctx, &slot, key] {
    if (slot && AnalyzerCommandAllowedNow(ctx, CommandKind::Work)) slot(key);
  };
}

// Any other command of the window, run when the activity allows its kind.
std::function<void()> Gated(const MainWindowContext& ctx, std::function<void()> action,
                            CommandKind kind = CommandKind::Work) {
  // Unlike Slot, this owns its action and does not test it for being empty. Calling an empty
  // std::function throws, so callers that go through a slot of the command table test that slot
  // inside the action they pass.
  return [ctx, action = std::move(action), kind] {
    if (AnalyzerCommandAllowedNow(ctx, kind)) action();
  };
}

// Project > Exit and the exit key: an exit the user can cancel, with the save question.
std::function<void()> ExitCommand(const MainWindowContext& ctx) {
  // The capture binds to the window's own command table and not to the ctx parameter, which ends
  // with this call. The menu entry and the key both take their command from here, so they behave
  // alike.
  return Gated(ctx, [&c = ctx.window.commands] { if (c.projectExit) c.projectExit(false); }, CommandKind::Exit);
}

std::string Text(WindowLabelId id) { return std::string(WindowLabelGet(id).label); }

// The underline index as the kit takes it ("" for none).
std::string Underline(WindowLabelId id) {
  // For example "Save As..." has index 5, which gives "5" and underlines the A, while "Recent
  // Projects" has the default -1 and gives "".
  const int underline = WindowLabelGet(id).underline;
  return underline < 0 ? "" : std::to_string(underline);
}

// Registers a control that the states set (window_states.h) as it is built.
void ControlRegister(const MainWindowContext& ctx, WindowControl control) {
  // A control without a group is dropped here together with its set of states, so the states never
  // switch it. Whoever builds such a control has to set it on or off directly, as is done for the
  // Stop entry.
  if (control.group != ControlGroup::None) ctx.window.controls.push_back(std::move(control));
}

// Adds the labelled entry to the menu, known by its name, and registers it with the states
// in which it is on.
void EntryAdd(const MainWindowContext& ctx, const std::string& menuName, std::function<void()> command,
              WindowLabelId id, ControlGroup group = ControlGroup::None, WindowStateSet on = {}) {
  // The menu must have been made by MenuButtonCreate before, because at() throws for a name that
  // is not there yet.
  const std::string& menu = ctx.window.menus.at(menuName);
  GuiMenuCommandAdd(ctx.kit, menu, std::move(command), Text(id), Underline(id));
  // Menu entries have no widget of their own, so the record holds the menu's widget and the
  // entry's label. The label must be the very text the entry was added with, or the entry cannot
  // be found by it.
  ControlRegister(ctx, {.kind = ControlKind::MenuEntry, .group = group, .on = on, .menu = menuName,
                        .widget = menu, .label = Text(id)});
}

// One command entry of a menu's table with the states in which it is on; a row without a
// slot is a separator.
struct MenuRow {
  // A pointer, so that null can mark a separator. It must point into the command table, because
  // the command made from the row goes on referring to the slot after the row is gone.
  const std::function<void()>* slot;
  // Count lies one past the end of the label table, so this default must not be looked up.
  // MenuRowsAdd reads the id only when the row has a slot.
  WindowLabelId id = WindowLabelId::Count;
  ControlGroup group = ControlGroup::None;
  WindowStateSet on = {};
};

// Entries appear in the order of the rows. Every entry gets the default kind, Work, so a command
// of another kind, such as Stop, Exit or Help, has to be added through EntryAdd with its own
// command.
void MenuRowsAdd(const MainWindowContext& ctx, const std::string& menuName, const std::vector<MenuRow>& rows) {
  for (const auto& row : rows) {
    if (row.slot) {
      EntryAdd(ctx, menuName, Slot(ctx, *row.slot), row.id, row.group, row.on);
    } else {
      GuiMenuSeparatorAdd(ctx.kit, ctx.window.menus.at(menuName));
    }
  }
}

// A menu of the menu bar, known by its name (kWindowMenus); returns its menu.
std::string MenuButtonCreate(const MainWindowContext& ctx, const std::string& bar, const std::string& name,
                             const std::string& side = "left") {
  // The name is the internal key and the title is what the user sees, and they can differ:
  // "Action" finds MenuRun, so the bar shows "Run" while the menu is stored as menus["Action"].
  // Later look-ups must use the name.
  for (const WindowMenu& m : kWindowMenus) {
    if (m.name != name) continue;
    return ctx.window.menus[name] =
               GuiMenuButtonCreate(ctx.kit, bar, Text(m.title), WindowLabelGet(m.title).underline, side);
  }
  // Reached only when the name is not in kWindowMenus, so a new menu needs its row there first.
  UtilPanic("MenuButtonCreate: " + name);
}

void ProjectMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  using L = WindowLabelId;
  using S = WindowState;
  const ControlGroup entries = ControlGroup::ProjectEntries;
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = MenuButtonCreate(ctx, bar, "Project");
  // New, Open and Import Build are on with or without a project, while Close, Save and Save As
  // need an open one. The bare nullptr rows are separators, and the last one sets off the recent
  // projects added below.
  MenuRowsAdd(ctx, "Project", {{&c.projectNew, L::ProjectNew, entries, {S::Initial, S::ProjectOpen}},
                               {&c.projectOpen, L::ProjectOpen, entries, {S::Initial, S::ProjectOpen}},
                               {&c.projectClose, L::ProjectClose, entries, {S::ProjectOpen}},
                               {nullptr},
                               {&c.projectSave, L::ProjectSave, entries, {S::ProjectOpen}},
                               {&c.projectSaveAs, L::ProjectSaveAs, entries, {S::ProjectOpen}},
                               {nullptr},
                               {&c.projectImportBuild, L::ProjectImportBuild, entries, {S::Initial, S::ProjectOpen}},
                               {nullptr}});
  // The submenu is kept in the window's state because AnalyzerRecentMenuFill empties and refills
  // it later. It has to be set before the first fill, which returns at once while recentMenu is
  // empty.
  mw.recentMenu = GuiMenuCreate(ctx.kit, menu);
  GuiMenuSubmenuAdd(ctx.kit, menu, mw.recentMenu, Text(L::ProjectRecent));
  ControlRegister(ctx, {.kind = ControlKind::MenuEntry, .group = ControlGroup::RecentProjects, .on = {S::ProjectOpen},
                        .menu = "Project", .widget = menu, .label = Text(L::ProjectRecent)});
  AnalyzerRecentMenuFill(ctx);
  GuiMenuSeparatorAdd(ctx.kit, menu);
  // Exit is the one entry here that also stays on in the Nonfunctional state, so the user can
  // still leave the program when nothing else in this menu works.
  EntryAdd(ctx, "Project", ExitCommand(ctx), L::ProjectExit, entries, {S::Initial, S::ProjectOpen, S::Nonfunctional});
}

void FileMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  using L = WindowLabelId;
  using S = WindowState;
  const ControlGroup file = ControlGroup::FileControls;
  auto& c = ctx.window.commands;
  MenuButtonCreate(ctx, bar, "File");
  // Adding is possible with an empty file list. Removing and both selection commands need at least
  // one file, so they are on only in FileListNonempty. The buttons below the file list follow the
  // same sets and should be changed with these.
  MenuRowsAdd(ctx, "File", {{&c.fileAdd, L::FileAdd, file, {S::FileListNonempty, S::FileListEmpty}},
                            {&c.fileAddFolder, L::FileAddFolder, file, {S::FileListNonempty, S::FileListEmpty}},
                            {&c.fileRemove, L::FileRemove, file, {S::FileListNonempty}},
                            {nullptr},
                            {&c.fileSelectAll, L::FileSelectAll, file, {S::FileListNonempty}},
                            {&c.fileSelectNone, L::FileDeselectAll, file, {S::FileListNonempty}}});
}

void RunMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  auto& mw = ctx.window;
  MenuButtonCreate(ctx, bar, "Action");
  // Run shares the group of the file commands because it depends on the same thing: it is on only
  // while the file list holds something to run on.
  EntryAdd(ctx, "Action", Slot(ctx, mw.commands.execute), WindowLabelId::RunGo, ControlGroup::FileControls,
           {WindowState::FileListNonempty});
  // Stop is on only while a run waits (AnalyzerStateRunning).
  EntryAdd(ctx, "Action", Slot(ctx, mw.commands.stop, CommandKind::Stop), WindowLabelId::RunStop);
  // Stop was added without a group, so no state record covers it and it has to be switched off by
  // hand. This must follow the adding of the entry, which is addressed by its label.
  GuiMenuItemControl(ctx.kit, false, mw.menus["Action"], {Text(WindowLabelId::RunStop)});
}

// One Reports submenu: an entry per report, then the merged report and all reports.
std::string ReportSubmenuCreate(const MainWindowContext& ctx, const std::string& menu, WindowLabelId label,
                                const std::function<void(const std::string&)>& one,
                                const std::function<void()>* all, bool merged) {
  // The submenu is filled first and attached to its parent at the end. Both slots are kept by
  // reference in the commands, so one and all must refer to members of the command table.
  std::string submenu = GuiMenuCreate(ctx.kit, menu);
  for (const auto& report : ReportCatalogueOrdered())
    GuiMenuCommandAdd(ctx.kit, submenu, ReportSlot(ctx, one, report.key), report.label);
  GuiMenuSeparatorAdd(ctx.kit, submenu);
  if (merged) {
    // The merged report goes through the same slot as a single report, with REPORT_MERGED in place
    // of a catalogue key, so the function in that slot has to accept this key too.
    GuiMenuCommandAdd(ctx.kit, submenu, ReportSlot(ctx, one, std::string(REPORT_MERGED)),
                      Text(WindowLabelId::ReportsMerged));
    GuiMenuSeparatorAdd(ctx.kit, submenu);
  }
  // Without a slot for all reports, the last entry hands REPORT_MERGED to the single-report slot.
  // This is the case for Print: its "All Reports" asks for the merged report, and with merged
  // false there is no second entry doing the same.
  GuiMenuCommandAdd(ctx.kit, submenu, all ? Slot(ctx, *all) : ReportSlot(ctx, one, std::string(REPORT_MERGED)),
                    Text(WindowLabelId::ReportsAll));
  GuiMenuSubmenuAdd(ctx.kit, menu, submenu, Text(label));
  // Each submenu is off from the initial state until reports are loaded (AnalyzerStateReportsLoaded).
  ControlRegister(ctx, {.kind = ControlKind::MenuEntry, .group = ControlGroup::ReportEntries, .on = {},
                        .menu = "Report", .widget = menu, .label = Text(label)});
  return submenu;
}

void ReportMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  using L = WindowLabelId;
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = MenuButtonCreate(ctx, bar, "Report");
  // The keys "Save", "Save As" and "Print" are fixed names for finding the submenus again and are
  // separate from the labels shown, which come from the label table.
  mw.reportMenus["Save"] = ReportSubmenuCreate(ctx, menu, L::ReportsSave, c.reportSave, &c.reportSaveAll, true);
  mw.reportMenus["Save As"] =
      ReportSubmenuCreate(ctx, menu, L::ReportsSaveAs, c.reportSaveAs, &c.reportSaveAllAs, true);
  mw.reportMenus["Print"] = ReportSubmenuCreate(ctx, menu, L::ReportsPrint, c.reportPrint, nullptr, false);
}

void HelpMenuCreate(const MainWindowContext& ctx, const std::string& bar) {
  using L = WindowLabelId;
  auto& mw = ctx.window;
  auto& c = mw.commands;
  std::string menu = MenuButtonCreate(ctx, bar, "Help", "right");
  // Help entries have no group, so no window state switches them. Whether one runs is decided only
  // when it is chosen, by the activity check for the Help kind.
  auto entry = [&](const std::function<void()>& slot, L id) {
    EntryAdd(ctx, "Help", Slot(ctx, slot, CommandKind::Help), id);
  };
  entry(c.helpIndex, L::HelpIndex);
  entry(c.helpGuiman, L::HelpGuiManual);
  entry(c.helpAppman, L::HelpAppManual);
  // The contact and web page entries exist only if their constants are filled. The separator is
  // added once if either is, so two separators never meet when both are empty.
  if (!CompanySiteContact.empty() || !CompanySiteMain.empty()) {
    GuiMenuSeparatorAdd(ctx.kit, menu);
    if (!CompanySiteContact.empty()) entry(c.helpContact, L::HelpContact);
    if (!CompanySiteMain.empty()) entry(c.helpHomepage, L::HelpHomepage);
  }
  GuiMenuSeparatorAdd(ctx.kit, menu);
  entry(c.helpAbout, L::HelpAbout);
}

// The path of a toolbar image; an install without an icon directory gets text buttons.
std::string ToolbarImage(const MainWindowContext& ctx, std::string_view name) {
  struct stat info {};
  // Only the existence of the path is tested here. The empty result is passed on as the button's
  // image file, and the text given with the button then serves as its face.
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
  // Pads to two digits to match the numbering of the image files: 3 gives "03" and 10 gives "10".
  // Sixteen bytes hold any 32-bit int, whose longest form takes eleven characters and the
  // terminator.
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

// Rebuilds the submenu from scratch, so it can be called whenever the list of recent projects
// changes. Before the menus are built it does nothing, and without a recentProjects query the
// submenu is left empty.
void AnalyzerRecentMenuFill(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  if (mw.recentMenu.empty()) return;
  for (const auto& label : GuiMenuLabels(ctx.kit, mw.recentMenu))
    GuiMenuCommandDelete(ctx.kit, mw.recentMenu, label);
  if (!mw.queries.recentProjects) return;
  for (const auto& path : mw.queries.recentProjects()) {
    // The reference is to the slot in the command table, so the entry uses whatever the slot holds
    // when it is chosen. The path is copied, as the list it comes from ends with the loop, and
    // serves as the label as well.
    auto& open = mw.commands.projectOpenPath;
    GuiMenuCommandAdd(ctx.kit, mw.recentMenu, Gated(ctx, [&open, path] { if (open) open(path); }), path);
  }
}

// The frame is packed against the top edge, and the packer places later frames below earlier ones.
// Calling this before AnalyzerToolbarCreate and AnalyzerPanesCreate is what puts the menu bar
// above them.
void AnalyzerMenusCreate(const MainWindowContext& ctx) {
  std::string bar = GuiFrameCreate(ctx.kit, ".", {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(ctx.kit, bar, {{"-side", "top"}, {"-fill", "x"}});
  ProjectMenuCreate(ctx, bar);
  FileMenuCreate(ctx, bar);
  RunMenuCreate(ctx, bar);
  ReportMenuCreate(ctx, bar);
  HelpMenuCreate(ctx, bar);
}

// Keys are not registered as controls, so switching off a menu entry does not switch off its key.
// The activity check in Slot and Gated is the only test made here, and a slot can be called while
// its menu entry is off.
void AnalyzerKeysBind(const MainWindowContext& ctx) {
  auto& c = ctx.window.commands;
  const std::string modifier = ctx.layout.IsDarwin ? "Control" : "Alt";
  auto bind = [ctx](const std::string& sequence, std::function<void()> action) {
    GuiBind(ctx.kit, ".", sequence, std::move(action));
  };
  auto key = [&](char letter, std::function<void()> action) {
    // The word Key matters for digits: Tk reads a bare digit in a binding as a mouse button, so
    // the sequence for '1' must be "<Alt-Key-1>" to mean the key.
    bind("<" + modifier + "-Key-" + std::string(1, letter) + ">", std::move(action));
  };
  key('o', Slot(ctx, c.projectOpen));
  key('s', Slot(ctx, c.projectSave));
  key('n', Slot(ctx, c.projectNew));
  key('g', Slot(ctx, c.execute));
  key('x', ExitCommand(ctx));
  // One slot serves all four letters and gets the letter as its argument. It is captured by value,
  // since the loop variable changes with each turn.
  for (char letter : {'l', 'r', 'c', 'm'})
    key(letter, Gated(ctx, [&c, letter] { if (c.setupTabRaise) c.setupTabRaise(letter); }));
  // Digits are passed as characters, '1' to '6', and not as numbers. They raise the report tabs on
  // the right, while the four letters above raise setup tabs.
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
  using L = WindowLabelId;
  using S = WindowState;
  auto image = [&](const std::string& key, std::string_view file, L id, std::function<void()> command,
                   ControlGroup group, WindowStateSet on) {
    const WindowLabel& label = WindowLabelGet(id);
    // The button is stored under a fixed key so that it can be found later, and registered without
    // a label, since the widget path alone identifies it. The label's text goes along for an
    // install without images.
    const std::string button = mw.imageButtons[key] =
        ToolbarButton(ctx, bar, file, std::string(label.balloon), std::string(label.label), std::move(command));
    ControlRegister(ctx, {.kind = ControlKind::ImageButton, .group = group, .on = on, .widget = button});
  };
  const ControlGroup project = ControlGroup::ProjectButtons;
  image("New", ICON_FILE_NEW, L::ImageNew, Slot(ctx, c.projectNew), project, {S::Initial, S::ProjectOpen});
  image("Open", ICON_FILE_OPEN, L::ImageOpen, Slot(ctx, c.projectOpen), project, {S::Initial, S::ProjectOpen});
  image("Save", ICON_FILE_SAVE, L::ImageSave, Slot(ctx, c.projectSave), project, {S::ProjectOpen});
  // The analyze button is the Stop button while a run waits (AnalyzerStateRunning).
  auto go = Slot(ctx, c.execute), stop = Slot(ctx, c.stop, CommandKind::Stop);
  // The choice between the two is made at each click, from the activity at that moment, so the
  // command need not be replaced when a run starts or ends. Both parts carry their own check: go
  // as Work, stop as Stop.
  image("Analyze", ICON_FILE_TEST, L::ImageAnalyze,
        [ctx, go, stop] { ctx.window.activity == WindowActivity::Running ? stop() : go(); },
        ControlGroup::FileControls, {S::FileListNonempty});
  // Reads back the image the button was built with, so this has to come after the button is
  // created and before anything gives it another image.
  mw.analyzeImage = GuiWidgetOptionGet(ctx.kit, mw.imageButtons["Analyze"], "-image");
  image("Help", ICON_FILE_HELP, L::ImageHelp, Slot(ctx, c.helpIndex, CommandKind::Help), project,
        {S::Initial, S::ProjectOpen});
  // The logo has no group and so is not switched by the states. It stands at the right end of the
  // bar and opens the same slot as the web page entry of the Help menu.
  mw.logoButton = ToolbarButton(ctx, bar, "qzlogo.gif", std::string(CompanySlogan),
                                std::string(CompanyNameShort), Slot(ctx, c.helpHomepage, CommandKind::Help), "right");
  mw.logoImage = GuiWidgetOptionGet(ctx.kit, mw.logoButton, "-image");
  // Emptied first, so that building the toolbar again does not append a second set of frames.
  mw.waitFrames.clear();
  for (int frame = 1; frame <= NUM_WAIT_FRAMES; ++frame) {
    std::string path = ToolbarImage(ctx, "qzrock" + TwoDigits(frame) + ".gif");
    std::string image = path.empty() ? "" : GuiPhotoLoad(ctx.kit, path, "gif");
    // A frame that is missing or does not load is skipped. The list can therefore be shorter than
    // NUM_WAIT_FRAMES, or empty, and whoever steps through it must go by its size.
    if (!image.empty()) mw.waitFrames.push_back(image);
  }
}

void AnalyzerPanesCreate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  auto& kit = ctx.kit;
  // The left side holds the file list, its buttons and the setup area, the right side the report
  // tabs. Only the right side expands in width, so a wider window gives its extra room to the
  // reports.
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
  // With exportselection off, Tk keeps the selected files when text is selected in another widget.
  // Otherwise the selection would be lost, and Remove File acts on it.
  KitOptions look = {{"-selectmode", "extended"}, {"-background", "gray"}, {"-foreground", "black"},
                     {"-exportselection", "0"}};
  // An empty font name would not be a valid option value, so it is left out and the listbox keeps
  // its default font.
  if (!ctx.layout.FontID_Filelist.empty()) look.push_back({"-font", ctx.layout.FontID_Filelist});
  mw.fileList = GuiListboxCreate(kit, listFrame, {.width = 45, .height = 10,
                                                  .grid = {{"-sticky", "nsew"}},
                                                  .extra = look, .horizontal = true});
  GuiGridGrow(kit, listFrame);
  // Opens the last of the selected files, not the row under the pointer, and does nothing if no
  // file is selected. The selection is read at the click, so it is current.
  GuiBind(kit, mw.fileList, "<Button-3>", Gated(ctx, [ctx] {
    auto selected = GuiListboxSelection(ctx.kit, ctx.window.fileList);
    auto& open = ctx.window.commands.fileOpenInEditor;
    if (!selected.empty() && open) open(selected.back());
  }));

  std::string row = GuiFrameCreate(kit, left, {{"-relief", "flat"}, {"-borderwidth", "2"}});
  GuiPack(kit, row, {{"-side", "top"}, {"-fill", "x"}});
  using L = WindowLabelId;
  using S = WindowState;
  auto& c = mw.commands;
  // The slot member is a reference into the command table. Slot therefore ends up bound to the
  // table's own entry and not to this local array, and the button commands stay valid after the
  // function returns.
  const struct {
    L id;
    const std::function<void()>& slot;
    WindowStateSet on;
  } buttons[] = {{L::ButtonAddFile, c.fileAdd, {S::FileListNonempty, S::FileListEmpty}},
                 {L::ButtonRemoveFile, c.fileRemove, {S::FileListNonempty}},
                 {L::ButtonSelectAll, c.fileSelectAll, {S::FileListNonempty}},
                 {L::ButtonDeselectAll, c.fileSelectNone, {S::FileListNonempty}}};
  for (const auto& b : buttons) {
    // The buttons are stored under their label text, so two buttons with the same label would
    // share one place in the map.
    const std::string button = mw.textButtons[Text(b.id)] = GuiButtonTextCreate(
        kit, row, {.text = Text(b.id), .underline = WindowLabelGet(b.id).underline, .command = Slot(ctx, b.slot)});
    ControlRegister(ctx, {.kind = ControlKind::TextButton, .group = ControlGroup::FileControls, .on = b.on,
                          .widget = button});
  }

  mw.setupArea = GuiFrameCreate(kit, left, {{"-relief", "sunken"}, {"-borderwidth", "2"}});
  GuiPack(kit, mw.setupArea, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});
  // The record names no widget, because it stands for the setup tabs as a whole. They are on only
  // while a project is open.
  ControlRegister(ctx, {.kind = ControlKind::SetupTabs, .group = ControlGroup::SetupTabs, .on = {S::ProjectOpen}});

  std::string right = GuiFrameCreate(kit, main, {{"-relief", "raised"}, {"-borderwidth", "2"}});
  GuiPack(kit, right, {{"-side", "left"}, {"-fill", "both"}, {"-expand", "1"}});
  GuiTabDataCreate(kit, right);
  // The tabs follow the order of the catalogue, as do the Reports submenus. Each viewport is
  // stored under the report's key, the same key that the submenu commands pass to their slots.
  for (const auto& report : ReportCatalogueOrdered()) {
    std::string frame = GuiTabDataFrameCreate(kit, report.key, report.label);
    mw.reportViewports[report.key] = GuiTabDataViewportCreate(kit, frame);
  }
  GuiTabDataPack(kit);
  // The report store turns the tabs of the enabled reports on (AppReportWindowStateUpdate).
  ControlRegister(ctx, {.kind = ControlKind::ReportTabs, .group = ControlGroup::ReportTabs, .on = {}});
}

void AppStatusCreate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  // The label starts out empty, and a text set earlier is only held in statusText. It appears with
  // the next call of AppStatusUpdate.
  mw.statusLine = GuiLabelCreate(ctx.kit, ".", "", {{"-relief", "sunken"}, {"-borderwidth", "1"},
                                                   {"-anchor", "w"}, {"-justify", "left"}});
  GuiPack(ctx.kit, mw.statusLine, {{"-side", "bottom"}, {"-fill", "x"}});
}

void AppStatusUpdate(const MainWindowContext& ctx, const std::string& text, const std::string& colour) {
  auto& mw = ctx.window;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  // The previous run's reports are asked about only if a project is open, and a query that is not
  // filled counts as no.
  const bool previous = open && mw.queries.reportsOfPreviousRun && mw.queries.reportsOfPreviousRun();
  // A given text wins. Without one the line is derived from the project: none open gives "No
  // project open", an open one gives "Ready", and one still showing older reports gives the longer
  // form.
  mw.statusText = !text.empty() ? text
                  : previous    ? "Ready - the reports shown are the previous run's"
                  : open        ? "Ready"
                                : "No project open";
  mw.statusColour = colour.empty() ? "black" : colour;
  // Counts every update, even one made before the label exists. AppStatusNotice compares this
  // number to tell whether its notice is still the latest text.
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
  // The timer restores the usual line only if nothing has been written since. If the count stood
  // at 7 and another message raised it to 8, the comparison fails and that message stays.
  GuiAfterSchedule(ctx.kit, ctx.layout.StatusNoticeMs, [ctx, shown] {
    if (ctx.window.statusGeneration == shown) AppStatusUpdate(ctx);
  });
}

void AppTitleUpdate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  bool open = mw.queries.projectIsOpen && mw.queries.projectIsOpen();
  std::string name = mw.queries.projectName ? mw.queries.projectName() : "";
  // An open project must have a name and a closed one must not, or the program panics. The queries
  // projectIsOpen and projectName must therefore be filled together, and their answers must change
  // in step.
  if (open && name.empty()) UtilPanic("AppTitleUpdate-1");
  if (!open && !name.empty()) UtilPanic("AppTitleUpdate-2");
  // The title is kept in the window's state even when the label is not built yet. An open project
  // named "demo" gives the project text followed by " - demo".
  mw.projectTitle = std::string(MsgProject) + (open ? " - " + name : "");
  if (!mw.projectLabel.empty()) GuiLabelSet(ctx.kit, mw.projectLabel, mw.projectTitle);
}

namespace {

// Appends a command entry to one of the menus, run when the window's activity allows its kind.
void CommandAdd(const MainWindowContext& ctx, const std::string& menuName, std::function<void()> command,
                const std::string& label, int underline, CommandKind kind = CommandKind::Work) {
  // These entries are not registered as controls, so the window states leave them on and only the
  // activity check holds them back. The menus must exist already, since at() throws for an unknown
  // name.
  GuiMenuCommandAdd(ctx.kit, ctx.window.menus.at(menuName), Gated(ctx, std::move(command), kind), label,
                    std::to_string(underline));
}

}  // namespace

void AnalyzerActionCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                              int underline) {
  // "Action" is the internal name of the menu that the user sees as "Run".
  CommandAdd(ctx, "Action", std::move(command), label, underline);
}
void AnalyzerFileCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                            int underline) {
  CommandAdd(ctx, "File", std::move(command), label, underline);
}
void AnalyzerHelpCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                            int underline) {
  // Help commands are the only ones added here with a kind other than Work, so they follow the
  // same activity rule as the built-in Help entries.
  CommandAdd(ctx, "Help", std::move(command), label, underline, CommandKind::Help);
}
void AnalyzerProjectCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                               int underline) {
  // The entry is appended, so once the menus are built it comes below Exit.
  CommandAdd(ctx, "Project", std::move(command), label, underline);
}
