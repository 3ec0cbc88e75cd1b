#include "window.h"

#include <tcl.h>
#include <tk.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "balloon.h"
#include "font.h"
#include "kit_command.h"
#include "setup_controls.h"
#include "util/diag.h"
#include "kit_modules.h"
#include "tcl_call.h"
#include "x_colour.h"

namespace {

constexpr const char* kNoDisplayMessage =
    "Can't connect to X server; please start X.\n"
    "\n"
    "If X is  already running,  you may have used  \"su\" to  become somebody\n"
    "other than the user who started X. If so, shut down X, log out, log in\n"
    "again, and restart X.\n";

// Tk's name of the main window. Made as a new string and moved in where it is assigned: GCC 12
// at -O3 reports a false overlap (-Wrestrict) when a one-character literal is assigned.
std::string MainWindowPath() { return "."; }

// Tk gives every window an input context of the input method at the window's first event, and
// each costs a round trip to the X server; mapping and drawing the main window is the first
// event of well over a hundred windows. So the input method is off from Tk's start until the
// main window has been mapped and the X server has sent nothing more: each window then gets its
// input context at its next event (key focus, pointer), before any text is typed.
struct KitInputMethodsWait {
  std::string check;  // at an idle moment: on when the X server has sent nothing more
  std::string later;  // the check at the idle moment after the events that came meanwhile
};

void KitInputMethodsCheck(KitState& kit, const KitInputMethodsWait& wait) {
  if (kit.destroyed) return;
  // A question to the X server: its answer comes after every event that the server sent before.
  KitTry(kit, {"winfo", "pointerxy", "."});
  Tk_Window main = Tk_MainWindow(kit.interp);
  if (main && QLength(Tk_Display(main)) > 0) {
    // A timer first: "update idletasks" runs idle work only, and would run the check forever.
    KitTry(kit, {"after", "0", wait.later});
    return;
  }
  KitTry(kit, {"tk", "useinputmethods", "1"});
}

void KitInputMethodsAfterFirstDraw(KitState& kit) {
  std::string on;
  if (!KitTry(kit, {"tk", "useinputmethods"}, &on) || on != "1") return;
  KitCall(kit, {"tk", "useinputmethods", "0"});
  auto wait = std::make_shared<KitInputMethodsWait>();
  wait->check = KitCommandRegister(kit, [&kit, wait] { KitInputMethodsCheck(kit, *wait); });
  wait->later = KitCommandRegister(kit, [&kit, wait] { KitTry(kit, {"after", "idle", wait->check}); });
  const std::string tag = "KelvaneFirstMap";
  const std::string mapped = KitCommandRegister(kit, [&kit, tag, wait] {
    std::string tags;
    if (KitTry(kit, {"bindtags", "."}, &tags))
      KitTry(kit, {"bindtags", ".", KitCall(kit, {"lsearch", "-exact", "-all", "-inline", "-not", tags, tag})});
    KitTry(kit, {"after", "0", wait->later});
  });
  KitCall(kit, {"bindtags", ".", KitCall(kit, {"linsert", KitCall(kit, {"bindtags", "."}), "0", tag})});
  KitCall(kit, {"bind", tag, "<Map>", mapped});
}

// Step 1 of window creation for the main window: Tk itself. Without a display the program
// cannot go on; the message goes to standard error and the process ends with status 1.
void KitMainWindowCreate(KitState& kit) {
  // Tk reads its own options from argv: there are none, and the window class is the program's.
  KitVariableSet(kit, "argv0", "braskgui");
  KitVariableSet(kit, "argv", "");
  KitComputedColoursEnable(true);
  if (Tk_Init(kit.interp) != TCL_OK) {
    std::string reason = Tcl_GetStringResult(kit.interp);
    if (reason.find("display") != std::string::npos || !kit.sys->envGet("DISPLAY")) {
      std::fputs(kNoDisplayMessage, stderr);
      std::fflush(stderr);
      KitLogClose(kit);
      std::_Exit(1);
    }
    KitModuleFailure("Tk", reason);
  }
  kit.mainWindow = MainWindowPath();
  // Tk's "send" would let any other client of the display run commands in this program.
  KitTry(kit, {"rename", "send", ""});
  KitInputMethodsAfterFirstDraw(kit);
  KitModulesLoad(kit);
  GuiFontsUsableCheck(kit);
}

// Uses KitTry instead of KitCall so that the panic names the window creation along with Tcl's
// message, which arrives in result.
void KitWindowStep(KitState& kit, const KitWords& words) {
  std::string result;
  if (!KitTry(kit, words, &result)) UtilPanic("GuiWindowTopLevelCreate: " + result);
}

int KitScreenSize(KitState& kit, const std::string& window, const char* which) {
  std::string result;
  if (!KitTry(kit, {"winfo", which, window}, &result)) UtilPanic("GuiWindowTopLevelCreate: " + result);
  return std::atoi(result.c_str());
}

std::string Str(int n) { return std::to_string(n); }

}  // namespace

