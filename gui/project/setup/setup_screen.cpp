/*
 * Builds the four-tab option screen and runs its editor controls. Each tab function lays out its
 * controls through small local helpers, and these bind a control to a record key with
 * SetupVariableBind, so a user's change reaches the project record by the variable's trace.
 * SetupControlsConnect has to run before the build: the checkbox code reads the dependency table
 * it fills, and it also clears the radio groups that the build registers. Button commands capture
 * the context by value, which copies only references, so the application state has to outlive the
 * widgets.
 */
#include "project/setup/setup_screen.h"

#include <algorithm>
#include <cstdlib>

#include "project/setup/setup_context.h"
#include "profile/brask_project.h"
#include "project/editor_catalogue.h"
#include "project/project_settings.h"
#include "project/set_editor.h"
#include "project/setup/build_import_commands.h"
#include "project/setup/setup_tabs.h"
#include "util/diag.h"
#include "widgets/balloon.h"
#include "widgets/button.h"
#include "widgets/frame.h"
#include "widgets/kit_command.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/notebook.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"

namespace {

constexpr int WIDTH_PAD_LABEL = 26;
constexpr int DEFAULT_GUI_TEXT_ENTRY_WIDTH = 45;

// The portability target list box as the project model sees it.
class TkTargetSelection : public TargetSelection {
 public:
  TkTargetSelection(KitState& kit, std::string listbox) : kit_(kit), listbox_(std::move(listbox)) {
    // Row numbers and names_ indexes are the same thing here: LintTab fills the list box from
    // BRASK_TargetSystemNames() in the same order. Sorting or filtering either side alone would
    // make a selected row report the wrong target.
    for (std::string_view n : BRASK_TargetSystemNames()) names_.emplace_back(n);
  }
  std::vector<std::string> SelectedNames() const override {
    std::vector<std::string> out;
    // A row past the end of names_ is skipped; a negative one turns into a huge std::size_t in the
    // cast and is skipped too.
    for (int row : GuiListboxSelection(kit_, listbox_))
      if (static_cast<std::size_t>(row) < names_.size()) out.push_back(names_[row]);
    return out;
  }
  void Select(std::string_view name) override {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) GuiListboxSelectionAdd(kit_, listbox_, static_cast<int>(i));
  }
  void ClearSelection() override { GuiListboxSelectionClear(kit_, listbox_); }
  // A disabled list never holds a selection.
  void SetEnabled(bool enabled) override { GuiListboxStateSet(kit_, listbox_, enabled); }

 private:
  KitState& kit_;
  std::string listbox_;
  std::vector<std::string> names_;
};

struct Box {
  const char* label;
  const char* key;
  const char* balloon;
  bool indented = false;
};

KitOptions TextButtonLook(const SetupContext& ctx) {
  KitOptions look{{"-borderwidth", "2"},
                  {"-activeforeground", "red"},
                  {"-activebackground", "yellow"}};
  if (!ctx.kit.style.textButtons.empty()) look.push_back({"-font", ctx.kit.style.textButtons});
  return look;
}

// A label with an entry under it, bound to a record key; with a button text, the button sits
// at the right of the label's row. Returns the button (empty without one).
std::string EntryLabelAbove(const SetupContext& ctx, const std::string& parent, const std::string& text,
                            const std::string& key, const std::string& balloon, int width,
                            const std::string& buttonText = "",
                            std::function<void()> command = {}) {
  // The group is packed into its parent while its own children are gridded. Tk refuses to let both
  // managers work in one master, so a parent passed here must hold packed children only, which is
  // why the Source and Report tabs, laid out by grid, pass an inner frame.
  std::string group = GuiFrameCreate(ctx.kit, parent);
  GuiPack(ctx.kit, group, {{"-side", "top"}, {"-anchor", "w"}, {"-fill", "x"}});
  std::string label = GuiLabelCreateAttachLeft(
      ctx.kit, group, {.text = text, .balloon = balloon,
                       .grid = {{"-row", "0"}, {"-column", "0"}, {"-sticky", "w"}}});
  (void)label;
  std::string button;
  if (!buttonText.empty()) {
    std::string holder = GuiFrameCreate(ctx.kit, group);
    GuiGrid(ctx.kit, holder, {{"-row", "0"}, {"-column", "1"}, {"-sticky", "e"}});
    button = GuiButtonTextCreate(ctx.kit, holder,
                                 {.text = buttonText, .command = std::move(command),
                                  .extra = TextButtonLook(ctx)});
  }
  // The variable is recorded under the key, one per key: binding the same key again would make
  // screen refreshes reach the newer control only.
  std::string var = SetupVariableBind(ctx, key);
  std::string entry = GuiEntryCreate(ctx.kit, group, var, width);
  GuiGrid(ctx.kit, entry,
          {{"-row", "1"}, {"-column", "0"}, {"-columnspan", "2"}, {"-sticky", "w"}});
  GuiGridColumnGrow(ctx.kit, group, 0);
  return button;
}

