// State of the Help subsystem: the viewer pool, the viewer of the Help menu, the help
// fonts chosen for this run, and the system browser with the way programs are started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "util/build_settings.h"  // CompanySiteMain, CompanySiteContact

struct HelpFonts {
  std::string HelpFontIndexFamily, HelpFontPreFamily, HelpFontTextFamily;
  int HelpFontIndexSize = 0, HelpFontPreSize = 0, HelpFontTextSize = 0;
};

struct HelpState {
  HelpPool pool;
  HelpViewer* HelpBrowser = nullptr;  // the viewer the Help menu created last
  bool fontsChosen = false;
  HelpFonts fonts;
  std::string browser;  // the system browser: a path, "DARWIN", or empty
  // The maker's page addresses (build settings; empty: no menu entry, the logo does nothing).
  std::string siteMain{CompanySiteMain}, siteContact{CompanySiteContact};
  // Starts a program detached, each argument as it is (UtilProcessSpawnArgv); filled at start-up.
  std::function<void(const std::vector<std::string>& argv)> spawn;
};
