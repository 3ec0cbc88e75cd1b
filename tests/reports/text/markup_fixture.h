// A markup context over plain tables, recording status texts and dialogs, and ways to read
// the markup back by line.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reports/text/report_markup.h"

struct MarkupFixture {
  std::map<std::string, std::string> project{{"DATA_ENTRY_EDITOR", "vi"},
                                             {"OPT_BOX_XREF", "1"},
                                             {"OPT_BOX_XREF_FREEFORM", "1"},
                                             {"OPT_BOX_CTREE", "1"},
                                             {"OPT_BOX_USE", "1"},
                                             {"OPT_BOX_INCL", "1"}};
  CtreeList ctree;
  std::map<std::string, std::string> inclist;
  std::vector<UseLinkEntry> useLinks;
  // What fileExists finds: the files the tests link to.
  std::set<std::string> files{"/src/a.f", "/src/b.f", "/src/main.f", "/src/other.f", "/src/ba.h",
                              "/inc/a.h", "/inc/defs.inc", "/usr/include/stdio.h", "/x/local.h"};
  std::map<std::string, std::string> texts;  // what fileRead reads
  std::vector<std::string> selected;         // the selected files
  int selectedAsked = 0;                      // how often the markup asked for them
  std::vector<std::string> statuses;
  std::vector<ReportDialog> dialogs;
  ReportMarkupContext ctx;

  MarkupFixture() {
    ctx.project = &project;
    ctx.ctree = &ctree;
    ctx.inclist = &inclist;
    ctx.useLinks = &useLinks;
    ctx.status = [this](const std::string& s) { statuses.push_back(s); };
    ctx.dialog = [this](const ReportDialog& d) { dialogs.push_back(d); };
    ctx.fileExists = [this](const std::string& p) { return files.count(p) > 0; };
    ctx.fileRead = [this](const std::string& p) -> std::optional<std::string> {
      auto it = texts.find(p);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
    ctx.selectedFiles = [this] {
      ++selectedAsked;
      return selected;
    };
    ctx.platform = Platform::Unix;
    ctx.frontEndRevision = "7.1 64-bit";
  }
};

// The text of a line (1-based) between two columns.
std::string Cut(const std::string& text, int line, int from, int to);
// "tag@line" for each span, in order.
std::vector<std::string> SpanNames(const ReportMarkup& m);
// "text->file:line" for each link, reading the linked text from the report.
std::vector<std::string> LinkNames(const std::string& text, const ReportMarkup& m);
