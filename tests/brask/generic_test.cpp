// Calls through generic interfaces: in the call tree the generic name stands over all of its
// specific procedures, which are then no roots and not "never referenced"; the cross
// reference lists the generic name with the calls through it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <utility>

#include "brask_test_util.h"

namespace {

using brask_test::ReadText;
using brask_test::ScratchDir;

using Files = std::vector<std::pair<std::string, std::string>>;

const Files kSwap{{"swap.f90",
                   "module m\n"
                   "  implicit none\n"
                   "  interface swap\n"
                   "    module procedure swap_i, swap_r\n"
                   "  end interface swap\n"
                   "  interface clamp\n"
                   "    module procedure clamp_i\n"
                   "  end interface clamp\n"
                   "contains\n"
                   "  subroutine swap_i(a, b)\n"
                   "    integer, intent(inout) :: a, b\n"
                   "    integer :: t\n"
                   "    t = a; a = b; b = t\n"
                   "  end subroutine swap_i\n"
                   "  subroutine swap_r(a, b)\n"
                   "    real, intent(inout) :: a, b\n"
                   "    real :: t\n"
                   "    t = a; a = b; b = t\n"
                   "  end subroutine swap_r\n"
                   "  subroutine clamp_i(a)\n"
                   "    integer, intent(inout) :: a\n"
                   "    a = max(a, 0)\n"
                   "  end subroutine clamp_i\n"
                   "  subroutine sort2(a, b)\n"
                   "    integer, intent(inout) :: a, b\n"
                   "    if (a > b) call swap(a, b)\n"
                   "  end subroutine sort2\n"
                   "end module m\n"
                   "program p\n"
                   "  use m\n"
                   "  implicit none\n"
                   "  integer :: i = 2, j = 1\n"
                   "  call swap(i, j)\n"
                   "  call sort2(i, j)\n"
                   "  print *, i, j\n"
                   "end program p\n"}};

// Interface bodies declare the specifics, one of them defined nowhere; a body holds the
// interface of its dummy procedure.
const Files kBodies{{"norm.f90",
                     "program p\n"
                     "  implicit none\n"
                     "  intrinsic :: sin\n"
                     "  interface norm\n"
                     "    real function norm_r(x)\n"
                     "      real, intent(in) :: x\n"
                     "    end function norm_r\n"
                     "    double precision function norm_d(x)\n"
                     "      double precision, intent(in) :: x\n"
                     "    end function norm_d\n"
                     "  end interface norm\n"
                     "  interface integrate\n"
                     "    real function integrate_f(f, a, b)\n"
                     "      interface\n"
                     "        real function f(x)\n"
                     "          real, intent(in) :: x\n"
                     "        end function f\n"
                     "      end interface\n"
                     "      real, intent(in) :: a, b\n"
                     "    end function integrate_f\n"
                     "  end interface integrate\n"
                     "  print *, norm(1.0), integrate(sin, 0.0, 1.0)\n"
                     "end program p\n"
                     "real function norm_r(x)\n"
                     "  implicit none\n"
                     "  real, intent(in) :: x\n"
                     "  norm_r = abs(x)\n"
                     "end function norm_r\n"}};

// The generic name is also one of its specifics, and the program renames it on USE.
const Files kSameName{{"vec.f90",
                       "module vec\n"
                       "  implicit none\n"
                       "  type :: v2\n"
                       "    real :: x = 0, y = 0\n"
                       "  end type v2\n"
                       "  interface scale\n"
                       "    module procedure scale, scale_v\n"
                       "  end interface scale\n"
                       "contains\n"
                       "  subroutine scale(r, f)\n"
                       "    real, intent(inout) :: r\n"
                       "    real, intent(in) :: f\n"
                       "    r = r * f\n"
                       "  end subroutine scale\n"
                       "  subroutine scale_v(a, f)\n"
                       "    type(v2), intent(inout) :: a\n"
                       "    real, intent(in) :: f\n"
                       "    call scale(a%x, f)\n"
                       "    call scale(a%y, f)\n"
                       "  end subroutine scale_v\n"
                       "end module vec\n"},
                      {"main.f90",
                       "program q\n"
                       "  use vec, only: v2, resize => scale\n"
                       "  implicit none\n"
                       "  type(v2) :: b\n"
                       "  call resize(b, 2.0)\n"
                       "  print *, b%x\n"
                       "end program q\n"}};

// VADD and VSET are reached only through b = a + a and a = 1.0; no statement calls them by name.
const Files kOperators{{"ops.f90",
                        "module ops\n"
                        "  implicit none\n"
                        "  type :: v2\n"
                        "    real :: x = 0\n"
                        "  end type v2\n"
                        "  interface operator(+)\n"
                        "    module procedure vadd\n"
                        "  end interface operator(+)\n"
                        "  interface assignment(=)\n"
                        "    module procedure vset\n"
                        "  end interface assignment(=)\n"
                        "contains\n"
                        "  pure function vadd(a, b) result(c)\n"
                        "    type(v2), intent(in) :: a, b\n"
                        "    type(v2) :: c\n"
                        "    c%x = a%x + b%x\n"
                        "  end function vadd\n"
                        "  subroutine vset(a, r)\n"
                        "    type(v2), intent(out) :: a\n"
                        "    real, intent(in) :: r\n"
                        "    a%x = r\n"
                        "  end subroutine vset\n"
                        "end module ops\n"
                        "program q\n"
                        "  use ops, only: v2, operator(+), assignment(=)\n"
                        "  implicit none\n"
                        "  type(v2) :: a, b\n"
                        "  a = 1.0\n"
                        "  b = a + a\n"
                        "  print *, b%x\n"
                        "end program q\n"}};

// What the tests compare from one run, taken from three report files: run.tre, run.lnt and
// run.xrf.
struct Reports {
  std::vector<std::string> tree;    // the tree's lines without their numbers
  // A set, so a finding given twice for the same name counts once.
  std::set<std::string> findings;   // "number NAME"
  // The whole text of the cross reference; the tests search it with patterns that span several
  // lines.
  std::string xref;
};

// Runs the analyzer once over all the files and gathers its three reports. The sources are written
// and passed in the order of the list, so a module's file can be put before the file that uses it,
// as vec.f90 is before main.f90.
Reports Analyse(const Files& files, std::vector<std::string> switches = {}) {
  ScratchDir dir;
  switches.push_back("-S" + dir.File("run"));
  for (const auto& [name, text] : files) switches.push_back(dir.Write(name, text));
  Reports run;
  // A run with findings such as the 52 for CLAMP_I is still expected to end with status 0.
  EXPECT_EQ(brask_test::RunWithCommandFile(dir, switches), 0);
  // Just two blanks after the number are dropped, so the remaining indent still shows the depth: a
  // root keeps none and its callee two. Lines without a leading number, such as headings, do not
  // match and are left out.
  const std::regex line(R"(^ *\d+  (.*)$)");
  for (const std::string& l : brask_test::ReadLines(dir.File("run.tre"))) {
    std::smatch m;
    if (std::regex_match(l, m, line)) run.tree.push_back(m[1].str());
  }
  const std::string lnt = ReadText(dir.File("run.lnt"));
  // The name is the first quoted text after the number, so this relies on messages that quote the
  // name they are about. The raw string needs the delimiter re because the pattern itself contains
  // a parenthesis followed by a quote, which would end a plain one.
  const std::regex finding(R"re(#(\d+): [^"]*"([^"]*)")re");
  for (std::sregex_iterator it(lnt.begin(), lnt.end(), finding), end; it != end; ++it) {
    // Number and name are joined with one blank, for example "52 CLAMP_I", the form used in the
    // tables of expected findings.
    run.findings.insert((*it)[1].str() + " " + (*it)[2].str());
  }
  // The reports have to be read while dir still exists; it goes out of scope on return, and the
  // caller gets copies of the text.
  run.xref = ReadText(dir.File("run.xrf"));
  return run;
}

