// The message catalogue: every finding has a number, a class and a text;
// the -w, -f and -O switches decide which numbers are reported.
#pragma once

#include <string>
#include <vector>

#include "options.h"

namespace brask {

enum class MsgClass { Error, Warning, Fyi };

struct MessageInfo {
  int number;
  MsgClass cls;
  const char* text;  // "{}" stands for the successive fields of a finding's detail
};

// The catalogue entry for `number`; an entry of class Error with the text
// "{}" for a number that is not in the catalogue.
const MessageInfo& MessageLookup(int number);
const std::vector<MessageInfo>& MessageCatalogue();

// The finding's text: the catalogue text with the detail's fields (separated
// by kDetailSep) in place of "{}". A text with one field takes the detail whole.
inline constexpr char kDetailSep = '\x1f';
inline constexpr char kDetailEsc = '\x1e';
std::string MessageText(int number, const std::string& detail);
// Joins the fields of a finding's detail; a kDetailSep or kDetailEsc inside a field (a file
// name may hold any byte) is written after a kDetailEsc.
std::string DetailJoin(std::initializer_list<std::string> fields);

// Which numbers are reported, after the class switches, the numbers that are
// off by default and the -O lists in their order.
class MessageFilter {
 public:
  explicit MessageFilter(const Options& opt);
  bool Enabled(int number) const;

 private:
  std::vector<signed char> state_;  // -1 off, 1 on, 0 decided by class
  bool warnings_;
  bool fyis_;
};

// The numbers that are off unless switched on with -O+.
inline constexpr int kDefaultDisabled[] = {76, 207, 261, 176};

}  // namespace brask
