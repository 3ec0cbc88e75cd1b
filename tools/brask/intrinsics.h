// The table of intrinsic procedures: which names a compiler knows without a
// definition in the sources, and whether each is a function or a subroutine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model.h"

namespace brask {

enum class IntrinsicKind : std::uint8_t { Function, Subroutine, Either };

// Where the name comes from: the standard, a compiler's extension, or a procedure of an
// intrinsic module (known only where the unit uses a module).
enum class IntrinsicOrigin : std::uint8_t { Standard, Compiler, CBinding, Ieee };

struct IntrinsicInfo {
  std::string_view name;
  IntrinsicKind kind;
  IntrinsicOrigin origin;
};

// The table entry of `name` (upper case), or nullptr.
const IntrinsicInfo* IntrinsicLookup(std::string_view name);
// Whether the intrinsic can be referenced as a subroutine (`called`) or as a function.
bool IntrinsicFits(const IntrinsicInfo& info, bool called);

bool IsIntrinsicProcedure(const std::string& name);

// What intrinsic subroutine `procedure` does with the actual argument given by `keyword` (the
// dummy's name, empty for a positional one) or else at `position` (from 0): Unknown when the
// table does not know the subroutine or the dummy.
Intent IntrinsicDummyIntent(std::string_view procedure, std::string_view keyword, int position);
bool IsIntrinsicModule(const std::string& name);

}  // namespace brask
