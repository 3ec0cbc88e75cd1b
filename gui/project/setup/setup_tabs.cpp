/*
 * Creates the setup screen's tabs, checkboxes and radio buttons, runs the directory chooser, and
 * keeps the controls and the project record in step. A control's variable is written back by its
 * trace through ProjectSettingSet, and the notice callbacks installed by SetupControlsConnect
 * carry record changes to the variables; VariableShow writes only a differing value, which ends
 * that circle. SetupControlsConnect runs before the controls are made. Tab enabling goes through
 * SetupTabsStateSet, and several functions leave the widgets alone while there is no interpreter,
 * so the state logic also runs without a window.
 */
#include "project/setup/setup_tabs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "project/setup/setup_context.h"
#include "base/text_case.h"
#include "project/editor_auto.h"
#include "project/project_settings.h"
#include "util/diag.h"
#include "util/path.h"
#include "util/text.h"
#include "widgets/button.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/notebook.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

namespace {

constexpr int CHECKBOX_INDENT_VALUE = 12;

// The report checkboxes: a change also refreshes the report tabs.
bool IsReportCheckbox(const std::string& key) {
  // These are checkbox keys, as found through ProjectKeyToCheckboxKey, not record keys such as
  // OPT_BOX_XREF.
  return key == "STATISTICS" || key == "XREF" || key == "CTREE" || key == "USE" || key == "INCL";
}

bool IsKeyText(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
}

void Place(const SetupContext& ctx, const std::string& widget, int padx) {
  // No -row is given, so Tk's grid uses the next empty row: creation order is screen order.
  GuiGrid(ctx.kit, widget, {{"-sticky", "w"}, {"-padx", std::to_string(padx)}});
}

void ReportTabsRefresh(const SetupContext& ctx) {
  if (ctx.ports.projectReports.windowStateUpdate) ctx.ports.projectReports.windowStateUpdate();
}

bool SetupTabsShown(const SetupContext& ctx) {
  return ctx.kit.interp && !ctx.setup.controls.SetupTabNotebook.empty();
}

// Every setup tab and every registered control on or off; the tab in front stays in front
// while any tab is enabled.
void SetupTabsStateSet(const SetupContext& ctx, bool enable) {
  OptionControls& oc = ctx.setup.controls;
  if (SetupTabsShown(ctx))
    for (const std::string& name : oc.SetupTabNames)
      GuiNotebookPageStateSet(ctx.kit, oc.SetupTabNotebook, oc.SetupTabPages[name], enable);
  // Runs without an interpreter too, so the option controls' own state follows even when no tab is
  // drawn.
  SetupControlsEnable(oc, ctx.project, enable);
  if (ctx.kit.interp) KitUpdate(ctx.kit);
}

void RaiseByLetter(const SetupContext& ctx, char letter) {
  OptionControls& oc = ctx.setup.controls;
  if (oc.SetupTabNotebook.empty()) return;
  for (const std::string& name : oc.SetupTabNames) {
    const std::string& page = oc.SetupTabPages[name];
    std::string text = GuiNotebookPageLabelGet(ctx.kit, oc.SetupTabNotebook, page);
    // A negative index would become a huge std::size_t here and fail the size test, so such a tab
    // never matches. With index 7, "Source Config" gives "C", which matches the letter c; the
    // first match in creation order wins.
    std::size_t at = static_cast<std::size_t>(SetupTabUnderline(name));
    if (at < text.size() && TextLower(text[at]) == TextLower(letter)) {
      GuiNotebookPageSelect(ctx.kit, oc.SetupTabNotebook, page);
      break;
    }
  }
  KitUpdate(ctx.kit);
}

// The control's variable takes the record's value (its write trace then finds the record
// holding it already).
void VariableShow(const SetupContext& ctx, const std::string& key, const std::string& var) {
  const std::string& value = ctx.project.Project[key];
  if (KitVariableGet(ctx.kit, var) != value) KitVariableSet(ctx.kit, var, value);
}

}  // namespace

