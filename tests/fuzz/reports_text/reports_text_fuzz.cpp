// Fuzz target of the report clean-up and markup: any text through the clean-up, the include
// tree rewrite, the markup of one report and the use tree build. Every span and link must
// stay within the text's lines, and nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "reports/text/report_markup.h"
#include "reports/text/use_hierarchy.h"

namespace {

const char* const kKeys[] = {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_XREF",
                             "REPORT_CALLTREE", "REPORT_USE",        "REPORT_INCL"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0], flags = data[1];
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::map<std::string, std::string> project{
      {"DATA_ENTRY_EDITOR", (flags & 1) ? "vi" : "None"},
      {"OPT_BOX_XREF", "1"},
      {"OPT_BOX_XREF_FREEFORM", (flags & 2) ? "1" : "0"},
      {"OPT_BOX_CTREE", "1"},
      {"OPT_BOX_CTREE_TRIM", (flags & 4) ? "1" : "0"},
      {"OPT_BOX_USE", "1"},
      {"OPT_BOX_INCL", "1"},
      {"OPT_BOX_USE_SORT", (flags & 8) ? "1" : "0"}};
  CtreeList ctree;
  ctree.Add("MAIN", "/src/a.f", "1");
  ctree.Add("S", "...b.f", "2");
  std::map<std::string, std::string> inclist;
  std::vector<UseLinkEntry> useLinks{{true, 2, 0, 40, "", ""}, {false, 3, 0, 1000, "/x", "1"}};
  ReportMarkupContext ctx;
  ctx.project = &project;
  ctx.fileList = {{"/src/a.f", "/src/a.f"}, {"/src/long/path/b.f", "...b.f"}};
  ctx.selectedFiles = [] { return std::vector<std::string>{"/src/a.f", "/src/long/path/b.f"}; };
  ctx.lastFileGroup = {"/src/a.f", "/src/long/path/b.f"};
  ctx.incdirs = {"/inc", "/usr/include/"};
  ctx.ctree = &ctree;
  ctx.inclist = &inclist;
  ctx.useLinks = &useLinks;
  ctx.fileExists = [](const std::string& p) { return p.size() % 3 == 0; };
  // A source's text is the fuzzed text itself, so that its INCLUDE lines are followed too.
  ctx.fileRead = [&text](const std::string& p) -> std::optional<std::string> {
    if (p.size() % 2 == 0) return std::nullopt;
    return text;
  };
  ctx.platform = (flags & 16) ? Platform::Windows : Platform::Unix;
  ctx.frontEndRevision = "7.1 64-bit";

  const char* key = kKeys[mode % 6];
  BRASK_ReportPostText(ctx, key, text, (flags & 32) != 0);
  if (std::string(key) == "REPORT_INCL") text = IncludeTreeRewrite(ctx, text);
  const ReportMarkup m = BRASK_ReportPostWin(ctx, key, text);
  if (!ReportMarkupFits(text, m)) abort();

  if (mode & 0x80) {
    const std::size_t half = text.size() / 2;
    UseTreeBuild(text, {{"/src/a.f", text.substr(0, half)}, {"/src/b.f", text.substr(half)}},
                 (flags & 8) != 0, ctx.platform);
  }
  return 0;
}
