// A project from a real build: a small CMake Fortran project made here (two targets with
// their own symbols and include folders, fixed and free form, preprocessed and not),
// configured by the real cmake with CMAKE_EXPORT_COMPILE_COMMANDS=ON and imported. The
// project then holds exactly the build's files, include folders and symbols, and Go with the
// install's own analyzer gives the findings of the same project set up by hand (under
// xvfb-run -a).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/text_lines.h"
#include "gui_test_support.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "project/setup/build_import_commands.h"
#include "run_session.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// The build: alpha, a library with a module, preprocessed free form (.F90) and plain fixed
// form (.f), its symbols and two include folders, one with a blank; beta, a program in plain
// free form and preprocessed fixed form (.F), with its own symbol and include folder.
void ProjectWrite(const fs::path& src) {
  Write(src / "CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.18)
project(importcheck Fortran)
add_library(alpha STATIC alpha/solver.F90 alpha/legacy.f)
target_compile_definitions(alpha PRIVATE USE_FAST=1 LEVEL=2)
target_include_directories(alpha PRIVATE alpha/inc "alpha/my inc")
set_target_properties(alpha PROPERTIES Fortran_MODULE_DIRECTORY ${CMAKE_BINARY_DIR}/mods)
add_executable(beta beta/main.f90 beta/old.F)
target_compile_definitions(beta PRIVATE BETA_MODE)
target_include_directories(beta PRIVATE beta/inc)
target_link_libraries(beta alpha)
)");
  Write(src / "alpha/solver.F90", R"(module solver
  implicit none
contains
  subroutine solve(x)
    real, intent(inout) :: x
#ifdef USE_FAST
    include 'fast.inc'
#else
    x = x * 2.0
#endif
  end subroutine solve
end module solver
)");
  Write(src / "alpha/inc/fast.inc", "    x = x + 1.0\n");
  Write(src / "alpha/legacy.f", "      SUBROUTINE LEGACY(N)\n      INTEGER N\n      INCLUDE 'legacy.inc'\n"
                                "      N = N + K\n      END\n");
  Write(src / "alpha/my inc/legacy.inc", "      INTEGER K\n      PARAMETER (K = 3)\n");
  Write(src / "beta/main.f90", R"(program main
  use solver
  implicit none
  include 'beta.inc'
  real :: y
  y = 1.0
  call solve(y)
  call legacy(n)
  call old_routine(y)
  print *, y, n
end program main
)");
  Write(src / "beta/inc/beta.inc", "  integer :: n = 1\n");
  Write(src / "beta/old.F", "      SUBROUTINE OLD_ROUTINE(Y)\n      REAL Y\n#ifdef BETA_MODE\n"
                            "      Y = Y + 1.0\n#endif\n      END\n");
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Words(const std::string& list) {
  const auto w = TextCommandWords(list, " \t");
  return {w.begin(), w.end()};
}

std::set<std::string> Files(const std::string& mirror) {
  std::set<std::string> out;
  for (std::string_view f : TextSplit(mirror, '\x01')) out.insert(std::string(f));
  return out;
}

// The analysis report without what differs between two runs of one project.
std::string Findings(RunSession& s) {
  std::string out;
  const std::string text = Read(s.app.layout.ReportTmpBase + ".lnt");
  for (std::string_view line : TextLines(text))
    if (line.find("Rev") == std::string_view::npos && line.find(" in ") == std::string_view::npos &&
        line.find("brasktmp") == std::string_view::npos)
      out += std::string(line) + "\n";
  return out;
}

TEST(ImportEndToEnd, ImportedCMakeBuildAnalysesLikeTheProjectSetUpByHand) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  ASSERT_TRUE(fs::exists(prefix + "/bin/braskgui")) << "install the build into " << prefix;
  const fs::path root = fs::temp_directory_path() / ("kelvane-import-" + std::to_string(::getpid()));
  const fs::path src = root / "src", bld = root / "build";
  ProjectWrite(src);
  fs::create_directories(root / "home");
  setenv("HOME", (root / "home").c_str(), 1);
  unsetenv("ZPKRTE");
  SysUnix sys;
  const std::optional<std::string> configure =
      sys.commandOutput({"cmake", "-S", src.string(), "-B", bld.string(), "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"});
  ASSERT_TRUE(configure.has_value());
  const std::string db = (bld / "compile_commands.json").string();
  ASSERT_TRUE(fs::exists(db)) << *configure;

  const std::set<std::string> files = {(src / "alpha/solver.F90").string(), (src / "alpha/legacy.f").string(),
                                       (src / "beta/main.f90").string(), (src / "beta/old.F").string()};
  const std::set<std::string> dirs = {(src / "alpha/inc").string(), (src / "alpha/my inc").string(),
                                      (src / "beta/inc").string(), (bld / "mods").string()};
  const std::set<std::string> symbols = {"USE_FAST=1", "LEVEL=2", "BETA_MODE"};
  std::string imported, byHand;
  {
    RunSession s(prefix, {"-blank"});
    DialogSeen summary;
    DialogAnswerSchedule(s.app.kit, "Apply", &summary);
    AppProjectHighLevelImportBuild(AppSetupContext(s.app), db);
    EXPECT_EQ(summary.title, "Import Build");
    ProjectRecord& r = s.app.project.Project;
    EXPECT_EQ(Files(ProjectFileListMirror(s.app.project)), files);
    EXPECT_EQ(Words(r["SWITCH_LIST_INCLDIRS"]), dirs) << r["SWITCH_LIST_INCLDIRS"];
    EXPECT_EQ(Words(r["SWITCH_LIST_DEFINES"]), symbols) << r["SWITCH_LIST_DEFINES"];
    EXPECT_EQ(r["OPT_BOX_C_PREPROCESSOR"], "1");
    s.Go();
    imported = Findings(s);
  }
  {
    RunSession s(prefix, {"-blank"});
    s.FilesAdd({files.begin(), files.end()});
    ProjectRecord& r = s.app.project.Project;
    r["SWITCH_LIST_INCLDIRS"] = (src / "alpha/inc").string() + " \"" + (src / "alpha/my inc").string() + "\" " +
                                (bld / "mods").string() + " " + (src / "beta/inc").string();
    r["SWITCH_LIST_DEFINES"] = "LEVEL=2 USE_FAST=1 BETA_MODE";
    r["OPT_BOX_C_PREPROCESSOR"] = "1";
    s.Go();
    byHand = Findings(s);
  }
  EXPECT_FALSE(imported.empty());
  EXPECT_EQ(imported.find("not found"), std::string::npos) << imported;
  EXPECT_EQ(imported, byHand);
  fs::remove_all(root);
}

}  // namespace