std::string SetupVariableBind(const SetupContext& ctx, const std::string& key) {
  // The variable starts with the record's value and gets its trace only afterwards, so creating a
  // control does not write to the record.
  std::string var = KitVariableCreate(ctx.kit, ctx.project.Project[key]);
  ctx.setup.screen.variables[key] = var;
  GuiVariableTraceAdd(ctx.kit, var, [ctx, key, var] {
    ProjectSettingSet(ctx.project, key, KitVariableGet(ctx.kit, var));
  });
  return var;
}

void SetupScreenRefresh(const SetupContext& ctx) {
  if (!ctx.kit.interp) return;
  for (const auto& [key, var] : ctx.setup.screen.variables) VariableShow(ctx, key, var);
  SetupEditorShownUpdate(ctx);
}

void SetupScreenKeyShow(const SetupContext& ctx, const std::string& key) {
  if (!ctx.kit.interp) return;
  if (auto it = ctx.setup.screen.variables.find(key); it != ctx.setup.screen.variables.end())
    VariableShow(ctx, key, it->second);
  if (key == "DATA_ENTRY_EDITOR") SetupEditorShownUpdate(ctx);
}

void SetupEditorShownUpdate(const SetupContext& ctx) {
  const std::string& label = ctx.setup.screen.editorShown;
  if (label.empty() || !ctx.kit.interp) return;
  // An empty setting counts as "none", which is matched in any letter case; then the label names
  // the editor found automatically, and with a chosen editor it is blank.
  const std::string editor = TextLowerCopy(ctx.project.Project["DATA_ENTRY_EDITOR"]);
  const std::string text = editor.empty() || editor == "none"
                               ? AutoEditorShownText(AutoEditorFind(ctx.sys, ctx.layout.platform, ctx.layout.SysBinDir))
                               : std::string();
  GuiLabelSet(ctx.kit, label, text);
}

void SetupControlsConnect(const SetupContext& ctx) {
  OptionControls& oc = ctx.setup.controls;
  oc.DependentCheckboxes = BRASK_DependentCheckboxes();
  // Groups registered earlier are dropped, so calling this after the radio buttons exist would
  // lose their registration.
  oc.Radiogroup.clear();
  oc.slots.controlState = [ctx](const std::string& w, bool on) {
    if (ctx.kit.interp) GuiWidgetStateSet(ctx.kit, w, on);
  };
  oc.slots.buttonState = [ctx](const std::string& b, bool on) {
    if (ctx.kit.interp) GuiButtonStateControl(ctx.kit, on, true, {b});
  };
  oc.slots.reportTabsRefresh = [ctx] { ReportTabsRefresh(ctx); };
  // The screen follows every change of the settings; no caller refreshes it.
  ctx.project.notice.keyChanged = [ctx](const std::string& key) { SetupScreenKeyShow(ctx, key); };
  ctx.project.notice.recordChanged = [ctx] { SetupScreenRefresh(ctx); };
  ProjectSlots& slots = ctx.project.slots;
  slots.checkboxSpecialUpdateAll = [ctx] { AppCheckboxSpecialUpdate(ctx); };
  // Only the registry is emptied; the widgets and their bound variables stay.
  slots.checkboxRegistryClear = [ctx] {
    ctx.setup.controls.Checkbox.clear();
    ctx.setup.controls.DisabledBoxes.clear();
  };
  slots.statusRefresh = [ctx] {
    if (ctx.ports.status.show) ctx.ports.status.show("");
  };
}

void AppCheckboxSpecialUpdate(const SetupContext& ctx) {
  AppCheckboxSpecialUpdateAll(ctx.setup.controls, ctx.project);
}

void AppCheckboxDependentSet(const SetupContext& ctx, const std::vector<std::string>& keys) {
  AppCheckboxDependentSetByKey(ctx.setup.controls, ctx.project, keys);
}

