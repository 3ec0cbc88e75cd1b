// The application object `App` is known only to gui/bind, which joins the subsystems, and to
// gui/main.cpp. This test reads every source file under gui/ and fails on a file elsewhere that
// includes `app.h` or names `App&`, unless its folder is on the list of folders whose routines
// still take the application object. A converted folder leaves the list, and then a new
// include of `app.h` there fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders (relative to gui/, each one alone, not its subfolders) and single files of a folder
// being converted whose routines may still take the application object. An entry leaves this
// list when its routines take their own context.
const std::set<std::string> kNotYetConverted = {
};

// The text names the application object: an `#include` of `app.h` (in any folder) or `App&`.
bool NamesApp(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]*/)?app\.h[">])re",
                                  std::regex::multiline);
  static const std::regex reference(R"re(\bApp\s*&)re");
  return std::regex_search(text, include) || std::regex_search(text, reference);
}

// The file, relative to gui/, may name the application object: gui/bind, gui/main.cpp, the
// application object's own header gui/app.h, and the folders and files not yet converted.
bool MayNameApp(const fs::path& relative, const std::set<std::string>& notYetConverted) {
  const std::string folder = relative.parent_path().generic_string();
  if (folder.empty()) return relative == "main.cpp" || relative == "app.h";
  if (folder == "bind" || folder.starts_with("bind/")) return true;
  return notYetConverted.count(folder) > 0 || notYetConverted.count(relative.generic_string()) > 0;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Naming {
  std::vector<std::string> offenders;  // files that name App where they may not
  std::set<std::string> naming;        // the files that name App and their folders
};

Naming AppNaming(const fs::path& gui, const std::set<std::string>& notYetConverted) {
  Naming naming;
  for (const auto& entry : fs::recursive_directory_iterator(gui)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    if (!NamesApp(FileText(entry.path()))) continue;
    const fs::path relative = entry.path().lexically_relative(gui);
    naming.naming.insert(relative.parent_path().generic_string());
    naming.naming.insert(relative.generic_string());
    if (!MayNameApp(relative, notYetConverted)) naming.offenders.push_back(relative.generic_string());
  }
  std::sort(naming.offenders.begin(), naming.offenders.end());
  return naming;
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(IncludeRule, RecognisesTheApplicationObject) {
  struct Case {
    const char* text;
    bool names;
  };
  const Case cases[] = {
      {"#include \"app.h\"\n", true},
      {"#include <string>\n  #  include \"../app.h\"\n", true},
      {"void F(App& app);\n", true},
      {"bool Q(const App &app);\n", true},
      {"#include \"app_session.h\"\n", false},
      {"#include \"reports/report_app.h\"\n", false},
      {"KitApp& kit; // an App is not named here\n", false},
      {"struct RunContext { RunState& run; };\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesApp(c.text), c.names) << c.text;
}

TEST(IncludeRule, FailsOnAnIncludeInAConvertedFolder) {
  const fs::path tree = fs::path(testing::TempDir()) / "include_rule_tree";
  fs::remove_all(tree);
  WriteFile(tree / "main.cpp", "#include \"app.h\"\n");
  WriteFile(tree / "app.h", "struct App;\nvoid AppBind(App& app);\n");
  WriteFile(tree / "bind/bind_reports.cpp", "#include \"app.h\"\n");
  WriteFile(tree / "reports/report_store.cpp", "#include \"app.h\"\n");
  WriteFile(tree / "reports/report_views.cpp", "#include \"reports/report_context.h\"\n");
  WriteFile(tree / "reports/text/markup.cpp", "void Markup(App& app);\n");
  WriteFile(tree / "widgets/kit.cpp", "#include <string>\n#include \"app.h\"\n");

  const Naming before = AppNaming(tree, {"reports"});
  EXPECT_EQ(before.offenders, (std::vector<std::string>{"reports/text/markup.cpp", "widgets/kit.cpp"}));

  // A folder half converted lists its remaining files; a converted file that includes app.h again
  // is an offence.
  WriteFile(tree / "reports/report_views.cpp", "#include \"reports/report_context.h\"\n#include \"app.h\"\n");
  const Naming half = AppNaming(tree, {"reports/report_store.cpp"});
  EXPECT_EQ(half.offenders, (std::vector<std::string>{"reports/report_views.cpp", "reports/text/markup.cpp",
                                                      "widgets/kit.cpp"}));
  WriteFile(tree / "reports/report_views.cpp", "#include \"reports/report_context.h\"\n");

  // Once reports is converted, its remaining include of app.h is an offence.
  const Naming after = AppNaming(tree, {});
  EXPECT_EQ(after.offenders, (std::vector<std::string>{"reports/report_store.cpp", "reports/text/markup.cpp",
                                                       "widgets/kit.cpp"}));

  // Beside main.cpp and app.h, a file directly in gui/ takes contexts too.
  WriteFile(tree / "app_bridge.cpp", "#include \"app.h\"\n");
  const Naming top = AppNaming(tree, {});
  EXPECT_EQ(top.offenders, (std::vector<std::string>{"app_bridge.cpp", "reports/report_store.cpp",
                                                     "reports/text/markup.cpp", "widgets/kit.cpp"}));
  fs::remove_all(tree);
}

TEST(IncludeRule, OnlyBindAndTheProgramKnowTheApplicationObject) {
  const Naming naming = AppNaming(KELVANE_GUI_SOURCE_DIR, kNotYetConverted);
  EXPECT_TRUE(naming.offenders.empty()) << "name App outside gui/bind: " << ::testing::PrintToString(naming.offenders);
  // An entry of the list that no longer names App has been converted: take it off the list,
  // so that the rule holds there from now on.
  for (const std::string& entry : kNotYetConverted)
    EXPECT_TRUE(naming.naming.count(entry)) << entry << " no longer names App: remove it from the list";
}

}  // namespace
