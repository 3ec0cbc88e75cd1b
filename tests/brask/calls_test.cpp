// Actual arguments and the procedures that calls reach: an argument is possibly set unless
// the dummy it is associated with (by position in a type-bound call, by keyword in any call)
// is INTENT(IN); a call's arguments are counted against the definition it reaches as
// Fortran resolves the name, and not at all where that definition is not known.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brask_test_util.h"

namespace {

using brask_test::ScratchDir;

using Files = std::vector<std::pair<std::string, std::string>>;

// The findings of a run over `files`, each as "number NAME".
std::multiset<std::string> Findings(const Files& files) {
  ScratchDir dir;
  std::vector<std::string> switches{"-S" + dir.File("run")};
  // The files are passed on in the order given, which the cases on definition order rely on. Each
  // needs a name of its own, as they share one directory.
  for (const auto& [name, text] : files) switches.push_back(dir.Write(name, text));
  const int status = brask_test::RunWithCommandFile(dir, switches);
  const std::string lnt = brask_test::ReadText(dir.File("run.lnt"));
  EXPECT_EQ(status, brask_test::StatusForReport(lnt)) << lnt;
  // A multiset keeps repeats: a finding given twice where one is due fails the case, and "53
  // SETUP" can be expected twice.
  std::multiset<std::string> found;
  // The delimiter re is needed because the pattern itself contains )", which would end a plain raw
  // string. The first group is the message number, the second the first quoted text after it: #40:
  // Variable "X" becomes "40 X". The pattern relies on the message quoting a name.
  const std::regex finding(R"re(#(\d+): [^"]*"([^"]*)")re");
  for (std::sregex_iterator it(lnt.begin(), lnt.end(), finding), end; it != end; ++it) {
    found.insert((*it)[1].str() + " " + (*it)[2].str());
  }
  return found;
}

// One run: the files are analysed together, so calls can cross them. `expected` lists every
// finding as "number NAME", with the names in capitals as the report gives them.
struct Case {
  const char* what;
  Files files;
  std::multiset<std::string> expected;
};

void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Findings(c.files), c.expected) << c.what;
}

// Both procedures have a dummy N, INTENT(OUT) in GET_SIZE and VALUE in SHOW, so the keyword n=
// sets its actual argument in one call and only reads it in the other. The intent has to come from
// the procedure called, not from the keyword.
const char* const kSizes =
    "module sizes\n"
    "  implicit none\n"
    "contains\n"
    "  subroutine get_size(id, n)\n"
    "    integer, intent(in) :: id\n"
    "    integer, intent(out) :: n\n"
    "    n = 2 * id\n"
    "  end subroutine get_size\n"
    "  subroutine show(id, n)\n"
    "    integer, intent(in) :: id\n"
    "    integer, value :: n\n"
    "    print *, id, n\n"
    "  end subroutine show\n"
    "end module sizes\n";

