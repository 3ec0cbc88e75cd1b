/*
 * A failed check ends in UtilPanic, which throws, so the lines after it can rely on the value; an
 * empty message is itself a failure and panics with the name of the check.
 */
#include "checks.h"

#include "diag.h"
#include "text.h"

void UtilScalarCheck(std::string_view msg, std::initializer_list<std::string_view> values) {
  if (msg.empty()) UtilPanic("UtilScalarCheck-1");
  if (values.size() == 0) UtilPanic("UtilScalarCheck-2");
  std::size_t pos = 0;
  for (std::string_view v : values) {
    if (v.empty()) {
      const std::string text = UtilAdjustSpace(msg);
      // The line feed is looked for in the adjusted text, since that is the text the position is
      // added to.
      const std::string sep = text.find('\n') != std::string::npos ? "\n" : ": ";
      UtilPanic(text + sep + "Index=" + std::to_string(pos));
    }
    // Positions count from 0, so the values "a" and "" give Index=1.
    ++pos;
  }
}

void UtilArrayCheck(std::string_view msg, const std::vector<std::string>* list) {
  if (msg.empty()) UtilPanic("UtilArrayCheck-1");
  const std::string m(msg);
  if (!list) UtilPanic(m + "-1");
  if (list->empty()) UtilPanic(m + "-2");
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].empty()) UtilPanic(m + "-3: Item " + std::to_string(i));
  }
}

void UtilScalarRefCheck(std::string_view msg, const void* ref) {
  if (msg.empty()) UtilPanic("UtilScalarRefCheck");
  if (!ref) UtilPanic(msg);
}
