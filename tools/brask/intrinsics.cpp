/*
 * Tells whether a name is an intrinsic procedure, by binary search in a constant table, or an
 * intrinsic module, by comparing it with a few fixed names and one prefix. Both comparisons are
 * case-sensitive, so names must come in upper case.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "analysis.h"

namespace brask {

namespace {

// Intrinsic procedures, sorted for binary search.
constexpr std::array<std::string_view, 183> kIntrinsics{{
    "ABORT", "ABS", "ACHAR", "ACOS", "ACOSH", "ADJUSTL", "ADJUSTR", "AIMAG", "AINT", "ALL", "ALLOCATED",
    "ALOG", "ALOG10", "AMAX0", "AMAX1", "AMIN0", "AMIN1", "AMOD", "ANINT", "ANY", "ASIN", "ASINH",
    "ASSOCIATED", "ATAN", "ATAN2", "ATANH", "BESSEL_J0", "BESSEL_J1", "BIT_SIZE", "BTEST", "CABS", "CCOS",
    "CEILING", "CEXP", "CHAR", "CLOG", "CMPLX", "COMMAND_ARGUMENT_COUNT", "CONJG", "COS", "COSH", "COUNT",
    "CPU_TIME", "CSHIFT", "CSIN", "CSQRT", "C_ASSOCIATED", "C_FUNLOC", "C_F_POINTER", "C_LOC", "C_SIZEOF",
    "DABS", "DACOS", "DASIN", "DATAN", "DATAN2", "DATE_AND_TIME", "DBLE", "DCOS", "DCOSH", "DDIM", "DEXP",
    "DFLOAT", "DIGITS", "DIM", "DINT", "DLOG", "DLOG10", "DMAX1", "DMIN1", "DMOD", "DNINT", "DOT_PRODUCT",
    "DPROD", "DSIGN", "DSIN", "DSINH", "DSQRT", "DTAN", "DTANH", "EOSHIFT", "EPSILON", "ERF", "ERFC",
    "EXECUTE_COMMAND_LINE", "EXIT", "EXP", "EXPONENT", "FLOAT", "FLOOR", "FLUSH", "FRACTION", "GAMMA",
    "GET_COMMAND", "GET_COMMAND_ARGUMENT", "GET_ENVIRONMENT_VARIABLE", "HUGE", "HYPOT", "IABS", "IACHAR",
    "IAND", "IBCLR", "IBITS", "IBSET", "ICHAR", "IDINT", "IDNINT", "IEOR", "IFIX", "INDEX", "INT", "IOR",
    "ISHFT", "ISHFTC", "ISIGN", "IS_IOSTAT_END", "IS_IOSTAT_EOR", "KIND", "LBOUND", "LEN", "LEN_TRIM", "LGE",
    "LGT", "LLE", "LLT", "LOG", "LOG10", "LOGICAL", "MATMUL", "MAX", "MAX0", "MAX1", "MAXLOC", "MAXVAL",
    "MERGE", "MIN", "MIN0", "MIN1", "MINLOC", "MINVAL", "MOD", "MODULO", "MOVE_ALLOC", "MVBITS", "NEAREST",
    "NEW_LINE", "NINT", "NORM2", "NOT", "NULL", "PACK", "PRECISION", "PRESENT", "PRODUCT", "RADIX",
    "RANDOM_NUMBER", "RANDOM_SEED", "RANGE", "REAL", "REPEAT", "RESHAPE", "SCAN", "SELECTED_INT_KIND",
    "SELECTED_REAL_KIND", "SHAPE", "SIGN", "SIN", "SINH", "SIZE", "SNGL", "SPACING", "SPREAD", "SQRT", "SUM",
    "SYSTEM_CLOCK", "TAN", "TANH", "TINY", "TRANSPOSE", "TRIM", "UBOUND", "UNPACK", "VERIFY",
}};

}  // namespace

// The search relies on byte order, where digits come before letters and "_" after the upper-case
// ones: ATAN2 stands before ATANH, and C_ASSOCIATED after CSQRT. A new name needs its place in
// that order and a larger array size; spare slots would be empty views at the end and break the
// order.
bool IsIntrinsicProcedure(const std::string& name) {
  return std::binary_search(kIntrinsics.begin(), kIntrinsics.end(), std::string_view(name));
}

// With position 0, rfind tests the start of the name alone, so whatever begins with "IEEE_" is
// accepted, while the other names must match in full.
bool IsIntrinsicModule(const std::string& name) {
  return name == "ISO_FORTRAN_ENV" || name == "ISO_C_BINDING" || name.rfind("IEEE_", 0) == 0 ||
         name == "OMP_LIB" || name == "OMP_LIB_KINDS";
}

}  // namespace brask