// A label at the left and a read-only drop-down at the right, in one row of the grid.
std::string DropdownLabelOnLeft(const SetupContext& ctx, const std::string& parent, int row,
                                const std::string& text, const std::string& key,
                                const std::vector<std::string>& choices,
                                const std::string& balloon, int width = 0,
                                std::function<void()> onChoice = {}) {
  std::string box = GuiDropdownLabelOnLeftCreate(
      ctx.kit, parent,
      {.row = row, .text = text, .entries = choices, .variable = SetupVariableBind(ctx, key),
       .command = std::move(onChoice), .width = width, .balloon = balloon});
  ctx.setup.screen.dropdowns[key] = box;
  return box;
}

std::string Column(const SetupContext& ctx, const std::string& parent, int row, int column,
                   const std::string& sticky) {
  std::string f = GuiFrameCreate(ctx.kit, parent);
  GuiGrid(ctx.kit, f, {{"-row", std::to_string(row)}, {"-column", std::to_string(column)},
                       {"-sticky", sticky}});
  return f;
}

// The boxes get no command of their own, so AppCheckboxCreate picks one from the key. It also
// places each box in the next free grid row, which makes the order of the list the order on the
// screen.
void Boxes(const SetupContext& ctx, const std::string& frame, std::initializer_list<Box> boxes) {
  for (const Box& b : boxes) {
    CheckboxOptions o{.projkey = b.key, .text = b.label, .balloon = b.balloon};
    if (b.indented)
      AppCheckboxIndentedCreate(ctx, frame, o);
    else
      AppCheckboxCreate(ctx, frame, o);
  }
}

// An empty label still has the height of one text line, so it serves as a vertical gap; a width of
// 0 leaves the -width option out.
void SpacerLabel(const SetupContext& ctx, const std::string& parent, int row, int width = 0) {
  KitOptions size;
  if (width > 0) size.push_back({"-width", std::to_string(width)});
  std::string l = GuiLabelCreate(ctx.kit, parent, "", size);
  GuiGrid(ctx.kit, l, {{"-row", std::to_string(row)}, {"-column", "0"}, {"-sticky", "w"}});
}

void LintTab(const SetupContext& ctx, const std::string& tab) {
  SpacerLabel(ctx, tab, 0, WIDTH_PAD_LABEL);
  std::string left = Column(ctx, tab, 1, 0, "nw");
  std::string right = Column(ctx, tab, 1, 1, "ne");
  Boxes(ctx, left,
        {{"Global Mode", "OPT_BOX_GLOBAL_MODE", "Performs global (inter-module) checks"},
         {"Warnings", "OPT_BOX_WARNINGS", "Adds warning messages"},
         {"FYIs", "OPT_BOX_FYIS", "Adds \"informational\" messages"},
         {"Data Usage", "OPT_BOX_DATA_USAGE", "Enables variable usage checking"},
         {"Implicit Typing", "OPT_BOX_IMPLICIT_TYPING", "Reports the use of implicit data typing"},
         {"ANSI MAXLOC rules", "OPT_BOX_ANSI_MAXLOC", "Applies the ANSI MAXLOC rules"},
         {"Search LBTs first", "OPT_BOX_LBTS_FIRST", "Searches LBT files first"}});
  // This box brings its own command, so it does not get the default dependency handler. Tk writes
  // the variable before it runs the command, and the variable's trace stores the value, so the
  // record read here already has the new state: ticking gives "1" and enables the target list.
  AppCheckboxCreate(ctx, right,
                    {.projkey = "OPT_BOX_PORTABILITY",
                     .text = "Portability",
                     .balloon = "Checks portability issues for selected targets",
                     .command = [ctx] {
                       ProjectTargetsEnable(ctx.project, ctx.project.Project["OPT_BOX_PORTABILITY"] == "1");
                     }});
  std::vector<std::string> names;
  for (std::string_view n : BRASK_TargetSystemNames()) names.emplace_back(n);
  // The height follows the number of targets up to 18 rows: 12 names give 12 rows, 30 names give
  // 18 and the rest is reached by scrolling. With -exportselection 0 the chosen targets stay
  // selected when text is selected in another widget.
  std::string list = GuiListboxCreate(
      ctx.kit, right,
      {.width = 16,
       .height = static_cast<int>(std::min<std::size_t>(names.size(), 18)),
       .entries = names,
       .extra = {{"-exportselection", "0"}}});
  ctx.setup.screen.portSystems = list;
  // The project model sees the list through this object, so it is installed before the first
  // SetEnabled, which brings the list in line with the stored Portability setting.
  ctx.project.targets = std::make_shared<TkTargetSelection>(ctx.kit, list);
  ctx.project.targets->SetEnabled(ctx.project.Project["OPT_BOX_PORTABILITY"] == "1");
}

