// Start-up of the front end: initialisation in its fixed order, the window, the command
// line, the first project and the event loop.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "base/file_kind.h"
#include "base/file_read.h"
#include "analysis/main_window_context.h"
#include "base/text_case.h"
#include "util/process.h"
#include "main_window.h"
#include "util/constants.h"
#include "util/diag.h"
#include "util/path.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/balloon.h"
#include "widgets/dialog.h"
#include "widgets/ui_slots_plug.h"
#include "widgets/window.h"

namespace {

// False for an empty string and for a signed number, so "-5" is not taken as a size. The unsigned
// char parameter keeps std::isdigit defined for bytes above 127.
bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Ignores case, so "DEMO.ZPK" counts. The length test refuses a bare ".zpk" or ".lst", which has
// no name before the extension.
bool IsProjectArgument(const std::string& arg) {
  std::string lower = TextLowerCopy(arg);
  bool tail = lower.ends_with(".zpk") || lower.ends_with(".lst");
  return tail && arg.size() > 4;
}

// The kit gets copies, so a later change to a layout font does not reach it until this runs again
// or the style field is set by hand.
void KitStyleFromLayout(const MainWindowContext& ctx) {
  const Layout& l = ctx.layout;
  KitStyle& s = ctx.kit.style;
  s.menuItems = l.FontID_MenuItems;
  s.menuBar = l.FontID_MenuBar;
  s.textButtons = l.FontID_TextButtons;
  s.balloon = l.FontID_Balloon;
  s.tabText = l.FontID_TabText;
  s.tabTextHL = l.FontID_TabText_HL;
  s.tabDataLabels = l.FontID_TabDataLabels;
  s.tabDataText = l.FontID_TabDataText;
  s.fileList = l.FontID_Filelist;
  s.configTabs = l.FontID_ConfigTabs;
  s.tabFGColor = std::string(TabFGColor);
  s.fgButton = std::string(FGBUTTON);
  s.bgButton = std::string(BGBUTTON);
  s.windows = l.IsWindows;
}

// Replaces every font setting that the display cannot supply by the platform default.
void AppFontFallback(const MainWindowContext& ctx) {
  // Needs the kit to be initialised, because each font is resolved through it. It changes the
  // layout only; the caller must copy the style again.
  Layout& l = ctx.layout;
  const std::string fallback = l.IsWindows ? "Arial 8 normal" : "helvetica 10 normal";
  for (std::string* font : {&l.FontID_ConfigTabs, &l.FontID_Filelist, &l.FontID_MenuBar,
                            &l.FontID_MenuItems, &l.FontID_TabDataLabels, &l.FontID_TabDataText,
                            &l.FontID_TabText, &l.FontID_TabText_HL, &l.FontID_Balloon,
                            &l.FontID_TextButtons}) {
    if (AppFontFallbackNeeded(*font, GuiFontFamilyGet(ctx.kit, *font))) *font = fallback;
  }
}

void AppSmallScreenFit(const MainWindowContext& ctx) {
  Layout& l = ctx.layout;
  GuiDimensions screen = GuiDisplayDimensionsGet(ctx.kit);
  AnalyzerWindowSize size = AnalyzerSmallScreenSize(screen.width, screen.height, l.MainWidth, l.MainHeight);
  // The usual case: the screen is large enough, and fonts and sizes stay as configured.
  if (size.width == l.MainWidth && size.height == l.MainHeight) return;
  // The report tabs share the narrower window's width: their font shrinks with it.
  l.FontID_TabDataLabels = AppFontDescriptionScaled(l.FontID_TabDataLabels,
                                                    static_cast<double>(size.width) / l.MainWidth);
  // The style was copied from the layout earlier, so the one font changed here is passed on by
  // itself.
  ctx.kit.style.tabDataLabels = l.FontID_TabDataLabels;
  // Overwritten only after the font was scaled, as the factor divides by the old width: going from
  // 1000 to 800 gives 0.8 and turns size 10 into 8.
  l.MainWidth = l.MainMinWidth = size.width;
  l.MainHeight = l.MainMinHeight = size.height;
  GuiWindowSizeSet(ctx.kit, ".", size.width, size.height);
  GuiWindowMinSizeSet(ctx.kit, ".", size.width, size.height);
}

// Gives the main window the size and place it had at the end of the last session, and keeps
// them again when the program ends.
void AppWindowGeometryRestore(const MainWindowContext& ctx) {
  // Runs after AppSmallScreenFit, whose reduced minimum sizes are the lower bounds for the saved
  // geometry.
  const MainStartupSlots& startup = ctx.window.startup;
  if (startup.windowGeometrySaved) {
    GuiDimensions screen = GuiDisplayDimensionsGet(ctx.kit);
    const std::string geometry = AnalyzerGeometryFit(startup.windowGeometrySaved(), screen.width, screen.height,
                                                     ctx.layout.MainMinWidth, ctx.layout.MainMinHeight);
    if (!geometry.empty()) GuiWindowGeometrySet(ctx.kit, ".", geometry);
  }
  // The geometry can be read only while the window exists, hence before its destruction. The
  // context is captured by value because the callback runs long after this call has returned.
  ctx.kit.beforeDestroy.push_back([ctx] {
    if (ctx.window.startup.windowGeometryRemember)
      ctx.window.startup.windowGeometryRemember(GuiWindowGeometryGet(ctx.kit, "."));
  });
}

// One dimension below the limit is enough to refuse: 1024x768 passes, 1024x767 does not.
void AppDisplaySizeCheck(const MainWindowContext& ctx) {
  GuiDimensions screen = GuiDisplayDimensionsGet(ctx.kit);
  if (screen.width < 1024 || screen.height < 768)
    UtilFatalError("Error: Display dimensions are too small\n\nPresently, we need 1024x768 or above");
}

void AppIniFileReadableCheck(const MainWindowContext& ctx) {
  if (!FileReadRegular(ctx.layout.SysIniFile).ok())
    UtilFatalError("\"" + ctx.layout.SysIniFile + "\" is missing or inaccessible");
}

// Start-up slots may be unset, and calling an empty std::function would throw, so an unset step is
// skipped.
void Run(const std::function<void()>& step) {
  if (step) step();
}

// Swallows every exception, whatever its type, so use it only for steps that start-up can do
// without.
void RunIgnoringErrors(const std::function<void()>& step) {
  try {
    Run(step);
  } catch (...) {
  }
}

// Holds the kit's event-loop turns (KitState::redrawHeld) until released or left.
class RedrawHold {
 public:
  // The hold is a flag, not a count: two holds on one kit would not nest, and the first release
  // would end both.
  explicit RedrawHold(KitState& kit) : kit_(kit) { kit_.redrawHeld = true; }
  // Also runs when an exception leaves the scope, so the kit is not left held. Calling release
  // earlier does no harm, as it only clears the flag again.
  ~RedrawHold() { release(); }
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;
  void release() { kit_.redrawHeld = false; }

