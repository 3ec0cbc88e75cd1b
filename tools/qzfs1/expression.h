// Integer expressions of "#if" and "#elif": "defined NAME" and "defined(NAME)", macro
// expansion, then C operators on 64-bit integers (and the Fortran forms .and. .or. .not.
// .eq. .ne. .lt. .le. .gt. .ge. .true. .false.). Identifiers left after expansion are 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "macro_table.h"

namespace kelvane::qzpp {

struct ExprResult {
  bool ok = false;
  std::int64_t value = 0;
  std::string error;
};

// Evaluates an expression that holds no macros and no "defined".
ExprResult ExprEvaluate(std::string_view text);

// Replaces "defined" operators by 1 or 0, expands macros, evaluates.
ExprResult ConditionEvaluate(std::string_view text, ExpandContext& context);

}  // namespace kelvane::qzpp
