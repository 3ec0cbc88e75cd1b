/*
 * Keeps the source file list and the portability targets in step with the project record.
 * File-list calls go to the connected slots; with a slot unset they work on the FILE_LIST string,
 * split into paths and joined again. With the slots connected, adding leaves the record's string
 * alone until ProjectFileListMirrorSet rebuilds it from the list. Disabling the targets moves
 * their selection to HeldTargets, and enabling moves it back.
 */
#include "project/project_store.h"

#include <algorithm>

#include "base/text_lines.h"
#include "profile/brask_project.h"
#include "project/project_text.h"

PlainTargetSelection::PlainTargetSelection() {
  for (std::string_view name : BRASK_TargetSystemNames()) names_.emplace_back(name);
  selected_.assign(names_.size(), false);
}

std::vector<std::string> PlainTargetSelection::SelectedNames() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (selected_[i]) out.push_back(names_[i]);
  return out;
}

void PlainTargetSelection::Select(std::string_view name) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) selected_[i] = true;
}

void PlainTargetSelection::ClearSelection() { selected_.assign(names_.size(), false); }

void PlainTargetSelection::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) ClearSelection();
}

namespace {

// Empty pieces are dropped, so an empty mirror gives no paths rather than one empty path.
std::vector<std::string> MirrorSplit(const std::string& mirror) {
  std::vector<std::string> out;
  for (const std::string_view path : TextSplit(mirror, kFileListSeparator))
    if (!path.empty()) out.emplace_back(path);
  return out;
}

std::string MirrorJoin(const std::vector<std::string>& paths) {
  std::string out;
  for (const auto& p : paths) {
    if (!out.empty()) out += kFileListSeparator;
    out += p;
  }
  return out;
}

}  // namespace

void ProjectStatusRefresh(const ProjectStore& s) {
  if (s.slots.statusRefresh) s.slots.statusRefresh();
}

void ProjectFileListAdd(ProjectStore& s, const std::vector<std::string>& paths) {
  if (s.slots.fileListAdd) {
    s.slots.fileListAdd(paths);
    return;
  }
  std::vector<std::string> all = MirrorSplit(s.Project["FILE_LIST"]);
  all.insert(all.end(), paths.begin(), paths.end());
  // std::unique only removes equal neighbours, so the sort has to come first: "b" and "a" held
  // plus "a" added gives "a", "b".
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  s.Project["FILE_LIST"] = MirrorJoin(all);
}

void ProjectFileListClear(ProjectStore& s) {
  if (s.slots.fileListClear) s.slots.fileListClear();
  s.Project["FILE_LIST"] = "";
}

std::vector<std::string> ProjectFileListPaths(const ProjectStore& s) {
  std::vector<std::string> paths;
  if (s.slots.fileListPaths) {
    paths = s.slots.fileListPaths();
  } else {
    const auto it = s.Project.find("FILE_LIST");
    if (it != s.Project.end()) paths = MirrorSplit(it->second);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string ProjectFileListMirror(const ProjectStore& s) { return MirrorJoin(ProjectFileListPaths(s)); }

void ProjectFileListMirrorSet(ProjectStore& s) { s.Project["FILE_LIST"] = ProjectFileListMirror(s); }

void ProjectTargetsEnable(ProjectStore& s, bool enabled) {
  if (!enabled) {
    std::vector<std::string> selected = s.targets->SelectedNames();
    // An empty selection does not replace the held one, so disabling twice keeps the targets. The
    // selection is read before SetEnabled(false), which clears it.
    if (!selected.empty()) s.HeldTargets = std::move(selected);
    s.targets->SetEnabled(false);
    return;
  }
  s.targets->SetEnabled(true);
  // A selection already in the list wins over the held one, which is dropped either way.
  if (s.targets->SelectedNames().empty())
    for (const std::string& name : s.HeldTargets) s.targets->Select(name);
  s.HeldTargets.clear();
}

std::vector<std::string> ProjectTargetsKept(const ProjectStore& s) {
  std::vector<std::string> selected = s.targets->SelectedNames();
  return selected.empty() ? s.HeldTargets : selected;
}