 private:
  KitState& kit_;
};

}  // namespace

// Sorts the arguments by form, not by position. The first, the install directory, is exempt from
// the number and blank tests. For "5000 -blank ./demo.zpk" after it, the read limit becomes 5000,
// blank is set, and demo.zpk is made absolute against startDir. The last number given wins, but
// the first project file.
AnalyzerCommandLine AnalyzerCommandLineParse(const std::vector<std::string>& args,
                                             const std::string& startDir, Platform platform) {
  AnalyzerCommandLine line;
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i > 0 && arg.empty()) continue;
    if (i > 0 && IsDigits(arg)) {
      // Any number of up to 18 digits fits in a long long; a longer one becomes the maximum, where
      // std::stoll could throw.
      line.maxFileReadSize = arg.size() > 18 ? std::numeric_limits<long long>::max() : std::stoll(arg);
      continue;
    }
    if (i > 0 && (arg == "-blank" || arg == "--blank")) {
      line.blank = true;
      continue;
    }
    kept.push_back(arg);
  }
  for (const auto& arg : kept) {
    if (!IsProjectArgument(arg)) continue;
    // Leading "./" or ".\" pairs are stripped one after another, so "././a.lst" becomes "a.lst"
    // before it is joined to the start directory.
    std::string path = arg;
    while (path.size() > 2 && path[0] == '.' && (path[1] == '/' || path[1] == '\\')) path.erase(0, 2);
    line.projectFile = UtilPathAbsoluteCreate({.path = path, .cwd = startDir, .platform = platform});
    break;
  }
  return line;
}

