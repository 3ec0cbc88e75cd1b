// A call through a generic name in the real analyzer's call tree: once its cross reference
// is marked up, the generic name links to its interface block and each of its specific
// procedures to its definition, as any other procedure does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "markup_fixture.h"
#include "run_tool.h"

namespace fs = std::filesystem;

using ::testing::IsSupersetOf;

namespace {

TEST(GenericLinks, TreeLinksTheGenericNameAndEverySpecific) {
  const fs::path dir = fs::temp_directory_path() / ("rmarkup_generic_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string src = (dir / "swap.f90").string();
  std::ofstream(src) << "module m\n"
                        "  interface swap\n"
                        "    module procedure swap_i, swap_r\n"
                        "  end interface swap\n"
                        "contains\n"
                        "  subroutine swap_i(a, b)\n"
                        "    integer :: a, b\n"
                        "    a = b\n"
                        "  end subroutine swap_i\n"
                        "  subroutine swap_r(a, b)\n"
                        "    real :: a, b\n"
                        "    a = b\n"
                        "  end subroutine swap_r\n"
                        "end module m\n"
                        "program p\n"
                        "  use m\n"
                        "  integer :: i = 1, j = 2\n"
                        "  call swap(i, j)\n"
                        "end program p\n";
  const std::string base = (dir / "run").string();
  ASSERT_EQ(RunTool(KELVANE_BRASK, {"-x", "-t", "-Xlinenumbers", "-S" + base, src}, base + ".out", base + ".err"), 0);

  MarkupFixture fx;
  fx.selected = {src};
  // The fixture finds only files in its table; without this entry no link to the source would be
  // made.
  fx.files.insert(src);
  std::string xref = ReadWholeFile(base + ".xrf");
  BRASK_ReportPostText(fx.ctx, "REPORT_XREF", xref, true);
  // The returned markup is not needed: the call is made for the definitions it leaves in the
  // fixture's list, which the call tree markup then reads.
  BRASK_ReportPostWin(fx.ctx, "REPORT_XREF", xref);
  std::string tree = ReadWholeFile(base + ".tre");
  BRASK_ReportPostText(fx.ctx, "REPORT_CALLTREE", tree, true);
  const ReportMarkup m = BRASK_ReportPostWin(fx.ctx, "REPORT_CALLTREE", tree);
  // The call passes integers, yet swap_r must be linked as well as swap_i. Further links are
  // allowed.
  EXPECT_THAT(LinkNames(tree, m),
              IsSupersetOf({"P->" + src + ":15", "SWAP->" + src + ":2", "SWAP_I->" + src + ":6", "SWAP_R->" + src + ":10"}))
      << tree;
  EXPECT_TRUE(fx.dialogs.empty());
  fs::remove_all(dir);
}

}  // namespace