void KitInterpCreate(KitState& kit) {
  // Every window creation calls this function, so an existing interpreter is kept.
  if (kit.interp) return;
  // Tcl requires this call before an interpreter is created, as it also prepares the library
  // itself.
  Tcl_FindExecutable(nullptr);
  kit.interp = Tcl_CreateInterp();
  if (Tcl_Init(kit.interp) != TCL_OK) KitModuleFailure("Tcl", Tcl_GetStringResult(kit.interp));
  KitCall(kit, {"namespace", "eval", "::kelvane", ""});
  // A Tcl error in the background (an idle callback, a binding) is a fatal error of ours.
  std::string handler = KitCommandRegister(kit, [](const std::vector<std::string>& args) {
    // Tcl appends the message and an options dictionary to the handler's command; only the
    // message, the first argument, is used.
    UtilFatalError(args.empty() ? std::string() : args.front());
  });
  KitCall(kit, {"interp", "bgerror", "", handler});
}

std::string GuiWindowTopLevelCreate(KitState& kit, const GuiWindowOptions& options) {
  KitInterpCreate(kit);
  std::string window;
  if (kit.mainWindow.empty()) {
    KitMainWindowCreate(kit);
    window = MainWindowPath();
  } else {
    window = KitWidgetName(kit, ".", "top");
    KitWindowStep(kit, {"toplevel", window});
  }
  // The sizes are read before the geometry steps because the requested and maximum sizes are
  // limited by them.
  int screenWidth = KitScreenSize(kit, window, "screenwidth");
  int screenHeight = KitScreenSize(kit, window, "screenheight");
  if (!options.title.empty()) KitWindowStep(kit, {"wm", "title", window, options.title});
  if (options.width && options.height) {
    // A request for 1600 x 900 on a 1280 x 1024 screen gives 1280 x 900. The minimum size below is
    // passed on without such a limit.
    int width = std::min(*options.width, screenWidth);
    int height = std::min(*options.height, screenHeight);
    KitWindowStep(kit, {"wm", "geometry", window, Str(width) + "x" + Str(height)});
  }
  if (options.min_width && options.min_height)
    KitWindowStep(kit, {"wm", "minsize", window, Str(*options.min_width), Str(*options.min_height)});
  if (options.max_width && options.max_height)
    KitWindowStep(kit, {"wm", "maxsize", window, Str(std::min(*options.max_width, screenWidth)),
                        Str(std::min(*options.max_height, screenHeight))});
  // Tk consults the option database when a widget is created, so this affects only menus made
  // afterwards.
  if (!options.tearoff.empty()) {
    std::string pattern = window == "." ? "*tearOff" : window + "*tearOff";
    KitWindowStep(kit, {"option", "add", pattern, options.tearoff});
  }
  return window;
}

void GuiInit(KitState& kit, const GuiWindowOptions& options) {
  if (!kit.sys->envGet("HOME")) kit.sys->envSet("HOME", "/");
  GuiWindowTopLevelCreate(kit, options);
  // GuiDisplayDimensionsGet panics until these two values have been recorded.
  kit.screenWidth = KitScreenSize(kit, ".", "screenwidth");
  kit.screenHeight = KitScreenSize(kit, ".", "screenheight");
  std::string close = KitCommandRegister(kit, [&kit] { GuiCloseRequest(kit); });
  // This replaces Tk's default response to the close button, which would destroy the window at
  // once.
  KitCall(kit, {"wm", "protocol", ".", "WM_DELETE_WINDOW", close});
  GuiBalloonManagersCreate(kit);
}

void GuiStartedSet(KitState& kit) {
  // The flag is set before the update, so a close request handled during it already reaches
  // onMainClose.
  kit.guiStarted = true;
  KitUpdate(kit);
}

bool GuiStartedQuery(const KitState& kit) { return kit.guiStarted; }

void GuiCloseRequest(KitState& kit) {
  // While a dialog is open the request is ignored: the open dialog must be answered first,
  // and no second dialog may open over it.
  if (kit.inDialog) return;
  if (kit.longWork > 0) {
    kit.closeDeferred = true;
    return;
  }
  if (kit.guiStarted && kit.onMainClose) {
    kit.onMainClose();
    return;
  }
  GuiMainLoopExit(kit);
}

