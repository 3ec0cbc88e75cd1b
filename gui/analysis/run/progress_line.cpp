#include "analysis/run/progress_line.h"

#include <array>

namespace {

// The steps the analyzer counts: the word it starts with and what it counts.
struct Step {
  std::string_view verb;
  std::string_view noun;
};
constexpr std::array<Step, 2> kSteps{{{"Resolving ", " units"}, {"Cross-referencing ", " names"}}};

// A count of one to ten digits at the start of `text`, removed from it.
bool CountTake(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && n <= 10 && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0 || n > 10) return false;
  text.remove_prefix(n);
  return true;
}

bool PrefixTake(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::string AnalyzerStepProgressText(std::string_view line) {
  for (const Step& step : kSteps) {
    std::string_view rest = line;
    if (PrefixTake(rest, step.verb) && CountTake(rest) && PrefixTake(rest, " of ") && CountTake(rest) &&
        rest == step.noun)
      return std::string(line);
  }
  return "";
}
