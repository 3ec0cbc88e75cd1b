// The table of intrinsic procedures: which names a compiler knows without a
// definition in the sources, and whether each is a function or a subroutine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
bool IsIntrinsicModule(const std::string& name);

}  // namespace brask
