// What changed since the previous run: a message is the same when its file, unit, message
// number and source line text are (a message whose line only moved is not new). A message
// without a location is matched by its message line.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "reports/triage/message_blocks.h"
#include "reports/triage/message_lists.h"

// The messages of one run, as a count per identity.
using MessageIdentities = std::unordered_map<std::string, long>;

MessageIdentities MessageIdentitiesOf(const std::vector<MessageBlock>& blocks);

// What the comparison counts. Only the messages of files that both runs analysed are new or
// fixed (a run of fewer files fixes nothing in the others); when both runs analysed the same
// files (or a report does not name its files) every message counts, those without a location
// too. A message of the previous run whose number the current run leaves out was disabled,
// not fixed.
struct MessageComparison {
  MessageFiles previousFiles, currentFiles;
  MessagesOff off;
};

struct MessageChanges {
  std::vector<char> isNew;  // per block of the current run
  long added = 0;
  long fixed = 0;           // messages of the previous run that no longer appear
  long disabled = 0;        // and those no longer reported because their number is disabled
};

// Each current block takes one unmatched previous message of its identity, if any.
MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current,
                                  const MessageComparison& how = {});

// " (5 new, 3 fixed)", with ", 2 no longer reported (disabled)" before the ")" when some are.
std::string MessageChangesText(const MessageChanges& changes);