void SourceTab(const SetupContext& ctx, const std::string& tab) {
  std::string left = Column(ctx, tab, 0, 0, "nw");
  std::string right = Column(ctx, tab, 0, 1, "ne");
  Boxes(ctx, left,
        {{"Debug Lines", "OPT_BOX_DIRECTIVES_DEBUG",
          "Processes \"debug\" lines along with normal code"},
         {"132 Columns", "OPT_BOX_132_COLUMNS", "Allows 132-column source lines"},
         {"HPF directives", "OPT_BOX_DIRECTIVES_HPF",
          "Enables High Performance Fortran (HPF) processing"}});
  AppCheckboxCreate(ctx, left,
                    {.projkey = "OPT_BOX_C_PREPROCESSOR",
                     .text = "Preprocessor",
                     .balloon = "Sends source code through preprocessor",
                     .command = [ctx] { AppCheckboxDependentSet(ctx, {}); }});
  Boxes(ctx, right,
        {{"Two-byte INTEGERs", "OPT_BOX_TWO_BYTE_INTS",
          "Treats INTEGER or LOGICAL as INTEGER*2 or LOGICAL*2"},
         {"Ignore INCLUDE paths", "OPT_BOX_IGNORE_PATHS",
          "Ignores directories inside INCLUDE statements"},
         {"Ignore VMS logicals", "OPT_BOX_IGNORE_VMS_LOGICALS",
          "Ignores VMS logicals inside INCLUDE statements"},
         {"OpenMP directives", "OPT_BOX_DIRECTIVES_OPENMP",
          "For more information, contact Tarrowin"}});
  // The mark takes the checkbox key, not the record key OPT_BOX_DIRECTIVES_OPENMP used to create
  // the box.
  AppCheckboxDisabledMark(ctx.setup.controls, {"DIRECTIVES_OPENMP"});
  // The four boxes above fill rows 0 to 3 of this column, since boxes go to the next free row; the
  // gap therefore belongs in row 4. Adding a box means moving it.
  SpacerLabel(ctx, right, 4);
  // The rows of the tab are fixed numbers: the two columns in row 0, drop-downs in 1 to 3, a gap
  // in 4, the entries in 5 and a gap in 6. A new row means renumbering those after it.
  DropdownLabelOnLeft(ctx, tab, 1, "Language", "DATA_ENTRY_LANGUAGE", SetupLanguageChoices(),
                      "Version of Fortran language");
  DropdownLabelOnLeft(ctx, tab, 2, "Dialect", "DATA_ENTRY_DIALECT", SetupDialectChoices(),
                      "Fortran dialect (or vendor)");
  DropdownLabelOnLeft(ctx, tab, 3, "Source Format", "DATA_ENTRY_SOURCE_FORMAT",
                      SetupSourceFormatChoices(), "Fortran source-code format");
  SpacerLabel(ctx, tab, 4);
  std::string entries = GuiFrameCreate(ctx.kit, tab);
  GuiGrid(ctx.kit, entries, {{"-row", "5"}, {"-column", "0"}, {"-columnspan", "2"},
                             {"-sticky", "w"}});
  EntryLabelAbove(ctx, entries, "\"Include\" directories:", "SWITCH_LIST_INCLDIRS",
                  "Directories for \"include\" files", DEFAULT_GUI_TEXT_ENTRY_WIDTH, "Browse...",
                  [ctx] { AppDirSelect(ctx, "SWITCH_LIST_INCLDIRS"); });
  // EntryLabelAbove returns the "Locate..." button, kept here so the option controls can reach it.
  // The locator slot is tested when the button is pressed, so it may be filled after the screen is
  // built, and an empty slot makes the button do nothing.
  ctx.setup.controls.CPPButton = EntryLabelAbove(
      ctx, entries, "Preprocessor location, if not in PATH:", "SWITCH_LIST_PREPROC",
      "The full path to the preprocessor", DEFAULT_GUI_TEXT_ENTRY_WIDTH, "Locate...", [ctx] {
        if (ctx.setup.ui.checkPreproc) ctx.setup.ui.checkPreproc();
      });
  std::string paste = GuiFrameCreate(ctx.kit, entries);
  GuiPack(ctx.kit, paste, {{"-side", "top"}, {"-anchor", "w"}, {"-pady", "4"}});
  ctx.setup.screen.pasteFlags = GuiButtonTextCreate(
      ctx.kit, paste,
      {.text = "Paste compiler flags...", .command = [ctx] { AppSetupPasteCompilerFlags(ctx); },
       .extra = TextButtonLook(ctx)});
  GuiBalloonAttach(ctx.kit, ctx.kit.helpBalloon, ctx.setup.screen.pasteFlags,
                   "Sets the include directories and symbols from a compiler command line");
  SpacerLabel(ctx, tab, 6);
}

