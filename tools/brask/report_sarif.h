// The findings as a SARIF 2.1.0 log (the -sarif switch).
#pragma once

#include <string>

#include "reports.h"

namespace brask {

// The SARIF log of the reported findings; file locations are relative to `projectDir`.
std::string ReportSarif(const Program& prog, const Reported& rep, const std::string& projectDir);

}  // namespace brask