// Shrinks only when the screen is below the design size in both directions; a screen that is short
// but wide enough keeps the size. Each factor is the screen's share of the design size plus 5
// percent, at most 1: half the design width gives 0.525, so 1000 becomes 525, while 96 percent
// gives 1.008 and is capped.
AnalyzerWindowSize AnalyzerSmallScreenSize(int screenWidth, int screenHeight, int width, int height) {
  if (!(screenWidth < BaseWidth && screenHeight < BaseHeight)) return {width, height};
  double widthFactor = std::min(1.0, static_cast<double>(screenWidth) / BaseWidth * 1.05);
  double heightFactor = std::min(1.0, static_cast<double>(screenHeight) / BaseHeight * 1.05);
  return {static_cast<int>(std::floor(width * widthFactor)), static_cast<int>(std::floor(height * heightFactor))};
}

namespace {

// Reads a whole number, with a sign when `sign` allows one, at text[at], moving at past it.
std::optional<long> GeometryNumber(std::string_view text, std::size_t& at, bool sign) {
  std::size_t start = at;
  if (sign && at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  // Marked after the sign, so that a sign with no digit behind it is refused.
  std::size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - digits < 6) ++at;
  // At most six digits are read, and a seventh makes the number invalid instead of being left for
  // the caller; std::stol can therefore not overflow.
  if (at == digits || (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))) return std::nullopt;
  return std::stol(std::string(text.substr(start, at - start)));
}

}  // namespace

// Parses strictly from left to right, then clamps the size before the place, since the place
// depends on it. With a minimum of 800x600 on a 1920x1080 screen, "1200x900+-40+2000" becomes
// "1200x900+0+180": the left edge comes back to 0, and 1080 - 900 is the lowest top that fits.
std::string AnalyzerGeometryFit(std::string_view saved, int screenWidth, int screenHeight, int minWidth,
                                int minHeight) {
  std::size_t at = 0;
  auto width = GeometryNumber(saved, at, false);
  // The length is tested before the character is read, so text that ends early gives the empty
  // result.
  if (!width || at >= saved.size() || saved[at++] != 'x') return "";
  auto height = GeometryNumber(saved, at, false);
  if (!height || at >= saved.size() || saved[at++] != '+') return "";
  auto x = GeometryNumber(saved, at, true);
  if (!x || at >= saved.size() || saved[at++] != '+') return "";
  auto y = GeometryNumber(saved, at, true);
  if (!y || at != saved.size()) return "";
  // The upper bound is never below the minimum, as std::clamp requires; on a screen smaller than
  // the minimum size, the minimum wins.
  const long w = std::clamp<long>(*width, minWidth, std::max(minWidth, screenWidth));
  const long h = std::clamp<long>(*height, minHeight, std::max(minHeight, screenHeight));
  // A window wider than the screen would give a negative bound; it is placed at 0 instead.
  const long left = std::clamp<long>(*x, 0, std::max<long>(0, screenWidth - w));
  const long top = std::clamp<long>(*y, 0, std::max<long>(0, screenHeight - h));
  return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(left) + "+" + std::to_string(top);
}

// Replaces the size in place and keeps the rest of the text, spacing included. "helvetica 10
// normal" with 0.84 gives 8.4 and so "helvetica 8 normal"; -3 with 0.2 is cut to 0 and becomes -1,
// keeping its sign. Without a usable size the text comes back unchanged.
std::string AppFontDescriptionScaled(const std::string& description, double factor) {
  std::istringstream words(description);
  std::string word;
  size_t at = 0;
  while (words >> word) {
    // The search starts behind the previous word, so a number that also occurs inside an earlier
    // word is not matched there.
    at = description.find(word, at);
    bool digits = word.find_first_not_of("0123456789", word[0] == '-' ? 1 : 0) == std::string::npos;
    if (digits && word.size() > 6) break;  // no font is a million points or pixels high
    // A lone "-" passes the digit test above because nothing follows its sign, so it is excluded
    // here; a size of 0 is left as it is.
    if (digits && word != "-" && word != "0") {
      int size = std::stoi(word);
      int scaled = static_cast<int>(size * factor);
      if (scaled == 0) scaled = size < 0 ? -1 : 1;
      return description.substr(0, at) + std::to_string(scaled) + description.substr(at + word.size());
    }
    at += word.size();
  }
  return description;
}

