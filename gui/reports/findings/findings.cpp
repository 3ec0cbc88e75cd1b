/*
 * Turns the triage's message blocks into table rows and, for one row, into the texts of a details
 * pane. Both read the report through a walk that only moves forwards, so blocks must come in
 * ascending line order and a block's lines be asked for from top to bottom. A row keeps its
 * block's index and the byte offset where the block begins, and the details start a fresh walk at
 * that offset instead of at the top of the report. File names are stored once, and rows refer to
 * them by index.
 */
#include "reports/findings/findings.h"

#include <unordered_map>

#include "base/text_case.h"

namespace {

// Walks the report's lines forwards: the blocks come in report order, so the whole build
// reads the text once.
class LineWalk {
 public:
  explicit LineWalk(std::string_view text) : text_(text) {}
  // Moves to the 1-based line (never backwards) and returns where it begins.
  std::size_t To(int line) {
    // Past the last line the position stays at the end of the text, where Line() is empty. An
    // earlier line than the current one leaves the position unchanged.
    while (line_ < line && at_ < text_.size()) {
      const std::size_t end = text_.find('\n', at_);
      at_ = end == std::string_view::npos ? text_.size() : end + 1;
      ++line_;
    }
    return at_;
  }
  std::string_view Line() const { return text_.substr(at_, LineEnd() - at_); }

 private:
  std::size_t LineEnd() const {
    const std::size_t end = text_.find('\n', at_);
    return end == std::string_view::npos ? text_.size() : end;
  }
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// The lines [from, to] of the walk, each as the report has it.
std::vector<std::string_view> LinesOf(LineWalk& walk, int from, int to) {
  // Blank lines at the end are dropped, those in between stay. The views point into the report
  // text and must not outlive it.
  std::vector<std::string_view> lines;
  for (int line = from; line <= to; ++line) {
    walk.To(line);
    lines.push_back(walk.Line());
  }
  while (!lines.empty() && TextTrimView(lines.back(), kTextLineSpace).empty()) lines.pop_back();
  return lines;
}

// The message's text: the head line past "#n: " and its continuation lines, joined by blanks.
std::string MessageText(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = TextTrimView(lines[i], kTextLineSpace);
    if (i == 0) {
      // The first ": " ends the head, so "WARNING #32: unused: x" gives "unused: x". A head line
      // without it adds nothing.
      const std::size_t colon = line.find(": ");
      line = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 2);
    }
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

}  // namespace

Findings FindingsBuild(std::string_view text, const std::vector<MessageBlock>& blocks, const std::vector<char>& isNew,
                       const FindingPathOf& pathOf) {
  Findings f;
  f.rows.reserve(blocks.size());
  std::unordered_map<std::string, std::uint32_t> fileIndex;
  LineWalk walk(text);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const MessageBlock& b = blocks[i];
    Finding row;
    row.cls = b.cls;
    row.isNew = i < isNew.size() && isNew[i];
    row.number = b.number;
    row.line = b.line;
    row.unit = b.unit;
    row.block = static_cast<int>(i);
    // The offset is taken before the message lines are read, since the walk cannot return from the
    // head to the block's first line.
    row.offset = walk.To(b.first);
    row.text = MessageText(LinesOf(walk, b.head, b.last));
    if (!b.file.empty()) {
      // The index is the list's size before the push, which is where the new entry lands. The path
      // is asked for once per name, with the first block that has it.
      auto [at, added] = fileIndex.try_emplace(b.file, static_cast<std::uint32_t>(f.files.size()));
      if (added) {
        std::string path = pathOf ? pathOf(b) : std::string();
        f.files.push_back({b.file, path.empty() ? b.file : std::move(path)});
      }
      row.file = at->second;
    } else {
      row.file = Finding::kNoFile;
    }
    f.rows.push_back(std::move(row));
  }
  return f;
}

std::string_view FindingClassWord(MessageClass cls) {
  switch (cls) {
    case MessageClass::Error: return "error";
    case MessageClass::Warning: return "warning";
    case MessageClass::Fyi: return "FYI";
  }
  return "";
}

FindingDetails FindingDetailsOf(std::string_view text, const MessageBlock& block, const Finding& row) {
  FindingDetails d;
  // An offset past the end would make substr throw.
  if (row.offset > text.size()) return d;
  LineWalk walk(text.substr(row.offset));
  const int base = block.first - 1;  // the walk's line 1 is the block's first line
  if (!block.file.empty() && block.head - 2 >= block.first) {
    walk.To(block.head - 2 - base);
    d.source = std::string(walk.Line());
    walk.To(block.head - 1 - base);
    d.pointer = std::string(walk.Line());
  }
  for (std::string_view line : LinesOf(walk, block.head - base, block.last - base)) {
    if (!d.message.empty()) d.message += '\n';
    d.message += TextTrimView(line, kTextLineSpace);
  }
  return d;
}
