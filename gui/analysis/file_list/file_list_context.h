// What the file list's routines work on: references to the list's own state, the widget kit,
// the layout (the default browse directory follows the files added), the diagnostics, the
// ports (the status line, the window's states) and the window's choosers, and read-only the
// open session, the settings the Add File chooser reads and the slots that report a missing
// recent project. gui/bind makes it; tests make it over exactly what they use.
#pragma once

#include <map>
#include <string>

#include "analysis/file_list/file_list.h"
#include "project/project_session.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/sys.h"
#include "util/window_slots.h"
#include "widgets/kit_state.h"

struct FileListContext {
  FileList& files;
  KitState& kit;
  Layout& layout;
  Diag& diag;
  const Ports& ports;
  const WindowSlots& window;
  const ProjectSession& session;                          // open project, its name and file
  const std::map<std::string, std::string>& initSettings;  // "defaultaddfilefilter"
  const RecentSlots& recent;
  const Sys* sys;  // the open project's folder is looked up through it
};
