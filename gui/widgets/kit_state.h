// The widget kit's module-level state: one instance, owned by the application object.
// It holds the Tcl interpreter, the main window, the screen size, the GUI-started and
// in-dialog flags, the balloon managers, the report notebook and the lists of widgets
// that later operations walk over (report viewports, image buttons).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "util/sys.h"

extern "C" {
struct Tcl_Interp;
}

struct KitMarkedText;  // marked_text_state.h
struct KitSourceView;  // source_view.cpp

// Fonts and colours the kit applies to the widgets it creates. The main window fills them
// from the run-time layout and the settings file at start-up; an empty font leaves Tk's own.
struct KitStyle {
  std::string menuItems;     // FontID_MenuItems
  std::string menuBar;       // FontID_MenuBar
  std::string textButtons;   // FontID_TextButtons
  std::string balloon;       // FontID_Balloon
  std::string tabText;       // FontID_TabText
  std::string tabTextHL;     // FontID_TabText_HL
  std::string tabDataLabels; // FontID_TabDataLabels
  std::string tabDataText;   // FontID_TabDataText
  std::string fileList;      // FontID_Filelist
  std::string configTabs;    // FontID_ConfigTabs
  std::string tabFGColor = "blue";
  std::string fgButton = "red";
  std::string bgButton = "yellow";
  bool windows = false;      // platform of the look (text button width)
};

// A balloon-help manager: the kit has two, one for every widget with a `-balloon` text and
// one used only by the source file list.
struct KitBalloon {
  std::string name;
  bool enabled = true;
};

// One registered callback: the C++ function that a Tcl command of the kit runs.
using KitCallback = std::function<void(const std::vector<std::string>& args)>;

struct KitState {
  Sys* sys = &SysHost();  // the system; start-up hands in the program's own
  Tcl_Interp* interp = nullptr;
  std::string mainWindow;                 // "." once created
  std::optional<int> screenWidth, screenHeight;
  bool guiStarted = false;
  // While set, KitUpdate and KitUpdateIdle turn no event loop and long work sets no busy mark
  // (the window is not on the screen yet): start-up sets it while it builds the window and its
  // first project, so that Tk maps and draws the window once, in the event loop.
  bool redrawHeld = false;
  std::optional<bool> largeFonts;
  bool inDialog = false;
  int longWork = 0;                       // GuiLongWorkBegin nesting depth
  bool longWorkBusy = false;              // the long work set the main window's busy mark
  bool closeDeferred = false;             // a close request came during long work
  std::string dialogWindow;               // the open dialog, empty when none
  std::vector<std::pair<std::string, std::string>> dialogButtons;  // label, button path
  KitBalloon helpBalloon{"HelpBalloon"};
  KitBalloon fileBalloon{"FileBalloon"};
  std::string reportNotebook;             // path of the report notebook, empty until created
  std::set<std::string> reportPageNames;
  std::map<std::string, std::string> reportPageWidgets;  // page name -> page frame path
  std::map<std::string, std::string> busyFocus;  // busy window -> the focus it took away
  // Marked text views (marked_text.h), by widget path.
  std::map<std::string, std::shared_ptr<KitMarkedText>> markedTexts;
  // The built-in source view (source_view.h), once first shown.
  std::shared_ptr<KitSourceView> sourceView;
  std::vector<std::string> imageButtons;
  KitStyle style;
  std::optional<bool> jpegAvailable;  // asked once, when a JPEG image is first wanted
  bool pngAvailable = false;
  // The file the balloon package is sourced from; unset: the one found when the program was
  // built (kit_modules.cpp).
  std::optional<std::string> tooltipFile;

  // Callbacks registered as Tcl commands, by command name.
  std::map<std::string, KitCallback> callbacks;
  // Callbacks bound to text tags, by text and tag ("<text> <tag>"), removed with the tag.
  std::map<std::string, std::vector<std::string>> textTagCommands;
  unsigned long nextId = 0;               // suffix for generated widget and command names

  // What the close request of the main window does once the GUI has started (the project
  // exit command); until set, the close ends the event loop.
  std::function<void()> onMainClose;
  // Tear-down steps that other layers add: before the main window goes (help viewers) and
  // after it (temporary report files); `logClose` closes the log.
  std::vector<std::function<void()>> beforeDestroy;
  std::vector<std::function<void()>> afterDestroy;
  std::function<void()> logClose;
  // Reports an exception that a callback let out (a fatal error) and ends the program.
  std::function<void(const std::string& text)> onCallbackFailure;
  bool destroyed = false;

  KitState() = default;
  KitState(const KitState&) = delete;
  KitState& operator=(const KitState&) = delete;
  ~KitState();
};
