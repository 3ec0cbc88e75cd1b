#include "reports/triage/message_lists.h"

#include <charconv>
#include <string_view>

#include "base/text_case.h"

namespace {

bool Separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// The word of the list at `at` (past separators), or empty at the end; `at` moves past it.
std::string_view NextWord(std::string_view list, std::size_t& at, std::size_t& start) {
  while (at < list.size() && Separator(list[at])) ++at;
  start = at;
  while (at < list.size() && !Separator(list[at])) ++at;
  return list.substr(start, at - start);
}

// The message number of a word ("31", "-O31", "-O=31", "-O+31", "-O+=31"); 0 when it is none.
int WordNumber(std::string_view word) {
  for (std::string_view prefix : {"-O+=", "-O=", "-O+", "-O"}) {
    if (word.starts_with(prefix)) {
      word.remove_prefix(prefix.size());
      break;
    }
  }
  int n = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty() && word.front() != '-' ? n : 0;
}

// Whether the word turns every message off or on, as the run reads it.
bool WordAll(std::string_view word) { return TextFindNoCase(word, "all") != std::string_view::npos; }

void ListRead(const std::string& list, bool& all, std::set<int>& numbers) {
  std::size_t at = 0, start = 0;
  for (std::string_view w = NextWord(list, at, start); !w.empty(); w = NextWord(list, at, start)) {
    if (WordAll(w)) all = true;
    else if (const int n = WordNumber(w)) numbers.insert(n);
  }
}

}  // namespace

MessagesOff MessagesOffOf(const MessageLists& lists) {
  MessagesOff out;
  ListRead(lists.disable, out.allOff, out.off);
  ListRead(lists.enable, out.allOn, out.on);
  return out;
}

std::string MessageListAdd(const std::string& list, int number) {
  std::size_t at = 0, start = 0;
  for (std::string_view w = NextWord(list, at, start); !w.empty(); w = NextWord(list, at, start))
    if (WordNumber(w) == number) return list;
  const std::string_view kept = TextTrimView(list, " \t");
  const std::string n = std::to_string(number);
  return kept.empty() ? n : std::string(kept) + " " + n;
}

std::string MessageListRemove(const std::string& list, int number) {
  std::string out;
  std::size_t at = 0, start = 0, copied = 0;
  for (std::string_view w = NextWord(list, at, start); !w.empty(); w = NextWord(list, at, start)) {
    if (WordNumber(w) != number) continue;
    // The word goes with the separators after it (before it, when it is the last word).
    std::size_t end = at;
    while (end < list.size() && Separator(list[end])) ++end;
    std::size_t from = start;
    if (end == list.size())
      while (from > copied && Separator(list[from - 1])) --from;
    out.append(list, copied, from - copied);
    copied = at = end;
  }
  out.append(list, copied, std::string::npos);
  return out;
}

MessageLists MessageListsDisable(const MessageLists& lists, int number) {
  return {MessageListAdd(lists.disable, number), MessageListRemove(lists.enable, number)};
}

MessageLists MessageListsEnable(const MessageLists& lists, int number) {
  return {MessageListRemove(lists.disable, number), MessageListAdd(lists.enable, number)};
}
