// What the project commands, the option controls and the setup screen work on: references to
// their own state, the widget kit, the layout (the project dialogs' directories), the
// diagnostics, the ports, the project store and the settings, the system and the window's
// slots, and read-only what they read of the file list (its last folder and its short-name
// tool). gui/bind makes one over the application's state (AppSetupContext), and so do the
// tests.
#pragma once

#include <optional>
#include <string>

#include "analysis/file_list/file_list.h"
#include "project/project_store.h"
#include "project/settings_state.h"
#include "project/setup/setup_state.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/sys.h"
#include "util/window_slots.h"
#include "widgets/kit_state.h"

struct SetupContext {
  SetupState& setup;          // the open session, the option controls, the screen's widgets
  KitState& kit;              // the widget kit
  Layout& layout;             // run-time values; the project dialogs' directories are kept here
  Diag& diag;                 // warnings and dialogs through the UI slots
  const Ports& ports;         // status line, the project's reports, the window's states
  ProjectStore& project;      // the record (changed through project/project_settings.h), targets
  SettingsState& settings;    // recent projects, the settings file, the editor catalogue
  Sys& sys;                   // the system: files, directories, environment
  const WindowSlots& window;  // title, choosers, image buttons' focus, program's end
  const RecentSlots& recent;  // where a file check reports a missing recent project
  const FileList& files;      // read-only: its last folder and its short-name tool
};

// The status line: empty text means the default ("Ready" or "No project open").
void SetupStatusShow(const SetupContext& ctx, const std::string& text = "");
// True when a project is open; otherwise the warning "No project is open". Refreshes the
// status line either way.
bool SetupProjectOpenVerify(const SetupContext& ctx);
// The folder of the open project's file, when it has one that exists.
std::optional<std::string> SetupProjectFolderGet(const SetupContext& ctx);
