// The option controls on screen: setup tabs, checkboxes and radio buttons bound to the
// project record, the enabling of the whole setup screen, the directory chooser that extends
// a list setting, and the refresh of every control from the record.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct SetupContext;

struct SetupTabOptions {
  std::string name{};
  std::string label{};
};
// Adds a page to the notebook (the first notebook given becomes the setup notebook); returns
// the page's frame.
std::string AppSetupTabCreate(const SetupContext& ctx, const std::string& notebook, const SetupTabOptions& o);

// Enables or disables all setup tabs and their checkboxes, with the first tab raised (a
// project created, opened or closed starts there).
void AppSetupTabControl(const SetupContext& ctx, bool enable);
// The same for the window's states (a run, the non-functional state): the tab the user had in
// front is in front again once the tabs are enabled, so that the next click is on the tab
// the user left.
void AppSetupTabStateSet(const SetupContext& ctx, bool enable);
void AppSetupTabEnableAll(const SetupContext& ctx);
void AppSetupTabDisableAll(const SetupContext& ctx);
// Raise the setup tab whose label has that letter underlined.
void RaiseWindowl(const SetupContext& ctx);
void RaiseWindowr(const SetupContext& ctx);
void RaiseWindowc(const SetupContext& ctx);
void RaiseWindowm(const SetupContext& ctx);

struct CheckboxOptions {
  std::string projkey{};              // required
  std::string text{};
  std::string balloon{};
  std::function<void()> command{};    // replaces the dependency command
  int padx = 0;
};
std::string AppCheckboxCreate(const SetupContext& ctx, const std::string& frame, const CheckboxOptions& o);
std::string AppCheckboxIndentedCreate(const SetupContext& ctx, const std::string& frame, CheckboxOptions o);

struct RadioOptions {
  std::string text{};
  std::string groupname{};
  std::string boxname{};
  std::string balloon{};
  int padx = 0;
};
std::string AppRadiogroupAdd(const SetupContext& ctx, const std::string& frame, const RadioOptions& o);
std::string AppRadiogroupIndentedAdd(const SetupContext& ctx, const std::string& frame, RadioOptions o);

// The dependency and permanent-disabling rules over the current record.
void AppCheckboxSpecialUpdate(const SetupContext& ctx);
void AppCheckboxDependentSet(const SetupContext& ctx, const std::vector<std::string>& keys);

// Lets the user choose a directory and appends it to the list setting (a record key).
void AppDirSelect(const SetupContext& ctx, const std::string& listKey,
                  const std::string& title = "Get Directory");

// Binds a Tk variable to a record key: the variable starts with the record's value and
// every change of it is written to the record. Returns the variable's name.
std::string SetupVariableBind(const SetupContext& ctx, const std::string& key);
// Every control shows the record's current value: what the screen does when the record is
// replaced (project/project_settings.h tells it), and what the callers that still write the
// record directly ask for.
void SetupScreenRefresh(const SetupContext& ctx);
// The control of that key shows the record's value: what the screen does when one key changed.
void SetupScreenKeyShow(const SetupContext& ctx, const std::string& key);
// The note beside "External Editor:": with the editor "None", the editor that links open in
// (project/editor_auto.h) or the built-in source view; empty for a chosen editor.
void SetupEditorShownUpdate(const SetupContext& ctx);
// Connects the option-control rules to the widgets and the project model, and the screen to
// the notice of the settings' changes.
void SetupControlsConnect(const SetupContext& ctx);
