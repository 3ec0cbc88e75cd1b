// State of the main window: the widgets that the state operations control, the status line,
// the core revision, and the slots through which the other subsystems reach the window
// (their commands on its menus and buttons, what its states ask, and the start-up steps they
// own; the changes that move it between states come through the window-states
// port, util/ports.h). A slot that is not filled
// does nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/window_states.h"

// Commands of the menus, toolbar, text buttons and keys.
struct MainCommandSlots {
  std::function<void()> projectNew, projectOpen, projectClose, projectSave, projectSaveAs;
  std::function<void()> projectImportBuild;  // Project > Import Build...
  std::function<void(bool required)> projectExit;
  std::function<void(const std::string& path)> projectOpenPath;  // a Recent Projects entry
  std::function<void()> fileAdd, fileAddFolder, fileRemove, fileSelectAll, fileSelectNone;
  std::function<void(int index)> fileOpenInEditor;  // right click: the selected row lowest in the list
  std::function<void()> execute;                    // AnalyzerExecute
  std::function<void()> stop;                       // ends the running analysis (Stop, Escape)
  std::function<void(const std::string& report)> reportSave, reportSaveAs, reportPrint;
  std::function<void()> reportSaveAll, reportSaveAllAs;
  std::function<void()> helpIndex, helpGuiman, helpAppman, helpContact, helpHomepage, helpAbout;
  std::function<void(char letter)> setupTabRaise;   // Alt+l, r, c, m
};

// What the state operations, the status line and the title ask of the other subsystems, and
// the tabs those own that the states turn on and off.
struct MainSubsystemSlots {
  std::function<int()> fileListLength;                        // AppFileListLengthGet
  std::function<bool(const std::string& report)> reportEnabled;  // AppReportEnabledQuery
  std::function<void(bool enable)> setupTabsControl;          // every setup tab and checkbox
  std::function<void(bool enable)> reportTabsControl;         // report tabs (all pages by default)
  std::function<bool()> projectIsOpen;
  std::function<std::string()> projectName;
  std::function<std::vector<std::string>()> recentProjects;   // from the settings file
  // The reports shown are the previous run's (a run was stopped): the idle status line says so.
  std::function<bool()> reportsOfPreviousRun;
};

// Start-up steps owned by other subsystems, in the order start-up runs them.
struct MainStartupSlots {
  // BRASK_Init in two steps, whose errors are ignored: profileInit starts "seteditor -load"
  // before Tk's start, and profileReady, once Tk has started, builds the editor catalogue.
  std::function<void()> profileInit;
  std::function<void()> profileReady;
  std::function<void()> iniFileRead;             // AppIniFileRead: general settings and fonts
  std::function<void()> projectInit;            // AppProjectInit
  std::function<void()> reportInit;             // AppReportInit
  std::function<void()> dependentCheckboxesCopy; // BRASK_DependentCheckboxes, radio registry
  std::function<void()> browserDefaultGet;      // UtilBrowserDefaultGet
  std::function<void()> projectSettingsSave;    // AppProjectSettingsSave
  std::function<void()> reportViewsCreate;      // AppReportWindowViewportCreate (pages exist)
  std::function<void(const std::string& frame)> setupScreenAdd;  // AppSetupScreenAdd
  std::function<void()> checkboxProjectCheck;   // AppCheckboxProjectCheck
  std::function<void()> runtimeEnvSet;          // AppRuntimeEnvSet
  std::function<void(const std::string& path)> projectOpen;  // AppProjectOpen
  // The main window's geometry kept from the last session ("WxH+X+Y", empty for none), and
  // keeping it at the program's end.
  std::function<std::string()> windowGeometrySaved;
  std::function<void(const std::string& geometry)> windowGeometryRemember;
};

// What the window is doing, which decides the commands it takes (AnalyzerCommandAllowed):
// Idle takes them all; Running (an analysis waits for its programs) only Stop and Help;
// Nonfunctional (after a failed run, and while start-up builds the window) only Exit and
// Help; NonfunctionalAll (an external chooser is open) none.
enum class WindowActivity { Idle, Running, Nonfunctional, NonfunctionalAll };

struct MainWindowState {
  MainCommandSlots commands;
  MainSubsystemSlots queries;
  MainStartupSlots startup;

  bool built = false;                         // AnalyzerSetup has run
  bool reportsLoaded = false;                 // the open project's reports are loaded
  WindowActivity activity = WindowActivity::Nonfunctional;  // set by the state operations
  std::vector<WindowControl> controls;        // what the states set, registered as it was built
  std::map<std::string, std::string> menus;   // "Project", "File", "Action", "Report", "Help"
  std::string recentMenu;                     // the Recent Projects submenu
  std::map<std::string, std::string> reportMenus;  // "Save", "Save As", "Print" submenus
  std::map<std::string, std::string> imageButtons; // "New", "Open", "Save", "Analyze", "Help"
  std::string analyzeImage;                   // the analyze button's image (none: a text button)
  std::string logoButton;
  std::string logoImage;
  std::vector<std::string> waitFrames;        // photo images of the logo animation
  std::map<std::string, std::string> textButtons;  // by label
  std::string projectLabel;
  std::string panes;                          // the block below the toolbar (busy during a run)
  std::string fileListFrame;                  // the file-list block
  std::string fileList;                       // the source file list box
  std::string setupArea;                      // the setup-tab block
  std::string statusLine;
  std::string statusText;
  std::string statusColour = "black";
  unsigned statusGeneration = 0;              // grows with every status text shown
  // Report key -> text view, as built; handed to the report store, which keeps them.
  std::map<std::string, std::string> reportViewports;
  std::string ProgPath;                       // the analyzer executable
  std::string CoreRevision;                   // from the analyzer's banner
  std::string projectTitle;                   // the project label's text
};
