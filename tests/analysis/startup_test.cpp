/*
 * Checks the start of the program from its command line to a usable main window. The first tests
 * call the parsing, sizing and font functions directly with tables of input and expected result.
 * The others go through a fixture in two steps: Build makes the window, with an optional callback
 * that changes the install, the layout or the hooks before they are used, and Start then handles
 * the user's arguments. Failures of the start arrive as UtilFatal exceptions, whose text is
 * compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>

#include <unistd.h>

#include "analysis/main_window.h"
#include "bind/bind.h"
#include "gui_test_support.h"
#include "main_window_fixture.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

// The first argument is the install directory and is searched like the rest, so "/opt/k/x.zpk"
// wins over "b.zpk". The first name ending in .zpk or .lst, in either case, becomes the project
// file. A bare ".zpk" is passed over, leading "./" parts are dropped, and a relative name is put
// below the given directory. A plain number such as 512 sets the read size instead.
TEST(AnalyzerCommandLineParse, EdgeCases) {
  const struct {
    std::vector<std::string> args;
    std::string file;
    bool blank;
    std::optional<long long> size;
  } cases[] = {
      {{"/opt/k", "proj.zpk", "other.zpk"}, "/home/u/proj.zpk", false, std::nullopt},
      {{"/opt/k", "-blank"}, "", true, std::nullopt},
      {{"/opt/k", "--blank", "", "list.LST"}, "/home/u/list.LST", true, std::nullopt},
      {{"/opt/k", "512"}, "", false, 512},
      {{"/opt/k", "./././sub/proj.ZPK"}, "/home/u/sub/proj.ZPK", false, std::nullopt},
      {{"/opt/k", ".zpk", "a.lst"}, "/home/u/a.lst", false, std::nullopt},
      {{"/opt/k", "/abs/p.zpk"}, "/abs/p.zpk", false, std::nullopt},
      {{"/opt/k", "notes.txt", "-x"}, "", false, std::nullopt},
      {{"/opt/k/x.zpk", "b.zpk"}, "/opt/k/x.zpk", false, std::nullopt},  // the install directory counts
      {{"/opt/k", "[exit 3] $x.zpk"}, "/home/u/[exit 3] $x.zpk", false, std::nullopt},
  };
  for (const auto& c : cases) {
    AnalyzerCommandLine line = AnalyzerCommandLineParse(c.args, "/home/u", Platform::Unix);
    EXPECT_EQ(line.projectFile, c.file) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.blank, c.blank) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.maxFileReadSize, c.size) << ::testing::PrintToString(c.args);
  }
}

// The scaled width is about 89.3% of the screen's and the height 87.5%: 1024x768 gives 914x672,
// and 1000x700 gives 893x612. A screen that is small in one direction only, such as 1280x800 or
// 1100x900, keeps the full 980x720.
TEST(AnalyzerSmallScreenSize, ScalesOnlyWhenSmallInBothDirections) {
  const struct {
    int w, h, width, height;
  } cases[] = {{1024, 768, 914, 672}, {1280, 800, 980, 720}, {1100, 900, 980, 720},
               {1152, 864, 980, 720}, {1000, 700, 893, 612}, {1600, 1200, 980, 720}};
  for (const auto& c : cases) {
    AnalyzerWindowSize size = AnalyzerSmallScreenSize(c.w, c.h, 980, 720);
    EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
  }
}

// The size is brought between the minimum and the screen first, and the offset is then limited to
// what is left. For 1500x1000 on 1920x1080 that is 420 and 80, so +900+700 becomes +420+80. Text
// that is not a complete geometry, down to one trailing blank, gives an empty string.
TEST(AnalyzerGeometryFit, KeptGeometryFitsTheScreenAndTheMinimum) {
  const struct {
    std::string saved, fitted;
  } cases[] = {{"1500x1000+30+40", "1500x1000+30+40"},
               {"1500x1000+-8+-30", "1500x1000+0+0"},        // off the top left
               {"1500x1000+900+700", "1500x1000+420+80"},    // off the bottom right
               {"4000x3000+0+0", "1920x1080+0+0"},           // larger than the screen
               {"200x100+10+10", "980x720+10+10"},           // smaller than the minimum
               {"", ""}, {"1500x1000", ""}, {"1500x1000+1", ""}, {"ax1+1+1", ""},
               {"1500x1000+1+1 ", ""}, {"99999999x1+1+1", ""}, {"-5x10+1+1", ""}};
  for (const auto& c : cases) EXPECT_EQ(AnalyzerGeometryFit(c.saved, 1920, 1080, 980, 720), c.fitted) << c.saved;
}

// The result is cut towards zero: 8 * 914 / 980 is 7.46 and gives 7, -12 * 0.9 is -10.8 and gives
// -10. Size 1 does not drop to 0, which Tk would take as its default size. The 3 in "{Noto 3}"
// belongs to the family name, and a number too large for an int is left as it is.
TEST(AppFontDescriptionScaled, ScalesTheSizeWordOnly) {
  const struct {
    std::string description;
    double factor;
    std::string scaled;
  } cases[] = {{"helvetica 8 normal", 914.0 / 980, "helvetica 7 normal"},
               {"{DejaVu Sans} 10 bold italic", 0.5, "{DejaVu Sans} 5 bold italic"},
               {"helvetica -12", 0.9, "helvetica -10"},
               {"Arial 1 normal", 0.5, "Arial 1 normal"},
               {"{Noto 3} 0 normal", 0.5, "{Noto 3} 0 normal"},
               {"TkDefaultFont", 0.5, "TkDefaultFont"},
               {"- - 9", 0.9, "- - 8"},
               {"helvetica 99999999999 normal", 0.5, "helvetica 99999999999 normal"}};
  for (const auto& c : cases) EXPECT_EQ(AppFontDescriptionScaled(c.description, c.factor), c.scaled) << c.description;
}

// The second value is the family that the description led to. Ending up with "fixed" is accepted
// only when the description itself names Courier, fixed or a Mono font. No family at all, or an
// empty one, needs the fallback too.
TEST(AppFontFallbackNeeded, FixedOnlyWhereAskedFor) {
  const struct {
    std::string description;
    std::optional<std::string> family;
    bool needed;
  } cases[] = {{"helvetica 10 normal", "DejaVu Sans", false}, {"helvetica 10 normal", "fixed", true},
               {"Courier 9 normal", "fixed", false},           {"misc-fixed 9", "Fixed", false},
               {"DejaVu Sans Mono 9", "fixed", false},        {"{bad", std::nullopt, true},
               {"x 10", "", true}};
  for (const auto& c : cases)
    EXPECT_EQ(AppFontFallbackNeeded(c.description, c.family), c.needed) << c.description;
}

// The sixteen characters "0123456789abcdef" are skipped and the next eleven taken, here exactly
// "7.10.0042-b". A line with "Rev" that is shorter gives what it has: nothing for "Rev 1", and "
// Rev" without the carriage return in the last case. Without such a line the result is "N/A".
TEST(AnalyzerCoreRevisionFromBanner, SeventeenthToTwentySeventhCharacter) {
  EXPECT_EQ(AnalyzerCoreRevisionFromBanner("Kelvane analyzer\n0123456789abcdef7.10.0042-b Rev x\n"), "7.10.0042-b");
  EXPECT_EQ(AnalyzerCoreRevisionFromBanner("no banner here\n"), "N/A");
  EXPECT_EQ(AnalyzerCoreRevisionFromBanner(""), "N/A");
  EXPECT_EQ(AnalyzerCoreRevisionFromBanner("Rev 1\n"), "");
  EXPECT_EQ(AnalyzerCoreRevisionFromBanner("0123456789abcdef Rev\r\n"), " Rev");
}

class StartupTest : public MainWindowTest {};

// After Build only leaving the program is possible, and Start is what turns the project entries
// on. Of two project files the first is opened, as a path below ORIGDIR, and no new project is
// made beside it.
TEST_F(StartupTest, BuiltWindowIsNonfunctionalThenInitialAndOpensTheNamedProject) {
  Build();
  EXPECT_TRUE(app.kit.guiStarted);
  EXPECT_EQ(TkRun(app.kit, {"wm", "title", "."}), "Kelvane");
  EXPECT_EQ(app.mainWindow.statusText, "No project open");
  EXPECT_TRUE(Snapshot()["Project:Exit"]);
  EXPECT_FALSE(Snapshot()["Project:New"]);
  Start({"proj.zpk", "other.zpk"});
  EXPECT_TRUE(Snapshot()["Project:New"]);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], app.layout.ORIGDIR + "/proj.zpk");
  EXPECT_EQ(newProjects, 0);
}

// On a large screen the window has no maximum size below the screen's, opens with the size and
// place it had at the end of the last session, and keeps them again when the program ends.
TEST_F(StartupTest, TheWindowKeepsItsSizeAndPlaceAndCanFillALargeScreen) {
  // The display must be in place before Build, which opens the window on it. The saved geometry is
  // also used during Build, so its hook is set in the callback and not afterwards.
  screen = std::make_unique<ScopedXvfb>(1920, 1080);
  std::string remembered;
  Build(true, [&] {
    app.mainWindow.startup.windowGeometrySaved = [] { return std::string("1700x1000+30+40"); };
    app.mainWindow.startup.windowGeometryRemember = [&](const std::string& g) { remembered = g; };
  });
  // Tk applies size and place changes when idle, so without this the geometry read next could
  // still be the old one.
  TkRun(app.kit, {"update", "idletasks"});
  EXPECT_EQ(TkRun(app.kit, {"wm", "geometry", "."}), "1700x1000+30+40");
  // Tk's own default maximum (the screen less a frame), not a fixed width below the screen's.
  EXPECT_GT(std::stoi(TkRun(app.kit, {"wm", "maxsize", "."})), 1800);
  TkRun(app.kit, {"wm", "geometry", ".", "1800x900+5+6"});
  TkRun(app.kit, {"update", "idletasks"});
  // The geometry is handed to the hook while the window is being destroyed, so it can be compared
  // only after this call.
  GuiDestroy(app.kit);
  EXPECT_EQ(remembered, "1800x900+5+6");
}

// The new project of the start is made before Tk first draws the window, and the hold ends with
// the start; a project opened at the start shows its progress, so it is opened without the hold.
TEST_F(StartupTest, NewProjectIsMadeBeforeTheFirstDrawAndTheHoldEndsWithTheStart) {
  Build();
  // Both flags start with the opposite of the expected value, so a hook that is not called fails
  // the test as well.
  bool heldInNew = false, heldInOpen = true;
  app.mainWindow.commands.projectNew = [&] {
    heldInNew = app.kit.redrawHeld;
    AppStatusUpdate(ctx, "Made");
  };
  Start({"-blank"});
  EXPECT_TRUE(heldInNew);
  EXPECT_FALSE(app.kit.redrawHeld);
  EXPECT_EQ(TkGet(app.kit, app.mainWindow.statusLine, "-text"), "Made");
  app.mainWindow.startup.projectOpen = [&](const std::string&) { heldInOpen = app.kit.redrawHeld; };
  Start({"proj.zpk"});
  EXPECT_FALSE(heldInOpen);
  EXPECT_FALSE(app.kit.redrawHeld);
}

TEST_F(StartupTest, TemplateProjectUnlessBlank) {
  Build();
  // With a template file present, a start without a project file opens it: "512" only sets the
  // read size. The option -blank makes an empty new project instead.
  std::ofstream(app.layout.TemplateFile) << "x";
  Start({"512"});
  EXPECT_EQ(app.layout.MAX_FILE_READ_SIZE, 512);
  EXPECT_EQ(opened, std::vector<std::string>{app.layout.TemplateFile});
  opened.clear();
  Start({"-blank"});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(newProjects, 1);
}

// The About box shows the core revision from the analyzer's banner.
TEST_F(StartupTest, CoreRevisionFromTheAnalyzersBanner) {
  // Writing over the existing file keeps its mode, so the script stays executable.
  Build(true, [this] {
    std::ofstream(install->dir + "/braskgui.dir/main/brask")
        << "#!/bin/sh\necho 'Kelvane analyzer'\necho '0123456789abcdef7.10.0042-b Rev x'\n";
  });
  EXPECT_EQ(app.mainWindow.CoreRevision, "7.10.0042-b");
  AppHelpBind(app);
  DialogSeen seen;
  // The answer is scheduled before the command runs, because the box waits for its answer inside
  // that call.
  DialogAnswerSchedule(app.kit, "OK", &seen);
  app.mainWindow.commands.helpAbout();
  EXPECT_THAT(seen.lines, ::testing::Contains(::testing::HasSubstr("Core 7.10.0042-b")));
}

// True when a child process of this one runs a program whose path ends with `tail`.
bool ChildRuns(const std::string& tail) {
  // The children file of Linux lists the children of one thread. The thread whose id equals the
  // process id is the main one, so a child started by another thread would not be found here.
  const std::string self = std::to_string(getpid());
  std::ifstream children("/proc/" + self + "/task/" + self + "/children");
  for (std::string pid; children >> pid;) {
    // The words of a command line are separated by zero bytes. Joining them with blanks leaves one
    // after the last word too, so the search for tail and a blank matches only at the end of a
    // word. A script shows up as its interpreter followed by its path: "/bin/sh /x/main/brask ".
    std::ifstream cmdline("/proc/" + pid + "/cmdline");
    std::string word, program;
    while (std::getline(cmdline, word, '\0')) program += word + " ";
    if (program.find(tail + " ") != std::string::npos) return true;
  }
  return false;
}

// The analyzer prints its banner while the window is built: it is already running when the
// setup screen is added, and waits there for a file that the test makes only then.
TEST_F(StartupTest, TheAnalyzersBannerIsPrintedWhileTheWindowIsBuilt) {
  bool runningMeanwhile = false;
  Build(true, [&] {
    // The inner callback runs after this one has returned, so it takes its own copy of the path.
    // If the build waited for the banner before adding the setup screen, the script would loop for
    // ever, as only that callback makes the file.
    const std::string go = install->root + "/go";
    std::ofstream(install->dir + "/braskgui.dir/main/brask")
        << "#!/bin/sh\nwhile [ ! -f '" << go << "' ]; do sleep 0.01; done\n"
        << "echo 'Kelvane analyzer'\necho '0123456789abcdef7.10.0042-b Rev x'\n";
    app.mainWindow.startup.setupScreenAdd = [&, go](const std::string&) {
      runningMeanwhile = ChildRuns("braskgui.dir/main/brask");
      std::ofstream(go) << "go";
    };
  });
  EXPECT_TRUE(runningMeanwhile);
  EXPECT_EQ(app.mainWindow.CoreRevision, "7.10.0042-b");
}

TEST_F(StartupTest, AbsurdFontsFallBackToTheDefault) {
  // An open brace makes the first description an invalid Tcl list, and the second one is empty.
  // Both are replaced in the layout itself, so later readers get the usable font.
  Build(true, [this] {
    app.layout.FontID_MenuBar = "{unbalanced";
    app.layout.FontID_Balloon = "";
  });
  EXPECT_EQ(app.layout.FontID_MenuBar, "helvetica 10 normal");
  EXPECT_EQ(app.layout.FontID_Balloon, "helvetica 10 normal");
  EXPECT_EQ(app.layout.FontID_TabDataText, "courier 10 normal");
}

TEST_F(StartupTest, InstallWithoutIconsGetsTextButtons) {
  // Without icons the buttons fall back to their names as text, and there is no wait animation to
  // play.
  Build(false);
  EXPECT_EQ(TkGet(app.kit, app.mainWindow.imageButtons.at("New"), "-text"), "New");
  EXPECT_TRUE(app.mainWindow.waitFrames.empty());
}

TEST_F(StartupTest, ToolbarImagesAndWaitFramesAreLoaded) {
  Build(true);
  EXPECT_NE(TkGet(app.kit, app.mainWindow.imageButtons.at("Help"), "-image"), "");
  EXPECT_EQ(app.mainWindow.waitFrames.size(), 10u);
}

TEST_F(StartupTest, NoticeWhenTheSettingsFileWasReplaced) {
  DialogSeen seen;
  // The notice opens during Build, so its answer has to be scheduled from the callback. That needs
  // an interpreter, which is why it is created here early.
  Build(true, [&] {
    app.layout.IniMsg = true;
    KitInterpCreate(app.kit);
    DialogAnswerSchedule(app.kit, "OK", &seen);
  });
  EXPECT_EQ(seen.title, "Saved new $HOME/brask.ini");
  EXPECT_EQ(seen.message, "This version required a new $HOME/brask.ini file.\nThe old file was saved as brask.ini.orig");
  EXPECT_FALSE(app.layout.IniMsg);
}

// Turns a failing start into a string that can be compared. Since a good start gives "no fatal
// error", the same helper serves tests that expect success, and an exception of another type still
// fails the test.
class StartupFatalTest : public MainWindowTest {
 protected:
  // Builds with the install spoiled and returns the fatal error's text.
  std::string FatalText(const std::function<void()>& spoil) {
    try {
      Build(true, spoil);
    } catch (const UtilFatal& fatal) {
      return fatal.text();
    }
    return "no fatal error";
  }
};

TEST_F(StartupFatalTest, MissingImage) {
  EXPECT_EQ(FatalText([this] { fs::remove(install->dir + "/braskgui.dir/icons/help.gif"); }),
            "Can't locate image file \"help.gif\"");
}

TEST_F(StartupFatalTest, MissingAnalyzer) {
  std::string text = FatalText([this] { fs::remove(install->dir + "/braskgui.dir/main/brask"); });
  EXPECT_EQ(text, "Missing file: " + install->dir + "/braskgui.dir/main/brask");
}

// The file is removed inside the callback, when the layout already holds its path and Build has
// yet to read it.
TEST_F(StartupFatalTest, UnreadableSettingsFile) {
  std::string text = FatalText([this] { fs::remove(app.layout.SysIniFile); });
  EXPECT_EQ(text, "\"" + app.layout.SysIniFile + "\" is missing or inaccessible");
}

struct ScreenCase {
  int width, height;
  int windowWidth, windowHeight;  // 0: the display is too small
};

class SmallScreenTest : public StartupFatalTest, public ::testing::WithParamInterface<ScreenCase> {};

// The same limits are checked here on a real display of the given size. The case 1000x700 ends the
// program although AnalyzerSmallScreenSize has a size for it, so the refusal is a decision of its
// own.
TEST_P(SmallScreenTest, WindowFitsTheScreenOrTheProgramEnds) {
  const ScreenCase& c = GetParam();
  screen = std::make_unique<ScopedXvfb>(c.width, c.height);
  std::string text = FatalText({});
  if (c.windowWidth == 0) {
    EXPECT_EQ(text, "Error: Display dimensions are too small\n\nPresently, we need 1024x768 or above");
    return;
  }
  EXPECT_EQ(text, "no fatal error");
  // Tk answers with size and place, as in "914x672+0+0". The first seven characters are the size
  // only while width and height have three digits each, which a new case must respect.
  EXPECT_EQ(TkRun(app.kit, {"wm", "geometry", "."}).substr(0, 7),
            std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
  EXPECT_EQ(TkRun(app.kit, {"wm", "minsize", "."}),
            std::to_string(c.windowWidth) + " " + std::to_string(c.windowHeight));
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         ::testing::Values(ScreenCase{1024, 768, 914, 672}, ScreenCase{1280, 800, 980, 720},
                                           ScreenCase{1000, 700, 0, 0}));
