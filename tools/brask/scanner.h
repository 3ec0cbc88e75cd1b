// The Fortran scanner: physical lines of free- or fixed-form source become
// statements (continuations joined, comments and labels removed, strings
// kept), each character traceable to its line and column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "message_numbers.h"
#include "source.h"

namespace brask {

struct Segment {
  std::uint32_t textPos;  // first character of the statement text it covers
  std::uint32_t line;     // line index in the line table
  std::uint32_t col;      // column of that character in the line
};

struct Statement {
  std::string text;
  std::vector<Segment> segments;
  std::string label;
  std::uint32_t firstLine = 0;
  bool fixedForm = false;
};

struct ScanProblem {
  int message;
  Loc loc;
};

struct ScanOptions {
  bool debugLines = false;   // fixed form: "D" in column 1 is code
  bool columns132 = false;   // fixed form: statements run to column 132
  bool directivesKept = false;  // "#" lines are source, not directives
};

struct ScanCounts {
  std::uint32_t comment = 0;
  std::uint32_t blank = 0;
  std::uint32_t code = 0;
  std::uint32_t directive = 0;
};

struct ScanResult {
  std::vector<Statement> statements;
  std::vector<ScanProblem> problems;
  ScanCounts counts;
};

// Scans lines [first, last) of the line table; each line's form comes from
// its file entry.
ScanResult Scan(const SourceSet& src, std::uint32_t first, std::uint32_t last, const ScanOptions& opt);

// The source place of character `pos` of a statement.
Loc StatementLoc(const Statement& st, std::uint32_t pos);


}  // namespace brask