void ReportTab(const SetupContext& ctx, const std::string& tab) {
  std::string left = Column(ctx, tab, 0, 0, "nw");
  std::string right = Column(ctx, tab, 0, 1, "ne");
  Boxes(ctx, left, {{"Cross-Reference", "OPT_BOX_XREF", "Generates a symbol-table cross-reference"}});
  // The radio buttons also take the next free row, so they have to be created between
  // Cross-Reference and Lower case to appear there; this is why the left column's boxes come in
  // two calls. Cross-Reference lands in row 0, the formats in rows 1 and 2, and Lower case in row
  // 3.
  AppRadiogroupIndentedAdd(ctx, left,
                           {.text = "Free Form", .groupname = "XREF_FORMAT",
                            .boxname = "XREF_FREEFORM",
                            .balloon = "Variable-width format with line numbers"});
  AppRadiogroupIndentedAdd(ctx, left,
                           {.text = "Tabular", .groupname = "XREF_FORMAT",
                            .boxname = "XREF_TABULAR",
                            .balloon = "Fixed-width (132 column) format"});
  Boxes(ctx, left,
        {{"Lower case", "OPT_BOX_XREF_LOWERCASE", "Maps cross-ref symbols to lower case", true},
         {"INCLUDE Tree", "OPT_BOX_INCL", "Generates an Include tree for each specified file"},
         {"USE Tree", "OPT_BOX_USE", "Produces a USE module hierarchy"},
         {"Sort Subprograms", "OPT_BOX_USE_SORT",
          "List subprograms (callers) in alphabetical order", true},
         {"Statistics", "OPT_BOX_STATISTICS", "Generates statistics"},
         {"Source Listing", "OPT_BOX_LIST_SRC", "Produces a source listing"}});
  Boxes(ctx, right,
        {{"Call Tree", "OPT_BOX_CTREE", "Generates a function/subroutine call tree"},
         {"Condense Tree", "OPT_BOX_CTREE_CONDENSE", "Merges multiple calls to the same routine",
          true},
         {"Squash Tree", "OPT_BOX_CTREE_SQUASH", "Removes extra white space from trees", true},
         {"Sort Tree", "OPT_BOX_CTREE_SORTED", "Sorts call trees by routine name", true},
         {"Trim Tree", "OPT_BOX_CTREE_TRIM", "Merges duplicate sub-trees", true},
         {"No Library", "OPT_BOX_CTREE_NO_LIBRARY",
          "Omits routines defined in library (LBT) files", true},
         {"No Undefined", "OPT_BOX_CTREE_NO_UNDEFINED", "Omits calls to undefined routines",
          true},
         {"Auto-save reports", "OPT_BOX_SAVE_REPORTS", "Saves reports with project file"},
         {"Auto-load reports", "OPT_BOX_LOAD_REPORTS", "Loads reports with project file"}});
  std::string editor = GuiFrameCreate(ctx.kit, tab);
  GuiGrid(ctx.kit, editor, {{"-row", "1"}, {"-column", "0"}, {"-columnspan", "2"},
                            {"-sticky", "w"}});
  std::string choice = GuiFrameCreate(ctx.kit, editor);
  GuiPack(ctx.kit, choice, {{"-side", "top"}, {"-anchor", "w"}});
  DropdownLabelOnLeft(ctx, choice, 0, "External Editor:", "DATA_ENTRY_EDITOR",
                      ctx.settings.editors.EditorList, "Sets external editor", 14,
                      [ctx] { AppEditorChoiceHandler(ctx); });
  // Created empty and filled by SetupEditorShownUpdate, which does nothing while editorShown is
  // empty; the name has to be stored before that call.
  ctx.setup.screen.editorShown = GuiLabelCreate(ctx.kit, choice, "", KitTabTextLook(ctx.kit));
  GuiGrid(ctx.kit, ctx.setup.screen.editorShown,
          {{"-row", "1"}, {"-column", "0"}, {"-columnspan", "3"}, {"-sticky", "w"}});
  SetupEditorShownUpdate(ctx);
  ctx.setup.controls.EditButton =
      EntryLabelAbove(ctx, editor, "Editor location:", "SWITCH_LIST_EDITOR",
                      "The full path to the selected external editor", 40, "Locate...",
                      [ctx] { AppEditorLocate(ctx); });
  // Elsewhere no variable is bound to DATA_ENTRY_PRINTER_CMD, so the stored value has no control
  // here and a change of it leaves the screen as it is.
  if (ctx.layout.platform == Platform::Unix)
    EntryLabelAbove(ctx, editor, "Printer command:", "DATA_ENTRY_PRINTER_CMD",
                    "For example: |lpr or lpr -Pfoo %s", 20);
}

