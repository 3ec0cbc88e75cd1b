// What changed since the previous run, in two passes. First a message is the same when its
// file, unit, message number and source line text are (a message whose line only moved is not
// new); a message without a location is matched by its message line. Then a message left
// unmatched takes a previous one left unmatched with the same file, unit, number and message
// text: an edited line that still carries its finding ("real :: y, w" become "real :: y, w, v")
// keeps it, and only the message the edit brought is new.
#pragma once

#include <string>
#include <vector>

#include "reports/triage/message_blocks.h"
#include "reports/triage/message_lists.h"

// What the comparison keeps of one message of a run.
struct MessageIdentity {
  int number = 0;
  std::string file, unit, source, message;
};

// The messages of one run, in report order.
using MessageIdentities = std::vector<MessageIdentity>;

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

// Each current block takes one unmatched previous message, in report order: one of its identity
// (one with its message text too first), else one of its message text. A message with an empty
// message text is matched by its identity alone.
MessageChanges MessageChangesFind(const MessageIdentities& previous, const std::vector<MessageBlock>& current,
                                  const MessageComparison& how = {});

// " (5 new, 3 fixed)", with ", 2 no longer reported (disabled)" before the ")" when some are.
std::string MessageChangesText(const MessageChanges& changes);
