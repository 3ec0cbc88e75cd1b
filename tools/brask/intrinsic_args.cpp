/*
 * Answers what an intrinsic subroutine does with one actual argument, from a constant table with
 * one row per dummy argument. A lookup narrows the table to the block of rows that share the
 * procedure name, then picks a row in it by keyword or by position. Two orders matter: the
 * procedure names must ascend for the binary search, and the rows inside a block must follow the
 * argument list, because a position is used as an offset into the block. Whatever is not found
 * yields Unknown.
 */
#include <algorithm>
#include <array>

#include "intrinsics.h"

namespace brask {

namespace {

using I = Intent;

// One dummy argument of one procedure. The views in the table point at string literals, which live
// as long as the program, so a row owns nothing; the temporary row made for a search borrows the
// caller's text for that search only.
struct Row {
  std::string_view procedure;
  std::string_view dummy;
  Intent intent;
};

// The dummy arguments of the standard intrinsic subroutines and of those of the intrinsic
// modules, in their order, with the intent the standard gives each. Sorted by procedure (the
// rows of one procedure in argument order) for binary search.
constexpr std::array<Row, 129> kDummies{{
    {"ATOMIC_ADD", "ATOM", I::InOut},           {"ATOMIC_ADD", "VALUE", I::In},
    {"ATOMIC_ADD", "STAT", I::Out},             {"ATOMIC_AND", "ATOM", I::InOut},
    {"ATOMIC_AND", "VALUE", I::In},             {"ATOMIC_AND", "STAT", I::Out},
    {"ATOMIC_CAS", "ATOM", I::InOut},           {"ATOMIC_CAS", "OLD", I::Out},
    {"ATOMIC_CAS", "COMPARE", I::In},           {"ATOMIC_CAS", "NEW", I::In},
    {"ATOMIC_CAS", "STAT", I::Out},             {"ATOMIC_DEFINE", "ATOM", I::InOut},
    {"ATOMIC_DEFINE", "VALUE", I::In},          {"ATOMIC_DEFINE", "STAT", I::Out},
    {"ATOMIC_FETCH_ADD", "ATOM", I::InOut},     {"ATOMIC_FETCH_ADD", "VALUE", I::In},
    {"ATOMIC_FETCH_ADD", "OLD", I::Out},        {"ATOMIC_FETCH_ADD", "STAT", I::Out},
    {"ATOMIC_FETCH_AND", "ATOM", I::InOut},     {"ATOMIC_FETCH_AND", "VALUE", I::In},
    {"ATOMIC_FETCH_AND", "OLD", I::Out},        {"ATOMIC_FETCH_AND", "STAT", I::Out},
    {"ATOMIC_FETCH_OR", "ATOM", I::InOut},      {"ATOMIC_FETCH_OR", "VALUE", I::In},
    {"ATOMIC_FETCH_OR", "OLD", I::Out},         {"ATOMIC_FETCH_OR", "STAT", I::Out},
    {"ATOMIC_FETCH_XOR", "ATOM", I::InOut},     {"ATOMIC_FETCH_XOR", "VALUE", I::In},
    {"ATOMIC_FETCH_XOR", "OLD", I::Out},        {"ATOMIC_FETCH_XOR", "STAT", I::Out},
    {"ATOMIC_OR", "ATOM", I::InOut},            {"ATOMIC_OR", "VALUE", I::In},
    {"ATOMIC_OR", "STAT", I::Out},              {"ATOMIC_REF", "VALUE", I::Out},
    {"ATOMIC_REF", "ATOM", I::In},              {"ATOMIC_REF", "STAT", I::Out},
    {"ATOMIC_XOR", "ATOM", I::InOut},           {"ATOMIC_XOR", "VALUE", I::In},
    {"ATOMIC_XOR", "STAT", I::Out},             {"CO_BROADCAST", "A", I::InOut},
    {"CO_BROADCAST", "SOURCE_IMAGE", I::In},    {"CO_BROADCAST", "STAT", I::Out},
    {"CO_BROADCAST", "ERRMSG", I::InOut},       {"CO_MAX", "A", I::InOut},
    {"CO_MAX", "RESULT_IMAGE", I::In},          {"CO_MAX", "STAT", I::Out},
    {"CO_MAX", "ERRMSG", I::InOut},             {"CO_MIN", "A", I::InOut},
    {"CO_MIN", "RESULT_IMAGE", I::In},          {"CO_MIN", "STAT", I::Out},
    {"CO_MIN", "ERRMSG", I::InOut},             {"CO_REDUCE", "A", I::InOut},
    {"CO_REDUCE", "OPERATION", I::In},          {"CO_REDUCE", "RESULT_IMAGE", I::In},
    {"CO_REDUCE", "STAT", I::Out},              {"CO_REDUCE", "ERRMSG", I::InOut},
    {"CO_SUM", "A", I::InOut},                  {"CO_SUM", "RESULT_IMAGE", I::In},
    {"CO_SUM", "STAT", I::Out},                 {"CO_SUM", "ERRMSG", I::InOut},
    {"CPU_TIME", "TIME", I::Out},               {"C_F_POINTER", "CPTR", I::In},
    {"C_F_POINTER", "FPTR", I::Out},            {"C_F_POINTER", "SHAPE", I::In},
    {"C_F_PROCPOINTER", "CPTR", I::In},         {"C_F_PROCPOINTER", "FPTR", I::Out},
    {"DATE_AND_TIME", "DATE", I::Out},          {"DATE_AND_TIME", "TIME", I::Out},
    {"DATE_AND_TIME", "ZONE", I::Out},          {"DATE_AND_TIME", "VALUES", I::Out},
    {"EVENT_QUERY", "EVENT", I::In},            {"EVENT_QUERY", "COUNT", I::Out},
    {"EVENT_QUERY", "STAT", I::Out},            {"EXECUTE_COMMAND_LINE", "COMMAND", I::In},
    {"EXECUTE_COMMAND_LINE", "WAIT", I::In},    {"EXECUTE_COMMAND_LINE", "EXITSTAT", I::InOut},
    {"EXECUTE_COMMAND_LINE", "CMDSTAT", I::Out}, {"EXECUTE_COMMAND_LINE", "CMDMSG", I::InOut},
    {"GET_COMMAND", "COMMAND", I::Out},         {"GET_COMMAND", "LENGTH", I::Out},
    {"GET_COMMAND", "STATUS", I::Out},          {"GET_COMMAND", "ERRMSG", I::InOut},
    {"GET_COMMAND_ARGUMENT", "NUMBER", I::In},  {"GET_COMMAND_ARGUMENT", "VALUE", I::Out},
    {"GET_COMMAND_ARGUMENT", "LENGTH", I::Out}, {"GET_COMMAND_ARGUMENT", "STATUS", I::Out},
    {"GET_COMMAND_ARGUMENT", "ERRMSG", I::InOut}, {"GET_ENVIRONMENT_VARIABLE", "NAME", I::In},
    {"GET_ENVIRONMENT_VARIABLE", "VALUE", I::Out}, {"GET_ENVIRONMENT_VARIABLE", "LENGTH", I::Out},
    {"GET_ENVIRONMENT_VARIABLE", "STATUS", I::Out}, {"GET_ENVIRONMENT_VARIABLE", "TRIM_NAME", I::In},
    {"GET_ENVIRONMENT_VARIABLE", "ERRMSG", I::InOut}, {"IEEE_GET_FLAG", "FLAG", I::In},
    {"IEEE_GET_FLAG", "FLAG_VALUE", I::Out},    {"IEEE_GET_HALTING_MODE", "FLAG", I::In},
    {"IEEE_GET_HALTING_MODE", "HALTING", I::Out}, {"IEEE_GET_MODES", "MODES", I::Out},
    {"IEEE_GET_ROUNDING_MODE", "ROUND_VALUE", I::Out}, {"IEEE_GET_ROUNDING_MODE", "RADIX", I::In},
    {"IEEE_GET_STATUS", "STATUS_VALUE", I::Out}, {"IEEE_GET_UNDERFLOW_MODE", "GRADUAL", I::Out},
    {"IEEE_SET_FLAG", "FLAG", I::In},           {"IEEE_SET_FLAG", "FLAG_VALUE", I::In},
    {"IEEE_SET_HALTING_MODE", "FLAG", I::In},   {"IEEE_SET_HALTING_MODE", "HALTING", I::In},
    {"IEEE_SET_MODES", "MODES", I::In},         {"IEEE_SET_ROUNDING_MODE", "ROUND_VALUE", I::In},
    {"IEEE_SET_ROUNDING_MODE", "RADIX", I::In}, {"IEEE_SET_STATUS", "STATUS_VALUE", I::In},
    {"IEEE_SET_UNDERFLOW_MODE", "GRADUAL", I::In}, {"MOVE_ALLOC", "FROM", I::InOut},
    {"MOVE_ALLOC", "TO", I::Out},               {"MOVE_ALLOC", "STAT", I::Out},
    {"MOVE_ALLOC", "ERRMSG", I::InOut},         {"MVBITS", "FROM", I::In},
    {"MVBITS", "FROMPOS", I::In},               {"MVBITS", "LEN", I::In},
    {"MVBITS", "TO", I::InOut},                 {"MVBITS", "TOPOS", I::In},
    {"RANDOM_INIT", "REPEATABLE", I::In},       {"RANDOM_INIT", "IMAGE_DISTINCT", I::In},
    {"RANDOM_NUMBER", "HARVEST", I::Out},       {"RANDOM_SEED", "SIZE", I::Out},
    {"RANDOM_SEED", "PUT", I::In},              {"RANDOM_SEED", "GET", I::Out},
    {"SYSTEM_CLOCK", "COUNT", I::Out},          {"SYSTEM_CLOCK", "COUNT_RATE", I::Out},
    {"SYSTEM_CLOCK", "COUNT_MAX", I::Out},
}};

// Equal neighbours pass this test, as the rows of one procedure must, so it does not catch two
// arguments swapped within a procedure; that would compile and give positional arguments the wrong
// intent. It does catch an array size larger than the number of rows: the spare rows at the end
// would have an empty name, which sorts before SYSTEM_CLOCK. The order is by character code, where
// the underscore comes after the capital letters, so CPU_TIME stands before C_F_POINTER.
static_assert(std::is_sorted(kDummies.begin(), kDummies.end(),
                             [](const Row& a, const Row& b) { return a.procedure < b.procedure; }),
              "the rows must stay sorted by procedure");

}  // namespace

// Names are compared exactly, so they must come in upper case like the table. A keyword takes
// precedence, and `position` is then ignored: MVBITS with keyword TO gives InOut, and so does
// position 3 without a keyword.
Intent IntrinsicDummyIntent(std::string_view procedure, std::string_view keyword, int position) {
  // The comparison reads the procedure alone, so the empty dummy and the intent in the probe row
  // have no effect. For RANDOM_SEED the range covers its three rows: SIZE, PUT and GET.
  const auto [first, last] = std::equal_range(kDummies.begin(), kDummies.end(), Row{procedure, {}, I::Unknown},
                                              [](const Row& a, const Row& b) { return a.procedure < b.procedure; });
  if (first == last) return I::Unknown;
  if (!keyword.empty()) {
    // Rows inside a block are in argument order, not sorted by dummy name, so this has to be a
    // linear search.
    auto it = std::find_if(first, last, [&](const Row& r) { return r.dummy == keyword; });
    return it == last ? I::Unknown : it->intent;
  }
  // The offset must stay inside the block, or it would read the next procedure's row: RANDOM_SEED
  // has three rows, so position 1 gives PUT and In, while position 3 would land on SYSTEM_CLOCK's
  // COUNT and gives Unknown instead. A negative position gives Unknown too.
  return position >= 0 && position < last - first ? first[position].intent : I::Unknown;
}

}  // namespace brask
