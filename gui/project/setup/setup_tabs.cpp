#include "project/setup/setup_tabs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app.h"
#include "base/text_case.h"
#include "project/editor_auto.h"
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
  return key == "STATISTICS" || key == "XREF" || key == "CTREE" || key == "USE" || key == "INCL";
}

bool IsKeyText(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
}

void Place(App& app, const std::string& widget, int padx) {
  GuiGrid(app.kit, widget, {{"-sticky", "w"}, {"-padx", std::to_string(padx)}});
}

void ReportTabsRefresh(App& app) {
  if (app.ports.projectReports.windowStateUpdate) app.ports.projectReports.windowStateUpdate();
}

bool SetupTabsShown(App& app) { return app.kit.interp && !app.setup.controls.SetupTabNotebook.empty(); }

// Every setup tab and every registered control on or off; the tab in front stays in front
// while any tab is enabled.
void SetupTabsStateSet(App& app, bool enable) {
  OptionControls& oc = app.setup.controls;
  if (SetupTabsShown(app))
    for (const std::string& name : oc.SetupTabNames)
      GuiNotebookPageStateSet(app.kit, oc.SetupTabNotebook, oc.SetupTabPages[name], enable);
  SetupControlsEnable(oc, app.project, enable);
  if (app.kit.interp) KitUpdate(app.kit);
}

void RaiseByLetter(App& app, char letter) {
  OptionControls& oc = app.setup.controls;
  if (oc.SetupTabNotebook.empty()) return;
  for (const std::string& name : oc.SetupTabNames) {
    const std::string& page = oc.SetupTabPages[name];
    std::string text = GuiNotebookPageLabelGet(app.kit, oc.SetupTabNotebook, page);
    std::size_t at = static_cast<std::size_t>(SetupTabUnderline(name));
    if (at < text.size() && TextLower(text[at]) == TextLower(letter)) {
      GuiNotebookPageSelect(app.kit, oc.SetupTabNotebook, page);
      break;
    }
  }
  KitUpdate(app.kit);
}

}  // namespace

std::string SetupVariableBind(App& app, const std::string& key) {
  std::string var = KitVariableCreate(app.kit, app.project.Project[key]);
  app.setup.screen.variables[key] = var;
  GuiVariableTraceAdd(app.kit, var, [&app, key, var] {
    app.project.Project[key] = KitVariableGet(app.kit, var);
  });
  return var;
}

void SetupScreenRefresh(App& app) {
  if (!app.kit.interp) return;
  for (const auto& [key, var] : app.setup.screen.variables) {
    const std::string& value = app.project.Project[key];
    if (KitVariableGet(app.kit, var) != value) KitVariableSet(app.kit, var, value);
  }
  SetupEditorShownUpdate(app);
}

void SetupEditorShownUpdate(App& app) {
  const std::string& label = app.setup.screen.editorShown;
  if (label.empty() || !app.kit.interp) return;
  const std::string editor = TextLowerCopy(app.project.Project["DATA_ENTRY_EDITOR"]);
  const std::string text = editor.empty() || editor == "none"
                               ? AutoEditorShownText(AutoEditorFind(*app.sys, app.layout.platform, app.layout.SysBinDir))
                               : std::string();
  GuiLabelSet(app.kit, label, text);
}

void SetupControlsConnect(App& app) {
  OptionControls& oc = app.setup.controls;
  oc.DependentCheckboxes = BRASK_DependentCheckboxes();
  oc.Radiogroup.clear();
  oc.slots.controlState = [&app](const std::string& w, bool on) {
    if (app.kit.interp) GuiWidgetStateSet(app.kit, w, on);
  };
  oc.slots.buttonState = [&app](const std::string& b, bool on) {
    if (app.kit.interp) GuiButtonStateControl(app.kit, on, true, {b});
  };
  oc.slots.reportTabsRefresh = [&app] { ReportTabsRefresh(app); };
  ProjectSlots& slots = app.project.slots;
  slots.checkboxSpecialUpdateAll = [&app] {
    SetupScreenRefresh(app);
    AppCheckboxSpecialUpdate(app);
  };
  slots.checkboxRegistryClear = [&app] {
    app.setup.controls.Checkbox.clear();
    app.setup.controls.DisabledBoxes.clear();
  };
  slots.statusRefresh = [&app] {
    if (app.ports.status.show) app.ports.status.show("");
  };
}

void AppCheckboxSpecialUpdate(App& app) {
  AppCheckboxSpecialUpdateAll(app.setup.controls, app.project);
}

void AppCheckboxDependentSet(App& app, const std::vector<std::string>& keys) {
  AppCheckboxDependentSetByKey(app.setup.controls, app.project, keys);
}

std::string AppSetupTabCreate(App& app, const std::string& notebook, const SetupTabOptions& o) {
  OptionControls& oc = app.setup.controls;
  if (oc.SetupTabNotebook.empty()) oc.SetupTabNotebook = notebook;
  oc.SetupTabNames.push_back(o.name);
  std::string page = GuiNotebookPageAdd(app.kit, notebook, o.label, SetupTabUnderline(o.name));
  oc.SetupTabPages[o.name] = page;
  return page;
}