TEST(GenericCalls, TreeShowsEverySpecificAndFindingsFollow) {
  // `files` is a reference to one of the constants above, which outlive the table; two rows share
  // kBodies and differ in their switches.
  struct Case {
    const char* what;
    const Files& files;
    std::vector<std::string> switches;
    std::vector<std::string> tree;
    std::set<std::string> findings;
  };
  const Case cases[] = {
      {"module procedure list; a generic no one calls leaves its specific unreferenced",
       kSwap,
       {},
       {"CLAMP_I", "  MAX <library>", "P", "  SWAP <generic>", "    SWAP_I", "    SWAP_R", "  SORT2",
        "    SWAP <generic>  see 4"},
       {"52 CLAMP_I"}},
      {"interface bodies, one specific defined nowhere",
       kBodies,
       {},
       {"P", "  NORM <generic>", "    NORM_R", "      ABS <library>", "    NORM_D <external>", "  INTEGRATE <generic>",
        "    INTEGRATE_F <external>"},
       {}},
      {"without the undefined", kBodies, {"-Tnoundefined", "-Tnolibrary"}, {"P", "  NORM <generic>", "    NORM_R", "  INTEGRATE <generic>"}, {}},
      {"generic of another file's module, renamed on USE, named as one of its specifics",
       kSameName,
       {},
       {"Q", "  SCALE <generic>", "    SCALE", "    SCALE_V", "      SCALE (2) <generic>  recursive, see 2"},
       {}},
      // Which operator an expression uses takes types to know: their procedures stay roots.
      {"operator and assignment interfaces", kOperators, {}, {"VADD", "VSET", "Q"}, {}},
  };
  // Tree and findings are compared from the same run: a specific reached through a called generic
  // must appear below it and must not be reported as 52.
  for (const Case& c : cases) {
    const Reports run = Analyse(c.files, c.switches);
    EXPECT_EQ(run.tree, c.tree) << c.what;
    EXPECT_EQ(run.findings, c.findings) << c.what;
  }
}

