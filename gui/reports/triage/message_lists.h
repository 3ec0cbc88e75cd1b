// The project's lists of messages to disable and to enable, as the option controls hold them
// ("76 207 -O31", words separated by blanks or commas): which numbers a run leaves out, and a
// number moved from one list to the other in one change.
#pragma once

#include <set>
#include <string>

struct MessageLists {
  std::string disable;  // "local messages to disable"
  std::string enable;   // "local messages to enable"
};

// The numbers a run with these lists leaves out. The enable list comes after the disable list
// in the analyzer's arguments, so it wins; "all" stands for every number.
struct MessagesOff {
  bool allOff = false;
  bool allOn = false;
  std::set<int> off, on;
  bool Off(int number) const { return (allOff || off.count(number)) && !(allOn || on.count(number)); }
};

MessagesOff MessagesOffOf(const MessageLists& lists);

// The list with the number added at its end; unchanged when the number is already there
// ("31", "-O31" or "-O=31").
std::string MessageListAdd(const std::string& list, int number);
// The list without the number's words; the other words and their separators stay as they are.
std::string MessageListRemove(const std::string& list, int number);

// Disabling a number puts it into the disable list and takes it out of the enable list (which
// would otherwise win); enabling does the reverse.
MessageLists MessageListsDisable(const MessageLists& lists, int number);
MessageLists MessageListsEnable(const MessageLists& lists, int number);
