// The report files: analysis (.lnt), statistics (.stt), cross reference
// (.xrf) and call tree (.tre).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "messages.h"
#include "model.h"
#include "options.h"

namespace brask {

// The findings that the switches let through, in report order, with counts.
struct Reported {
  std::vector<const Finding*> findings;
  std::map<int, int> perMessage;
  int errors = 0;
  int warnings = 0;
  int fyis = 0;
};

Reported FindingsSelect(const Program& prog, const Options& opt);

std::string ReportAnalysis(const Program& prog, const Reported& rep, const Options& opt, const std::string& date);
std::string ReportStatistics(const Program& prog, const Analysis& an, const Reported& rep, const Options& opt,
                             const std::string& date);
std::string ReportXref(const Program& prog, const Analysis& an, const Options& opt, const std::string& date);
// The same text handed to `put` a block at a time as it is made (the cross reference is by far
// the largest report); false when `put` failed. `progress` hears of each name written.
bool ReportXrefSend(const Program& prog, const Analysis& an, const Options& opt, const std::string& date,
                    const std::function<bool(std::string_view)>& put, const ProgressStep& progress = {});
std::string ReportCallTree(const Program& prog, const Analysis& an, const Options& opt, const std::string& date);

// The unit name shown in locations: the unit's name, or FILE for a place
// outside every unit.
std::string UnitLabel(const Program& prog, int unit);

}  // namespace brask