void GuiLongWorkBegin(KitState& kit) {
  if (kit.longWork++ > 0 || kit.interp == nullptr || kit.mainWindow.empty() || kit.destroyed || kit.redrawHeld)
    return;
  std::string status;
  kit.longWorkBusy = KitTry(kit, {"tk", "busy", "status", kit.mainWindow}, &status) && status == "0";
  if (kit.longWorkBusy) GuiBusyHold(kit, kit.mainWindow);
}

void GuiLongWorkEnd(KitState& kit) {
  // An End without a Begin is ignored. With two nested Begins the count goes 2, 1, 0, and only the
  // last End continues.
  if (kit.longWork == 0 || --kit.longWork > 0) return;
  if (kit.longWorkBusy && !kit.destroyed) GuiBusyForget(kit, kit.mainWindow);
  kit.longWorkBusy = false;
  if (kit.closeDeferred && !kit.destroyed) {
    kit.closeDeferred = false;
    // Queued instead of called directly, so the caller of End can return before the close handler
    // or the teardown runs. The request is judged afresh then, and a dialog open at that moment
    // still blocks it.
    KitCall(kit, {"after", "idle", KitCommandRegister(kit, [&kit] { GuiCloseRequest(kit); })});
  }
}

bool GuiLongWorkQuery(const KitState& kit) { return kit.longWork > 0; }

void GuiEventsTurn(KitState& kit) {
  if (kit.destroyed) return;
  KitEventsPendingProcess(kit);
}

void GuiDestroy(KitState& kit) {
  if (kit.destroyed) return;
  // Set before any step runs, so a step or a binding that calls GuiDestroy again returns at once;
  // it also ends GuiMainLoop.
  kit.destroyed = true;
  // These steps run while the widgets still exist, those of afterDestroy once they are gone. An
  // exception is swallowed so that the remaining steps still run.
  for (auto& step : kit.beforeDestroy) {
    try {
      step();
    } catch (...) {
    }
  }
  if (kit.interp && !kit.mainWindow.empty()) KitTry(kit, {"destroy", kit.mainWindow});
  for (auto& step : kit.afterDestroy) {
    try {
      step();
    } catch (...) {
    }
  }
}

void GuiMainLoopExit(KitState& kit) { GuiDestroy(kit); }

void GuiProgramExit(KitState& kit, int status) {
  // Does nothing if the window was already destroyed through this function, so the exit path is
  // the same in both cases.
  GuiDestroy(kit);
  kit.sys->ownFileRemove("/tmp/selfilfl.tmp");  // a chooser's result file left behind
  std::fflush(nullptr);
  std::exit(status);
}

// Two conditions are needed: destroyed covers GuiDestroy, and the window count covers a main
// window destroyed directly through Tk. Tcl_DoOneEvent(0) sleeps until there is an event to
// handle.
void GuiMainLoop(KitState& kit) {
  while (!kit.destroyed && Tk_GetNumMainWindows() > 0) Tcl_DoOneEvent(0);
}

GuiDimensions GuiDisplayDimensionsGet(const KitState& kit) {
  if (!kit.screenWidth || !kit.screenHeight || *kit.screenWidth < 0 || *kit.screenHeight < 0)
    UtilPanic("GuiDisplayDimensionsGet");
  return {*kit.screenWidth, *kit.screenHeight};
}

bool GuiLargeFontsQuery(KitState& kit) {
  if (!kit.largeFonts) kit.largeFonts = false;  // Unix displays never count as large
  return *kit.largeFonts;
}

bool GuiLargeFontsFromDpi(const std::optional<std::string>& dpiLogicalX) {
  if (!dpiLogicalX || dpiLogicalX->empty() ||
      !std::all_of(dpiLogicalX->begin(), dpiLogicalX->end(),
                   [](unsigned char c) { return std::isdigit(c); }))
    return false;
  // Leading zeros go first: "0096" becomes "96". For "000" nothing is found, and min turns npos
  // into the length, leaving an empty string.
  std::string digits = dpiLogicalX->substr(std::min(dpiLogicalX->find_first_not_of('0'),
                                                    dpiLogicalX->size()));
  // More than three digits already means above 100, so stoi never sees a number too large for int.
  // "100" gives false and "101" true.
  return digits.size() > 3 || (!digits.empty() && std::stoi(digits) > 100);
}

