// The main window: start-up, construction, status line, project label and the states that
// decide which menu entries, buttons and tabs are usable. Every routine takes the window's
// context (main_window_context.h); gui/bind makes it from the application object.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/main_window_context.h"
#include "analysis/main_window_state.h"
#include "base/platform.h"

class Sys;

// Start-up and the event loop; returns the exit status. `args` are the program's arguments,
// the install directory first.
void Main(const MainWindowContext& ctx, Sys& sys, const std::vector<std::string>& args);
void AnalyzerMain(const MainWindowContext& ctx, Sys& sys, const std::vector<std::string>& args);
void AnalyzerSetup(const MainWindowContext& ctx, Sys& sys);
void AppInit(const MainWindowContext& ctx, Sys& sys);

// The parts of start-up that are rules on values.
struct AnalyzerCommandLine {
  std::optional<long long> maxFileReadSize;
  bool blank = false;
  std::string projectFile;  // absolute; empty when none was named
};
AnalyzerCommandLine AnalyzerCommandLineParse(const std::vector<std::string>& args,
                                             const std::string& startDir, Platform platform);
struct AnalyzerWindowSize {
  int width;
  int height;
};
// The main window's size (and minimum size) on a screen smaller than the design size.
AnalyzerWindowSize AnalyzerSmallScreenSize(int screenWidth, int screenHeight, int width, int height);
// The geometry ("WxH+X+Y") to give the main window from the one kept at the end of the last
// session: no smaller than the minimum size, no larger than the screen, and placed wholly on
// it. Empty when the kept text is not of that form.
std::string AnalyzerGeometryFit(std::string_view saved, int screenWidth, int screenHeight, int minWidth,
                                int minHeight);
// The font description with its size (the first whole number in it, points or negative
// pixels) multiplied by the factor and cut to a whole number, never to zero.
std::string AppFontDescriptionScaled(const std::string& description, double factor);
// Whether a font description must be replaced, given the family Tk resolved it to.
bool AppFontFallbackNeeded(const std::string& description, const std::optional<std::string>& family);
// The core revision from the analyzer's banner output.
std::string AnalyzerCoreRevisionFromBanner(const std::string& output);
// The analyzer executable (a fatal error when it is missing or not executable).
std::string AppExePathGet(const MainWindowContext& ctx);

// Construction, called by AnalyzerSetup.
void AnalyzerMenusCreate(const MainWindowContext& ctx);
void AnalyzerKeysBind(const MainWindowContext& ctx);
void AnalyzerToolbarCreate(const MainWindowContext& ctx);
void AnalyzerPanesCreate(const MainWindowContext& ctx);
void AppStatusCreate(const MainWindowContext& ctx);
void AppStatusUpdate(const MainWindowContext& ctx, const std::string& text = "", const std::string& colour = "");
// Shows a passing notice (files added or removed); unless another text replaces it first, the
// status line goes back to its default text after Layout::StatusNoticeMs, so it never tells of
// a command long done.
void AppStatusNotice(const MainWindowContext& ctx, const std::string& text);
void AppTitleUpdate(const MainWindowContext& ctx);
// Rebuilds the Recent Projects submenu from the settings file's list.
void AnalyzerRecentMenuFill(const MainWindowContext& ctx);

void AnalyzerActionCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                              int underline);
void AnalyzerFileCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                            int underline);
void AnalyzerHelpCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                            int underline);
void AnalyzerProjectCommandAdd(const MainWindowContext& ctx, std::function<void()> command, const std::string& label,
                               int underline);

// The commands of the main window (menus, keys, toolbar, buttons, window close) by what
// they may do while a run waits or the window is non-functional.
enum class CommandKind { Work, Exit, Help, Stop };
// Whether a command of the kind runs in the window's present activity. Every command of the
// main window asks this first, so that a key binding cannot do what a disabled menu entry
// cannot.
bool AnalyzerCommandAllowed(const MainWindowState& mw, CommandKind kind);
// The same for the running program: while reports load (long work that turns the event loop,
// so a key could reach its binding), only Stop and Help are taken as well.
bool AnalyzerCommandAllowedNow(const MainWindowContext& ctx, CommandKind kind);

// States.
void AnalyzerMenuControl(const MainWindowContext& ctx, bool enable, const std::vector<std::string>& menus);
void AnalyzerStateInitial(const MainWindowContext& ctx);
void AnalyzerStateProjectNew(const MainWindowContext& ctx);
void AnalyzerStateProjectOpen(const MainWindowContext& ctx);
void AnalyzerStateFileListUpdate(const MainWindowContext& ctx);
void AnalyzerStateFileListEmpty(const MainWindowContext& ctx);
void AnalyzerStateFileListNonempty(const MainWindowContext& ctx);
struct NonfunctionalOptions {
  bool all = false;
};
void AnalyzerStateNonfunctional(const MainWindowContext& ctx, const NonfunctionalOptions& options = {});
// While an analysis runs: every command off but Stop (Run menu, and the Go button, which
// shows "Stop" meanwhile) and the Help menu; AnalyzerStateRunningEnd puts the Go button
// and the Run menu's entries back before the next state is applied.
void AnalyzerStateRunning(const MainWindowContext& ctx);
void AnalyzerStateRunningEnd(const MainWindowContext& ctx);
// The Reports menu is on only while reports are loaded: then it is turned on here, and the
// entries of its submenus follow the reports that the project enables.
void AnalyzerStateReportWindowUpdate(const MainWindowContext& ctx);
// Reports have been loaded (after a run, or by the auto-load of an opened project): the
// Reports menu goes on and its entries are set. The report store calls this, through the
// window-states port `reportsLoaded`, once a load has finished; a new, opened or closed project
// turns the menu off again until its reports are loaded.
void AnalyzerStateReportsLoaded(const MainWindowContext& ctx);