// #30 marks a variable that is read but never set, so it appears just where an actual argument was
// taken as read. COUNT goes to the INTENT(OUT) dummy N of GET_SIZE and is set, while UNREAD goes
// to a VALUE dummy, which gives nothing back. In RANDOM_SEED, size= sets K but put= reads SEED. A
// dummy without an intent, as in UNSAID, may be set, so D gives no finding where C, passed by
// value, does.
TEST(Calls, KeywordArgumentsTakeTheirDummysIntent) {
  ExpectFindings({
      {"module procedure: INTENT(OUT) sets, VALUE only reads",
       {{"kw.f90", std::string(kSizes) +
                       "program kw\n"
                       "  use sizes, only: get_size, show\n"
                       "  implicit none\n"
                       "  integer :: count, unread\n"
                       "  call get_size(1, n=count)\n"
                       "  call show(id=1, n=unread)\n"
                       "  print *, count, unread\n"
                       "end program kw\n"}},
       {"30 UNREAD"}},
      {"intrinsic subroutines by keyword; an INTENT(IN) dummy only reads",
       {{"intr.f90",
         "program intr\n"
         "  implicit none\n"
         "  integer :: k, t, r, l, s, v(8)\n"
         "  integer :: seed(8)\n"
         "  real :: c, x\n"
         "  character(len=32) :: arg\n"
         "  call random_seed(size=k)\n"
         "  call random_seed(put=seed)\n"
         "  call system_clock(count=t, count_rate=r)\n"
         "  call cpu_time(time=c)\n"
         "  call get_command_argument(1, value=arg, length=l, status=s)\n"
         "  call random_number(harvest=x)\n"
         "  call date_and_time(values=v)\n"
         "  print *, k, t, r, c, arg, l, s, x, v\n"
         "end program intr\n"}},
       {"30 SEED"}},
      {"a dummy procedure and procedures that no analysed file defines: their interface bodies",
       {{"ext.f90",
         "subroutine apply(f)\n"
         "  implicit none\n"
         "  interface\n"
         "    subroutine f(out)\n"
         "      integer, intent(out) :: out\n"
         "    end subroutine f\n"
         "    subroutine elsewhere(out, shown)\n"
         "      integer, intent(out) :: out\n"
         "      integer, value :: shown\n"
         "    end subroutine elsewhere\n"
         "    subroutine unsaid(any)\n"
         "      integer :: any\n"
         "    end subroutine unsaid\n"
         "  end interface\n"
         "  integer :: a, b, c, d\n"
         "  call f(out=a)\n"
         "  call elsewhere(out=b, shown=c)\n"
         "  call unsaid(any=d)\n"
         "  print *, a, b, c, d\n"
         "end subroutine apply\n"}},
       {"30 C", "52 APPLY"}},
      {"a generic name: the intent its specifics agree on",
       {{"gen.f90",
         "module pick\n"
         "  implicit none\n"
         "  interface fetch\n"
         "    module procedure fetch_i, fetch_r\n"
         "  end interface fetch\n"
         "contains\n"
         "  subroutine fetch_i(key, value)\n"
         "    integer, intent(in) :: key\n"
         "    integer, intent(out) :: value\n"
         "    value = key\n"
         "  end subroutine fetch_i\n"
         "  subroutine fetch_r(key, value)\n"
         "    integer, intent(in) :: key\n"
         "    real, intent(out) :: value\n"
         "    value = key\n"
         "  end subroutine fetch_r\n"
         "end module pick\n"
         "program gen\n"
         "  use pick, only: fetch\n"
         "  implicit none\n"
         "  integer :: i, key\n"
         "  call fetch(key=key, value=i)\n"
         "  print *, i\n"
         "end program gen\n"}},
       {"30 KEY"}},
      {"a generic name whose specifics are interface bodies",
       {{"put.f90",
         "program put_values\n"
         "  implicit none\n"
         "  interface put\n"
         "    subroutine put_i(key, value, old)\n"
         "      integer, intent(in) :: key, value\n"
         "      integer, intent(out) :: old\n"
         "    end subroutine put_i\n"
         "    subroutine put_r(key, value, old)\n"
         "      integer, intent(in) :: key\n"
         "      real, intent(in) :: value\n"
         "      real, intent(out) :: old\n"
         "    end subroutine put_r\n"
         "  end interface put\n"
         "  integer :: key, old\n"
         "  call put(key=key, value=1, old=old)\n"
         "  print *, old\n"
         "end program put_values\n"}},
       {"30 KEY"}},
  });
}

// The control variable of an implied DO is dropped from the events of the statement: the
// arguments after it still belong to their own array or procedure.
TEST(Calls, ArgumentsKeepTheirParentWhereAnImpliedDoEnds) {
  ExpectFindings({
      {"a subscript after the control variable in an array constructor",
       {{"ido.f90",
         "program ido\n"
         "  implicit none\n"
         "  integer :: i, k, table(4), v(6)\n"
         "  table = 0\n"
         "  v = (/ (i, i, table(k), i = 1, 2) /)\n"
         "  print *, v\n"
         "end program ido\n"}},
       {"30 K"}},
  });
}

