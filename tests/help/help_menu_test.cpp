// The Help menu commands: fonts, page addresses, what opening a page or manual starts, the
// About box (under xvfb-run), F1 twice, and the browser commands with a stand-in browser
// that records its argument.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app.h"
#include "gui_test_support.h"
#include "analysis/main_window.h"
#include "bind/bind.h"
#include "help/help_menu.h"
#include "util/browser.h"
#include "util/constants.h"
#include "widgets/window.h"

namespace {

namespace fs = std::filesystem;

TEST(AppHelpFontsChoose, ScreenWidthAndLargeFonts) {
  struct Case {
    Platform p;
    int width;
    bool large;
    HelpFonts fonts;
  } cases[] = {
      {Platform::Windows, 1280, false, {"times", "courier", "arial", 11, 10, 10}},
      {Platform::Windows, 1024, true, {"times", "courier", "arial", 9, 7, 8}},
      {Platform::Windows, 1152, true, {"times", "courier", "arial", 9, 8, 8}},
      {Platform::Windows, 1024, false, {"times", "courier", "arial", 10, 9, 9}},
      {Platform::Unix, 1280, false, {"times", "courier", "helvetica", 11, 11, 11}},
      {Platform::Unix, 800, false, {"times", "courier", "helvetica", 10, 10, 10}},
  };
  for (const auto& c : cases) {
    HelpFonts f = AppHelpFontsChoose(c.p, c.width, c.large);
    EXPECT_EQ(f.HelpFontTextFamily, c.fonts.HelpFontTextFamily) << c.width;
    EXPECT_EQ(f.HelpFontIndexSize, c.fonts.HelpFontIndexSize) << c.width << c.large;
    EXPECT_EQ(f.HelpFontPreSize, c.fonts.HelpFontPreSize) << c.width << c.large;
    EXPECT_EQ(f.HelpFontTextSize, c.fonts.HelpFontTextSize) << c.width << c.large;
  }
}

TEST(AppHelpAddress, SchemeRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"www.tarrowin.example/", "http://www.tarrowin.example/"},
      {"http:www.tarrowin.example", "http://www.tarrowin.example"},
      {"HTTP:////www.tarrowin.example", "http://www.tarrowin.example"},
      {"http://www.tarrowin.example/contact", "http://www.tarrowin.example/contact"},
      {"https://www.tarrowin.example/", "https://www.tarrowin.example/"},
      {"ftp://files.tarrowin.example", "ftp://files.tarrowin.example"},
      {"mailto:support@tarrowin.example", "http://mailto:support@tarrowin.example"},
  };
  for (const auto& [given, opened] : cases) EXPECT_EQ(AppHelpAddressAdjust(given), opened) << given;
  EXPECT_EQ(AppHelpAddressShown("http://www.tarrowin.example///"), "www.tarrowin.example");
  EXPECT_EQ(AppHelpAddressShown("https://www.tarrowin.example/"), "https://www.tarrowin.example");
}