std::string AppSetupTabCreate(const SetupContext& ctx, const std::string& notebook, const SetupTabOptions& o) {
  OptionControls& oc = ctx.setup.controls;
  // The first notebook passed becomes the one that tab selection and enabling work on.
  if (oc.SetupTabNotebook.empty()) oc.SetupTabNotebook = notebook;
  oc.SetupTabNames.push_back(o.name);
  std::string page = GuiNotebookPageAdd(ctx.kit, notebook, o.label, SetupTabUnderline(o.name));
  oc.SetupTabPages[o.name] = page;
  return page;
}

void AppSetupTabControl(const SetupContext& ctx, bool enable) {
  OptionControls& oc = ctx.setup.controls;
  // Forgetting the remembered page keeps a later AppSetupTabStateSet from jumping back to it; this
  // function puts the first tab in front instead.
  oc.SetupTabFront.clear();
  if (SetupTabsShown(ctx) && !oc.SetupTabNames.empty())
    GuiNotebookPageSelect(ctx.kit, oc.SetupTabNotebook, oc.SetupTabPages[oc.SetupTabNames.front()]);
  SetupTabsStateSet(ctx, enable);
}

// The page is remembered on the first disable only. With Report Options in front, disabling stores
// that page, a second disable finds SetupTabFront filled and leaves it, and enabling selects the
// page again and clears the field for the next round.
void AppSetupTabStateSet(const SetupContext& ctx, bool enable) {
  OptionControls& oc = ctx.setup.controls;
  const bool shown = SetupTabsShown(ctx);
  // Disabled, the tabs hold the first page in front; the page before is kept until enabled.
  if (shown && !enable && oc.SetupTabFront.empty())
    oc.SetupTabFront = GuiNotebookPageCurrent(ctx.kit, oc.SetupTabNotebook);
  SetupTabsStateSet(ctx, enable);
  if (!enable || oc.SetupTabFront.empty()) return;
  if (shown) GuiNotebookPageSelect(ctx.kit, oc.SetupTabNotebook, oc.SetupTabFront, true);
  oc.SetupTabFront.clear();
}

void AppSetupTabEnableAll(const SetupContext& ctx) { AppSetupTabControl(ctx, true); }
void AppSetupTabDisableAll(const SetupContext& ctx) { AppSetupTabControl(ctx, false); }
void RaiseWindowl(const SetupContext& ctx) { RaiseByLetter(ctx, 'l'); }
void RaiseWindowr(const SetupContext& ctx) { RaiseByLetter(ctx, 'r'); }
void RaiseWindowc(const SetupContext& ctx) { RaiseByLetter(ctx, 'c'); }
void RaiseWindowm(const SetupContext& ctx) { RaiseByLetter(ctx, 'm'); }

std::string AppCheckboxCreate(const SetupContext& ctx, const std::string& frame, const CheckboxOptions& o) {
  ProjectStore& ps = ctx.project;
  // A malformed or unknown key is a programming error and ends in UtilPanic; the second check does
  // the same for a record key with no checkbox key.
  if (!IsKeyText(o.projkey) || !ps.Project.count(o.projkey)) UtilPanic("AppCheckboxCreate-1");
  auto boxKey = ps.ProjectKeyToCheckboxKey.find(o.projkey);
  if (boxKey == ps.ProjectKeyToCheckboxKey.end()) UtilPanic("AppCheckboxCreate-2");
  const std::string key = boxKey->second;
  std::function<void()> command = o.command;
  if (!command && ctx.setup.controls.DependentCheckboxes.count(key))
    command = [ctx, key] { AppCheckboxDependentSet(ctx, {key}); };
  // The wrapper copies the command chosen so far into inner before replacing it, so the report
  // tabs are refreshed first and the caller's or the dependency command still runs.
  if (IsReportCheckbox(key))
    command = [ctx, inner = command] {
      ReportTabsRefresh(ctx);
      if (inner) inner();
    };
  std::string box = GuiCheckboxCreate(ctx.kit, frame,
                                      {.text = o.text,
                                       .variable = SetupVariableBind(ctx, o.projkey),
                                       .command = command,
                                       .balloon = o.balloon});
  CheckboxRegister(ctx.setup.controls, key, box);
  Place(ctx, box, o.padx);
  return box;
}

