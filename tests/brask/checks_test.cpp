// The checks on small programs: what each finds, and the look-alikes it
// must leave alone.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "brask_test_util.h"

namespace {

using brask_test::ScratchDir;

using brask_test::Analysis;
using brask_test::ExpectMessages;
using brask_test::Messages;
using Case = brask_test::MessageCase;

// Each source becomes t.f90, thus free form, and its whole list of message numbers must match,
// repeats included. S(A, B) with B optional takes one or two arguments, so s(1) and s(1, 2) pass,
// while s(1, 2, 3) and s() give one #50 each. GHOST gives both #41, having no type under IMPLICIT
// NONE, and #55, having no definition; NOWHERE, being CALLed, gives #51.
TEST(Checks, FindingsAndLookAlikes) {
  // An argument without an intent, iostat= and READ all count as setting a variable, so IOS, which
  // nothing reads, gets #32 and not #31. A module that no source defines might supply any name,
  // hence no #41 for Y or EXT_VALUE after USE EXTLIB. With -2 the constant 100000 does not fit, as
  // a two-byte integer ends at 32767. The last two programs are the same; only the -O+ switches
  // bring their three numbers out.
  const Case cases[] = {
      {"never set", "program p\n  implicit none\n  real :: a, b\n  b = a\n  print *, b\nend program p\n", {}, {30}},
      {"set by READ, DATA, argument, initial value",
       "program p\n  implicit none\n  real :: a, b, c, d = 1.0\n  data c /2.0/\n  read *, a\n  call s(b)\n"
       "  print *, a, b, c, d\nend program p\nsubroutine s(x)\n  real :: x\n  x = 1\nend subroutine s\n",
       {},
       {}},
      {"declared but never used", "program p\n  implicit none\n  integer :: spare\nend program p\n", {}, {31}},
      {"set but never used", "program p\n  implicit none\n  integer :: ios\n  open(10, file='x', iostat=ios)\nend program p\n",
       {},
       {32}},
      {"data usage off", "program p\n  implicit none\n  integer :: spare\nend program p\n", {"--u"}, {}},
      {"host and module variables",
       "module m\n  implicit none\n  real :: shared\nend module m\nprogram p\n  use m, only: shared\n  implicit none\n"
       "  real :: h\n  h = 2\n  shared = 1\n  call inner\ncontains\n  subroutine inner\n    print *, h, shared\n"
       "  end subroutine inner\nend program p\n",
       {},
       {}},
      {"implicit typing only with -m", "program p\n  x = 1\n  print *, x\nend program p\n", {"-m"}, {40}},
      {"implicit typing without -m", "program p\n  x = 1\n  print *, x\nend program p\n", {}, {}},
      {"no type under IMPLICIT NONE", "program p\n  implicit none\n  y = 1\n  print *, y\nend program p\n", {}, {41}},
      {"unknown module hides names", "program p\n  use extlib\n  implicit none\n  y = ext_value\n  print *, y\nend program p\n",
       {"--g"},
       {}},
      {"function result never set",
       "program p\n  print *, f(1.0)\ncontains\n  real function f(x)\n    real :: x\n    print *, x\n  end function f\nend program p\n",
       {},
       {34}},
      {"argument counts with optional dummies",
       "program p\n  call s(1)\n  call s(1, 2)\n  call s(1, 2, 3)\n  call s()\ncontains\n  subroutine s(a, b)\n"
       "    integer :: a\n    integer, optional :: b\n    print *, a\n    if (present(b)) print *, b\n  end subroutine s\n"
       "end program p\n",
       {},
       {50, 50}},
      {"undefined subroutine and function",
       "program p\n  implicit none\n  real :: y\n  call nowhere(1)\n  y = ghost(2.0)\n  print *, y, sqrt(y)\nend program p\n",
       {},
       {41, 51, 55}},
      {"generic interface and dummy procedure",
       "module m\n  implicit none\n  interface show\n    module procedure show_i\n  end interface show\ncontains\n"
       "  subroutine show_i(i)\n    integer :: i\n    print *, i\n  end subroutine show_i\n  subroutine apply(f)\n"
       "    external f\n    call f(1)\n  end subroutine apply\nend module m\nprogram p\n  use m, only: show, apply\n"
       "  call show(1)\n  call apply(sub)\nend program p\nsubroutine sub(i)\n  integer :: i\n  print *, i\n"
       "end subroutine sub\n",
       {},
       {}},
      {"renamed on USE and module arrays",
       "module m\n  implicit none\n  real :: table(10)\ncontains\n  subroutine show(x)\n    real :: x\n    print *, x\n"
       "  end subroutine show\nend module m\nprogram p\n  use m, only: t => table, say => show\n  implicit none\n"
       "  call fill\n  call say(t(1))\ncontains\n  subroutine fill\n    t(2) = 1.0\n  end subroutine fill\nend program p\n",
       {},
       {}},
      {"never referenced procedure",
       "program p\nend program p\nsubroutine lonely\n  print *, 'x'\nend subroutine lonely\n", {}, {52}},
      {"global checks off", "program p\n  call nowhere\nend program p\nsubroutine lonely\nend subroutine lonely\n", {"--g"}, {}},
      {"defined twice", "subroutine s\nend subroutine s\nsubroutine s\nend subroutine s\nprogram p\n  call s\nend program p\n",
       {},
       {53}},
      {"unknown module in global mode", "program p\n  use nowhere_mod\nend program p\n", {}, {60}},
      {"intrinsic modules are known", "program p\n  use iso_fortran_env, only: output_unit\nend program p\n", {}, {}},
      {"two-byte integers", "program p\n  integer :: i\n  i = 100000\n  print *, i\nend program p\n", {"-2"}, {311}},
      {"Fortran 77 targets", "program toolong\n  real*8 :: x\n  x = 1\n  print *, x\nend program toolong\n",
       {"-PANSI77"},
       {400, 401, 403}},
      {"Fortran 77 language level", "module m\nend module m\nprogram p\n  use m\nend program p\n", {"-7"},
       {401, 402, 402}},
      {"noisy FYIs stay off until enabled", "program p\n  use iso_c_binding\n  real :: x\n  x = sqrt(2.0)\n  print *, x\nend program p\n",
       {"-f"},
       {}},
      {"noisy FYIs enabled", "program p\n  use iso_c_binding\n  real :: x\n  x = sqrt(2.0)\n  print *, x\nend program p\n",
       {"-O+76", "-O+176", "-O+207"},
       {76, 176, 207}},
  };
  ExpectMessages(cases);
}

// Everyday Fortran that real libraries are full of, each with the finding it must not give
// and, where one exists, the look-alike that must still be found.
TEST(Checks, LibraryIdiomsGiveNoFalseFindings) {
  const Case cases[] = {
      {"vendor and standard intrinsics",
       "program p\n  implicit none\n  complex(8) :: z\n  real(8) :: r\n  integer :: bits(2)\n  z = dcmplx(1d0, 2d0)\n"
       "  z = dconjg(z) * dcmplx(dreal(z), dimag(z))\n  r = dfloat(2) + imag(z) + real(transfer(1.0, 1)) + norm2([r, r])\n"
       "  bits = transfer(r, bits)\n  call execute_command_line('true')\n  call random_init(.true., .false.)\n"
       "  print *, z, r, bits, bessel_jn(1, r), popcnt(bits(1)), out_of_range(r, 1)\nend program p\n",
       {},
       {}},
      {"a name declared EXTERNAL is not the intrinsic",
       "program p\n  implicit none\n  real(8) :: dimag\n  external dimag\n  print *, dimag(1d0)\nend program p\n",
       {},
       {55}},
      {"a name defined in the sources is not the intrinsic",
       "program p\n  print *, dimag(1d0)\nend program p\nreal(8) function dimag(x)\n  real(8) :: x\n"
       "  dimag = x\nend function dimag\n",
       {},
       {}},
      {"an intrinsic function CALLed is no intrinsic subroutine",
       "program p\n  real :: x\n  x = 2.0\n  call sqrt(x)\nend program p\n", {}, {51}},
      {"statement function in free form",
       "subroutine s(z, y)\n  implicit none\n  complex(8) :: z\n  real(8) :: y, cabs1\n  complex(8) :: zdum\n"
       "  cabs1(zdum) = abs(dble(zdum)) + abs(dimag(zdum))\n  y = cabs1(z)\nend subroutine s\n",
       {"--g"},
       {}},
      {"statement function in an internal procedure",
       "program p\n  call inner(2.0)\ncontains\n  subroutine inner(x)\n    real :: x, sq, t\n    sq(t) = t * t\n"
       "    print *, sq(x)\n  end subroutine inner\nend program p\n",
       {},
       {}},
      {"array element assignment is no statement function",
       "program p\n  real :: a(3)\n  integer :: i\n  i = 1\n  a(i) = 2.0\nend program p\n", {}, {32}},
      {"implied DO in an array constructor",
       "program p\n  implicit none\n  integer :: counter, n, starts(3), c(3)\n  n = 3\n  c = 2\n"
       "  starts = (/ 1, (product(c(:counter)), counter = 1, n - 1) /)\n  starts = [(2 * counter, counter = 1, n)]\n"
       "  print *, starts\nend program p\n",
       {},
       {}},
      {"the control variable of a constructor is local to it",
       "program p\n  implicit none\n  integer :: k, v(2)\n  v = [(k, k = 1, 2)]\n  print *, v, k\nend program p\n",
       {},
       {30}},
      {"implied DO in DATA and in I/O lists",
       "program p\n  implicit none\n  integer :: i, j\n  real :: t(2, 2), u(3)\n  data ((t(i, j), i = 1, 2), j = 1, 2) / 4*0.0 /\n"
       "  read *, (u(i), i = 1, 3)\n  print *, t, u, i\nend program p\n",
       {},
       {}},
  };
  ExpectMessages(cases);
}

// Constructs of modern libraries and of old ones that the analyzer once read as faults: each
// case compiles cleanly with gfortran -Wall -Wextra, and the look-alike beside it still gives
// its finding.
TEST(Checks, ModernAndOldLibraryCodeGivesNoFalseFindings) {
  // W names a part of WORK, so W = 1.0 sets WORK. Likewise S is never assigned by name: q => s and
  // q = 2 set it, and without that link its PRINT would give #30. A pointer that is only
  // associated gets #32. VIEW(1:2, 1:2) lays 2 * 2 elements over the four of BUF. The look-alikes
  // keep the rules narrow: in type(box_t) the name is a type, so the dummy BOX_T is unused (#300),
  // and only UNUSED, without BIND(C), gets #52.
  const Case cases[] = {
      {"a value given to an associate name sets its selector",
       "program p\n  implicit none\n  real :: work(10)\n  work = 0\n  associate (w => work(1:5))\n"
       "    w = 1.0\n  end associate\n  print *, work\nend program p\n",
       {"-f"},
       {}},
      {"the parameters of a derived type in a declaration are expressions",
       "module m\n  implicit none\n  type :: box_t(k, n)\n    integer, kind :: k = 4\n    integer, len :: n\n"
       "    real(k) :: v(n)\n  end type box_t\ncontains\n  subroutine s(n, m)\n    integer, intent(in) :: n, m\n"
       "    type(box_t(n=n)) :: b\n    class(box_t(4, m)), allocatable :: c\n    b%v = 0\n    allocate (c, source=b)\n"
       "    print *, b%v, c%v\n  end subroutine s\nend module m\nprogram p\n  use m\n  call s(1, 1)\nend program p\n",
       {"-f"},
       {}},
      {"look-alike: a dummy named only in a type's name is unused",
       "subroutine s(box_t)\n  integer :: box_t\n  type(box_t) :: b\n  print *, b\nend subroutine s\n"
       "program p\n  call s(1)\nend program p\n",
       {"-f"},
       {300}},
      {"a BIND(C) procedure is called from C",
       "module m\n  use iso_c_binding\n  implicit none\ncontains\n  subroutine fill(p, n) bind(c, name='fill')\n"
       "    type(c_ptr), value :: p\n    integer(c_int), value :: n\n    real(c_double), pointer :: a(:)\n"
       "    call c_f_pointer(p, a, [n])\n    a = 1\n  end subroutine fill\n  integer(c_int) function twice(n) bind(c)\n"
       "    integer(c_int), value :: n\n    twice = 2 * n\n  end function twice\n  subroutine unused()\n"
       "  end subroutine unused\nend module m\n",
       {},
       {52}},
      {"a value given through a pointer goes to its target, which the pointer assignment may set",
       "program p\n  implicit none\n  integer, target :: t(3), s\n  integer, pointer :: v(:), q\n"
       "  real, allocatable, target :: buf(:)\n  real, pointer :: view(:, :)\n  t = 0\n  v => t\n  v = 5\n"
       "  q => s\n  q = 2\n  allocate (buf(4))\n  view(1:2, 1:2) => buf\n  view = 1.0\n  print *, t, s, buf\n"
       "end program p\n",
       {"-f"},
       {}},
      {"look-alike: a pointer associated and never used",
       "program p\n  implicit none\n  integer, target :: t = 1\n  integer, pointer :: q\n  q => t\n"
       "  print *, t\nend program p\n",
       {"-f"},
       {32}},
      {"MODULE before a type: a separate module function, in a submodule of a submodule",
       "module tree\n  implicit none\n  interface\n    module integer function depth(n)\n"
       "      integer, intent(in) :: n\n    end function depth\n  end interface\nend module tree\n"
       "submodule (tree) tree_a\nend submodule tree_a\nsubmodule (tree:tree_a) tree_b\n  implicit none\n"
       "contains\n  module integer function depth(n)\n    integer, intent(in) :: n\n    depth = n / 2\n"
       "  end function depth\nend submodule tree_b\nprogram p\n  use tree\n  print *, depth(4)\nend program p\n",
       {"-f"},
       {}},
      {"look-alike: a module named like a type",
       "module integer\n  implicit none\n  private\n  integer, public :: k = 1\nend module integer\n"
       "program p\n  use integer\n  print *, k\nend program p\n",
       {"-f"},
       {}},
  };
  // MODULE INTEGER can open a function or a module named INTEGER; the last two cases hold one of
  // each.
  ExpectMessages(cases);
  // An ENTRY has its own dummies: SFUN takes two arguments, SFUN2 and SFUN3 one, and STEPS, which
  // no ENTRY gives, is undefined (#51). nH takes the next n characters whatever they are: 4HIT'S
  // is IT'S, its quote opening no string, and 4H!;,( holds a mark that would otherwise start a
  // comment. REAL*8HX, though, declares HX with length 8 and is no constant. ASSIGN20TONEXT is
  // ASSIGN 20 TO NEXT, and DOUBLECOMPLEX V declares V.
  const Case fixedForm[] = {
      {"ENTRY: other names of a function, their results and dummies, called with their own arguments",
       "      REAL FUNCTION SFUN(X, Y)\n      REAL X, Y, Z\n      SFUN = X + Y\n      RETURN\n"
       "      ENTRY SFUN2(Z)\n      SFUN2 = Z\n      RETURN\n      ENTRY SFUN3(X) RESULT(R)\n      R = X\n      END\n"
       "      PROGRAM P\n      REAL SFUN, SFUN2, SFUN3\n      PRINT *, SFUN(1.0, 2.0), SFUN2(3.0), SFUN3(4.0)\n"
       "      END\n",
       {"-f"},
       {}},
      {"ENTRY of a subroutine; a name no ENTRY gives is still undefined",
       "      SUBROUTINE INIT(N)\n      INTEGER N, M, K\n      SAVE K\n      K = N\n      RETURN\n"
       "      ENTRY STEP(M)\n      K = K + M\n      PRINT *, K\n      END\n"
       "      PROGRAM P\n      CALL INIT(1)\n      CALL STEP(2)\n      CALL STEPS(3)\n      END\n",
       {"-f"},
       {51}},
      {"a CHARACTER function typed in its caller, ASSIGN and assigned GO TO, Hollerith constants",
       "      CHARACTER*(*) FUNCTION UPCASE(S)\n      CHARACTER*(*) S\n      UPCASE = S\n      END\n"
       "      SUBROUTINE OLD(N)\n      CHARACTER*8 UPCASE, T, U\n      CHARACTER*4 A(2), B\n      REAL*8HX\n"
       "      INTEGER LAB, NEXT\n      DATA T /8HABCDEFGH/, A /2*4HIT'S/, B /4H!;,(/\n      HX = 1\n"
       "      ASSIGN 10 TO LAB\n      ASSIGN20TONEXT\n      GO TO LAB, (10, 20)\n   10 U = T(1:4)\n"
       "      GO TO NEXT\n   20 PRINT *, UPCASE(T), U, A, B, N, HX\n      CALL SHOW(5HHELLO, 3Habc)\n      END\n"
       "      SUBROUTINE SHOW(X, Y)\n      INTEGER X, Y\n      PRINT *, X, Y\n      END\n"
       "      PROGRAM P\n      CALL OLD(1)\n      END\n",
       {"-f"},
       {}},
      {"DOUBLE COMPLEX, whose blanks fixed form drops, declares its names",
       "      SUBROUTINE ZS(Z)\n      DOUBLE COMPLEX Z, W\n      DOUBLECOMPLEX V\n      W = (1.0D0, 0.0D0)\n"
       "      V = W\n      Z = V * W\n      END\n      PROGRAM P\n      DOUBLE COMPLEX Q\n      CALL ZS(Q)\n"
       "      PRINT *, Q\n      END\n",
       {"-f"},
       {}},
  };
  // The name selects fixed form, where columns 1 to 5 hold labels and column 6 the continuation
  // mark.
  ExpectMessages(fixedForm, "t.f");
}

// A PRIVATE module variable that its module never uses can be used nowhere (gfortran
// -Wunused-value says so too); its submodules see it, and a public one is for the users.
TEST(Checks, PrivateModuleVariablesThatNothingUses) {
  // The three #31 are IDLE, private by default, SPARE, by attribute, and QUIET, by statement;
  // SHARED is public and BUSY is read by GET. In the second case each variable has a use that is
  // no plain reference in its module: LEVEL in the submodule, IN_COMMON through its COMMON block,
  // IN_GROUP through the READ of its namelist. The #52 are for GET, BUMP and LOAD, which no source
  // calls.
  const Case cases[] = {
      {"private by default, by attribute and by statement; used ones and a public one",
       "module m\n  implicit none\n  private\n  integer :: idle, busy = 1\n  integer, public :: shared\n"
       "  public :: get\ncontains\n  integer function get()\n    get = busy\n  end function get\nend module m\n"
       "module n\n  implicit none\n  real, private, pointer :: spare => null()\n  integer :: quiet\n"
       "  private :: quiet\nend module n\n",
       {},
       {31, 31, 31, 52}},
      {"seen by a submodule, in COMMON, in a namelist read",
       "module m\n  implicit none\n  private\n  integer :: level, in_common, in_group\n  common /blk/ in_common\n"
       "  namelist /cfg/ in_group\n  public :: bump, load\n  interface\n    module subroutine bump()\n"
       "    end subroutine bump\n  end interface\ncontains\n  subroutine load(u)\n    integer, intent(in) :: u\n"
       "    read (u, nml=cfg)\n  end subroutine load\nend module m\nsubmodule (m) m_impl\n  implicit none\n"
       "contains\n  module procedure bump\n    level = level + 1\n  end procedure bump\nend submodule m_impl\n",
       {},
       {52, 52}},
  };
  ExpectMessages(cases);
}

// Under IMPLICIT NONE a name needs a type, a function too (gfortran: "Function ... has no
// IMPLICIT type") unless what it reaches gives one: its definition as a procedure of the unit,
// of a module used or of a unit around it, or an interface body. A name without a type is #41
// alone: that it is never set or never used follows from the missing declaration.
TEST(Checks, NamesWithoutATypeUnderImplicitNone) {
  // #41 comes once for a name, #55 for each reference: two calls of MISSING_FN give 41, 55, 55.
  // KNOWN has a definition, so no #55, but as an external its type does not reach the caller,
  // hence #41. EXTERNAL alone gives EXT no type either. Y and Z get #41 without the #30 and #32
  // that their uses would bring. Among the look-alikes TYPED_FN has a type but no definition,
  // which leaves the one #55; VIAIF has an interface body and gets none.
  const Case cases[] = {
      {"an undeclared function that no file defines, referenced twice",
       "program p\n  implicit none\n  integer :: u\n  u = missing_fn(2) + missing_fn(3)\n  print *, u\n"
       "end program p\n",
       {},
       {41, 55, 55}},
      {"an external function of the project that the caller does not type, and one only EXTERNAL",
       "integer function known(i)\n  integer, intent(in) :: i\n  known = i\nend function known\n"
       "program p\n  implicit none\n  external :: ext\n  print *, known(2), ext(1)\nend program p\n",
       {},
       {41, 41, 55}},
      {"an undeclared variable, referenced only or set only",
       "program p\n  implicit none\n  print *, y\n  z = 1\nend program p\n",
       {},
       {41, 41}},
      // Look-alikes: the function has a type where it is referenced.
      {"typed in the caller, by an interface body, by its definition as a module or internal "
       "procedure, a recursive function's own name, an intrinsic",
       "module m\n  implicit none\ncontains\n  integer function twice(i)\n    integer, intent(in) :: i\n"
       "    twice = 2 * i\n  end function twice\nend module m\n"
       "recursive integer function fact(n) result(r)\n  implicit none\n  integer, intent(in) :: n\n"
       "  r = 1\n  if (n > 1) r = n * fact(n - 1)\nend function fact\n"
       "program p\n  use m\n  implicit none\n  integer, external :: fact\n  integer :: typed_fn\n"
       "  interface\n    integer function viaif(i)\n      integer, intent(in) :: i\n    end function viaif\n"
       "  end interface\n  print *, typed_fn(1), viaif(2), twice(3), inner(4), fact(5), abs(-6)\ncontains\n"
       "  integer function inner(i)\n    integer, intent(in) :: i\n    inner = i\n  end function inner\n"
       "end program p\n",
       {},
       {55}},
      {"a unit that uses a module no file defines may get the function from it",
       "program p\n  use extlib\n  implicit none\n  print *, ext_fn(1)\nend program p\n",
       {},
       {60}},
  };
  // EXTLIB is unknown in the last case, so only the module is reported (#60), and EXT_FN gets
  // neither #41 nor #55.
  ExpectMessages(cases);
}

// Fixed form: blanks mean nothing outside strings, any mark but blank or zero in column 6
// continues, and declarations outside every unit make no main program.
TEST(Checks, FixedFormBlanksAndColumnSix) {
  // N MAX and NMAX are one name, 1 000 is the number 1000, and D O K = 1, N MAX is a DO statement.
  // In the column 6 cases the marks a, * and . each carry the sum on, so X = 1.0 + 2.0 + 3.0 + 4.0
  // is one statement. A 0 there does not: PRINT starts in column 7 as a new statement and is not
  // added to X = 1.0. Declarations ahead of the first unit get #22, while X = 1 there starts a
  // main program.
  const Case cases[] = {
      {"operators written with blanks",
       "      SUBROUTINE S(LWORK, LWREQ, LQUERY, INFO)\n      INTEGER LWORK, LWREQ, INFO\n      LOGICAL LQUERY\n"
       "      IF( ( LWORK.LT.LWREQ ) .AND .( .NOT.LQUERY ) ) INFO = -1\n      IF( INFO. EQ. 0 . OR. LQUERY ) INFO = 1\n"
       "      END\n",
       {"--g"},
       {}},
      {"keywords, names and numbers written with blanks",
       "      PROGRAM P\n      DOUBLE PRECISION X\n      INTEGER N MAX, K\n      X = 1.0 D0\n      NMAX = 1 000\n"
       "      D O K = 1, N MAX\n      X = X + 1\n      E N D D O\n      IF( X .GT. 0 ) G O TO 10\n   10 CONTINUE\n"
       "      PRINT *, X\n      END\n",
       {},
       {}},
      {"any continuation mark in column 6",
       "      PROGRAM P\n      REAL X\n      X = 1.0 +\n     a    2.0 +\n     *    3.0 +\n     .    4.0\n"
       "      PRINT *, X\n      END\n",
       {},
       {}},
      {"zero in column 6 starts a statement",
       "      PROGRAM P\n      REAL X\n      X = 1.0\n     0PRINT *, X\n      END\n", {}, {}},
      {"statement functions in fixed form",
       "      DOUBLE PRECISION FUNCTION F( Z )\n      COMPLEX*16 Z, ZDUM\n      DOUBLE PRECISION CABS1\n"
       "      CABS1( ZDUM ) = ABS( DBLE( ZDUM ) ) + ABS( DIMAG( ZDUM ) )\n      F = CABS1( Z )\n      END\n",
       {"--g"},
       {}},
      {"declarations before the first unit are no main program",
       "      INTEGER NMAX\n      PARAMETER (NMAX = 10)\n      SUBROUTINE S\n      END\n", {"--g"}, {22}},
      {"executable statements outside every unit are a main program",
       "      X = 1\n      PRINT *, X\n      END\n      SUBROUTINE S\n      END\n", {"--g"}, {}},
  };
  // The sources that hold only a subprogram run with --g, since the global checks would add a #52
  // for a procedure that nothing calls.
  ExpectMessages(cases, "t.f");
}

// DO10I=1,N must be read as DO 10 I = 1, N, IF(I.GT.2)GOTO10 as a jump to label 10, and
// CALLSHOW(I) as a call of SHOW with I. The comma after the 1 tells the loop from an assignment to
// a variable DO10I.
TEST(Checks, FixedFormWithoutBlanks) {
  const std::string src =
      "      PROGRAM P\n      INTEGER I, N\n      N=3\n      DO10I=1,N\n      IF(I.GT.2)GOTO10\n"
      "      CALLSHOW(I)\n   10 CONTINUE\n      END\n      SUBROUTINE SHOW(K)\n      INTEGER K\n"
      "      PRINT *, K\n      END\n";
  // Every variable is declared, so under -m a statement split in the wrong place can show as an
  // implicitly typed name (#40), and a lost CALL as a SHOW that nothing references (#52).
  EXPECT_EQ(Messages(src, {"-m"}, "t.f"), std::multiset<int>{});
}

TEST(Checks, SourceFormSwitchOverridesTheExtension) {
  const std::string freeText = "program p\n  x = 1 + &\n      2\n  print *, x\nend program p\n";
  EXPECT_EQ(Messages(freeText, {"-Rfree"}, "t.f"), std::multiset<int>{});
  const std::string fixedText = "      PROGRAM P\n      X = 1 +\n     &    2\n      PRINT *, X\n      END\n";
  EXPECT_EQ(Messages(fixedText, {"-Rfixed"}, "t.f90"), std::multiset<int>{});
  // Without the switch the same text must give findings. That shows the check before it passed
  // because of -Rfixed, and not because the text reads alike in both forms.
  EXPECT_NE(Messages(fixedText, {}, "t.f90"), std::multiset<int>{});
}

TEST(Checks, DebugLinesAreCodeOnlyWithD) {
  const std::string src = "      PROGRAM P\n      REAL X\nD     PRINT *, X\n      END\n";
  // As a comment, the D line leaves X declared and never used (#31); as code, it reads X, which
  // nothing sets (#30).
  EXPECT_EQ(Messages(src, {}, "t.f"), std::multiset<int>{31});
  EXPECT_EQ(Messages(src, {"-d"}, "t.f"), std::multiset<int>{30});
}

TEST(Checks, SourceListingWithL) {
  const std::string src = "program p\n  print *, 'listed'\nend program p\n";
  EXPECT_EQ(Analysis(src, {}, "t.f90").find("  print *, 'listed'"), std::string::npos);
  // The listing puts the line number right-aligned in six columns, then two blanks, before the
  // source text; the other two blanks are the line's own indentation.
  EXPECT_NE(Analysis(src, {"-l"}, "t.f90").find("     2    print *, 'listed'"), std::string::npos);
}

TEST(Checks, FixedFormColumns) {
  // X = 1 ends in column 11 and 61 blanks fill the line to column 72, so + Y starts in column 73,
  // the first one outside a fixed-form line.
  const std::string line = "      X = 1" + std::string(61, ' ') + "+ Y\n";
  const std::string src = "      PROGRAM P\n" + line + "      PRINT *, X\n      END\n";
  // Only #20, for text past column 72, is counted: with -e that text is code, and then Y, read and
  // never set, can bring findings of its own.
  EXPECT_EQ(Messages(src, {}, "t.f").count(20), 1u);
  EXPECT_EQ(Messages(src, {"-e"}, "t.f").count(20), 0u);
}

// A Hollerith constant holds the characters up to column 72, where a line ends in blanks, and
// the rest of its count on the continuation line; what stands past column 72 (a sequence
// number) is no part of it. Read otherwise, the quote and words after it are code (gfortran,
// padding the lines, reads both DATA statements as this does and warns only of the truncation).
TEST(Checks, HollerithConstantsEndAtColumn72) {
  // What stands before 12H fills 14 + 53 = 67 columns, so 12H is in columns 68 to 70 and IT in 71
  // and 72. SEQ00010 in 73 to 80 is skipped, and the other 12 - 2 = 10 characters, 'S A TEST.,
  // come from column 7 onward of the continuation line. T is thus IT'S A TEST.
  const std::string past72 = "      DATA T /" + std::string(53, ' ') + "12HITSEQ00010\n     1'S A TEST./\n";
  // Here AB ends in column 18 and the line counts as filled with blanks up to column 72, so the 8
  // characters are AB and six blanks. The continuation line then starts with the closing slash,
  // not with more of the constant.
  const std::string shortLine = "      DATA U /8HAB\n     1/, V /2HCD/\n";
  const std::string src = "      PROGRAM P\n      CHARACTER*12 T\n      CHARACTER*8 U, V\n" + past72 + shortLine +
                          "      PRINT *, T, U, V\n      END\n";
  EXPECT_EQ(Messages(src, {}, "t.f"), std::multiset<int>{20});
}

}  // namespace

