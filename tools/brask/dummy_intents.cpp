/*
 * Looks up the intent that signatures give one actual argument; an argument that matches no dummy
 * ends as an index past the end, and so as Unknown.
 */
#include "dummy_intents.h"

#include <algorithm>

namespace brask {

Intent DummyIntent(const Signature& s, const std::string* keyword, int position) {
  if (s.dummies == nullptr || s.intents == nullptr) return Intent::Unknown;
  const auto& dummies = *s.dummies;
  std::size_t index = dummies.size();
  if (keyword != nullptr) {
    index = static_cast<std::size_t>(std::find(dummies.begin(), dummies.end(), *keyword) - dummies.begin());
  } else if (position >= 0) {
    // The passed object takes no place in the actual argument list: with pass 1, position 0 stays
    // 0 while position 1 becomes dummy 2.
    index = static_cast<std::size_t>(s.pass >= 0 && position >= s.pass ? position + 1 : position);
  }
  return index < dummies.size() && index < s.intents->size() ? (*s.intents)[index] : Intent::Unknown;
}

Intent AgreedIntent(const std::vector<Signature>& signatures, const std::string* keyword, int position) {
  if (signatures.empty()) return Intent::Unknown;
  const Intent first = DummyIntent(signatures.front(), keyword, position);
  for (const Signature& s : signatures) {
    if (DummyIntent(s, keyword, position) != first) return Intent::Unknown;
  }
  return first;
}

}  // namespace brask
