#include "reports/triage/message_match.h"

#include <charconv>
#include <string_view>

namespace {

// "number\0file\0unit\0source": the number and the file lead, so that a previous run's
// messages left unmatched can be told apart by them.
std::string Identity(const MessageBlock& b) {
  std::string key = std::to_string(b.number);
  key += '\0';
  key += b.file;
  key += '\0';
  key += b.unit;
  key += '\0';
  key += b.source;
  return key;
}

int IdentityNumber(std::string_view key) {
  int n = 0;
  std::from_chars(key.data(), key.data() + key.find('\0'), n);
  return n;
}

std::string_view IdentityFile(std::string_view key) {
  const std::size_t from = key.find('\0') + 1;
  return key.substr(from, key.find('\0', from) - from);
}

// Whether a message of this file is compared at all.
class Scope {
 public:
  explicit Scope(const MessageComparison& how)
      : how_(how),
        same_(how.previousFiles == how.currentFiles || how.previousFiles.empty() || how.currentFiles.empty()) {}
  bool Counts(std::string_view file) const {
    if (same_) return true;
    return !file.empty() && how_.previousFiles.contains(file) && how_.currentFiles.contains(file);
  }

 private:
  const MessageComparison& how_;
  bool same_;
};

}  // namespace

MessageIdentities MessageIdentitiesOf(const std::vector<MessageBlock>& blocks) {
  MessageIdentities ids;
  ids.reserve(blocks.size());
  for (const MessageBlock& b : blocks) ++ids[Identity(b)];
  return ids;
}

MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current,
                                  const MessageComparison& how) {
  const Scope scope(how);
  MessageIdentities left = previous;
  MessageChanges out;
  out.isNew.reserve(current.size());
  for (const MessageBlock& b : current) {
    if (!scope.Counts(b.file)) {
      out.isNew.push_back(0);
      continue;
    }
    auto found = left.find(Identity(b));
    const bool matched = found != left.end() && found->second > 0;
    if (matched) --found->second;
    out.isNew.push_back(matched ? 0 : 1);
    out.added += matched ? 0 : 1;
  }
  for (const auto& [key, count] : left) {
    if (count == 0 || !scope.Counts(IdentityFile(key))) continue;
    (how.off.Off(IdentityNumber(key)) ? out.disabled : out.fixed) += count;
  }
  return out;
}

std::string MessageChangesText(const MessageChanges& c) {
  const std::string disabled =
      c.disabled ? ", " + std::to_string(c.disabled) + " no longer reported (disabled)" : std::string();
  return " (" + std::to_string(c.added) + " new, " + std::to_string(c.fixed) + " fixed" + disabled + ")";
}
