/*
 * Removes carriage returns, shortens whitespace stretches holding three or more line feeds, and
 * strips leading line feeds.
 */
#include "reports/text/triple_newlines.h"

#include <cctype>

std::string RemoveTripleNewlinesText(const std::string& text) {
  std::string noCr;
  noCr.reserve(text.size());
  for (char c : text)
    if (c != '\r') noCr += c;
  std::string out;
  out.reserve(noCr.size());
  size_t i = 0;
  while (i < noCr.size()) {
    if (noCr[i] != '\n') {
      out += noCr[i++];
      continue;
    }
    // A stretch from this line feed over white space to the last line feed in it.
    size_t j = i, lastNl = i;
    int feeds = 0;
    while (j < noCr.size() && std::isspace(static_cast<unsigned char>(noCr[j]))) {
      if (noCr[j] == '\n') {
        ++feeds;
        lastNl = j;
      }
      ++j;
    }
    // The three feeds in "a\n \n\n  b" become two; copying resumes after the last one, so b keeps
    // its indent.
    if (feeds >= 3) {
      out += "\n\n";
      i = lastNl + 1;
    } else {
      out += noCr[i++];
    }
  }
  size_t lead = out.find_first_not_of('\n');
  // Text of line feeds alone becomes empty.
  return lead == std::string::npos ? std::string() : out.substr(lead);
}
