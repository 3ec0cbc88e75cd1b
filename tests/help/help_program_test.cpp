// The help pages held to the program (under xvfb-run): every menu path, label and key that a
// page quotes in its marked form (<MENU>Project > Save As...</MENU>, <UI>Lint Options</UI>,
// <KEY>Alt+G</KEY>) must be one the running program shows or binds, and every preformatted
// line of every page must fit the help viewer's text without scrolling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "app.h"
#include "analysis/main_window.h"
#include "bind/bind.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "help/help_menu.h"
#include "help/text/help_file.h"
#include "help/text/help_markup.h"
#include "help/text/help_page.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/kit_command.h"
#include "widgets/tcl_call.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPages = KELVANE_HELP_SOURCE_DIR;
const fs::path kPictures = KELVANE_HELP_PICTURE_DIR;

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(kPages))
    if (entry.path().extension() == ".smhtml") pages.push_back(entry.path());
  std::sort(pages.begin(), pages.end());
  return pages;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the pages quote in a marked form: (page, text) for each <TAG>text</TAG>.
std::vector<std::pair<std::string, std::string>> Quoted(const std::string& tag) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::regex marked("<" + tag + ">([^<]*)</" + tag + ">", std::regex::icase);
  for (const auto& page : Pages()) {
    const std::string text = Read(page);
    for (std::sregex_iterator it(text.begin(), text.end(), marked), end; it != end; ++it) {
      std::string quoted = (*it)[1];
      for (auto& c : quoted)
        if (c == '\n') c = ' ';
      out.emplace_back(page.filename().string(), quoted);
    }
  }
  return out;
}

// A key as the pages write it ("Alt+G", "Control+f", "Shift+Return", "F1") in Tk's own
// form of a binding ("<Alt-Key-g>", "<Control-Key-f>", "<Shift-Key-Return>", "<Key-F1>").
std::string KeySequence(const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream in(name);
  for (std::string part; std::getline(in, part, '+');) parts.push_back(part);
  std::string key = parts.back();
  if (key.size() == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  std::string sequence = "<";
  for (size_t i = 0; i + 1 < parts.size(); ++i) sequence += parts[i] + "-";
  return sequence + "Key-" + key + ">";
}

// Everything the running program shows and binds, read from Tk.
struct ProgramNames {
  std::set<std::string> labels;     // menu entries, buttons, check and radio buttons, labels, tabs, choices
  std::set<std::string> menuPaths;  // "Project > Save As...", "Reports > Save > All Reports"
  std::set<std::string> keys;       // bound sequences
};

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

void MenuWalk(KitState& kit, const std::string& menu, const std::string& path, ProgramNames& out) {
  const std::string end = TkRun(kit, {menu, "index", "end"});
  if (end == "none") return;
  for (int i = 0; i <= std::stoi(end); ++i) {
    const std::string index = std::to_string(i);
    const std::string type = TkRun(kit, {menu, "type", index});
    if (type == "separator" || type == "tearoff") continue;
    const std::string label = TkRun(kit, {menu, "entrycget", index, "-label"});
    out.labels.insert(label);
    out.menuPaths.insert(path + " > " + label);
    if (type == "cascade") MenuWalk(kit, TkRun(kit, {menu, "entrycget", index, "-menu"}), path + " > " + label, out);
  }
}

void WidgetWalk(KitState& kit, const std::string& widget, ProgramNames& out) {
  for (const auto& sequence : KitListSplit(kit, TkRun(kit, {"bind", widget}))) out.keys.insert(sequence);
  const std::string cls = TkRun(kit, {"winfo", "class", widget});
  static const std::set<std::string> withText = {"Button", "Checkbutton", "Radiobutton", "Label", "Menubutton",
                                                 "TButton", "TCheckbutton", "TRadiobutton", "TLabel",
                                                 "Labelframe", "TLabelframe"};
  if (withText.count(cls)) {
    std::string text = Trimmed(TkGet(kit, widget, "-text"));
    if (!text.empty()) out.labels.insert(text);
    if (text.size() > 1 && text.back() == ':') out.labels.insert(text.substr(0, text.size() - 1));
    if (cls == "Menubutton") MenuWalk(kit, TkGet(kit, widget, "-menu"), text, out);
  }
  if (cls == "TNotebook")
    for (const auto& tab : KitListSplit(kit, TkRun(kit, {widget, "tabs"})))
      out.labels.insert(Trimmed(TkRun(kit, {widget, "tab", tab, "-text"})));
  if (cls == "TCombobox")
    for (const auto& value : KitListSplit(kit, TkGet(kit, widget, "-values"))) out.labels.insert(value);
  for (const auto& child : KitListSplit(kit, TkRun(kit, {"winfo", "children", widget}))) WidgetWalk(kit, child, out);
}

class HelpProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FakeTestRoot("helpprogram");
    const fs::path install = root / "install";
    FakeInstallWrite(install, kFakeAnalyzerBanner, true);
    fs::create_directories(install / "braskgui.dir/help");
    for (const auto& page : Pages()) fs::copy_file(page, install / "braskgui.dir/help" / page.filename());
    for (const auto& picture : fs::directory_iterator(kPictures))
      fs::copy_file(picture.path(), install / "braskgui.dir/help" / picture.path().filename(),
                    fs::copy_options::skip_existing);
    fs::create_directories(root / "home");
    setenv("HOME", (root / "home").c_str(), 1);
    const std::vector<std::string> args = {install.string()};
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    AnalyzerMain(AppMainWindowContext(app), sys, args);
  }
  void TearDown() override {
    KitTry(app.kit, {"destroy", "."});
    fs::remove_all(root);
  }

  // The whole program's names: the main window with a project open and the find bar of a
  // report shown, and a dialog (the About box) while it is open.
  ProgramNames Names() {
    app.mainWindow.commands.projectNew();
    app.mainWindow.commands.helpIndex();  // the help viewer's own buttons
    TkSettle(app.kit);
    ProgramNames names;
    EXPECT_TRUE(FindBarOpen("."));
    WidgetWalk(app.kit, ".", names);
    for (const auto& sequence : KitListSplit(app.kit, TkRun(app.kit, {"bind", "all"}))) names.keys.insert(sequence);
    // The About box: walked once it is open, then answered.
    auto walk = std::make_shared<std::string>();
    *walk = KitCommandRegister(app.kit, [this, &names, walk] {
      if (app.kit.dialogWindow.empty()) {
        TkRun(app.kit, {"after", "10", *walk});
        return;
      }
      WidgetWalk(app.kit, app.kit.dialogWindow, names);
      DialogAnswerSchedule(app.kit, "OK");
    });
    TkRun(app.kit, {"after", "10", *walk});
    app.mainWindow.commands.helpAbout();
    return names;
  }
  // Opens the find bar of the report view on screen (Control+f), so that its keys are bound.
  bool FindBarOpen(const std::string& widget) {
    for (const auto& child : KitListSplit(app.kit, TkRun(app.kit, {"winfo", "children", widget}))) {
      if (TkRun(app.kit, {"winfo", "class", child}) == "Text" && TkRun(app.kit, {"winfo", "ismapped", child}) == "1" &&
          TkRun(app.kit, {"bind", child}).find("<Control-Key-f>") != std::string::npos) {
        TkRun(app.kit, {"focus", "-force", child});
        TkRun(app.kit, {"event", "generate", child, "<Control-Key-f>"});
        TkSettle(app.kit);
        return true;
      }
      if (FindBarOpen(child)) return true;
    }
    return false;
  }

  fs::path root;
  App app;
  SysUnix sys;
};