namespace {

TEST(Checks, ModernConstructsGiveNoFindings) {
  const std::string source = brask_test::ReadText(std::string(KELVANE_BRASK_TEST_DATA) + "/modern_constructs.f90");
  // An empty text could give no findings either, so the check below means something only once the
  // file was read.
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(Messages(source, {"-f"}), std::multiset<int>{});
}

}  // namespace

namespace {

TEST(Checks, Fortran77ConstructsGiveNoFindings) {
  const std::string source = brask_test::ReadText(std::string(KELVANE_BRASK_TEST_DATA) + "/fortran77_constructs.f");
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(Messages(source, {"-f"}, "t.f"), std::multiset<int>{});
  const std::string typed = Analysis(source, {"-m"}, "t.f");
  EXPECT_NE(typed.find("\"SCALE\" is implicitly typed as DOUBLE PRECISION"), std::string::npos) << typed;
  EXPECT_NE(typed.find("\"ITER\" is implicitly typed as INTEGER"), std::string::npos);
}

}  // namespace

namespace {

// An implicitly typed variable is reported where it first appears, also when that is the
// target of an assignment; the summary counts in the singular for one.
TEST(Checks, ImplicitTypeAtTheFirstAppearanceAndSingularSummary) {
  const std::string lnt = Analysis("program p\n  print *, 'start'\n  x = 1\n  print *, x\nend program p\n",
                                   {"-m"}, "t.f90");
  // A dot matches no newline, so exactly two lines stand between the location and the message, and
  // the captured number belongs to this #40 rather than to an earlier finding.
  const std::regex located(R"(line (\d+):\n.*\n.*\n\s+WARNING #40: Variable "X")");
  std::smatch m;
  // m holds groups only after a match, so a failure has to end the test before m[1] is read.
  ASSERT_TRUE(std::regex_search(lnt, m, located)) << lnt;
  EXPECT_EQ(m[1].str(), "3") << lnt;
  EXPECT_NE(lnt.find(">>> Summary: 0 errors, 1 warning, 0 FYIs in 1 file\n"), std::string::npos) << lnt;
}

}  // namespace