// The bindings differ in how written arguments line up with dummies. GET and PUT pass the object
// as the first dummy, so argument 1 is dummy 2. VERSION is NOPASS, so argument 1 is dummy 1. LOAD
// passes the object as SELF, its second dummy, so argument 1 is FROM. FETCH is a generic for GET,
// COUNTED_T inherits the bindings of DICT_T, AREA is deferred and has only an interface in
// SHAPE_T, and HOOK is a procedure pointer component.
const char* const kDict =
    "module dict_mod\n"
    "  implicit none\n"
    "  private\n"
    "  public :: dict_t, holder_t, shape_t, circle_t, counted_t\n"
    "  type :: dict_t\n"
    "    integer :: n = 0\n"
    "  contains\n"
    "    procedure :: get => dict_get\n"
    "    procedure :: put\n"
    "    procedure, nopass :: version\n"
    "    procedure, pass(self) :: load\n"
    "    procedure :: lookup\n"
    "    generic :: fetch => get\n"
    "  end type dict_t\n"
    "  type, extends(dict_t) :: counted_t\n"
    "    integer :: calls = 0\n"
    "  end type counted_t\n"
    "  type :: holder_t\n"
    "    type(dict_t) :: table\n"
    "    integer :: slots(4) = 0\n"
    "    procedure(hook_if), pointer, nopass :: hook => null()\n"
    "  end type holder_t\n"
    "  type, abstract :: shape_t\n"
    "  contains\n"
    "    procedure(area_if), deferred :: area\n"
    "  end type shape_t\n"
    "  type, extends(shape_t) :: circle_t\n"
    "    real :: r = 1.0\n"
    "  contains\n"
    "    procedure :: area => circle_area\n"
    "  end type circle_t\n"
    "  abstract interface\n"
    "    subroutine area_if(self, a)\n"
    "      import :: shape_t\n"
    "      class(shape_t), intent(in) :: self\n"
    "      real, intent(out) :: a\n"
    "    end subroutine area_if\n"
    "    subroutine hook_if(a)\n"
    "      integer, intent(out) :: a\n"
    "    end subroutine hook_if\n"
    "  end interface\n"
    "contains\n"
    "  subroutine dict_get(self, name, value, err)\n"
    "    class(dict_t), intent(in) :: self\n"
    "    character(len=*), intent(in) :: name\n"
    "    integer, intent(out) :: value\n"
    "    integer, intent(out) :: err\n"
    "    value = self%n + len(name)\n"
    "    err = 0\n"
    "  end subroutine dict_get\n"
    "  subroutine put(self, value)\n"
    "    class(dict_t), intent(inout) :: self\n"
    "    integer, intent(in) :: value\n"
    "    self%n = value\n"
    "  end subroutine put\n"
    "  subroutine version(v)\n"
    "    integer, intent(out) :: v\n"
    "    v = 1\n"
    "  end subroutine version\n"
    "  subroutine load(from, self)\n"
    "    integer, intent(in) :: from\n"
    "    class(dict_t), intent(inout) :: self\n"
    "    self%n = from\n"
    "  end subroutine load\n"
    "  logical function lookup(self, name, value)\n"
    "    class(dict_t), intent(in) :: self\n"
    "    character(len=*), intent(in) :: name\n"
    "    integer, intent(out) :: value\n"
    "    value = self%n\n"
    "    lookup = len(name) > 0\n"
    "  end function lookup\n"
    "  subroutine circle_area(self, a)\n"
    "    class(circle_t), intent(in) :: self\n"
    "    real, intent(out) :: a\n"
    "    a = 3.14 * self%r**2\n"
    "  end subroutine circle_area\n"
    "end module dict_mod\n";

// Three names are read but never set. NEVER and FROM reach the INTENT(IN) dummies VALUE of PUT and
// FROM of LOAD. UNSET is in h(2)%slots(unset), which is written like h(2)%hook(hooked), but SLOTS
// is an array component and its subscript is read. FOUND is set inside the IF condition, by the
// INTENT(OUT) dummy of the function binding LOOKUP. A1 gets its intent from AREA_IF, through the
// deferred binding, and A2 from CIRCLE_AREA.
TEST(Calls, TypeBoundArgumentsTakeTheBindingsIntent) {
  // DICT_GET and CIRCLE_AREA are named only in bindings, so the absence of #52 also shows that a
  // call through a binding counts as a reference to the procedure behind it.
  ExpectFindings({
      {"bindings through the declared type, its components and its parents; a function binding "
       "in an expression; a component's subscript is read",
       {{"dict.f90", kDict},
        {"bound.f90",
         "program bound\n"
         "  use dict_mod, only: dict_t, holder_t, shape_t, circle_t, counted_t\n"
         "  implicit none\n"
         "  type(dict_t) :: d\n"
         "  type(holder_t) :: h(2)\n"
         "  type(counted_t) :: cd\n"
         "  class(shape_t), allocatable :: s\n"
         "  type(circle_t) :: c\n"
         "  integer :: value, err, v2, e2, ver, v3, e3, hooked, never, from, found, unset\n"
         "  real :: a1, a2\n"
         "  character(len=4) :: key\n"
         "  key = 'abcd'\n"
         "  allocate(circle_t :: s)\n"
         "  call d%get(key, value, err)\n"
         "  call h(1)%table%fetch(key, v2, err=e2)\n"
         "  call cd%get(key, v3, e3)\n"
         "  call d%version(ver)\n"
         "  call d%put(never)\n"
         "  call d%load(from)\n"
         "  call h(2)%hook(hooked)\n"
         "  call s%area(a1)\n"
         "  call c%area(a2)\n"
         "  print *, value, err, v2, e2, v3, e3, ver, hooked, a1, a2\n"
         "  if (h(1)%table%lookup(key, found)) print *, found, h(2)%slots(unset)\n"
         "end program bound\n"}},
       {"30 NEVER", "30 FROM", "30 UNSET"}},
  });
}

