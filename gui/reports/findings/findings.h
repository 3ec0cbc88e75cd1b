// The findings of an analysis report: one row per message block of the triage (its class,
// whether it is new since the last run, its number, file, line, unit and text), read from the
// blocks and the report's own lines, never by parsing the report again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/triage/message_blocks.h"

// A file the findings name: as the report names it and as an absolute path.
struct FindingFile {
  std::string display;
  std::string path;
};

struct Finding {
  MessageClass cls = MessageClass::Error;
  bool isNew = false;
  int number = 0;
  int line = 0;                // 0 without a location
  std::uint32_t file = 0;      // index into Findings::files; kNoFile without a location
  std::string unit;
  std::string text;            // the message after "WARNING #n: ", its lines joined by blanks
  std::size_t offset = 0;      // where its block begins in the report text
  int block = 0;               // its index among the blocks

  static constexpr std::uint32_t kNoFile = UINT32_MAX;
};

struct Findings {
  std::vector<Finding> rows;  // in report order
  std::vector<FindingFile> files;

  const FindingFile* FileOf(const Finding& row) const {
    return row.file == Finding::kNoFile ? nullptr : &files[row.file];
  }
};

// The absolute path of a block's file (the report's link to it); empty keeps the name the
// report gives.
using FindingPathOf = std::function<std::string(const MessageBlock& block)>;

// The rows of the blocks of `text`; `isNew` per block (empty: none is new).
Findings FindingsBuild(std::string_view text, const std::vector<MessageBlock>& blocks, const std::vector<char>& isNew,
                       const FindingPathOf& pathOf = {});

// "error", "warning", "FYI".
std::string_view FindingClassWord(MessageClass cls);

// What the details pane shows of a finding: the message's lines as the report has them, the
// quoted source line and the pointer line under it (empty without a location).
struct FindingDetails {
  std::string message;
  std::string source;
  std::string pointer;
};
FindingDetails FindingDetailsOf(std::string_view text, const MessageBlock& block, const Finding& row);
