// The built-in source view from the reports: a link's file shown at its line, coloured, with
// the analysis report's messages about that file in the margin; and the report views'
// right-click menu with "View Source".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct ReportContext;  // report_context.h

// Largest file the view shows; a larger one is named as too large in the view's place.
inline constexpr std::size_t kSourceViewMaxBytes = 64u << 20;
// Most lines the view shows: the toolkit takes some 200 bytes for each line.
inline constexpr std::size_t kSourceViewMaxLines = 1000000;

// The memory the view takes for a text of `bytes` bytes in `lines` lines with `ranges`
// colour ranges, its insert included.
long long SourceViewMemoryNeed(std::size_t bytes, std::size_t lines, std::size_t ranges);

// True when the text looks like a binary file rather than source: in its first 8,000 bytes
// more than one in ten is a control character other than tab, line and page breaks.
bool SourceTextIsBinary(std::string_view bytes);
// The text as the view shows it: each carriage return before a line feed removed (also at
// the very end), every other byte kept.
std::string SourceTextForView(std::string bytes);

// Shows the file at the line (its text; a number past the end is the last line) in the
// source view. A file that is missing, unreadable, not a regular file, binary, larger than
// kSourceViewMaxBytes, longer than kSourceViewMaxLines or beyond the memory that the views'
// budget leaves (the reports shown count) is named with the reason in the view's place.
void AppSourceViewOpen(const ReportContext& ctx, const std::string& file, const std::string& line);

// Adds the right-click menu ("View Source") to every report view.
void AppReportSourceMenuCreate(const ReportContext& ctx);