TEST(AppHelpOpenSteps, BothPlatformsWithAndWithoutBrowser) {
  HelpOpenStep none = AppHelpPageOpenStep("www.x.example", "", Platform::Unix, false);
  EXPECT_EQ(none.dialogTitle, "No System Browser Found!");
  EXPECT_EQ(none.dialogText, "Unable to open web page without a System Browser.");
  EXPECT_TRUE(none.command.empty());
  EXPECT_EQ(AppHelpPageOpenStep("www.x.example", "/usr/bin/firefox", Platform::Unix, false).command,
            (std::vector<std::string>{"/usr/bin/firefox", "http://www.x.example"}));
  EXPECT_EQ(AppHelpPageOpenStep("www.x.example", "DARWIN", Platform::Unix, true).command,
            (std::vector<std::string>{"open", "http://www.x.example"}));
  HelpOpenStep ie = AppHelpPageOpenStep("www.x.example", "C:\\PROGRA~1\\INTERN~1\\IEXPLORE.EXE", Platform::Windows, false);
  EXPECT_EQ(ie.dialogTitle, "Inevitable Microsoft Delay");
  EXPECT_EQ(ie.dialogText, "Please wait for Internet Explorer to start.\nAvoid this delay by using Firefox.");
  EXPECT_EQ(ie.justify, "center");
  EXPECT_EQ(ie.command.back(), "http://www.x.example");
  EXPECT_TRUE(AppHelpPageOpenStep("x", "C:\\FIREFOX.EXE", Platform::Windows, false).dialogTitle.empty());

  HelpOpenStep gui = AppHelpManualOpenStep("/opt/k/braskgui.dir/doc", "braskgui.pdf", HelpManual::Gui, "", Platform::Unix, false);
  EXPECT_EQ(gui.dialogTitle, "Unable to Locate System Browser");
  // The manual's path is given, so that it can be opened by hand.
  EXPECT_EQ(gui.dialogText, "Can't open the GUI manual without the System Browser.\nThe manual is the file\n"
                            "/opt/k/braskgui.dir/doc/braskgui.pdf");
  EXPECT_EQ(AppHelpManualOpenStep("/d", "braskman.pdf", HelpManual::Analyzer, "", Platform::Unix, false).dialogText,
            "Can't open the command guide without the System Browser.\nThe manual is the file\n/d/braskman.pdf");
  EXPECT_EQ(AppHelpManualOpenStep("/d", "braskman.pdf", HelpManual::Analyzer, "/b/x", Platform::Unix, false).command,
            (std::vector<std::string>{"/b/x", "file:///d/braskman.pdf"}));
  EXPECT_EQ(AppHelpManualOpenStep("C:\\k\\doc", "braskman.pdf", HelpManual::Analyzer, "", Platform::Windows, false).command.back(),
            "C:\\k\\doc\\braskman.pdf");
  EXPECT_EQ(AppHelpManualOpenStep("/d", "braskgui.pdf", HelpManual::Gui, "", Platform::Unix, true).command,
            (std::vector<std::string>{"open", "/d/braskgui.pdf"}));
}

TEST(AppHelpAboutText, LinesAndConditions) {
  HelpAboutText full = AppHelpAboutTextGet("7.1 64-bit", "7.01.261214", "http://www.t.example/", "(c) T", 123);
  EXPECT_EQ(full.upper, (std::vector<std::string>{"Kelvane Static Source Code Analyzer"}));
  EXPECT_EQ(full.lower, (std::vector<std::string>{"(c) T", "Version 7.1 64-bit  Core 7.01.261214",
                                                  "www.t.example", "Max report file size: 123"}));
  HelpAboutText bare = AppHelpAboutTextGet("", "N/A", "", "(c) T", 10000000);
  EXPECT_EQ(bare.lower, (std::vector<std::string>{"(c) T", "Max report file size: 10000000"}));
}

TEST(UtilBrowserDefaultGet, SearchOrderAndWindowsRule) {
  fs::path dir = fs::temp_directory_path() / ("browsers" + std::to_string(getpid()));
  fs::create_directories(dir);
  auto program = [&](const std::string& name) {
    std::ofstream(dir / name) << "#!/bin/sh\n";
    fs::permissions(dir / name, fs::perms::owner_all);
  };
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string()}), "");
  EXPECT_EQ(UtilBrowserDefaultGet({.darwin = true, .pathEnv = dir.string()}), "DARWIN");
  // The openers count only when they can reach a browser or a desktop.
  std::map<std::string, std::string> env;
  auto envGet = [&env](const char* name) { return env.count(name) ? env[name] : std::string(); };
  program("sensible-browser");
  program("xdg-open");
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), "");
  env["DESKTOP_SESSION"] = "plasma";
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), (dir / "xdg-open").string());
  env.clear();
  program("www-browser");
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), (dir / "xdg-open").string());
  fs::remove(dir / "www-browser");
  fs::remove(dir / "xdg-open");
  env["BROWSER"] = "lynx";
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), (dir / "sensible-browser").string());
  env.clear();
  program("google-chrome");
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), (dir / "google-chrome").string());
  program("xdg-open");
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string(), .envGet = envGet}), (dir / "google-chrome").string());
  program("netscape");
  EXPECT_EQ(UtilBrowserDefaultGet({.pathEnv = dir.string()}), (dir / "netscape").string());
  fs::remove_all(dir);

  EXPECT_EQ(UtilBrowserWindowsProgram("\"C:\\Program Files\\Mozilla\\FIREFOX.EXE\" -url \"%1\""),
            "C:\\Program Files\\Mozilla\\FIREFOX.EXE");
  auto exists = [](const std::string& p) { return p == "C:\\B\\b.exe"; };
  auto shortForm = [](const std::string&) { return std::string("C:\\B\\B~1.EXE"); };
  EXPECT_EQ(UtilBrowserDefaultGet({.platform = Platform::Windows, .registryCommand = "C:\\B\\b.exe %1",
                                   .fileExists = exists, .shortPath = shortForm}),
            "C:\\B\\B~1.EXE");
  EXPECT_EQ(UtilBrowserDefaultGet({.platform = Platform::Windows, .registryCommand = "C:\\gone.exe",
                                   .fileExists = exists}), "");
  EXPECT_EQ(UtilBrowserDefaultGet({.platform = Platform::Windows}), "");
}

