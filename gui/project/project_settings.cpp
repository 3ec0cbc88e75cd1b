/*
 * Writes project settings into the record and tells the notice afterwards, so a listener already
 * reads the new value; setting an equal value stays silent.
 */
#include "project/project_settings.h"

void ProjectSettingSet(ProjectStore& s, const std::string& key, const std::string& value) {
  std::string& held = s.Project[key];
  if (held == value) return;
  held = value;
  if (s.notice.keyChanged) s.notice.keyChanged(key);
}

void ProjectSettingsApply(ProjectStore& s, const ProjectRecord& record) {
  for (const auto& [key, value] : record) ProjectSettingSet(s, key, value);
}

void ProjectSettingsReplaced(const ProjectStore& s) {
  if (s.notice.recordChanged) s.notice.recordChanged();
}
