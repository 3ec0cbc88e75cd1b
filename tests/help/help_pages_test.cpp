// The shipped help pages: every link, topic, previous/next target and picture leads
// somewhere, and the messages page explains every message the analyzer gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "help_file.h"
#include "help_markup.h"
#include "help_names.h"
#include "help_page.h"
#include "messages.h"
#include "analysis/main_window_labels.h"
#include "profile/brask_reports.h"

namespace {

namespace fs = std::filesystem;

// Checks the page sources as a set, without opening a viewer. Load builds a page from its file,
// and TargetCheck resolves one target from the page it stands in, then builds the destination to
// look up its label or line. The link test also gathers the file names that links lead to, so a
// page nobody links to fails. The other tests hold the messages page to the catalogue and the
// numbered pages to their order.
const fs::path kPages = KELVANE_HELP_SOURCE_DIR;
const fs::path kPictures = KELVANE_HELP_PICTURE_DIR;

// An unreadable file is recorded as a failure but still gives a page built from empty text, so the
// caller can go on to the next one.
HelpPage Load(const fs::path& path) {
  auto text = HelpPageRead(path.string());
  EXPECT_TRUE(text) << path;
  return HelpPageBuild(HelpMarkupPrepare(text.value_or(""), {.docDir = "/doc", .progRev = "7.1 64-bit"}));
}

// Checks one target as the viewer follows it from `from`: the file exists and a label is
// in its name map (a line number is on the page).
void TargetCheck(const fs::path& from, const std::string& target, const std::string& what) {
  // Trailing '#' characters are dropped first: "03_files.smhtml#" is checked as the file alone,
  // while "#" becomes empty and fails.
  std::string trimmed = target;
  while (!trimmed.empty() && trimmed.back() == '#') trimmed.pop_back();
  ASSERT_FALSE(trimmed.empty()) << what << " in " << from;
  HelpLinkParts parts = HelpLinkSplit(trimmed);
  // Without a file part, as in "#120", the target lies in the page it was found in.
  fs::path file = parts.file.empty() ? from : fs::path(HelpLinkFileResolve(parts.file, from.string(), kPages.string()));
  ASSERT_TRUE(fs::is_regular_file(file)) << what << " " << target << " in " << from;
  if (!parts.rest) return;
  HelpPage page = Load(file);
  if (parts.IsLineNumber()) {
    EXPECT_LE(std::stoi(*parts.rest), static_cast<int>(page.lines.size())) << what << " " << target;
    return;
  }
  EXPECT_TRUE(page.names.count(AppBrowserLinkNameAdjust(*parts.rest))) << what << " " << target << " in " << from;
}

TEST(HelpPages, EveryLinkTopicAndPictureLeadsSomewhere) {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(kPages))
    if (entry.path().extension() == ".smhtml") pages.insert(entry.path().filename().string());
  ASSERT_TRUE(pages.count("index.smhtml"));
  // The index is where a reader starts, so it counts as reached without a link.
  std::set<std::string> reached{"index.smhtml"};
  int links = 0;
  for (const auto& name : pages) {
    fs::path path = kPages / name;
    HelpPage page = Load(path);
    EXPECT_GT(page.topics.size(), 1u) << name << " has no topics";
    for (const auto& span : page.spans) {
      if (span.kind != HelpSpanKind::Link) continue;
      TargetCheck(path, span.value, "link");
      // A link within its own page adds an empty name here, which matches no page.
      reached.insert(fs::path(HelpLinkSplit(span.value).file).filename().string());
      ++links;
    }
    for (const auto& [topic, destination] : page.names) {
      if (destination.line == 0) TargetCheck(path, destination.target, "topic " + topic);
    }
    for (const auto& target : {page.previous, page.next}) {
      if (target) TargetCheck(path, *target, "previous/next");
    }
    for (const auto& image : page.images) {
      fs::path picture = kPictures / image.source;
      EXPECT_TRUE(HelpImageFileQuery(picture.string())) << image.source << " in " << name;
      EXPECT_FALSE(HelpImageFormatGet(image.source).empty()) << image.source;
    }
  }
  EXPECT_GT(links, 30);
  // This has to wait until every page has been read, since the last one may hold the only link to
  // the first.
  for (const auto& name : pages) {
    EXPECT_TRUE(reached.count(name)) << name << " is not linked from any page";
  }
}