void AppSetupTabControl(App& app, bool enable) {
  OptionControls& oc = app.setup.controls;
  oc.SetupTabFront.clear();
  if (SetupTabsShown(app) && !oc.SetupTabNames.empty())
    GuiNotebookPageSelect(app.kit, oc.SetupTabNotebook, oc.SetupTabPages[oc.SetupTabNames.front()]);
  SetupTabsStateSet(app, enable);
}

void AppSetupTabStateSet(App& app, bool enable) {
  OptionControls& oc = app.setup.controls;
  const bool shown = SetupTabsShown(app);
  // Disabled, the tabs hold the first page in front; the page before is kept until enabled.
  if (shown && !enable && oc.SetupTabFront.empty())
    oc.SetupTabFront = GuiNotebookPageCurrent(app.kit, oc.SetupTabNotebook);
  SetupTabsStateSet(app, enable);
  if (!enable || oc.SetupTabFront.empty()) return;
  if (shown) GuiNotebookPageSelect(app.kit, oc.SetupTabNotebook, oc.SetupTabFront, true);
  oc.SetupTabFront.clear();
}

void AppSetupTabEnableAll(App& app) { AppSetupTabControl(app, true); }
void AppSetupTabDisableAll(App& app) { AppSetupTabControl(app, false); }
void RaiseWindowl(App& app) { RaiseByLetter(app, 'l'); }
void RaiseWindowr(App& app) { RaiseByLetter(app, 'r'); }
void RaiseWindowc(App& app) { RaiseByLetter(app, 'c'); }
void RaiseWindowm(App& app) { RaiseByLetter(app, 'm'); }

std::string AppCheckboxCreate(App& app, const std::string& frame, const CheckboxOptions& o) {
  ProjectStore& ps = app.project;
  if (!IsKeyText(o.projkey) || !ps.Project.count(o.projkey)) UtilPanic("AppCheckboxCreate-1");
  auto boxKey = ps.ProjectKeyToCheckboxKey.find(o.projkey);
  if (boxKey == ps.ProjectKeyToCheckboxKey.end()) UtilPanic("AppCheckboxCreate-2");
  const std::string key = boxKey->second;
  std::function<void()> command = o.command;
  if (!command && app.setup.controls.DependentCheckboxes.count(key))
    command = [&app, key] { AppCheckboxDependentSet(app, {key}); };
  if (IsReportCheckbox(key))
    command = [&app, inner = command] {
      ReportTabsRefresh(app);
      if (inner) inner();
    };
  std::string box = GuiCheckboxCreate(app.kit, frame,
                                      {.text = o.text,
                                       .variable = SetupVariableBind(app, o.projkey),
                                       .command = command,
                                       .balloon = o.balloon});
  CheckboxRegister(app.setup.controls, key, box);
  Place(app, box, o.padx);
  return box;
}

std::string AppCheckboxIndentedCreate(App& app, const std::string& frame, CheckboxOptions o) {
  o.padx = CHECKBOX_INDENT_VALUE;
  return AppCheckboxCreate(app, frame, o);
}

std::string AppRadiogroupAdd(App& app, const std::string& frame, const RadioOptions& o) {
  std::string radioKey =
      RadiogroupMemberAdd(app.setup.controls, app.project, o.text, o.groupname, o.boxname);
  std::string group = UtilAdjustSpace(o.groupname), member = UtilAdjustSpace(o.boxname);
  std::string var = app.setup.screen.variables.count(radioKey)
                        ? app.setup.screen.variables[radioKey]
                        : SetupVariableBind(app, radioKey);
  std::string button = GuiRadiobuttonCreate(
      app.kit, frame,
      {.text = UtilAdjustSpace(o.text),
       .variable = var,
       .value = member,
       .command = [&app, group, member] {
         AppRadiogroupHandler(app.setup.controls, app.project, group, member);
       },
       .balloon = o.balloon});
  CheckboxRegister(app.setup.controls, member, button, true);
  Place(app, button, o.padx);
  return button;
}

std::string AppRadiogroupIndentedAdd(App& app, const std::string& frame, RadioOptions o) {
  o.padx = CHECKBOX_INDENT_VALUE;
  return AppRadiogroupAdd(app, frame, o);
}

void AppDirSelect(App& app, const std::string& listKey, const std::string& title) {
  const Platform p = app.layout.platform;
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  std::string tempDir = app.layout.SysTempPrefix;
  if (tempDir.size() > 1 && (tempDir.back() == '/' || tempDir.back() == '\\')) tempDir.pop_back();
  if (cwd == tempDir) std::filesystem::current_path(app.layout.SysProgDir, ec);
  if (!app.files.lastDir.empty()) std::filesystem::current_path(app.files.lastDir, ec);
  std::string chosen;
  if (app.window.chooseDir) {
    cwd = std::filesystem::current_path(ec).string();
    chosen = app.window.chooseDir(title, cwd);
  }
  if (chosen.empty()) return;
  if (p == Platform::Windows)
    chosen = DirChosenWindowsForm(chosen, app.files.sys.shortName,
                                  app.files.sys.shortNameStrict);
  if (!UtilPathAbsoluteQuery(chosen, p)) UtilPanic("AppDirSelect");
  std::string& list = app.project.Project[listKey];
  if (!DirListAppend(list, DirListEntryForm(chosen, p), p)) {
    UtilWarning(app.diag, "Path is already in list");
    return;
  }
  SetupScreenRefresh(app);
}
