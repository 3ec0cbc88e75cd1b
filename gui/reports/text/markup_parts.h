// Internal pieces of the report markup, one per report, and the context helpers they share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "reports/text/report_markup.h"

namespace reports_text {

// The project option (a checkbox project key such as "OPT_BOX_XREF") is on.
bool OptionOn(const ReportMarkupContext& ctx, const std::string& key);
void Status(const ReportMarkupContext& ctx, const std::string& text);
void Dialog(const ReportMarkupContext& ctx, const ReportDialog& d);

// Hashing for maps keyed by std::string that are searched with a std::string_view, so that a
// look-up of a name cut from a report line makes no string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

// Include names resolved as the analyzer resolves them, so that a link opens the file the
// analyzer read: an absolute name as it stands, else the name beside the including file,
// else in each directory of incdirs in order. A location in an include file names only the
// analysed source and its line, so the including file of a nested include is found by
// following the INCLUDE lines from that line of the source down, as the analyzer did. Every
// answer is remembered.
class IncludeResolver {
 public:
  explicit IncludeResolver(const ReportMarkupContext& ctx) : ctx_(ctx) {}
  // The include file `name` that the analysed `source` brought in through its INCLUDE line
  // at `topLine` (any of its INCLUDE lines when topLine is not positive); when the source's
  // lines do not lead to it, the name beside the source or in incdirs. Empty when no file
  // of that name exists.
  const std::string& Find(std::string_view source, std::int64_t topLine, std::string_view name);

 private:
  struct IncludeLine {
    std::int64_t line = 0;
    std::string name;
  };
  bool Exists(const std::string& path) const;
  bool Absolute(std::string_view path) const;
  const std::string& Resolve(std::string_view name, std::string_view includer);
  const std::vector<IncludeLine>& Includes(const std::string& file, bool fallbackFixed);
  std::string Walk(const std::string& file, bool fixed, std::int64_t line, std::string_view name,
                   std::size_t depth, std::unordered_set<std::string>& seen);

  const ReportMarkupContext& ctx_;
  NameMap<std::string> found_;     // source, line and name -> path
  NameMap<std::string> resolved_;  // including directory and name -> path
  std::unordered_map<std::string, std::vector<IncludeLine>> includes_;  // file -> its INCLUDE lines
};

// Turns the file names found in a report into link targets, remembering every answer so
// that a name met many times costs one look-up.
class LinkTargets {
 public:
  explicit LinkTargets(const ReportMarkupContext& ctx);
  // A display name turned into its stored path; any other name unchanged.
  std::string_view Clip(std::string_view name) const;
  // The candidate file (selected files) whose path is the name, else the first whose path
  // holds it, else the name; then Clip. The selected files are asked for at the first call.
  const std::string& Candidate(std::string_view name);
  // An include file named in a report: see IncludeResolver::Find.
  const std::string& Include(std::string_view source, std::int64_t topLine, std::string_view name) {
    return includes_.Find(source, topLine, name);
  }

 private:
  const ReportMarkupContext& ctx_;
  NameMap<std::string> display_;  // display name -> first path
  std::vector<std::string> candidates_;
  bool candidatesRead_ = false;
  NameMap<std::string> candidate_;
  IncludeResolver includes_;
};

// Styles in the order the view first receives them.
ReportTagStyle Style(const std::string& tag, const std::string& colour);
// Appends a span over the whole line.
void WholeLine(ReportMarkup& out, int line, std::string_view text, std::string_view tag);

void MarkupAnalysis(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                    ReportMarkup& out);
void MarkupHeadings(ReportMarkupContext& ctx, const std::string& key,
                    const std::vector<std::string_view>& lines, ReportMarkup& out);
void MarkupXrefLinks(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                     ReportMarkup& out);
void MarkupIncludeTree(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                       ReportMarkup& out);
void MarkupCallTree(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                    ReportMarkup& out);
void MarkupUse(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
               ReportMarkup& out);

// Clean-up steps of the cross reference.
std::string XrefTabularReflow(std::string text);
void XrefFreeformJoin(std::string& text);

}  // namespace reports_text