// The Help menu in a running program: an install tree under a temporary folder whose path
// holds "main" in a higher component, a stand-in browser that records its arguments.
class HelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("main" + std::to_string(getpid())) / "kelvane";
    fs::create_directories(root / "braskgui.dir/help");
    fs::create_directories(root / "bin");
    std::ofstream(root / "braskgui.dir/help/index.smhtml") << "<A TOPIC=\"Start\">Welcome\n";
    LayoutFill(app.layout, {.baseArg = root.string(), .home = root.string(), .probe64 = "64"});
    GuiInit(app.kit, {.title = "Kelvane", .width = 600, .height = 400, .tearoff = "false"});
    GuiStartedSet(app.kit);
    AppHelpBind(app);
    record = root / "browser.log";
    std::ofstream(root / "bin/firefox") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> '" + record.string() + "'\n";
    fs::permissions(root / "bin/firefox", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(root.parent_path()); }

  // What the stand-in browser was started with, once it has written it.
  std::string Recorded() {
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(record);
    return text.str();
  }

  App app;
  fs::path root, record;
};

TEST_F(HelpMenuTest, F1TwiceGivesOneViewerRaisedAndReusedAfterClose) {
  app.mainWindow.commands.helpIndex();
  ASSERT_NE(app.help.HelpBrowser, nullptr);
  HelpViewer& viewer = *app.help.HelpBrowser;
  EXPECT_EQ(TkRun(app.kit, {"wm", "title", viewer.window}), "Kelvane Help");
  EXPECT_EQ(viewer.document, (root / "braskgui.dir/help/index.smhtml").string());
  EXPECT_EQ(TkRun(app.kit, {"font", "configure", viewer.fontText, "-size"}), "11");  // 1280 wide
  app.mainWindow.commands.helpIndex();
  EXPECT_EQ(app.help.pool.AllBrowsers.size(), 1u);
  TkRun(app.kit, {viewer.buttons.at(kHelpExit), "invoke"});
  EXPECT_FALSE(HelpViewerIsOpen(viewer));
  app.mainWindow.commands.helpIndex();
  EXPECT_EQ(app.help.HelpBrowser, &viewer);
  EXPECT_TRUE(HelpViewerIsOpen(viewer));
  EXPECT_EQ(app.help.pool.AllBrowsers.size(), 1u);
  GuiDestroy(app.kit);  // program end: every viewer window goes
}

TEST_F(HelpMenuTest, AboutBoxShowsItsLinesWithTheSizeLimitInEffect) {
  app.mainWindow.CoreRevision = "7.01.261214";
  // The start-up default, then a value as a numeric command-line argument sets it.
  for (long long limit : {0LL, 50000000LL}) {
    if (limit != 0) app.layout.MAX_FILE_READ_SIZE = limit;
    DialogSeen seen;
    DialogAnswerSchedule(app.kit, "OK", &seen);
    app.mainWindow.commands.helpAbout();
    EXPECT_EQ(seen.title, "About Kelvane");
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(seen.minsize, "250 175");
    std::vector<std::string> lines{"Kelvane Static Source Code Analyzer", std::string(AboutCopyright),
                                   "Version 7.1 64-bit  Core 7.01.261214"};
    if (!CompanySiteMain.empty()) lines.push_back(AppHelpAddressShown(CompanySiteMain));
    lines.push_back(limit == 0 ? "Max report file size: 200000000" : "Max report file size: 50000000");
    EXPECT_EQ(seen.lines, lines);
  }
}

