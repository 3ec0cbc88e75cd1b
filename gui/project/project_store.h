// State of the project model: the project record, its default and saved copies, the
// checkbox key maps, and the slots through which the model reaches the source file list,
// the option controls, the status line and the portability target list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

// A project record: project key to value, in ascending key order.
using ProjectRecord = std::map<std::string, std::string>;

// Separator of the paths in the FILE_LIST mirror.
inline constexpr char kFileListSeparator = '\x01';

// The selection of portability target systems. The setup screen owns the real list box and
// connects it here; tests and start-up use PlainTargetSelection.
class TargetSelection {
 public:
  virtual ~TargetSelection() = default;
  // Names of the selected rows, in list order.
  virtual std::vector<std::string> SelectedNames() const = 0;
  // Selects the row of that name (also while the list is disabled); unknown names are ignored.
  virtual void Select(std::string_view name) = 0;
  virtual void ClearSelection() = 0;
  // Enables the list for multiple selection, or disables it and clears its selection.
  virtual void SetEnabled(bool enabled) = 0;
};

// The target list without a window: the profile's twelve target systems.
class PlainTargetSelection : public TargetSelection {
 public:
  PlainTargetSelection();
  std::vector<std::string> SelectedNames() const override;
  void Select(std::string_view name) override;
  void ClearSelection() override;
  void SetEnabled(bool enabled) override;
  bool Enabled() const { return enabled_; }

 private:
  std::vector<std::string> names_;
  std::vector<bool> selected_;
  bool enabled_ = false;
};

// Effects of the project model on the rest of the program. An empty slot does nothing, except
// the three file-list slots: when unset, the file list is kept in the FILE_LIST mirror itself.
// When they are set, the file list is the one copy of the list: the record's FILE_LIST is
// taken from it when the project is written and when the saved copy is taken, and the
// unsaved-changes check compares the list itself.
struct ProjectSlots {
  std::function<void()> statusRefresh;             // refresh the status line
  std::function<void()> checkboxSpecialUpdateAll;  // re-apply checkbox dependencies
  std::function<void()> checkboxRegistryClear;     // empty the checkbox registry
  // Add paths to the source file list (each checked; a bad one is reported by the file list
  // itself) and refresh the file list window.
  std::function<void(const std::vector<std::string>&)> fileListAdd;
  // Empty the source file list.
  std::function<void()> fileListClear;
  // All paths of the source file list.
  std::function<std::vector<std::string>()> fileListPaths;
};

// Who shows the project's settings (the setup screen) hears of their changes: one key changed
// through ProjectSettingSet or ProjectSettingsApply, or the whole record replaced (defaults
// loaded, a project read). project/project_settings.h makes the changes.
struct ProjectSettingsNotice {
  std::function<void(const std::string& key)> keyChanged;
  std::function<void()> recordChanged;
};

struct ProjectStore {
  ProjectRecord Project;          // the open project's settings
  ProjectRecord DefaultSettings;  // the defaults, taken once at set-up
  ProjectRecord SavedProj;        // the record as last opened, created or saved
  std::map<std::string, std::string> ProjectKeyToCheckboxKey;
  std::map<std::string, std::string> CheckboxKeyToProjectKey;
  Platform platform = kHostPlatform;
  std::string maxFileReadSize = "10000000";  // largest project file read (MAX_FILE_READ_SIZE)
  std::shared_ptr<TargetSelection> targets = std::make_shared<PlainTargetSelection>();
  // The target selection kept aside while "Portability" is off (the list then shows none).
  std::vector<std::string> HeldTargets;
  ProjectSlots slots;
  ProjectSettingsNotice notice;   // changes of the record, for the setup screen
};

// Enables or disables the target list. Disabling keeps its selection aside and enabling brings
// it back, so the targets of a project with "Portability" off survive its saves.
void ProjectTargetsEnable(ProjectStore& s, bool enabled);
// The project's target selection: the list's, or the one kept aside while it is disabled.
std::vector<std::string> ProjectTargetsKept(const ProjectStore& s);

// Refreshes the status line through its slots.
void ProjectStatusRefresh(const ProjectStore& s);

// The file list through the slots, or the FILE_LIST mirror when they are not connected.
void ProjectFileListAdd(ProjectStore& s, const std::vector<std::string>& paths);
void ProjectFileListClear(ProjectStore& s);
// The paths in ascending character-code order.
std::vector<std::string> ProjectFileListPaths(const ProjectStore& s);
// The FILE_LIST mirror of the file list: its paths in that order joined by kFileListSeparator.
std::string ProjectFileListMirror(const ProjectStore& s);
// Sets the record's FILE_LIST to the mirror of the file list (before the project is written
// and before the saved copy is taken).
void ProjectFileListMirrorSet(ProjectStore& s);
