/*
 * Keeps the enabled state of the setup controls in step with the project record. Controls are
 * registered under a checkbox key; the rules then read the values from the record, store the new
 * state in the registry and pass it to the widgets through the slots. The dependency rule must run
 * before the permanently disabled boxes are applied, because it may switch such a box on again. A
 * key without a registered control is a programming error and panics. The last functions are plain
 * text rules for directory lists and the browse directory.
 */
#include "project/option_controls.h"

#include <algorithm>
#include <functional>

#include "base/text_case.h"
#include "project/project_settings.h"
#include "util/diag.h"
#include "util/process.h"
#include "util/text.h"

namespace {

// The model's state is set even when there is no slot or widget to tell, so the rules give the
// same result without a window.
void ControlApply(OptionControls& oc, RegisteredControl& c, bool enable) {
  c.enabled = enable;
  if (oc.slots.controlState && !c.widget.empty()) oc.slots.controlState(c.widget, enable);
}

// The tag names the calling rule in the panic text. The reference points into the map and stays
// valid while other controls are added.
RegisteredControl& Registered(OptionControls& oc, const std::string& key, std::string_view tag) {
  auto it = oc.Checkbox.find(key);
  if (it == oc.Checkbox.end()) UtilPanic(std::string(tag) + ": " + key);
  return it->second;
}

// The keys that have the given key among their dependents.
std::vector<std::string> ParentsOf(const OptionControls& oc, const std::string& key) {
  // The table runs from parent to dependents, so looking upwards means scanning the whole of it.
  std::vector<std::string> parents;
  for (const auto& [parent, deps] : oc.DependentCheckboxes)
    if (std::find(deps.begin(), deps.end(), key) != deps.end()) parents.push_back(parent);
  return parents;
}

// A dependent acts when every key above it in its chain is on. Walking the whole chain
// upwards makes the result independent of the order in which keys are handled.
bool ChainOn(const OptionControls& oc, const ProjectStore& ps, const std::string& key,
             std::set<std::string>& seen) {
  for (const std::string& parent : ParentsOf(oc, key)) {
    if (!seen.insert(parent).second) continue;  // a loop in the table counts once
    // The test uses the recorded values, not the enabled states: XREF_TABULAR needs both XREF and
    // GLOBAL_MODE at "1". A key without parents counts as on.
    if (CheckboxValueGet(ps, parent) != "1" || !ChainOn(oc, ps, parent, seen)) return false;
  }
  return true;
}

void ProductButtonsUpdate(OptionControls& oc, const ProjectStore& ps) {
  auto value = [&](const char* key) {
    auto it = ps.Project.find(key);
    return it == ps.Project.end() ? std::string() : it->second;
  };
  oc.cppButtonEnabled = value("OPT_BOX_C_PREPROCESSOR") == "1";
  // A record without the editor key yields an empty text here, which differs from "None" and so
  // enables the button; a missing preprocessor key disables its button.
  oc.editButtonEnabled = value("DATA_ENTRY_EDITOR") != "None";
  if (!oc.slots.buttonState) return;
  if (!oc.CPPButton.empty()) oc.slots.buttonState(oc.CPPButton, oc.cppButtonEnabled);
  if (!oc.EditButton.empty()) oc.slots.buttonState(oc.EditButton, oc.editButtonEnabled);
}

std::string Unquoted(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

std::map<std::string, std::vector<std::string>> BRASK_DependentCheckboxes() {
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"GLOBAL_MODE", "XREF"},
      {"XREF", "XREF_FREEFORM XREF_TABULAR XREF_LOWERCASE"},
      {"USE", "USE_SORT"},
      {"CTREE",
       "CTREE_CONDENSE CTREE_SORTED CTREE_SQUASH CTREE_TRIM CTREE_NO_LIBRARY "
       "CTREE_NO_UNDEFINED"},
  };
  std::map<std::string, std::vector<std::string>> out;
  for (auto [key, deps] : kTable) out[std::string(key)] = DependentsSplit(deps);
  return out;
}