TEST_F(HelpMenuTest, BrowserCommandsStartTheRecordingBrowser) {
  app.help.browser = UtilBrowserDefaultGet({.pathEnv = (root / "bin").string()});
  ASSERT_EQ(app.help.browser, (root / "bin/firefox").string());
  std::string doc = (root / "braskgui.dir/doc").string();
  app.mainWindow.commands.helpGuiman();
  EXPECT_EQ(Recorded(), "file://" + doc + "/braskgui.pdf\n");
  app.mainWindow.commands.helpAppman();
  EXPECT_EQ(Recorded(), "file://" + doc + "/braskman.pdf\n");
  if (!CompanySiteMain.empty()) {
    app.mainWindow.commands.helpHomepage();
    EXPECT_EQ(Recorded(), AppHelpAddressAdjust(CompanySiteMain) + "\n");
  }
  if (!CompanySiteContact.empty()) {
    app.mainWindow.commands.helpContact();
    EXPECT_EQ(Recorded(), AppHelpAddressAdjust(CompanySiteContact) + "\n");
  }
}

TEST_F(HelpMenuTest, WithoutABrowserTheCommandsSaySo) {
  app.help.browser.clear();
  DialogSeen seen;
  DialogAnswerSchedule(app.kit, "OK", &seen);
  app.mainWindow.commands.helpGuiman();
  EXPECT_EQ(seen.title, "Unable to Locate System Browser");
  EXPECT_EQ(seen.message, "Can't open the GUI manual without the System Browser.\nThe manual is the file\n" +
                              (root / "braskgui.dir/doc/braskgui.pdf").string());
  DialogAnswerSchedule(app.kit, "OK", &seen);
  app.mainWindow.commands.helpHomepage();
  EXPECT_EQ(seen.title, "No System Browser Found!");
  EXPECT_EQ(seen.message, "Unable to open web page without a System Browser.");
  EXPECT_FALSE(fs::exists(record));
}

// The logo button is there whatever the build settings are: without a home page address a
// press does nothing (no browser, no dialog) and the program goes on.
TEST_F(HelpMenuTest, LogoWithoutHomePageDoesNothing) {
  app.help.browser = (root / "bin/firefox").string();
  AnalyzerToolbarCreate(AppMainWindowContext(app));
  const std::string logo = app.mainWindow.logoButton;
  ASSERT_EQ(TkRun(app.kit, {"winfo", "exists", logo}), "1");
  app.help.siteMain.clear();
  TkRun(app.kit, {logo, "invoke"});
  app.help.siteContact.clear();
  app.mainWindow.commands.helpContact();
  EXPECT_EQ(TkRun(app.kit, {"winfo", "children", "."}).find("dialog"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(record));
  app.help.siteMain = "www.tarrowin.example";
  TkRun(app.kit, {logo, "invoke"});
  EXPECT_EQ(Recorded(), "http://www.tarrowin.example\n");
}

// A browser named by bare name is looked up on the absolute entries of PATH only: a
// relative entry would run a program from whatever folder the program was started in.
TEST_F(HelpMenuTest, BrowserByBareNameIgnoresRelativePathEntries) {
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  const fs::path oldDir = fs::current_path();
  fs::current_path(root);
  app.help.browser = "firefox";
  setenv("PATH", "bin", 1);
  app.mainWindow.commands.helpGuiman();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(record));
  setenv("PATH", (root / "bin").c_str(), 1);
  app.mainWindow.commands.helpGuiman();
  EXPECT_EQ(Recorded(), "file://" + (root / "braskgui.dir/doc/braskgui.pdf").string() + "\n");
  setenv("PATH", saved.c_str(), 1);
  fs::current_path(oldDir);
}

}  // namespace