void MiscTab(const SetupContext& ctx, const std::string& tab) {
  std::string column = GuiFrameCreate(ctx.kit, tab);
  GuiPack(ctx.kit, column, {{"-side", "left"}, {"-anchor", "nw"}});
  struct Entry {
    const char* label;
    const char* key;
    const char* balloon;
  } entries[] = {
      {"Define symbols:", "SWITCH_LIST_DEFINES", "Defines preprocessor symbols"},
      {"Undefine symbols:", "SWITCH_LIST_UNDEFINES", "Un-defines preprocessor symbols"},
      {"Call Tree Roots:", "SWITCH_LIST_TREE_ROOTS",
       "Generates trees starting at the given routines"},
      {"Cross Reference Filters:", "SWITCH_LIST_XREFFILT",
       "Applies specified filters to cross-reference output"},
      {"Disable these messages:", "SWITCH_LIST_DISABLE", "Disables the indicated messages"},
      {"Enable these messages:", "SWITCH_LIST_ENABLE", "Enables the indicated messages"},
  };
  for (const Entry& e : entries)
    EntryLabelAbove(ctx, column, e.label, e.key, e.balloon, DEFAULT_GUI_TEXT_ENTRY_WIDTH);
  KitOptions look{{"-foreground", "red"}};
  if (!ctx.kit.style.tabTextHL.empty()) look.push_back({"-font", ctx.kit.style.tabTextHL});
  std::string notice = GuiLabelCreate(
      ctx.kit, column, "Below are ADVANCED options not to be used every run!", look);
  GuiPack(ctx.kit, notice, {{"-side", "top"}, {"-anchor", "w"}, {"-pady", "4"}});
  std::string boxes = GuiFrameCreate(ctx.kit, column);
  GuiPack(ctx.kit, boxes, {{"-side", "top"}, {"-anchor", "w"}});
  Boxes(ctx, boxes,
        {{"Data-flow analysis", "OPT_BOX_DATA_FLOW", "Enables data-flow analysis"},
         {"Component Test", "OPT_BOX_COMP_TEST",
          "Scan selected source files to resolve dependencies, then test"}});
}

}  // namespace

