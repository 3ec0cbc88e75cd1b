// The filter of the analysis report: which classes show, which message numbers show or
// hide, and whether only the new messages show; the lines it hides.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/triage/message_blocks.h"

// The message number field: "31, 52" shows only those numbers, "-31" hides 31; both forms
// may be mixed ("31 52 -7"). Numbers are separated by commas, semicolons or blanks.
struct MessageNumberField {
  std::set<int> only;
  std::set<int> hidden;
  std::string error;  // why the field was not taken; empty when it was
};

// The analyzer's message numbers run from 1 to this.
inline constexpr int kMessageNumberMax = 32000;

MessageNumberField MessageNumberFieldParse(std::string_view text);

struct MessageFilter {
  bool errors = true;
  bool warnings = true;
  bool fyis = true;
  bool newOnly = false;
  std::set<int> only;
  std::set<int> hidden;
};

// Whether the block shows; `isNew` says whether it is new since the last run.
bool MessageBlockShown(const MessageBlock& block, const MessageFilter& filter, bool isNew);

// The 1-based line ranges [first, last] that the filter hides, ascending, adjacent blocks
// joined. `isNew` is per block (empty: none is new).
std::vector<std::pair<int, int>> MessageHiddenLines(const std::vector<MessageBlock>& blocks,
                                                    const MessageFilter& filter,
                                                    const std::vector<char>& isNew);

// The line ranges of the blocks marked in `marks` (per block), joined as above.
std::vector<std::pair<int, int>> MessageMarkedLines(const std::vector<MessageBlock>& blocks,
                                                    const std::vector<char>& marks);
