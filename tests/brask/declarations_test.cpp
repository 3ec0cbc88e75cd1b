// What gives a variable its value and what a name stands for: array constructors in
// brackets, internal files, namelist groups, USE statements with ONLY lists and renames,
// pointers, dummy procedures and statement functions. Each source compiles cleanly with
// gfortran -Wall -Wextra unless its case says otherwise.
#include <gtest/gtest.h>

#include "brask_test_util.h"

namespace {

using brask_test::ExpectMessages;
using Case = brask_test::MessageCase;
using brask_test::ReadText;
using brask_test::ScratchDir;

// The commas of a constructor separate its values, not the arguments or the statement's parts.
TEST(Declarations, ArrayConstructorsInBrackets) {
  const Case cases[] = {
      {"a constructor among keyword arguments counts as one argument",
       "module picks\n  implicit none\ncontains\n  integer function pick(s, v, flag)\n"
       "    integer, intent(in) :: s, v(:)\n    logical, intent(in), optional :: flag\n"
       "    pick = s + size(v)\n    if (present(flag)) pick = pick + 1\n  end function pick\n"
       "end module picks\nprogram p\n  use picks, only: pick\n  implicit none\n"
       "  print *, pick(1, [1, 2], flag=.true.), pick(2, (/ 3, 4, 5 /))\nend program p\n",
       {},
       {}},
      {"assigned constructors, with a type, nested and with implied DO loops",
       "program p\n  implicit none\n  integer, parameter :: dp = kind(1.0d0), lo = 1, hi = 2\n"
       "  integer :: a, b, c, k, n, x(3), y(4), w(2) = [lo, hi]\n  real(dp) :: r(2)\n  a = 1\n  b = 2\n"
       "  c = 3\n  n = 2\n  x = [a, b, c]\n  y = (/ (k, k = 1, n), [a, b] /)\n  print *, x, y, w\n"
       "  y = [integer :: (k * 2, k = 1, 2), [a, b]]\n  r = [real(dp) :: 1, 2]\n  print *, y, r\n"
       "end program p\n",
       {"--g"},
       {}},
      {"a variable only read inside a constructor is still never set",
       "program p\n  implicit none\n  integer :: a, v(2)\n  v = [a, 1]\n  print *, v\nend program p\n",
       {"--g"},
       {30}},
  };
  ExpectMessages(cases);
}

// The unit of a WRITE that is a character variable is an internal file, which the statement
// sets, whatever the format; an integer unit and the buffer of an internal READ are read.
TEST(Declarations, InternalWriteSetsItsFile) {
  const Case cases[] = {
      {"label, star, character variable and constant formats; an element; UNIT=",
       "program p\n  implicit none\n  character(len=20) :: buf, star, byvar, fmt\n"
       "  character(len=8) :: lines(2)\n  integer :: n\n  n = 3\n  fmt = '(i0)'\n"
       "  write (buf, '(i0)') n\n  write (star, *) n\n  write (byvar, fmt) n\n  write (lines(1), 10) n\n"
       "  write (unit=lines(2), fmt='(i0)') n\n10 format (i5)\n  print *, buf, star, byvar, lines\n"
       "end program p\n",
       {"--g"},
       {}},
      {"a unit number and an internal READ's buffer that are never set",
       "program p\n  implicit none\n  integer :: u, n\n  character(len=20) :: buf\n  n = 1\n"
       "  write (u, *) n\n  read (buf, *) n\n  print *, n\nend program p\n",
       {"--g"},
       {30, 30}},
  };
  ExpectMessages(cases);
}

// A namelist group is a name of its unit, no variable; its members are the variables that
// unit sees, used ones too; a READ of the group sets them all, a WRITE references them.
TEST(Declarations, NamelistGroupsAndTheirMembers) {
  const Case cases[] = {
      {"members by USE with and without ONLY, a group extended, READ with and without NML=",
       "module settings\n  implicit none\n  integer :: nsteps = 1\n  real :: dt = 0.1\n"
       "  logical :: verbose = .false.\nend module settings\nprogram p\n"
       "  use settings, only: nsteps, dt\n  use settings\n  implicit none\n  integer :: u, extra, more\n"
       "  namelist /run/ nsteps, dt, verbose, extra\n  namelist /run/ more\n"
       "  open (newunit=u, file='in.nml', status='old')\n  read (u, run)\n  read (u, nml=run)\n"
       "  close (u)\n  print *, nsteps, dt, verbose, extra, more\nend program p\n",
       {"--g"},
       {}},
      {"a host's group read in an internal procedure sets the host's variables",
       "subroutine s(u)\n  implicit none\n  integer, intent(in) :: u\n  integer :: first, second\n"
       "  namelist /limits/ first, second\n  call load()\n  print *, first, second\ncontains\n"
       "  subroutine load()\n    read (u, nml=limits)\n  end subroutine load\nend subroutine s\n",
       {"--g"},
       {}},
      {"a member only written is never set",
       "program p\n  implicit none\n  integer :: n\n  namelist /out/ n\n  write (*, nml=out)\n"
       "end program p\n",
       {"--g"},
       {30}},
  };
  ExpectMessages(cases);
}

// What a USE statement makes visible: each of two statements of one module gives its own
// names; an ONLY list gives only what it names (so a host's name of the same spelling stays
// the host's); a rename hides the entity's own name, also from another USE statement of the
// module without ONLY, unless an ONLY list names it; a name that the module keeps PRIVATE is
// not seen (its use is a name without a type, #41 alone, as gfortran says).
TEST(Declarations, UseStatementsWithOnlyListsAndRenames) {
  const Case cases[] = {
      {"one module used twice, the second time with a rename",
       "module m\n  implicit none\n  integer :: a = 1, b = 2\nend module m\nprogram p\n"
       "  use m, only: a\n  use m, only: b_local => b\n  implicit none\n  print *, a, b_local\n"
       "end program p\n",
       {"--g"},
       {}},
      {"a renamed entity under its own name too, where another USE of the module lists it in ONLY",
       "module m\n  implicit none\n  integer :: a = 1, b = 2\nend module m\nprogram p\n"
       "  use m, b_local => b\n  use m, only: b\n  implicit none\n  print *, a, b_local, b\nend program p\n",
       {"--g"},
       {}},
      {"a host's dummy seen through an internal procedure whose ONLY list does not name it",
       "module extra\n  implicit none\n  real :: other = 3.0\n  real :: scale = 4.0\nend module extra\n"
       "subroutine host(scale)\n  implicit none\n  real, intent(in) :: scale\n  call inner()\ncontains\n"
       "  subroutine inner()\n    use extra, only: other\n    print *, scale, other\n"
       "  end subroutine inner\nend subroutine host\n",
       {"--g", "-f"},
       {}},
      // Look-alikes that gfortran refuses too: the names are not visible.
      {"a name that the ONLY list does not name",
       "module m\n  implicit none\n  integer :: a = 1, b = 2\nend module m\nprogram p\n"
       "  use m, only: a\n  implicit none\n  print *, a, b\nend program p\n",
       {"--g"},
       {41}},
      {"a renamed entity under its own name",
       "module m\n  implicit none\n  integer :: a = 1, b = 2\nend module m\nprogram p\n"
       "  use m, b_local => b\n  implicit none\n  print *, a, b_local, b\nend program p\n",
       {"--g"},
       {41}},
      {"a renamed entity under its own name through another USE of the module without ONLY",
       "module m\n  implicit none\n  integer :: a = 1, b = 2\nend module m\nprogram p\n"
       "  use m, only: b_local => b\n  use m\n  implicit none\n  print *, a, b_local, b\nend program p\n",
       {"--g"},
       {41}},
      {"names that the module keeps PRIVATE: by default, by statement, by attribute",
       "module m\n  implicit none\n  private\n  integer :: h = 1\n  integer, public :: k = 2\n  public :: bump\n"
       "contains\n  subroutine bump()\n    h = h + k\n  end subroutine bump\nend module m\n"
       "module n\n  implicit none\n  integer :: a = 1, b = 2\n  integer, private :: c = 3\n  private :: a\n"
       "contains\n  integer function total()\n    total = a + c\n  end function total\nend module n\n"
       "program p\n  use m\n  use n\n  implicit none\n  call bump()\n  print *, h, k, a, b, c, total()\nend program p\n",
       {"--g"},
       {41, 41, 41}},
      {"a name of a used module that a module with a PRIVATE statement does not make PUBLIC again",
       "module base\n  implicit none\n  integer :: v = 1, w = 2\nend module base\n"
       "module mid\n  use base\n  implicit none\n  private\n  public :: w\nend module mid\n"
       "program p\n  use mid\n  implicit none\n  print *, v, w\nend program p\n",
       {"--g"},
       {41}},
      {"PUBLIC again by statement after PRIVATE, and by a procedure pointer's attribute",
       "module m\n  implicit none\n  private\n  integer :: h = 1\n  public :: h\n"
       "  procedure(), pointer, public :: hook => null()\nend module m\n"
       "program p\n  use m\n  implicit none\n  print *, h, associated(hook)\nend program p\n",
       {"--g"},
       {}},
  };
  ExpectMessages(cases);
}

TEST(Declarations, PointersDummyProceduresAndStatementFunctions) {
  const Case cases[] = {
      {"a value given through a pointer references the pointer",
       "module shapes\n  implicit none\n  type :: tab\n    real :: cc(3)\n  end type tab\ncontains\n"
       "  subroutine fill(t)\n    type(tab), target, intent(inout) :: t\n    type(tab), pointer :: g\n"
       "    real, pointer :: p(:)\n    g => t\n    g%cc(1) = 0.\n    p => t%cc\n    p(2) = 1.\n"
       "  end subroutine fill\nend module shapes\n",
       {"--g"},
       {}},
      {"an allocatable's element and a plain variable's component are only set",
       "subroutine s()\n  implicit none\n  type :: tab\n    real :: cc(3)\n  end type tab\n"
       "  type(tab) :: t\n  real, allocatable :: w(:)\n  allocate (w(2))\n  w(1) = 0.\n  t%cc(1) = 0.\n"
       "end subroutine s\n",
       {"--g"},
       {32, 32}},
      {"bounds before => belong to the pointer, which is only set",
       "subroutine s(t)\n  implicit none\n  real, target, intent(inout) :: t(4)\n  real, pointer :: p(:)\n"
       "  p(1:4) => t\nend subroutine s\n",
       {"--g"},
       {32}},
      {"dummy procedures that are only called, with an interface block and without EXTERNAL",
       "module apply_m\n  implicit none\ncontains\n  subroutine apply(fcn, x)\n"
       "    real, intent(inout) :: x\n    interface\n      subroutine fcn(y)\n"
       "        real, intent(inout) :: y\n      end subroutine fcn\n    end interface\n    call fcn(x)\n"
       "  end subroutine apply\nend module apply_m\nsubroutine apply_old(fcn, x)\n  real x\n"
       "  call fcn(x)\nend subroutine apply_old\n",
       {"--g", "-f"},
       {}},
      {"a statement function that is never referenced is reported as one",
       "subroutine s(x)\n  implicit none\n  real, intent(in) :: x\n  real :: sq, t\n  sq(t) = t * t\n"
       "  print *, x\nend subroutine s\n",
       {"--g"},
       {35}},
      {"a character statement function is referenced, not a substring of a variable",
       "subroutine s(c)\n  implicit none\n  character(len=1), intent(in) :: c\n  character(len=1) :: up, ch\n"
       "  up(ch) = achar(iachar(ch) - 32)\n  print *, up(c)\nend subroutine s\n",
       {"--g"},
       {}},
      // OpenMP directives are comments: the analyzer takes no option that turns them on.
      {"a variable named only in OpenMP clauses is unused",
       "subroutine s(n, a)\n  implicit none\n  integer, intent(in) :: n\n  real, intent(inout) :: a(n)\n"
       "  integer :: i\n  real :: tmp\n  !$omp parallel do private(i, tmp) shared(a)\n  do i = 1, n\n"
       "    a(i) = a(i) * 2.0\n  end do\n  !$omp end parallel do\nend subroutine s\n",
       {"--g"},
       {31}},
  };
  ExpectMessages(cases);
}

// The type of a TYPE IS or CLASS IS guard, the DEFAULT of a guard and the construct name after
// one are no variables; the name before "=>" in SELECT TYPE and SELECT RANK is a local of the
// construct, as in ASSOCIATE.
const char* kGuards =
    "module shapes\n  implicit none\n  integer, parameter :: dp = kind(1.0d0)\n"
    "  type :: shape_t\n    integer :: n = 0\n  end type shape_t\ncontains\n"
    "  subroutine show(x)\n    class(*), intent(in) :: x\n    select type (x)\n"
    "    type is (integer)\n      print *, x\n    type is (real(dp))\n      print *, x\n"
    "    type is (character(len=*))\n      print *, x\n    class is (shape_t)\n      print *, x%n\n"
    "    class default\n      print *, 'other'\n    end select\n"
    "    pick: select type (y => x)\n    type is (integer) pick\n      print *, y\n"
    "    end select pick\n  end subroutine show\n"
    "  subroutine ranks(a, s)\n    real, intent(in) :: a(..)\n    type(shape_t), intent(in) :: s\n"
    "    select rank (a)\n    rank (1)\n      print *, size(a)\n    rank default\n      print *, rank(a)\n"
    "    end select\n    dims: select rank (b => a)\n    rank (2) dims\n      print *, shape(b)\n"
    "    rank default dims\n      print *, 0\n    end select dims\n"
    "    associate (m => s%n)\n      print *, m\n    end associate\n  end subroutine ranks\n"
    "end module shapes\n";

// ERROR STOP and STOP, with or without a code and QUIET=, name no variable STOP.
const char* kStops =
    "program r\n  implicit none\n  integer :: code\n  code = 3\n  if (code > 5) error stop 1\n"
    "  if (code > 4) error stop \"msg\"\n  if (code > 3) error stop\n  if (code > 2) stop 1\n"
    "  if (code > 1) error stop code, quiet=.true.\n  error stop\nend program r\n";

TEST(Declarations, TypeGuardsAndStopStatementsNameNoVariables) {
  const Case cases[] = {
      {"type and rank guards, selectors with names, ASSOCIATE", kGuards, {"--g"}, {}},
      {"ERROR STOP with a code", "program r\n  implicit none\n  error stop 1\nend program r\n", {"--g"}, {}},
      {"ERROR STOP and STOP with codes and QUIET=", kStops, {"--g"}, {}},
      {"the stop code is still read",
       "program r\n  implicit none\n  integer :: code\n  error stop code\nend program r\n",
       {"--g"},
       {30}},
  };
  ExpectMessages(cases);
}

// Neither the cross reference nor the call tree lists a guard's type or STOP as a name.
TEST(Declarations, GuardTypesAndStopAreNoNamesInTheReports) {
  ScratchDir dir;
  const std::string guards = dir.Write("guards.f90", kGuards);
  const std::string stops = dir.Write("stops.f90", kStops);
  EXPECT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), guards, stops}), 0);
  const std::string xref = ReadText(dir.File("run.xrf"));
  for (const char* name : {"\nINTEGER :", "\nREAL :", "\nCHARACTER :", "\nDEFAULT :", "\nSTOP :", "\nPICK :",
                           "\nDIMS :"}) {
    EXPECT_EQ(xref.find(name), std::string::npos) << name << "\n" << xref;
  }
  EXPECT_EQ(xref.find("SHAPE_T : defined"), xref.rfind("SHAPE_T : defined")) << xref;
  EXPECT_NE(xref.find("\nY : defined at line 22"), std::string::npos) << xref;
  const std::string tree = ReadText(dir.File("run.tre"));
  for (const char* name : {" REAL", " CHARACTER", " INTEGER", " STOP"}) {
    EXPECT_EQ(tree.find(name), std::string::npos) << name << "\n" << tree;
  }
}

}  // namespace
