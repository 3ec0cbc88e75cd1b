// Fuzz target of the help markup: any bytes, taken as a page, must prepare and build without
// a crash or a hang, and what comes out must be consistent: spans and images lie inside the
// page's lines, the topic list begins with its empty row, every name is a normalised one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help_file.h"
#include "help_markup.h"
#include "help_names.h"
#include "help_page.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void InsidePage(const HelpPage& page, const HelpPosition& at) {
  Check(at.line >= 1 && at.line <= static_cast<int>(page.lines.size()));
  Check(at.column >= 0 && at.column <= static_cast<int>(page.lines[at.line - 1].size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  HelpTextBytesQuery(bytes);
  std::string prepared = HelpMarkupPrepare(bytes, {.docDir = "/d/doc", .progRev = "7.1 64-bit"});
  Check(!prepared.empty() && prepared.back() == '\n');
  for (bool usePrevNext : {true, false}) {
    HelpPage page = HelpPageBuild(prepared, usePrevNext);
    Check(!page.lines.empty() && !page.topics.empty() && page.topics.front().empty());
    for (const auto& [name, destination] : page.names) {
      Check(!name.empty() && AppBrowserLinkNameAdjust(name) == name);
      Check(destination.line <= static_cast<int>(page.lines.size()));
    }
    for (const auto& span : page.spans) {
      InsidePage(page, span.from);
      InsidePage(page, span.to);
    }
    for (const auto& image : page.images) InsidePage(page, image.at);
    HelpLocationLineGet(bytes.substr(0, 40), page.topics);
  }
  HelpLinkParts parts = HelpLinkSplit(bytes);
  HelpLinkFileResolve(parts.file, "/h/a.smhtml", "/h");
  return 0;
}