std::string AppCheckboxIndentedCreate(const SetupContext& ctx, const std::string& frame, CheckboxOptions o) {
  o.padx = CHECKBOX_INDENT_VALUE;
  return AppCheckboxCreate(ctx, frame, o);
}

std::string AppRadiogroupAdd(const SetupContext& ctx, const std::string& frame, const RadioOptions& o) {
  std::string radioKey =
      RadiogroupMemberAdd(ctx.setup.controls, ctx.project, o.text, o.groupname, o.boxname);
  std::string group = UtilAdjustSpace(o.groupname), member = UtilAdjustSpace(o.boxname);
  // Radio buttons exclude one another by sharing a variable, so a second member of a group reuses
  // the one bound for the first.
  std::string var = ctx.setup.screen.variables.count(radioKey)
                        ? ctx.setup.screen.variables[radioKey]
                        : SetupVariableBind(ctx, radioKey);
  std::string button = GuiRadiobuttonCreate(
      ctx.kit, frame,
      {.text = UtilAdjustSpace(o.text),
       .variable = var,
       .value = member,
       .command = [ctx, group, member] {
         AppRadiogroupHandler(ctx.setup.controls, ctx.project, group, member);
       },
       .balloon = o.balloon});
  CheckboxRegister(ctx.setup.controls, member, button, true);
  Place(ctx, button, o.padx);
  return button;
}

std::string AppRadiogroupIndentedAdd(const SetupContext& ctx, const std::string& frame, RadioOptions o) {
  o.padx = CHECKBOX_INDENT_VALUE;
  return AppRadiogroupAdd(ctx, frame, o);
}

void AppDirSelect(const SetupContext& ctx, const std::string& listKey, const std::string& title) {
  const Platform p = ctx.layout.platform;
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  std::string tempDir = ctx.layout.SysTempPrefix;
  // current_path normally gives no trailing separator, so "/tmp/" is cut to "/tmp" before
  // comparing, while a lone "/" is kept.
  if (tempDir.size() > 1 && (tempDir.back() == '/' || tempDir.back() == '\\')) tempDir.pop_back();
  // These changes move the whole process, not just the chooser. A last directory wins over the
  // move out of the temp directory, and since ec is ignored a failed change simply leaves the
  // directory as it was.
  if (cwd == tempDir) std::filesystem::current_path(ctx.layout.SysProgDir, ec);
  if (!ctx.files.lastDir.empty()) std::filesystem::current_path(ctx.files.lastDir, ec);
  std::string chosen;
  if (ctx.window.chooseDir) {
    // Read again because either change above may have moved it.
    cwd = std::filesystem::current_path(ec).string();
    chosen = ctx.window.chooseDir(title, cwd);
  }
  // Covers a cancelled dialog and an empty chooser slot alike: the record stays untouched.
  if (chosen.empty()) return;
  if (p == Platform::Windows)
    chosen = DirChosenWindowsForm(chosen, ctx.files.sys.shortName,
                                  ctx.files.sys.shortNameStrict);
  if (!UtilPathAbsoluteQuery(chosen, p)) UtilPanic("AppDirSelect");
  std::string list = ctx.project.Project[listKey];
  // The append works on a copy, so a path already listed leaves the record unchanged.
  if (!DirListAppend(list, DirListEntryForm(chosen, p), p)) {
    UtilWarning(ctx.diag, "Path is already in list");
    return;
  }
  // Stored through ProjectSettingSet, so the entry bound to listKey shows the new list.
  ProjectSettingSet(ctx.project, listKey, list);
}