// The external PRINT_CLOCK has one dummy and LIB_REPORT passes one argument, while the program
// below has an internal PRINT_CLOCK with three. Each call fits only the procedure that Fortran
// reaches from where it stands, so joining the two by name would give a false #50.
const char* const kClockLibrary =
    "subroutine print_clock(label)\n"
    "  implicit none\n"
    "  character(len=*), intent(in) :: label\n"
    "  print *, label\n"
    "end subroutine print_clock\n"
    "subroutine lib_report()\n"
    "  implicit none\n"
    "  call print_clock('lib')\n"
    "end subroutine lib_report\n";
// An internal procedure goes before an external of the same name in its host, so the three
// arguments are counted against LABEL, A and B. The call of LIB_REPORT keeps the library from
// giving #52.
const char* const kClockTest =
    "program clock_test\n"
    "  implicit none\n"
    "  call print_clock('t', 1, 2)\n"
    "  call lib_report()\n"
    "contains\n"
    "  subroutine print_clock(label, a, b)\n"
    "    character(len=*), intent(in) :: label\n"
    "    integer, intent(in) :: a, b\n"
    "    print *, label, a + b\n"
    "  end subroutine print_clock\n"
    "end program clock_test\n";
// One GET_CELL takes one argument, the other two, so the argument count of a call shows which
// module's function was reached.
const char* const kCells =
    "module cell_a\n"
    "  implicit none\n"
    "contains\n"
    "  integer function get_cell(i)\n"
    "    integer, intent(in) :: i\n"
    "    get_cell = i\n"
    "  end function get_cell\n"
    "end module cell_a\n"
    "module cell_b\n"
    "  implicit none\n"
    "contains\n"
    "  integer function get_cell(i, j)\n"
    "    integer, intent(in) :: i, j\n"
    "    get_cell = i + j\n"
    "  end function get_cell\n"
    "end module cell_b\n";

// `dummies` serves as the dummy list, the declaration list and the PRINT list, so it must be a
// non-empty list of names with commas. Tool("tool_two", "a, b", "1, 2") gives a subroutine
// setup(a, b) and a program that runs call setup(1, 2). `args` is independent of it, which lets a
// case pass a wrong count.
std::string Tool(const char* program, const char* dummies, const char* args) {
  return std::string("subroutine setup(") + dummies + ")\n  implicit none\n  integer, intent(in) :: " + dummies +
         "\n  print *, " + dummies + "\nend subroutine setup\nprogram " + program + "\n  implicit none\n  call setup(" +
         args + ")\nend program " + program + "\n";
}

