// What procedures do with their dummy arguments: whether a call may set the variable it
// passes as an actual argument.
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace brask {

// The dummies of one procedure (its definition or an interface body) with their intents.
struct Signature {
  const std::vector<std::string>* dummies = nullptr;  // in order; "*" for an alternate return
  const std::vector<Intent>* intents = nullptr;       // same order
  int pass = -1;  // the dummy that receives the object of a type-bound call, -1 when none
};

// The intent of the dummy that an actual argument is associated with: the one named
// `keyword`, else (keyword null) the one at `position` among the dummies other than `pass`.
Intent DummyIntent(const Signature& s, const std::string* keyword, int position);

// The intent that every one of `signatures` gives the argument: Unknown when they differ or
// there are none.
Intent AgreedIntent(const std::vector<Signature>& signatures, const std::string* keyword, int position);

}  // namespace brask
