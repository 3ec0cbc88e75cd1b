// The manuals as built: a cover with version and date, the PDF's title and author, headings
// in the heading macros with the text after them in paragraphs, a table of contents, code
// with ASCII quotes, tildes and carets, and the main window's picture where the text needs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process_run.h"

namespace {

const std::string kDoc = KELVANE_DOC_DIR;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A program of the system, found on PATH (the test runner starts it by its path).
std::string Tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return name;
}

bool Request(const std::string& line) { return !line.empty() && line[0] == '.'; }

// What is wrong with a manual's groff source, one line per fault.
std::vector<std::string> SourceFaults(const std::string& name, const std::string& title) {
  std::vector<std::string> faults;
  const std::string text = FileText(kDoc + "/" + name + ".ms");
  const std::vector<std::string> lines = Lines(text);
  auto has = [&](const std::string& what) { return text.find(what) != std::string::npos; };
  if (!has(".pdfinfo /Title " + title + "\n")) faults.push_back("no PDF title");
  if (!has(".pdfinfo /Author Tarrowin Software\n")) faults.push_back("no PDF author");
  if (!std::regex_search(text, std::regex("\\n\\.RP no\\n\\.ND \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\\n")))
    faults.push_back("no cover page with its date");
  const size_t titleAt = text.find("\n.TL\n"), authorAt = text.find("\n.AU\n");
  const size_t versionAt = text.find("\nVersion 7.1\n");
  if (!(titleAt < versionAt && versionAt < authorAt && authorAt != std::string::npos))
    faults.push_back("no version in the title");
  if (lines.empty() || lines.back() != ".TC") faults.push_back("no table of contents at the end");
  bool display = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(".NH ", 0) == 0) {
      // The heading's text, its contents and outline entries, then a request: body text
      // right after a heading would be set as part of it.
      size_t next = i + 2;
      while (next < lines.size() && (lines[next].rfind(".XS", 0) == 0 || lines[next].rfind(".XE", 0) == 0 ||
                                     lines[next].rfind("\\*[SN]", 0) == 0 || lines[next].rfind(".pdfhref", 0) == 0))
        ++next;
      if (i + 1 >= lines.size() || Request(lines[i + 1]) || next >= lines.size() || !Request(lines[next]))
        faults.push_back("heading without its own paragraph at line " + std::to_string(i + 1));
    }
    if (line.rfind(".DS", 0) == 0) display = true;
    if (line.rfind(".DE", 0) == 0) display = false;
    // Code: displays and constant-width spans hold no character groff would make typographic.
    std::vector<std::string> code;
    if (display && !Request(line)) code.push_back(line);
    static const std::regex span("\\\\f\\(CW(.*?)(\\\\f[RP]|$)");
    for (std::sregex_iterator it(line.begin(), line.end(), span), end; it != end; ++it) code.push_back((*it)[1]);
    for (const auto& c : code)
      if (c.find_first_of("'`~^") != std::string::npos)
        faults.push_back("typographic quote, tilde or caret in code at line " + std::to_string(i + 1) + ": " + line);
  }
  return faults;
}

TEST(Manuals, GroffSourcesUseTheRightMacrosAndAsciiCode) {
  EXPECT_EQ(SourceFaults("braskgui", "Kelvane GUI User's Guide"), std::vector<std::string>{});
  EXPECT_EQ(SourceFaults("braskman", "Kelvane Manual"), std::vector<std::string>{});
  const std::string gui = FileText(kDoc + "/braskgui.ms");
  // Chapters and their sections; the picture where the first chapter describes it.
  EXPECT_GT(std::count(gui.begin(), gui.end(), '\n'), 100);
  const size_t chapter = gui.find(".NH 1\nGetting started\n");
  const size_t picture = gui.find(".PDFPIC -C ");
  const size_t described = gui.find("From the top");
  ASSERT_NE(chapter, std::string::npos);
  EXPECT_TRUE(chapter < picture && picture < described) << "the picture is not where the text describes it";
  EXPECT_NE(gui.find("mainwindow.pdf"), std::string::npos);
  EXPECT_NE(gui.find(".NH 2\nTrying the demo project\n"), std::string::npos);
}

TEST(Manuals, PdfFilesHoldTheirTitleAndAsciiPaths) {
  const ProcessResult info = ProcessRun({Tool("pdfinfo"), kDoc + "/braskgui.pdf"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(std::regex_search(info.out, std::regex("Title: +Kelvane GUI User's Guide\n"))) << info.out;
  EXPECT_TRUE(std::regex_search(info.out, std::regex("Author: +Tarrowin Software\n"))) << info.out;
  const ProcessResult text = ProcessRun({Tool("pdftotext"), kDoc + "/braskgui.pdf", "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("~/.brask.ini"), std::string::npos);
  // The messages chapter's Fortran examples can be copied: ASCII quotes, not typographic ones.
  EXPECT_NE(text.out.find("Example: INCLUDE 'params.inc'"), std::string::npos);
  EXPECT_NE(text.out.find("Example: PRINT *, 'Result = , X"), std::string::npos);
  EXPECT_NE(text.out.find("Contents"), std::string::npos);
  EXPECT_NE(text.out.find("Version 7.1"), std::string::npos);
  const ProcessResult man = ProcessRun({Tool("pdftotext"), kDoc + "/braskman.pdf", "-"});
  ASSERT_EQ(man.status, 0) << man.err;
  EXPECT_NE(man.out.find("Version 7.1"), std::string::npos);
}

}  // namespace