std::vector<std::string> DependentsSplit(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    // Runs of separators give no empty entries: "A, B" yields "A" and "B".
    if (c == ' ' || c == ',' || c == '\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Goes from checkbox key to project key to value, and a gap at either step gives an empty text,
// which the rules treat as not on.
std::string CheckboxValueGet(const ProjectStore& ps, const std::string& checkboxKey) {
  auto pk = ps.CheckboxKeyToProjectKey.find(checkboxKey);
  if (pk == ps.CheckboxKeyToProjectKey.end()) return {};
  auto v = ps.Project.find(pk->second);
  return v == ps.Project.end() ? std::string() : v->second;
}

void AppCheckboxStateSetByKey(OptionControls& oc, bool enable,
                              const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    ControlApply(oc, Registered(oc, key, "GuiCheckboxStateSetByKey-2"), enable);
}

// Works down from the given keys with a list of pending ones. With GLOBAL_MODE at "0" and XREF at
// "1", starting from GLOBAL_MODE disables XREF, then queues it, and its three dependents are
// disabled too, since their chain is broken at the top.
void AppCheckboxDependentSetByKey(OptionControls& oc, const ProjectStore& ps,
                                  const std::vector<std::string>& keys) {
  ProductButtonsUpdate(oc, ps);
  std::set<std::string> handled;
  std::vector<std::string> pending(keys.begin(), keys.end());
  while (!pending.empty()) {
    std::string key = pending.back();
    pending.pop_back();
    // A key reached by two ways, or through a loop in the table, is expanded once, which also
    // guarantees an end.
    if (!handled.insert(key).second) continue;
    // Called for its check only: an unregistered key panics even if nothing depends on it.
    Registered(oc, key, "AppCheckboxDependentSetByKey");
    auto deps = oc.DependentCheckboxes.find(key);
    if (deps == oc.DependentCheckboxes.end()) continue;
    for (const std::string& dep : deps->second) {
      std::set<std::string> seen;
      ControlApply(oc, Registered(oc, dep, "AppCheckboxDependentSetByKey"),
                   ChainOn(oc, ps, dep, seen));
      pending.push_back(dep);
    }
  }
  if (oc.slots.reportTabsRefresh) oc.slots.reportTabsRefresh();
}

void AppCheckboxDependentSetAll(OptionControls& oc, const ProjectStore& ps) {
  std::vector<std::string> keys;
  for (const auto& [key, deps] : oc.DependentCheckboxes) keys.push_back(key);
  AppCheckboxDependentSetByKey(oc, ps, keys);
}

// Only records the keys; the controls change when AppCheckboxDisabledUpdateAll next runs.
void AppCheckboxDisabledMark(OptionControls& oc, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Registered(oc, key, "AppCheckboxDisabledMark");
    oc.DisabledBoxes.insert(key);
  }
}

void AppCheckboxDisabledUpdateAll(OptionControls& oc) {
  for (const std::string& key : oc.DisabledBoxes)
    ControlApply(oc, Registered(oc, key, "AppCheckboxDisabledUpdateAll"), false);
}

void AppCheckboxSpecialUpdateAll(OptionControls& oc, const ProjectStore& ps) {
  AppCheckboxDependentSetAll(oc, ps);
  // Must come last, as the dependency pass enables a marked box whose parents are on.
  AppCheckboxDisabledUpdateAll(oc);
}

void AppCheckboxProjectCheck(const OptionControls& oc, const ProjectStore& ps) {
  for (const auto& [checkboxKey, projectKey] : ps.CheckboxKeyToProjectKey)
    if (!oc.Checkbox.count(checkboxKey))
      UtilPanic("AppCheckboxProjectCheck: " + checkboxKey);
}

void SetupControlsEnable(OptionControls& oc, const ProjectStore& ps, bool enable) {
  for (auto& [key, control] : oc.Checkbox) ControlApply(oc, control, enable);
  // Skipped when disabling, because the dependency rule would enable dependents with a complete
  // chain again.
  if (enable) AppCheckboxSpecialUpdateAll(oc, ps);
}

void CheckboxRegister(OptionControls& oc, const std::string& checkboxKey,
                      const std::string& widget, bool radio) {
  // Registering a key again replaces its control. The new one starts as enabled in the model, and
  // no slot is called.
  oc.Checkbox[checkboxKey] = RegisteredControl{widget, true, radio};
}

std::string RadiogroupMemberAdd(OptionControls& oc, const ProjectStore& ps,
                                std::string_view text, std::string_view group,
                                std::string_view member) {
  std::string t = UtilAdjustSpace(text), g = UtilAdjustSpace(group),
              m = UtilAdjustSpace(member);
  // The label text is only checked for not being empty; it is not stored here.
  if (t.empty() || g.empty() || m.empty()) UtilPanic("AppRadiogroupAdd-1");
  std::string radioKey = "OPT_RADIO_" + g;
  if (!ps.Project.count(radioKey)) UtilPanic("AppRadiogroupAdd-2: " + radioKey);
  oc.Radiogroup[g].push_back(m);
  return radioKey;
}

void AppRadiogroupHandler(OptionControls& oc, ProjectStore& ps, const std::string& group,
                          const std::string& member) {
  auto it = oc.Radiogroup.find(group);
  if (it == oc.Radiogroup.end() ||
      std::find(it->second.begin(), it->second.end(), member) == it->second.end())
    UtilPanic("AppRadiogroupHandler: " + group + " " + member);
  // Choosing XREF_TABULAR in a group with XREF_FREEFORM sets OPT_BOX_XREF_TABULAR to "1" and
  // OPT_BOX_XREF_FREEFORM to "0". The registry is asked for the bare member, the record for the
  // prefixed key.
  for (const std::string& m : it->second) {
    std::string boxKey = std::string("OPT_BOX_").append(m);
    if (!oc.Checkbox.count(m) || !ps.Project.count(boxKey))
      UtilPanic(std::string("AppRadiogroupHandler: ").append(m));
    ProjectSettingSet(ps, boxKey, m == member ? "1" : "0");
  }
  ProjectSettingSet(ps, "OPT_RADIO_" + group, member);
}

int SetupTabUnderline(std::string_view tabName) { return tabName == "source" ? 7 : 0; }

std::string DirChosenWindowsForm(const std::string& dir,
                                 const std::function<std::string(const std::string&)>& shortName,
                                 const std::function<std::string(const std::string&)>& strict) {
  std::string d = dir;
  auto replaced = [](const std::string& from, const std::string& to) {
    std::string t = UtilAdjustSpace(to);
    return t.empty() ? from : t;
  };
  if (d.find_first_of(" \t") != std::string::npos && shortName) d = replaced(d, shortName(d));
  // Looks at the result of the step above, so a "+" that survives in the short form is handled as
  // well.
  if (d.find('+') != std::string::npos && strict) d = replaced(d, strict(d));
  return d;
}

std::string DirListEntryForm(std::string_view dir, Platform p) {
  std::string d(dir);
  if (p == Platform::Unix) {
    // Searches from the start again after every removal, so longer runs shrink fully: "a///b"
    // becomes "a//b", then "a/b".
    for (auto pos = d.find("//"); pos != std::string::npos; pos = d.find("//"))
      d.erase(pos, 1);
  }
  if (d.find(' ') != std::string::npos) d = "\"" + d + "\"";
  if (p == Platform::Windows) std::replace(d.begin(), d.end(), '\\', '/');
  return d;
}

bool DirListAppend(std::string& list, const std::string& entry, Platform p) {
  auto same = [p](std::string a) {
    if (p == Platform::Windows) std::replace(a.begin(), a.end(), '\\', '/');
    return a;
  };
  // The entry may arrive quoted from DirListEntryForm, so its quotes come off before comparing;
  // the list itself receives the entry as given.
  std::string wanted = same(Unquoted(entry));
  for (const std::string& e : UtilCommandLineSplit(list, kTextBlanks))
    if (same(e) == wanted) return false;
  list = list.empty() ? entry : list + " " + entry;
  return true;
}

std::string BrowseDirDefaultCompute(const std::string& path, const std::string& dirOf,
                                    const std::string& current, const std::string& tempPrefix,
                                    const std::string& progDir) {
  std::string d;
  // With no path, or one lying directly in the temporary directory, browsing starts in the
  // program's directory. A path without a directory part keeps the current default.
  if (path.empty() || (!dirOf.empty() && dirOf == tempPrefix))
    d = progDir;
  else
    d = dirOf.empty() ? current : dirOf;
  if (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) {
    char before = d[d.size() - 2];
    // Drops a trailing separator except where it belongs to a root: "/usr/" becomes "/usr", but
    // "C:/" and "/" stay.
    if (before != ':' && before != '/' && before != '\\') d.pop_back();
  }
  return d;
}
