/*
 * Fills, resets and compares the key/value record that holds a project's settings. Initialisation
 * loads the record from the profile, derives the two checkbox key maps from its keys and copies it
 * into SavedProj and DefaultSettings. It has to run first: the default load restores values from
 * DefaultSettings, and the change query compares against SavedProj. The external change counter is
 * itself a setting in the record, so raising it makes the project differ from its saved copy.
 */
#include "project/project_model.h"

#include <algorithm>

#include "profile/brask_project.h"
#include "project/project_settings.h"
#include "util/diag.h"

namespace {

bool IsCheckboxKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An unset slot is skipped, so the store also works with no callbacks attached.
void SlotCall(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

std::string AppProjectKeyToCheckboxKey(std::string_view key) {
  const auto at = key.rfind(BOXTAG);
  if (at == std::string_view::npos) UtilPanic("AppProjectKeyToCheckboxKey-1");
  const std::string_view box = key.substr(at + BOXTAG.size());
  if (box.empty() || !std::all_of(box.begin(), box.end(), IsCheckboxKeyChar))
    UtilPanic("AppProjectKeyToCheckboxKey-2");
  return std::string(box);
}

void AppProjectInit(ProjectStore& s) {
  s.Project.clear();
  for (auto& [key, value] : BRASK_Project(s.platform)) s.Project[key] = value;
  s.ProjectKeyToCheckboxKey.clear();
  s.CheckboxKeyToProjectKey.clear();
  for (const auto& [key, value] : s.Project) {
    if (key.find(BOXTAG) == std::string::npos) continue;
    const std::string box = AppProjectKeyToCheckboxKey(key);
    s.ProjectKeyToCheckboxKey[key] = box;
    s.CheckboxKeyToProjectKey[box] = key;
  }
  SlotCall(s.slots.checkboxRegistryClear);
  ProjectFileListClear(s);
  // The copies are taken last, from the finished record. The query below then compares the saved
  // FILE_LIST with the mirror of the emptied list, so it panics if the profile's default for that
  // key doesn't match an empty list.
  s.SavedProj = s.Project;
  s.DefaultSettings = s.Project;
  if (AppProjectChangedQuery(s)) UtilPanic("AppProjectInit");
}

void AppProjectDefaultLoad(ProjectStore& s) {
  for (const auto& [key, value] : s.DefaultSettings) s.Project[key] = value;
  ProjectFileListClear(s);
  ProjectSettingsReplaced(s);
  SlotCall(s.slots.checkboxSpecialUpdateAll);
  // Runs last because it reads OPT_BOX_PORTABILITY, which must already hold its default for the
  // target list to be enabled or disabled correctly.
  BRASK_DefaultLoadMisc(s);
}

void BRASK_DefaultLoadMisc(ProjectStore& s) {
  s.targets->ClearSelection();
  s.HeldTargets.clear();
  ProjectTargetsEnable(s, s.Project["OPT_BOX_PORTABILITY"] == "1");
}

bool AppProjectChangedQuery(const ProjectStore& s) {
  for (const auto& [key, value] : s.Project) {
    const auto saved = s.SavedProj.find(key);
    if (saved == s.SavedProj.end()) return true;
    // The file list is compared itself: the record's FILE_LIST is only taken from it when the
    // project is written or saved.
    if (key == "FILE_LIST" ? saved->second != ProjectFileListMirror(s) : saved->second != value) return true;
  }
  return false;
}

namespace {

// The name the project file gives a setting's key; the key itself when it has none.
std::string SettingName(std::string_view key) {
  for (const LabelSection& section : BRASK_CheckboxSectionsFor(BRASK_FMTCODE))
    for (const LabelKey& line : section.lines)
      if (line.key == key) return std::string(line.label);
  for (const LabelSection& section : BRASK_ValueSections())
    for (const LabelKey& line : section.lines)
      if (line.key == key) return std::string(line.label);
  for (const ListSection& section : BRASK_ListSections())
    if (section.key == key) return std::string(section.header);
  return std::string(key);
}

}  // namespace

std::vector<std::string> ProjectSettingsChanged(const ProjectRecord& before, const ProjectRecord& after) {
  auto value = [](const ProjectRecord& r, const std::string& key) {
    auto it = r.find(key);
    return it == r.end() ? std::string_view() : std::string_view(it->second);
  };
  std::vector<std::string> names;
  auto note = [&](const std::string& key) {
    if (key != "FILE_LIST" && value(before, key) != value(after, key)) names.push_back(SettingName(key));
  };
  // Keys of the newer record are reported first, then those found only in the older one; the count
  // test keeps a key present in both from being named twice.
  for (const auto& [key, v] : after) note(key);
  for (const auto& [key, v] : before)
    if (!after.count(key)) note(key);
  return names;
}

void AppProjectExternalChangeSet(ProjectStore& s) {
  long long n = 0;
  try {
    // std::stoll throws on empty, non-numeric or out-of-range text, and counting then restarts
    // from 0. So "4" becomes "5", and an empty value becomes "1".
    n = std::stoll(s.Project["EXTERNAL_CHANGE"]);
  } catch (const std::exception&) {
    n = 0;
  }
  ProjectSettingSet(s, "EXTERNAL_CHANGE", std::to_string(n + 1));
}

// The constructor takes the count first, so this is the one-character text "0".
void AppProjectExternalChangeClear(ProjectStore& s) { ProjectSettingSet(s, "EXTERNAL_CHANGE", std::string(1, '0')); }