// The chosen text itself is what the record stores, so a reworded entry no longer matches a value
// stored under the old text.
std::vector<std::string> SetupLanguageChoices() {
  return {"Automatic", "Fortran 77", "Fortran 90/95"};
}

std::vector<std::string> SetupDialectChoices() {
  std::vector<std::string> out = {"Automatic"};
  for (std::string_view n : BRASK_TargetSystemNames()) out.emplace_back(n);
  return out;
}

std::vector<std::string> SetupSourceFormatChoices() { return {"Automatic", "Free", "Fixed"}; }

// Order matters. Each tab is registered as it is created, and the first one, Lint Options, is the
// page AppSetupTabControl brings to the front. AppCheckboxSpecialUpdate runs once all four tabs
// exist, so that it finds their controls registered. The built flag is set last, so it is true
// only for a finished screen.
void BRASK_SetupScreenAdd(const SetupContext& ctx, const std::string& frame) {
  ctx.setup.screen.frame = frame;
  std::string notebook = GuiNotebookCreate(ctx.kit, frame);
  GuiNotebookTabFontSet(ctx.kit, "TNotebook", ctx.kit.style.configTabs);
  LintTab(ctx, AppSetupTabCreate(ctx, notebook, {.name = "analysis", .label = "Lint Options"}));
  SourceTab(ctx, AppSetupTabCreate(ctx, notebook, {.name = "source", .label = "Source Config"}));
  ReportTab(ctx, AppSetupTabCreate(ctx, notebook, {.name = "report", .label = "Report Options"}));
  MiscTab(ctx, AppSetupTabCreate(ctx, notebook, {.name = "misc", .label = "Misc Options"}));
  AppCheckboxSpecialUpdate(ctx);
  GuiPack(ctx.kit, notebook, {{"-side", "top"}, {"-fill", "both"}, {"-expand", "1"}});
  ctx.setup.screen.built = true;
}

void AppSetupScreenAdd(const SetupContext& ctx, const std::string& frame) { BRASK_SetupScreenAdd(ctx, frame); }

// An existing location is kept when one editor replaces another: with "/opt/a/bin" stored, going
// from one editor to the next leaves it. Going through "None" empties it first, and the next
// editor then gets its own EditorPath entry.
void EditorChoiceApply(ProjectRecord& record, const EditorCatalogue& editors) {
  const std::string& editor = record["DATA_ENTRY_EDITOR"];
  if (editor == "None") {
    record["SWITCH_LIST_EDITOR"] = "";
    return;
  }
  if (record["SWITCH_LIST_EDITOR"].empty()) {
    auto it = editors.EditorPath.find(editor);
    if (it != editors.EditorPath.end()) record["SWITCH_LIST_EDITOR"] = it->second;
  }
}

void EditorChoiceSettle(ProjectStore& project, const EditorCatalogue& editors) {
  // The rule works on a copy, and ProjectSettingsApply then brings the store to it; writing into
  // project.Project directly would leave the screen showing the old location.
  ProjectRecord record = project.Project;
  EditorChoiceApply(record, editors);
  ProjectSettingsApply(project, record);
}

// The location is settled first, so the dependent controls and the report reload both work from
// the final settings. The new choice itself is already in the record, put there by the drop-down
// variable's trace.
void AppEditorChoiceHandler(const SetupContext& ctx) {
  EditorChoiceSettle(ctx.project, ctx.settings.editors);
  AppCheckboxDependentSet(ctx, {});
  if (ctx.setup.ui.reportReload) ctx.setup.ui.reportReload();
}

void AppEditorLocate(const SetupContext& ctx) {
  SetEditorSlots slots;
  // The store handed to the slot is ignored, since AppDirSelect works on the store in ctx.
  slots.dirSelect = [ctx](ProjectStore&, const std::string& key, const std::string& title) {
    AppDirSelect(ctx, key, title);
  };
  std::string home = ctx.sys.envGet("HOME").value_or("");
  SetEditor(ctx.project, ctx.settings, ctx.diag, slots,
            PersonalEditorListPath(ctx.layout.platform, home, ctx.layout.SysBinDir));
  // SetEditor may have changed the location, so the dependent controls are brought up to date
  // after it returns.
  AppCheckboxDependentSet(ctx, {});
}
