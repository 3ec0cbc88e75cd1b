// The main window from its creation to its destruction, the GUI-started flag, the screen
// size and the end of the program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit_state.h"

struct GuiWindowOptions {
  std::string title{};
  std::optional<int> width{}, height{};
  std::optional<int> min_width{}, min_height{};
  std::optional<int> max_width{}, max_height{};
  std::string tearoff{};  // "true" or "false"; empty leaves the option database alone
};

// Creates the Tcl interpreter of the kit (once); Tk is loaded by the first window.
void KitInterpCreate(KitState& kit);

// Sets HOME to "/" when unset, creates the main window, records the screen size, installs
// the close handler and the two balloon managers.
void GuiInit(KitState& kit, const GuiWindowOptions& options);
// Creates an application window (the first call makes the main window) and returns its path.
std::string GuiWindowTopLevelCreate(KitState& kit, const GuiWindowOptions& options);

void GuiStartedSet(KitState& kit);
bool GuiStartedQuery(const KitState& kit);

// What a window-manager close request on the main window does.
void GuiCloseRequest(KitState& kit);

// Long work that lets the event loop turn between its steps (loading large reports): the main
// window is marked busy (unless it already is), and a close request made meanwhile waits until
// the work has ended, then runs from the event loop. Begin and End pair up; they nest.
void GuiLongWorkBegin(KitState& kit);
void GuiLongWorkEnd(KitState& kit);
bool GuiLongWorkQuery(const KitState& kit);
// One turn of the event loop: the pending events, redraws and timers, without waiting.
void GuiEventsTurn(KitState& kit);

void GuiDestroy(KitState& kit);
void GuiMainLoopExit(KitState& kit);
[[noreturn]] void GuiProgramExit(KitState& kit, int status = 1);
// Runs the event loop until the main window is gone.
void GuiMainLoop(KitState& kit);

struct GuiDimensions {
  int width;
  int height;
};
GuiDimensions GuiDisplayDimensionsGet(const KitState& kit);

bool GuiLargeFontsQuery(KitState& kit);
// The Windows rule on the display's DPILogicalX value: large exactly above 100.
bool GuiLargeFontsFromDpi(const std::optional<std::string>& dpiLogicalX);

// Sets a window's size and minimum size in pixels.
void GuiWindowSizeSet(KitState& kit, const std::string& window, int width, int height);
void GuiWindowMinSizeSet(KitState& kit, const std::string& window, int width, int height);
// Runs `action` once, `ms` milliseconds from now, from the event loop (not once the main
// window is destroyed).
void GuiAfterSchedule(KitState& kit, int ms, std::function<void()> action);
// A window's size and place as "WxH+X+Y" (wm geometry), and setting them.
std::string GuiWindowGeometryGet(KitState& kit, const std::string& window);
void GuiWindowGeometrySet(KitState& kit, const std::string& window, const std::string& geometry);
// Runs `action` when the event sequence ("<Alt-Key-o>", "<Button-3>") happens in the widget
// (a window binds it for all its widgets); the event goes no further.
void GuiBind(KitState& kit, const std::string& widget, const std::string& sequence,
             std::function<void()> action);
// Runs `action` with the pointer position (pixels in the widget) on each of the event
// sequences, after the widget's other bindings for them; the event goes on as usual.
void GuiBindPointerAdd(KitState& kit, const std::string& widget,
                       const std::vector<std::string>& sequences,
                       std::function<void(int x, int y)> action);
// The family Tk resolves a font description to; nothing when the description is not valid.
std::optional<std::string> GuiFontFamilyGet(KitState& kit, const std::string& description);
// Reads one option of a widget ("-image", "-text", ...).
std::string GuiWidgetOptionGet(KitState& kit, const std::string& widget, const std::string& option);
// Enables a widget (state normal) or shades it and makes it refuse input (state disabled).
void GuiWidgetStateSet(KitState& kit, const std::string& widget, bool enabled);

// Window operations of secondary top-level windows (the help viewers).
void GuiWindowTitleSet(KitState& kit, const std::string& window, const std::string& title);
// Sets the size and makes it the minimum: the window can grow up to the screen's size but
// not shrink below it.
void GuiWindowSizeMinimumSet(KitState& kit, const std::string& window, int width, int height);
// What the window manager's close request on the window does.
void GuiWindowCloseHandlerSet(KitState& kit, const std::string& window, std::function<void()> action);
// Shows (deiconify) or hides (withdraw) the window.
void GuiWindowShow(KitState& kit, const std::string& window, bool shown);
// Brings the window to the front.
void GuiWindowRaise(KitState& kit, const std::string& window);
// Destroys the window; errors (a window already gone) are ignored.
void GuiWindowDestroy(KitState& kit, const std::string& window);
// Gives the widget the keyboard focus, its window too (focus -force).
void GuiFocusForce(KitState& kit, const std::string& widget);
// Sets widget options ("-background", "-width", ...).
void GuiWidgetConfigure(KitState& kit, const std::string& widget, const std::vector<std::pair<std::string, std::string>>& options);