TEST(GenericCalls, CrossReferenceListsTheGenericNameWithItsCalls) {
  const Reports run = Analyse(kSwap);
  // The pattern joins the heading and both call lines without a gap, so another entry between
  // them, or the two callers in the other order, would fail. The calls stand under SWAP, the name
  // written in the source.
  EXPECT_TRUE(std::regex_search(run.xref, std::regex(R"(\nSWAP : defined at line 3 of \S*swap\.f90\n)"
                                                     R"( +in \(\S*swap\.f90:SORT2\) is 26-CALLED\n)"
                                                     R"( +in \(\S*swap\.f90:P\) is 33-CALLED\n)")))
      << run.xref;
  // The specifics keep their own entries: named in the interface block, called by no one.
  EXPECT_TRUE(std::regex_search(run.xref, std::regex(R"(\nSWAP_I : defined at line 10 of \S+\n +in \(\S+:M\) is 4-NAMED\nSWAP_R)")))
      << run.xref;

  // Here the generic and one of its specifics share the name SCALE, so the table must hold two
  // separate rows for it.
  const Reports same = Analyse(kSameName, {"-Xtabular"});
  EXPECT_TRUE(std::regex_search(same.xref, std::regex(R"(\nSCALE +VEC +vec\.f90:10 +VEC: 7-NAMED\n)"))) << same.xref;
  EXPECT_TRUE(std::regex_search(same.xref, std::regex(R"(\nSCALE +generic +VEC +vec\.f90:6 +SCALE_V: 18-CALLED 19-CALLED Q: 5-CALLED\n)")))
      << same.xref;
}

}  // namespace