// #50 is a wrong argument count, #52 a procedure never referenced, #53 a further definition of a
// name already defined. get_cell(1) through CELL_B, which wants two, gives #50, and CELL_A's
// function, which nothing reaches, gives #52. A renamed function keeps its own dummies: one(1) is
// counted against CELL_A's, and so is first(1) after passing through CELLS_ALL.
TEST(Calls, ArgumentsAreCountedAgainstTheDefinitionReached) {
  // An external in the caller's own file is the one counted against, so setup(1, 2) in one.f90,
  // whose SETUP has one dummy, gives #50. With SETUP in three other files, setup(1, 2, 3, 4) fits
  // none of them, yet only a #53 each for the second and third definition follows. STEP and CHECK
  // exist with different dummy counts, and each call fits just the one its scope reaches: in the
  // PRIVATE case check(1), check() and check(1, 2) go to CHECKER, OTHER and the external.
  ExpectFindings({
      {"a program's own procedure, and the library's external of that name, either order",
       {{"a.f90", kClockTest}, {"b.f90", kClockLibrary}},
       {}},
      {"the same, the library first", {{"a.f90", kClockLibrary}, {"b.f90", kClockTest}}, {}},
      {"the module named in the USE statement",
       {{"cells.f90", std::string(kCells) +
                          "program cells\n  use cell_b, only: get_cell\n  implicit none\n"
                          "  print *, get_cell(1, 2)\nend program cells\n"}},
       {"52 GET_CELL"}},  // the one of CELL_A: no call reaches it
      {"a real mismatch through USE is still found",
       {{"cells.f90", std::string(kCells) +
                          "program cells\n  use cell_b, only: get_cell\n  implicit none\n"
                          "  print *, get_cell(1)\nend program cells\n"}},
       {"50 GET_CELL", "52 GET_CELL"}},
      {"a renamed module procedure",
       {{"cells.f90", std::string(kCells) +
                          "program cells\n  use cell_a, only: one => get_cell\n  use cell_b, only: get_cell\n"
                          "  implicit none\n  print *, one(1), get_cell(1, 2)\nend program cells\n"}},
       {}},
      {"ONLY lists of a module that gathers others",
       {{"cells.f90", std::string(kCells) +
                          "module cells_all\n  use cell_a, only: first => get_cell\n  use cell_b\n  implicit none\n"
                          "end module cells_all\n"
                          "program cells\n  use cells_all\n  implicit none\n  print *, first(1), get_cell(1, 2)\n"
                          "end program cells\n"}},
       {}},
      {"two executables, each with its own external of one name: the one reached is not known",
       {{"one.f90", Tool("tool_one", "a", "1")}, {"two.f90", Tool("tool_two", "a, b", "1, 2")}},
       {"53 SETUP"}},
      {"an external of the caller's own file is the one reached, a mismatch with it is found",
       {{"one.f90", Tool("tool_one", "a", "1, 2")}, {"two.f90", Tool("tool_two", "a, b", "1, 2")}},
       {"53 SETUP", "50 SETUP"}},
      {"a name defined in several other files: no count; each later definition reported once",
       {{"one.f90", Tool("tool_one", "a", "1")},
        {"two.f90", Tool("tool_two", "a, b", "1, 2")},
        {"three.f90", Tool("tool_three", "a, b, c", "1, 2, 3")},
        {"four.f90", "program tool_four\n  implicit none\n  call setup(1, 2, 3, 4)\nend program tool_four\n"}},
       {"53 SETUP", "53 SETUP"}},
      {"one external definition: a mismatch is found",
       {{"one.f90", Tool("tool_one", "a", "1, 2")}},
       {"50 SETUP"}},
      {"an interface body in the caller hides the module procedure of its host",
       {{"m.f90",
         "subroutine step(a, b)\n  implicit none\n  integer, intent(in) :: a, b\n  print *, a, b\nend subroutine step\n"
         "module stepper\n  implicit none\ncontains\n  subroutine step(a)\n    integer, intent(in) :: a\n"
         "    print *, a\n  end subroutine step\n  subroutine run()\n    interface\n      subroutine step(a, b)\n"
         "        integer, intent(in) :: a, b\n      end subroutine step\n    end interface\n    call step(1, 2)\n"
         "  end subroutine run\n  subroutine run1()\n    call step(1)\n  end subroutine run1\nend module stepper\n"
         "program p\n  use stepper, only: run, run1\n  implicit none\n  call run()\n  call run1()\nend program p\n"}},
       {}},
      {"a PRIVATE module procedure is no procedure of the units that use the module",
       {{"m.f90",
         "subroutine check(a, b)\n  implicit none\n  integer, intent(in) :: a, b\n  print *, a, b\nend subroutine check\n"
         "module checker\n  implicit none\n  private\n  public :: run\ncontains\n  subroutine check(a)\n"
         "    integer, intent(in) :: a\n    print *, a\n  end subroutine check\n  subroutine run()\n"
         "    call check(1)\n  end subroutine run\nend module checker\n"
         "module other\n  implicit none\n  private :: check\ncontains\n  subroutine check()\n  end subroutine check\n"
         "  subroutine go()\n    call check()\n  end subroutine go\nend module other\n"
         "program p\n  use checker\n  use other\n  implicit none\n  call run()\n  call go()\n  call check(1, 2)\n"
         "end program p\n"}},
       {}},
      {"a module procedure hides an external of the same name in the module's procedures",
       {{"m.f90",
         "subroutine step(a, b)\n  implicit none\n  integer, intent(in) :: a, b\n  print *, a, b\nend subroutine step\n"
         "module stepper\n  implicit none\ncontains\n  subroutine step(a)\n    integer, intent(in) :: a\n"
         "    print *, a\n  end subroutine step\n  subroutine run()\n    call step(1)\n  end subroutine run\n"
         "end module stepper\n"
         "program p\n  use stepper, only: run\n  implicit none\n  call run()\n  call step(1, 2)\nend program p\n"}},
       {}},
  });
}

}  // namespace