void GuiWindowSizeSet(KitState& kit, const std::string& window, int width, int height) {
  KitCall(kit, {"wm", "geometry", window, Str(width) + "x" + Str(height)});
}

void GuiWindowMinSizeSet(KitState& kit, const std::string& window, int width, int height) {
  KitCall(kit, {"wm", "minsize", window, width, height});
}

void GuiAfterSchedule(KitState& kit, int ms, std::function<void()> action) {
  KitCall(kit, {"after", ms, KitCommandRegister(kit, [&kit, action = std::move(action)] {
                  if (!kit.destroyed) action();
                })});
}

std::string GuiWindowGeometryGet(KitState& kit, const std::string& window) {
  return KitCall(kit, {"wm", "geometry", window});
}

void GuiWindowGeometrySet(KitState& kit, const std::string& window, const std::string& geometry) {
  KitCall(kit, {"wm", "geometry", window, geometry});
}

void GuiBind(KitState& kit, const std::string& widget, const std::string& sequence,
             std::function<void()> action) {
  // The script holds only the kit's own command name.
  KitCall(kit, {"bind", widget, sequence, KitCommandRegister(kit, std::move(action)) + "; break"});
}

void GuiBindPointerAdd(KitState& kit, const std::string& widget,
                       const std::vector<std::string>& sequences,
                       std::function<void(int x, int y)> action) {
  // One command serves all the sequences. They should be events with a pointer position, since
  // stoi throws on a word that is not a number.
  std::string command = KitCommandRegister(kit, [action = std::move(action)](const std::vector<std::string>& args) {
    if (args.size() >= 2) action(std::stoi(args[0]), std::stoi(args[1]));
  });
  // The leading "+" adds the script to existing bindings instead of replacing them.
  for (const auto& sequence : sequences) KitCall(kit, {"bind", widget, sequence, "+" + command + " %x %y"});
}

std::optional<std::string> GuiFontFamilyGet(KitState& kit, const std::string& description) {
  std::string family;
  if (!KitTry(kit, {"font", "actual", description, "-family"}, &family)) return std::nullopt;
  return family;
}

std::string GuiWidgetOptionGet(KitState& kit, const std::string& widget, const std::string& option) {
  return KitCall(kit, {widget, "cget", option});
}

void GuiWidgetStateSet(KitState& kit, const std::string& widget, bool enabled) {
  // Only for widgets that have a -state option; for others Tk reports an error and KitCall panics.
  KitCall(kit, {widget, "configure", "-state", enabled ? "normal" : "disabled"});
}

void GuiWindowTitleSet(KitState& kit, const std::string& window, const std::string& title) {
  KitCall(kit, {"wm", "title", window, title});
}

void GuiWindowSizeMinimumSet(KitState& kit, const std::string& window, int width, int height) {
  KitCall(kit, {"wm", "geometry", window, Str(width) + "x" + Str(height)});
  KitCall(kit, {"wm", "minsize", window, width, height});
  // The two inner calls run first, and their results are passed on as the largest width and
  // height.
  KitCall(kit, {"wm", "maxsize", window, KitCall(kit, {"winfo", "screenwidth", window}),
                KitCall(kit, {"winfo", "screenheight", window})});
}

void GuiWindowCloseHandlerSet(KitState& kit, const std::string& window, std::function<void()> action) {
  KitCall(kit, {"wm", "protocol", window, "WM_DELETE_WINDOW", KitCommandRegister(kit, std::move(action))});
}

void GuiWindowShow(KitState& kit, const std::string& window, bool shown) {
  KitCall(kit, {"wm", shown ? "deiconify" : "withdraw", window});
}

void GuiWindowRaise(KitState& kit, const std::string& window) {
  // Raising changes only the stacking order, so a withdrawn window has to be shown first.
  KitCall(kit, {"wm", "deiconify", window});
  KitCall(kit, {"raise", window});
}

void GuiWindowDestroy(KitState& kit, const std::string& window) { KitTry(kit, {"destroy", window}); }

void GuiWidgetConfigure(KitState& kit, const std::string& widget,
                        const std::vector<std::pair<std::string, std::string>>& options) {
  // All pairs go into one configure command. With no pairs it becomes Tk's query form, which
  // changes nothing.
  KitWords words{widget, "configure"};
  for (const auto& [name, value] : options) {
    words.emplace_back(name);
    words.emplace_back(value);
  }
  KitCall(kit, words);
}

void GuiFocusForce(KitState& kit, const std::string& widget) { KitCall(kit, {"focus", "-force", widget}); }