TEST_F(HelpProgramTest, PagesNameOnlyWhatTheProgramHas) {
  ProgramNames names = Names();
  ASSERT_TRUE(names.menuPaths.count("Project > Save As..."));
  ASSERT_TRUE(names.keys.count("<Alt-Key-g>"));
  size_t checked = 0;
  for (const auto& [page, path] : Quoted("MENU")) {
    EXPECT_TRUE(names.menuPaths.count(path)) << page << ": no menu path \"" << path << "\"";
    ++checked;
  }
  for (const auto& [page, label] : Quoted("UI")) {
    EXPECT_TRUE(names.labels.count(label)) << page << ": the program shows no \"" << label << "\"";
    ++checked;
  }
  for (const auto& [page, key] : Quoted("KEY")) {
    EXPECT_TRUE(names.keys.count(KeySequence(key))) << page << ": no binding for " << key << " ("
                                                   << KeySequence(key) << ")";
    ++checked;
  }
  EXPECT_GT(checked, 100u);  // the pages do quote the program
}

// In the program's own help viewer at the default size: no preformatted line is wider than
// the text shows without scrolling.
TEST_F(HelpProgramTest, PreformattedLinesFitTheViewer) {
  app.mainWindow.commands.helpIndex();
  HelpViewer& v = *app.help.HelpBrowser;
  TkSettle(app.kit);
  const int inner = std::stoi(TkRun(app.kit, {"winfo", "width", v.text})) -
                    2 * (std::stoi(TkGet(app.kit, v.text, "-borderwidth")) +
                         std::stoi(TkGet(app.kit, v.text, "-highlightthickness")) +
                         std::stoi(TkGet(app.kit, v.text, "-padx")));
  HelpSubstitutions subst{.docDir = HelpDocDirGet(app.layout.SysProgDir, '/'), .progRev = app.layout.ProgRev};
  for (const auto& path : Pages()) {
    HelpPage page = HelpPageBuild(HelpMarkupPrepare(Read(path), subst));
    for (const auto& span : page.spans) {
      if (span.tag != "pre" && span.tag != "prebold") continue;
      const std::string font = span.tag == "pre" ? v.fontPre : v.fontPreBold;
      for (int line = span.from.line; line <= span.to.line; ++line) {
        const std::string& text = page.lines[static_cast<size_t>(line) - 1];
        EXPECT_LE(std::stoi(TkRun(app.kit, {"font", "measure", font, text})), inner)
            << path.filename().string() << " line " << line << ": " << text;
      }
    }
  }
}

}  // namespace
