// The option controls of the setup screen as a model over the project record: the registry
// of checkboxes and radio buttons by checkbox key, the dependency rule by which a cleared
// checkbox disables the checkboxes below it, permanently disabled controls, radio groups,
// the setup tabs, the directory lists that the "Browse..." buttons extend, and the default
// browse directory. Widgets are reached only through the slots, so the rules test without Tk.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/project_store.h"
#include "base/platform.h"

// One registered control: a checkbox or a radio button.
struct RegisteredControl {
  std::string widget;    // Tk path; empty when the control has no window (tests)
  bool enabled = true;
  bool radio = false;
};

// Effects of the rules on the widgets. An empty slot does nothing.
struct OptionControlsSlots {
  std::function<void(const std::string& widget, bool enabled)> controlState;
  std::function<void(const std::string& button, bool enabled)> buttonState;
  std::function<void()> reportTabsRefresh;  // AppReportWindowStateUpdate
};

struct OptionControls {
  std::map<std::string, RegisteredControl> Checkbox;  // checkbox key -> control
  std::map<std::string, std::vector<std::string>> DependentCheckboxes;
  std::set<std::string> DisabledBoxes;
  std::map<std::string, std::vector<std::string>> Radiogroup;  // group -> members in order
  std::string SetupTabNotebook;
  std::vector<std::string> SetupTabNames;
  std::map<std::string, std::string> SetupTabPages;  // tab name -> page frame
  // The page that was in front when the window's states last disabled the tabs (a run, say),
  // brought to the front again when they enable them; empty otherwise.
  std::string SetupTabFront;
  std::string CPPButton;   // the preprocessor's "Locate..." button
  std::string EditButton;  // the editor's "Locate..." button
  bool cppButtonEnabled = false;
  bool editButtonEnabled = false;
  OptionControlsSlots slots;
};

// The profile's dependency table: checkbox key to the checkbox keys that depend on it.
std::map<std::string, std::vector<std::string>> BRASK_DependentCheckboxes();
// Splits a dependents text at blanks and commas.
std::vector<std::string> DependentsSplit(std::string_view text);

// The value of a checkbox key in the record ("" when the key is unknown).
std::string CheckboxValueGet(const ProjectStore& ps, const std::string& checkboxKey);

void AppCheckboxStateSetByKey(OptionControls& oc, bool enable,
                              const std::vector<std::string>& keys);
// Applies the dependency rule from the given keys (none: only the product buttons and the
// report tabs).
void AppCheckboxDependentSetByKey(OptionControls& oc, const ProjectStore& ps,
                                  const std::vector<std::string>& keys);
void AppCheckboxDependentSetAll(OptionControls& oc, const ProjectStore& ps);
void AppCheckboxDisabledMark(OptionControls& oc, const std::vector<std::string>& keys);
void AppCheckboxDisabledUpdateAll(OptionControls& oc);
void AppCheckboxSpecialUpdateAll(OptionControls& oc, const ProjectStore& ps);
// Every checkbox key of the record has a registered control (panic with the key otherwise).
void AppCheckboxProjectCheck(const OptionControls& oc, const ProjectStore& ps);
// Sets every registered control normal (then the special rules) or disabled.
void SetupControlsEnable(OptionControls& oc, const ProjectStore& ps, bool enable);

// Registers a control under its checkbox key.
void CheckboxRegister(OptionControls& oc, const std::string& checkboxKey,
                      const std::string& widget, bool radio = false);
// Checks the arguments of a new radio button and appends the member to its group; returns
// the group's record key ("OPT_RADIO_" + group).
std::string RadiogroupMemberAdd(OptionControls& oc, const ProjectStore& ps,
                                std::string_view text, std::string_view group,
                                std::string_view member);
// A member of a radio group was chosen: its checkbox key becomes "1", the others "0", and
// the group's record key names it.
void AppRadiogroupHandler(OptionControls& oc, ProjectStore& ps, const std::string& group,
                          const std::string& member);

// The underlined character of a setup tab's label: 7 for "source", else 0.
int SetupTabUnderline(std::string_view tabName);

// Windows: a chosen directory with white space is replaced by its short form, and one that
// then holds a "+" by its strict short form (each empty when the short-name tool printed
// nothing, in which case the directory stays as chosen).
std::string DirChosenWindowsForm(const std::string& dir,
                                 const std::function<std::string(const std::string&)>& shortName,
                                 const std::function<std::string(const std::string&)>& strict);
// A chosen directory in the form a list stores it: "//" reduced (Unix), "\" turned into "/"
// (Windows), enclosed in double quotes when it holds a blank.
std::string DirListEntryForm(std::string_view dir, Platform p);
// Appends the entry to the blank-separated list; false (list unchanged) when the list holds
// it already (entries compared without their double quotes; on Windows "\" equals "/").
bool DirListAppend(std::string& list, const std::string& entry, Platform p);

// The default browse directory after AppBrowseDirDefaultSet with a path (empty: none).
// dirOf is the directory part of the path (UtilFileDirGet without -mustexist).
std::string BrowseDirDefaultCompute(const std::string& path, const std::string& dirOf,
                                    const std::string& current, const std::string& tempPrefix,
                                    const std::string& progDir);
