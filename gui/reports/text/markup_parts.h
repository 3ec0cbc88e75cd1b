// Internal pieces of the report markup, one per report, and the context helpers they share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Turns the file names found in a report into link targets, remembering every answer so
// that a name met many times costs one look-up.
class LinkTargets {
 public:
  explicit LinkTargets(const ReportMarkupContext& ctx);
  // A display name turned into its stored path; any other name unchanged.
  std::string_view Clip(std::string_view name) const;
  // The first candidate file (selected files) whose path holds the name, else the name;
  // then Clip.
  const std::string& Candidate(std::string_view name);
  // An include file name: the first directory of incdirs that holds it gives the full path,
  // else the name as written.
  const std::string& Include(std::string_view name);

 private:
  const ReportMarkupContext& ctx_;
  NameMap<std::string> display_;  // display name -> first path
  std::vector<std::string> candidates_;
  NameMap<std::string> candidate_, include_;
};

// Styles in the order the view first receives them.
ReportTagStyle Style(const std::string& tag, const std::string& colour);
// Appends a span over the whole line.
void WholeLine(ReportMarkup& out, int line, std::string_view text, std::string_view tag);

void MarkupAnalysis(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                    bool editorChosen, ReportMarkup& out);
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