// A font that resolves to "fixed" is taken as a substitute unless the description asked for such a
// face: "Arial 8 normal" resolved to "fixed" is replaced, "courier 10" is kept.
bool AppFontFallbackNeeded(const std::string& description, const std::optional<std::string>& family) {
  if (!family || family->empty()) return true;
  if (TextLowerCopy(*family) != "fixed") return false;
  std::string lower = TextLowerCopy(description);
  return lower.find("courier") == std::string::npos && lower.find("fixed") == std::string::npos &&
         lower.find("mono") == std::string::npos;
}

// Takes up to 11 characters from offset 16 of the first line containing "Rev"; a line of 20
// characters gives its last 4. Output without such a line, empty output included, gives "N/A".
std::string AnalyzerCoreRevisionFromBanner(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("Rev") == std::string::npos) continue;
    // Removed before the length is measured, so that a Windows line end does not become part of
    // the revision.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line shorter than the revision's place gives what is there (possibly nothing).
    return line.size() > 16 ? line.substr(16, 11) : std::string();
  }
  return "N/A";
}

std::string AppExePathGet(const MainWindowContext& ctx) {
  const Platform p = ctx.layout.platform;
  std::string path = AppExePathForm(ctx.layout.SysProgDir, p);
  if (!FileIsExecutable(path))
    UtilFatalError("Missing file: " + path);
  if (p == Platform::Windows) path = ProgramFilesReplace(path, ctx.layout.PF);
  // Tested after the replacement on Windows, so a path whose blanks the replacement removed is
  // accepted.
  if (path.find(' ') != std::string::npos) UtilFatalError(AppExePathBlankText(p));
  return path;
}

// The order is fixed by what each step reads: the settings come before the style, the style before
// GuiInit, and the font checks after it, because they need a running kit.
void AppInit(const MainWindowContext& ctx, Sys& sys) {
  auto& startup = ctx.window.startup;
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  UtilInit(ctx.layout, ctx.rand, sys);
  // An error inside the profile's initialisation is not reported; start-up goes on.
  RunIgnoringErrors(startup.profileInit);
  Run(startup.iniFileRead);
  Run(startup.projectInit);
  Run(startup.reportInit);
  GuiUiSlotsPlug(ctx.kit, ctx.diag);
  ctx.kit.sys = &sys;
  ctx.kit.afterDestroy.push_back([ctx] { UtilProgramEndCleanup(ctx.diag, ctx.layout); });
  KitStyleFromLayout(ctx);
  const Layout& l = ctx.layout;
  GuiInit(ctx.kit, {.title = std::string(MainTitle), .width = l.MainWidth, .height = l.MainHeight,
                    .min_width = l.MainMinWidth, .min_height = l.MainMinHeight,
                    .tearoff = std::string(TearOffMode)});
  AppFontFallback(ctx);
  // Copied a second time because the fallback may have changed fonts in the layout since the first
  // copy.
  KitStyleFromLayout(ctx);
  RunIgnoringErrors(startup.profileReady);
  GuiBalloonManagersCreate(ctx.kit);
  AppSmallScreenFit(ctx);
  AppWindowGeometryRestore(ctx);
  Run(startup.dependentCheckboxesCopy);
  Run(startup.browserDefaultGet);
  if (ctx.layout.IniMsg) {
    GuiDialogOK(ctx.kit, "Saved new $HOME/brask.ini",
                "This version required a new $HOME/brask.ini file.\nThe old file was saved as brask.ini.orig");
    // Cleared so that the message is shown once.
    ctx.layout.IniMsg = false;
  }
}