TEST(HelpPages, MessagesPageExplainsEveryMessage) {
  HelpPage page = Load(kPages / "10_messages.smhtml");
  for (const auto& message : brask::MessageCatalogue())
    EXPECT_TRUE(page.names.count("MSG" + std::to_string(message.number))) << "message " << message.number;
}

TEST(HelpPages, NumberedPagesChainWithPreviousAndNext) {
  std::string expectedPrevious;
  for (const char* name : {"01_start.smhtml", "02_projects.smhtml", "03_files.smhtml", "04_setup.smhtml",
                           "05_run.smhtml", "06_reports.smhtml", "07_editor.smhtml", "08_save.smhtml",
                           "09_keys.smhtml", "10_messages.smhtml", "11_faq.smhtml"}) {
    HelpPage page = Load(kPages / name);
    // The first page has no predecessor to compare with; after it, "02_projects.smhtml" must name
    // "01_start.smhtml", and so on.
    if (!expectedPrevious.empty()) {
      EXPECT_EQ(page.previous.value_or(""), expectedPrevious) << name;
    }
    EXPECT_NE(HelpLocationLineGet(name, page.topics), " ") << name;
    expectedPrevious = name;
  }
}

// The menu paths of the main window from its label table: "Project", "Project > Save As...",
// and in each Reports submenu the catalogue's reports and the entries the submenus share.
std::set<std::string> WindowMenuPaths() {
  std::set<std::string> paths;
  const std::string reports(WindowLabelGet(WindowLabelId::MenuReports).label);
  auto inEachReportsSubmenu = [&](const std::string& label) {
    for (WindowLabelId submenu : {WindowLabelId::ReportsSave, WindowLabelId::ReportsSaveAs, WindowLabelId::ReportsPrint})
      paths.insert(reports + " > " + std::string(WindowLabelGet(submenu).label) + " > " + label);
  };
  for (const WindowLabel& row : kWindowLabels) {
    const std::string place(row.place), label(row.label);
    if (place == "buttons" || place == "toolbar") continue;
    if (place.empty()) {
      paths.insert(label);
    } else if (place.starts_with(reports + " > ")) {
      inEachReportsSubmenu(label);
    } else {
      paths.insert(place + " > " + label);
    }
  }
  for (const auto& report : ReportCatalogueOrdered()) inEachReportsSubmenu(report.label);
  return paths;
}

// Every menu path of the main window that a page quotes (<MENU>Project > Save As...</MENU>) is
// one of the window's label table, so a label changed there fails here until the pages follow.
TEST(HelpPages, MainWindowMenuPathsAreInTheWindowsLabelTable) {
  const std::set<std::string> paths = WindowMenuPaths();
  ASSERT_TRUE(paths.count("Project > Save As..."));
  const std::regex marked("<MENU>([^<]*)</MENU>", std::regex::icase);
  int quoted = 0;
  for (const auto& entry : fs::directory_iterator(kPages)) {
    if (entry.path().extension() != ".smhtml") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    for (std::sregex_iterator it(page.begin(), page.end(), marked), end; it != end; ++it) {
      const std::string path = (*it)[1];
      const std::string menu = path.substr(0, path.find(" > "));
      if (!paths.count(menu)) continue;  // not a menu of the main window
      EXPECT_TRUE(paths.count(path)) << entry.path().filename().string() << ": " << path;
      ++quoted;
    }
  }
  EXPECT_GT(quoted, 20);
}

}  // namespace
