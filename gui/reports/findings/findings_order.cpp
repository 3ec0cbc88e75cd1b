/*
 * Decides which findings are listed and in what sequence. Everything works on lists of indices
 * into f.rows: the sort gives a permutation, the filter drops entries from it, the grouping splits
 * what is left, and the step moves along such a list. The rows themselves are not moved, so an
 * index stays valid as long as the Findings it was made for.
 */
#include "reports/findings/findings_order.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "base/text_case.h"

namespace {

// Case-insensitive three-way comparison; texts equal but for case compare by their bytes.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  // The first differing letter decides, then the length ("sub" before "subr"), then the bytes:
  // "Main.F90" comes before "main.F90" because 'M' is less than 'm'. Names that differ only in
  // case thus keep a fixed order.
  for (std::size_t i = 0; i < n; ++i) {
    const char x = TextLower(a[i]), y = TextLower(b[i]);
    // Compared as unsigned, so that bytes from 0x80 up sort after ASCII whatever the sign of char.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Negative, zero or positive as row a sorts before, with or after row b on the column.
int Compare(const Findings& f, FindingColumn column, const Finding& a, const Finding& b) {
  auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (column) {
    case FindingColumn::Class:
      // The flag is negated because false sorts before true: within a class the new findings come
      // first.
      return three(std::pair(static_cast<int>(a.cls), !a.isNew), std::pair(static_cast<int>(b.cls), !b.isNew));
    case FindingColumn::Number: return three(a.number, b.number);
    case FindingColumn::File: {
      const FindingFile* fa = f.FileOf(a);
      const FindingFile* fb = f.FileOf(b);
      // Two rows without a file are equal, and one alone is the greater. A descending sort turns
      // this round and puts them first.
      if (!fa || !fb) return three(fa == nullptr, fb == nullptr);  // no location last
      return CompareNoCase(fa->display, fb->display);
    }
    case FindingColumn::Line: return three(a.line, b.line);
    case FindingColumn::Unit: return CompareNoCase(a.unit, b.unit);
    case FindingColumn::Text: return CompareNoCase(a.text, b.text);
  }
  return 0;
}

// What the rows of one group share: the file as the report names it, or the message's class
// and number ("WARNING #32").
std::string GroupKey(const Findings& f, const Finding& row, FindingGrouping grouping) {
  if (grouping == FindingGrouping::File) {
    const FindingFile* file = f.FileOf(row);
    return file ? file->display : "";
  }
  std::string word(FindingClassWord(row.cls));
  if (row.cls != MessageClass::Fyi) word = TextUpperCopy(word);
  return word + " #" + std::to_string(row.number);
}

// A file's group is labelled by the file's own name, which a narrow column still shows (a
// project's files mostly share the leading folders of their paths).
std::string GroupLabel(const std::string& key, FindingGrouping grouping) {
  if (grouping != FindingGrouping::File) return key;
  if (key.empty()) return "(no file)";
  // Either kind of slash counts, so "src/util/main.F90" gives "main.F90". A key that ends in a
  // slash stays whole, as its label would be empty.
  const std::size_t slash = key.find_last_of("/\\");
  return slash == std::string::npos || slash + 1 == key.size() ? key : key.substr(slash + 1);
}

}  // namespace

FindingSort FindingSort::Clicked(FindingColumn clicked) const {
  // An unset column equals no clicked one, so the first click sorts ascending.
  return {clicked, column == clicked && !descending};
}

std::vector<int> FindingsOrder(const Findings& f, const FindingSort& sort) {
  std::vector<int> order(f.rows.size());
  std::iota(order.begin(), order.end(), 0);
  if (!sort.column) return order;
  const FindingColumn column = *sort.column;
  // The sign flips the comparison instead of the finished list being reversed: equal rows still
  // compare as 0, and the stable sort leaves them in report order.
  const int sign = sort.descending ? -1 : 1;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return sign * Compare(f, column, f.rows[a], f.rows[b]) < 0;
  });
  return order;
}

std::vector<int> FindingsShown(const Findings& f, const std::vector<int>& order, const MessageFilter& filter) {
  std::vector<int> shown;
  shown.reserve(order.size());
  // The filter takes a block, so one probe is reused with the row's class and number; its other
  // fields keep their defaults.
  MessageBlock probe;
  for (int i : order) {
    const Finding& row = f.rows[i];
    probe.cls = row.cls;
    probe.number = row.number;
    if (MessageBlockShown(probe, filter, row.isNew)) shown.push_back(i);
  }
  return shown;
}

std::string FindingsShownText(std::size_t shown, std::size_t total) {
  if (shown >= total) return "";
  return "Shown " + std::to_string(shown) + " of " + std::to_string(total);
}

std::vector<FindingGroup> FindingsGroup(const Findings& f, const std::vector<int>& shown, FindingGrouping grouping) {
  std::vector<FindingGroup> groups;
  if (grouping == FindingGrouping::None) return groups;
  std::unordered_map<std::string, std::size_t> index;
  for (int i : shown) {
    std::string key = GroupKey(f, f.rows[i], grouping);
    // The map is keyed by the full name, not by the label, which may be the same for several
    // files. The key is moved into the map, hence the reads through at->first.
    auto [at, added] = index.try_emplace(std::move(key), groups.size());
    if (added) groups.push_back({GroupLabel(at->first, grouping), grouping == FindingGrouping::File ? at->first : "", {}});
    groups[at->second].rows.push_back(i);
  }
  // The counts are added last, when each group has all its rows.
  for (FindingGroup& g : groups) g.label += " (" + std::to_string(g.rows.size()) + ")";
  return groups;
}

std::optional<int> FindingStep(const std::vector<int>& sequence, std::optional<int> current, bool backwards) {
  if (sequence.empty()) return std::nullopt;
  // No current row is handled like one that the filter has hidden. In {4, 7, 9}, forwards from 9
  // gives 4, backwards from 4 gives 9, and from 5 the step gives 4 forwards or 9 backwards.
  auto at = current ? std::find(sequence.begin(), sequence.end(), *current) : sequence.end();
  if (at == sequence.end()) return backwards ? sequence.back() : sequence.front();
  if (backwards) return at == sequence.begin() ? sequence.back() : *(at - 1);
  return at + 1 == sequence.end() ? sequence.front() : *(at + 1);
}