void AnalyzerSetup(const MainWindowContext& ctx, Sys& sys) {
  auto& mw = ctx.window;
  // A second call does nothing. The flag is set near the end, so a setup that broke off with an
  // exception is not taken as done.
  if (mw.built) return;
  AppInit(ctx, sys);
  mw.ProgPath = AppExePathGet(ctx);
  // The analyzer prints its banner (the About box's core revision) while the window is built,
  // and the banner is read when it is: a child process, not a second thread, which would change
  // how the process's memory runs out (malloc arenas), and the reports' memory bounds rely on that.
  std::shared_future<Sys::TimedOutput> banner = sys.commandOutputStart({mw.ProgPath}, -1);
  Run(mw.startup.projectSettingsSave);
  AnalyzerMenusCreate(ctx);
  AnalyzerKeysBind(ctx);
  AnalyzerToolbarCreate(ctx);
  AppStatusCreate(ctx);
  AnalyzerPanesCreate(ctx);
  Run(mw.startup.reportViewsCreate);
  if (mw.startup.setupScreenAdd) mw.startup.setupScreenAdd(mw.setupArea);
  // The window's close button asks as Project > Exit does, and can be cancelled.
  ctx.kit.onMainClose = [ctx] {
    if (!AnalyzerCommandAllowedNow(ctx, CommandKind::Exit)) return;  // a run waits
    if (ctx.window.commands.projectExit) {
      ctx.window.commands.projectExit(false);
    } else {
      // With no exit command plugged in, closing the window ends the event loop directly.
      GuiMainLoopExit(ctx.kit);
    }
  };
  AppStatusUpdate(ctx);
  AppTitleUpdate(ctx);
  GuiStartedSet(ctx.kit);
  if (mw.startup.setupScreenAdd) Run(mw.startup.checkboxProjectCheck);
  AppDisplaySizeCheck(ctx);
  AnalyzerStateNonfunctional(ctx);
  AppIniFileReadableCheck(ctx);
  Run(mw.startup.runtimeEnvSet);
  mw.built = true;
  // Waits here for the child process if it is still running. Missing output is read as empty text
  // and gives the revision "N/A".
  mw.CoreRevision = AnalyzerCoreRevisionFromBanner(banner.get().output.value_or(""));
}

void AnalyzerMain(const MainWindowContext& ctx, Sys& sys, const std::vector<std::string>& args) {
  // Tk maps and draws the window once, when the event loop starts, and not again after each
  // step of its building and of the new project; opening a project shows its progress.
  RedrawHold hold(ctx.kit);
  AnalyzerSetup(ctx, sys);
  AnalyzerStateInitial(ctx);
  AnalyzerCommandLine line = AnalyzerCommandLineParse(args, ctx.layout.ORIGDIR, ctx.layout.platform);
  // Set before any project is opened, so that the limit already holds for that project.
  if (line.maxFileReadSize) ctx.layout.MAX_FILE_READ_SIZE = *line.maxFileReadSize;
  std::string file = line.projectFile;
  struct stat info {};
  // The template is used only when no project was named, blank was not given and the file exists.
  // A named project is opened even with -blank.
  if (file.empty() && !line.blank && stat(ctx.layout.TemplateFile.c_str(), &info) == 0)
    file = ctx.layout.TemplateFile;
  auto& c = ctx.window.commands;
  if (!file.empty()) {
    // Released before opening, so that progress can be drawn; a new project stays held until this
    // function returns.
    hold.release();
    Run([&] { if (ctx.window.startup.projectOpen) ctx.window.startup.projectOpen(file); });
  } else {
    Run(c.projectNew);
  }
}

void Main(const MainWindowContext& ctx, Sys& sys, const std::vector<std::string>& args) {
  try {
    AnalyzerMain(ctx, sys, args);
  } catch (const UtilFatal&) {
    throw;
  } catch (const std::exception& error) {
    UtilPanic(std::string("Main:\n") + error.what());
  }
  // Reached after AnalyzerMain has returned and its redraw hold has ended, so the loop starts with
  // redrawing allowed.
  GuiMainLoop(ctx.kit);
}
