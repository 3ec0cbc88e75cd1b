// What changed since the previous run: a message is the same when its file, unit, message
// number and source line text are (a message whose line only moved is not new). A message
// without a location is matched by its message line.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "reports/triage/message_blocks.h"

// The messages of one run, as a count per identity.
using MessageIdentities = std::unordered_map<std::string, long>;

MessageIdentities MessageIdentitiesOf(const std::vector<MessageBlock>& blocks);

struct MessageChanges {
  std::vector<char> isNew;  // per block of the current run
  long added = 0;
  long fixed = 0;           // messages of the previous run that no longer appear
};

// Each current block takes one unmatched previous message of its identity, if any.
MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current);

// " (5 new, 3 fixed)".
std::string MessageChangesText(const MessageChanges& changes);
