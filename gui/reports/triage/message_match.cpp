/*
 * Compares two runs by counting identities, so repeated messages are paired one for one. Each
 * current block uses up one count of the previous run; a block that finds none left is new, and
 * the counts left over are the fixed messages.
 */
#include "reports/triage/message_match.h"

namespace {

std::string Identity(const MessageBlock& b) {
  std::string key = b.file;
  // The NUL keeps neighbouring fields apart: file "ab" with unit "c" must not equal "a" with "bc".
  key += '\0';
  key += b.unit;
  key += '\0';
  key += std::to_string(b.number);
  key += '\0';
  key += b.source;
  return key;
}

}  // namespace

MessageIdentities MessageIdentitiesOf(const std::vector<MessageBlock>& blocks) {
  MessageIdentities ids;
  ids.reserve(blocks.size());
  for (const MessageBlock& b : blocks) ++ids[Identity(b)];
  return ids;
}

MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current) {
  MessageIdentities left = previous;
  MessageChanges out;
  out.isNew.reserve(current.size());
  for (const MessageBlock& b : current) {
    auto found = left.find(Identity(b));
    const bool matched = found != left.end() && found->second > 0;
    if (matched) --found->second;
    out.isNew.push_back(matched ? 0 : 1);
    out.added += matched ? 0 : 1;
  }
  // With three equal messages before and two now, both match and one counts as fixed.
  for (const auto& [key, count] : left) out.fixed += count;
  return out;
}

std::string MessageChangesText(const MessageChanges& c) {
  return " (" + std::to_string(c.added) + " new, " + std::to_string(c.fixed) + " fixed)";
}
