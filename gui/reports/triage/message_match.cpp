#include "reports/triage/message_match.h"

#include <string_view>
#include <unordered_map>

namespace {

// "number\0file\0unit\0rest": the key of one pass.
std::string Key(int number, std::string_view file, std::string_view unit, std::string_view rest) {
  std::string key = std::to_string(number);
  key += '\0';
  key += file;
  key += '\0';
  key += unit;
  key += '\0';
  key += rest;
  return key;
}

// The three passes' keys: identity with message text, identity, message text.
enum class Pass { Both, Identity, Wording };
constexpr Pass kPasses[] = {Pass::Both, Pass::Identity, Pass::Wording};

template <class M>
std::string PassKey(Pass pass, const M& m) {
  switch (pass) {
    case Pass::Both: return Key(m.number, m.file, m.unit, m.source + '\0' + m.message);
    case Pass::Identity: return Key(m.number, m.file, m.unit, m.source);
    case Pass::Wording: return Key(m.number, m.file, m.unit, m.message);
  }
  return {};
}

template <class M>
bool PassApplies(Pass pass, const M& m) {
  return pass != Pass::Wording || !m.message.empty();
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

// The previous run's messages of one key, in report order; `next` skips those already taken,
// so that each pass is linear however many share a key.
struct Queue {
  std::vector<std::size_t> at;
  std::size_t next = 0;
};

// The previous run's messages in scope by one pass's key.
class Previous {
 public:
  Previous(const MessageIdentities& previous, const Scope& scope, Pass pass) {
    for (std::size_t i = 0; i < previous.size(); ++i)
      if (scope.Counts(previous[i].file) && PassApplies(pass, previous[i]))
        queues_[PassKey(pass, previous[i])].at.push_back(i);
  }
  // The first untaken message of the key, marked taken; false when none is left.
  bool Take(const std::string& key, std::vector<char>& taken) {
    auto found = queues_.find(key);
    if (found == queues_.end()) return false;
    Queue& q = found->second;
    while (q.next < q.at.size() && taken[q.at[q.next]]) ++q.next;
    if (q.next == q.at.size()) return false;
    taken[q.at[q.next++]] = 1;
    return true;
  }

 private:
  std::unordered_map<std::string, Queue> queues_;
};

}  // namespace

MessageIdentities MessageIdentitiesOf(const std::vector<MessageBlock>& blocks) {
  MessageIdentities ids;
  ids.reserve(blocks.size());
  for (const MessageBlock& b : blocks) ids.push_back({b.number, b.file, b.unit, b.source, b.message});
  return ids;
}

MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current,
                                  const MessageComparison& how) {
  const Scope scope(how);
  std::vector<char> taken(previous.size(), 0);
  MessageChanges out;
  out.isNew.assign(current.size(), 0);
  std::vector<char> matched(current.size(), 0);
  for (std::size_t i = 0; i < current.size(); ++i) matched[i] = scope.Counts(current[i].file) ? 0 : 1;
  for (Pass pass : kPasses) {
    Previous left(previous, scope, pass);
    for (std::size_t i = 0; i < current.size(); ++i)
      if (!matched[i] && PassApplies(pass, current[i]) && left.Take(PassKey(pass, current[i]), taken)) matched[i] = 1;
  }
  for (std::size_t i = 0; i < current.size(); ++i) {
    out.isNew[i] = matched[i] ? 0 : 1;
    out.added += out.isNew[i];
  }
  for (std::size_t i = 0; i < previous.size(); ++i) {
    if (taken[i] || !scope.Counts(previous[i].file)) continue;
    ++(how.off.Off(previous[i].number) ? out.disabled : out.fixed);
  }
  return out;
}

std::string MessageChangesText(const MessageChanges& c) {
  const std::string disabled =
      c.disabled ? ", " + std::to_string(c.disabled) + " no longer reported (disabled)" : std::string();
  return " (" + std::to_string(c.added) + " new, " + std::to_string(c.fixed) + " fixed" + disabled + ")";
}
