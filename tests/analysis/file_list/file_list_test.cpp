#include "analysis/file_list/file_list.h"

#include <gtest/gtest.h>

#include <map>

#include <filesystem>
#include <fstream>
#include <set>

#include "util/diag.h"

namespace {

struct Reported {
  std::vector<std::pair<std::string, std::string>> dialogs;
  // The callback holds `this`, so the Reported object must outlive it and must not move.
  FileListReport fn() {
    return [this](const std::string& t, const std::string& m) { dialogs.emplace_back(t, m); };
  }
};

// A Windows-form list whose "disk" holds the given paths and whose short-name tool maps
// blank-holding paths through `shortNames`.
FileList WindowsList(std::set<std::string> disk, std::map<std::string, std::string> shortNames) {
  FileList fl;
  fl.platform = Platform::Windows;
  fl.PF = "c:\\progra~1";
  fl.sys.exists = [disk](const std::string& p) { return disk.count(p) > 0; };
  fl.sys.shortName = [shortNames](const std::string& p) {
    auto it = shortNames.find(p);
    // An unknown path gives an empty string, the same as a tool that printed nothing.
    return it == shortNames.end() ? std::string() : it->second;
  };
  return fl;
}

// The program directory is replaced, drive included, only as a whole folder name directly under
// the drive: "Program FilesX" and a deeper "Program Files" stay. The "(X86)" form on d: also
// becomes c:\progra~1.
TEST(FileListWindowsForm, LowerCaseBackslashesAndProgramFiles) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:/Program Files/My App/Src/Main.F", "c:\\progra~1\\my app\\src\\main.f"},
      {"d:\\PROGRAM FILES (X86)\\Tool\\A.f90", "c:\\progra~1\\tool\\a.f90"},
      {"C:\\Program FilesX\\a.f", "c:\\program filesx\\a.f"},
      {"C:\\Program Files", "c:\\progra~1"},
      {"E:/Src/x/Program Files/b.F", "e:\\src\\x\\program files\\b.f"},
      {"//Server/Share/A.F", "\\\\server\\share\\a.f"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileListPathWindowsForm(c.in, "c:\\progra~1"), c.out) << c.in;
}

TEST(FileListAdd, WindowsPathWithBlanksIsStoredInShortForm) {
  FileList fl = WindowsList({"c:\\progra~1\\my app\\src\\main.f"},
                            {{"c:\\progra~1\\my app\\src\\main.f", "c:\\progra~1\\myapp~1\\src\\main.f"}});
  Reported r;
  FileListAddPaths(fl, {"C:/Program Files/My App/Src/Main.F"}, r.fn());
  EXPECT_TRUE(r.dialogs.empty());
  ASSERT_EQ(fl.entries.size(), 1u);
  EXPECT_EQ(fl.entries.begin()->first, "c:\\progra~1\\myapp~1\\src\\main.f");
  EXPECT_EQ(fl.entries.begin()->second, "c:\\progra~1\\myapp~1\\src\\main.f");
  EXPECT_EQ(FileListMirror(fl), "c:\\progra~1\\myapp~1\\src\\main.f");
}

TEST(FileListAdd, BadPathsAreReportedAndSkipped) {
  FileList fl = WindowsList({"c:\\a.f", "\\\\srv\\share\\b.f", "c:\\x y\\c.f"}, {});
  Reported r;
  FileListAddPaths(fl,
                   {"src\\rel.f", "C:\\missing.f", "\\\\srv\\gone\\x.f", "\\\\srv\\share\\b.f",
                    "c:\\a.f", "c:\\x y\\c.f"},
                   r.fn());
  ASSERT_EQ(r.dialogs.size(), 4u);
  EXPECT_EQ(r.dialogs[0].first, "File not found");
  EXPECT_EQ(r.dialogs[0].second,
            "File 'src\\rel.f' does not exist\nor was manually entered as a relative path.  "
            "Skipping.");
  EXPECT_EQ(r.dialogs[1].second,
            "File 'c:\\missing.f' does not exist\nor was manually entered as a relative path.  "
            "Skipping.");
  EXPECT_EQ(r.dialogs[2].first, "Network paths not allowed");
  EXPECT_EQ(r.dialogs[2].second,
            "Use 'subst' or 'net use' commands to assign a drive letter to the UNC network "
            "path.");
  // The short-name tool printed nothing for the last one: no entry with an empty path.
  EXPECT_EQ(r.dialogs[3].first, "File not found");
  EXPECT_EQ(FileListMirror(fl), std::string("\\\\srv\\share\\b.f") + '\x01' + "c:\\a.f");
}

TEST(FileListDisplay, LongPathsAreCutToTheirLast49Characters) {
  std::string p49 = "/" + std::string(48, 'a');
  // 1 + 49 + 10 = 60 characters, so the first 11 are cut to leave 49; the three dots bring the
  // shown name to 52.
  std::string p60 = "/" + std::string(49, 'b') + "/123456789";
  EXPECT_EQ(FileListDisplayName(p49), p49);
  EXPECT_EQ(FileListDisplayName(p60), "..." + p60.substr(11));
  EXPECT_EQ(FileListDisplayName(p60).size(), 52u);
}

// A clipped name that another path of the list would get too keeps as much more of its path
// as makes it unique; removing the other path gives back the short name.
TEST(FileListDisplay, AmbiguousClippedNamesKeepEnoughOfTheirPaths) {
  const std::string deep = "/" + std::string(60, 'd');
  const std::string one = "/home/one" + deep + "/src/solver.f90", two = "/home/two" + deep + "/src/solver.f90";
  const std::string suffix = "/x" + one;  // one is its end
  FileList fl;
  fl.sys.exists = [](const std::string&) { return true; };
  FileListAddPaths(fl, {one, two, "/other.f90"}, [](const std::string&, const std::string&) {});
  // From the part of the path where they differ.
  EXPECT_EQ(fl.entries[one], "..." + one.substr(one.find("one/")));
  EXPECT_EQ(fl.entries[two], "..." + two.substr(two.find("two/")));
  EXPECT_EQ(fl.entries["/other.f90"], "/other.f90");
  FileListAddPaths(fl, {suffix}, [](const std::string&, const std::string&) {});
  EXPECT_EQ(fl.entries[one], one);  // the end of another path: shown whole
  EXPECT_EQ(fl.entries[suffix], "..." + suffix.substr(1));
  FileListRemovePaths(fl, {two, suffix});
  EXPECT_EQ(fl.entries[one], FileListDisplayName(one));
  std::set<std::string> shown;
  for (const auto& [path, display] : fl.entries) EXPECT_TRUE(shown.insert(display).second) << display;
}

class FileListUnix : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("kelvane_fl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Make(const std::string& name) {
    std::string p = (dir / name).string();
    std::ofstream(p) << "      end\n";
    return p;
  }
  std::filesystem::path dir;
  FileList fl;
  Reported r;
};

TEST_F(FileListUnix, OddNamesAreStoredAsThemselvesInCharacterCodeOrder) {
  std::vector<std::string> paths = {Make("[exec rm x].f90"), Make("{a}b\"c d.f90"),
                                    Make("$HOME.f90"), Make("B.f90"), Make("a.f90")};
  FileListAddPaths(fl, paths, r.fn());
  EXPECT_TRUE(r.dialogs.empty());
  std::vector<std::string> stored;
  for (const auto& [p, name] : fl.entries) stored.push_back(p.substr(dir.string().size() + 1));
  EXPECT_EQ(stored, (std::vector<std::string>{"$HOME.f90", "B.f90", "[exec rm x].f90",
                                               "a.f90", "{a}b\"c d.f90"}));
  EXPECT_EQ(FileListRowsToPaths(fl, {2, 0, 9}),
            (std::vector<std::string>{paths[0], paths[2]}));
}

TEST_F(FileListUnix, AddingAStoredPathAgainKeepsOneEntryAndRemovalSyncsTheMirror) {
  std::string a = Make("a.f"), b = Make("b.f");
  FileListAddPaths(fl, {a, b, a}, r.fn());
  EXPECT_EQ(AppFileListLengthGet(fl), 2u);
  FileListRemovePaths(fl, {a});
  EXPECT_EQ(FileListMirror(fl), b);
  AppFileListReset(fl);
  EXPECT_EQ(FileListMirror(fl), "");
  EXPECT_EQ(AppFileListLengthGet(fl), 0u);
}

TEST_F(FileListUnix, ChooserRemembersExtensionAndDirectory) {
  std::string chosen = Make("a.for");
  FileList fresh;
  EXPECT_EQ(FileListChooserFilter(fresh, ""), "*.f90");
  EXPECT_EQ(FileListChooserFilter(fresh, "*.f"), "*.f");
  EXPECT_EQ(FileListChooserDir(fresh, "/cwd"), "/cwd");
  // A remembered extension and directory win over the defaults passed in.
  FileListChooserRemember(fl, chosen, "/cwd");
  EXPECT_EQ(FileListChooserFilter(fl, "*.f"), "*.for");
  EXPECT_EQ(FileListChooserDir(fl, "/cwd"), dir.string());
  // Without an extension the filter falls back to "*.f90", and a directory that does not exist is
  // replaced by the given one.
  FileListChooserRemember(fl, "/no/such/dir/noext", "/cwd");
  EXPECT_EQ(fl.lastFilter, "*.f90");
  EXPECT_EQ(fl.lastDir, "/cwd");
}

// The Fortran types come first; the remembered or configured filter is a type of its own
// only when it is none of the Fortran patterns.
TEST(FileListChooser, TypesAreTheFortranFormsThenAnOtherFilterThenAllFiles) {
  struct Case {
    const char* filter;
    std::vector<std::string> descriptions;
  };
  const Case cases[] = {
      {"*.f90", {"Fortran sources", "Free form", "Fixed form", "All Files"}},
      {"*.F", {"Fortran sources", "Free form", "Fixed form", "All Files"}},
      {"*.inc", {"Fortran sources", "Free form", "Fixed form", "*.inc", "All Files"}},
      {"*", {"Fortran sources", "Free form", "Fixed form", "All Files"}},
      {"", {"Fortran sources", "Free form", "Fixed form", "All Files"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> descriptions;
    std::map<std::string, std::vector<std::string>> patterns;
    for (const auto& [d, p] : FileListChooserTypes(c.filter)) {
      if (descriptions.empty() || descriptions.back() != d) descriptions.push_back(d);
      patterns[d].push_back(p);
    }
    EXPECT_EQ(descriptions, c.descriptions) << c.filter;
    EXPECT_EQ(patterns["Fortran sources"].size(), 19u);
    EXPECT_EQ(patterns["Free form"].front(), "*.f90");
    EXPECT_EQ(patterns["Fixed form"].size(), 9u);
    EXPECT_EQ(patterns["All Files"], std::vector<std::string>{"*"});
  }
}

TEST(FileListTexts, StatusQuestionAndStartDirectory) {
  EXPECT_EQ(FileListFolderAddedStatus(3, 0, 0), "Added 3 files");
  EXPECT_EQ(FileListFolderAddedStatus(1, 2, 1),
            "Added 1 file, skipped 2 already in the project; 1 folder could not be read");
  // The question names the file.
  EXPECT_EQ(FileListSkipQuestion("File is missing or inaccessible", "/w/gone  x.f90"),
            "Skipping File:\n/w/gone  x.f90\nis missing or inaccessible.\nContinue?");
  EXPECT_EQ(FileListAddedStatus(0), "Added 0 files");
  EXPECT_EQ(FileListAddedStatus(1), "Added 1 file");
  EXPECT_EQ(FileListRemovedStatus("proj", 2), "proj - 2 files removed");
  EXPECT_EQ(FileListRemovedStatus("proj", 1), "proj - one file removed");
  EXPECT_EQ(FileListChooserStartDir("C:\\src\\"), "C:/src");
  EXPECT_EQ(FileListChooserStartDir("/"), "/");
}

TEST(FileListBalloon, FollowsThePointerRowByRow) {
  FileList fl;
  fl.balloonList = {"/a/one.f", "/a/two.f"};
  // Only the last argument changes between these two calls: 25 still lies on the second path's
  // row, 45 is past it.
  EXPECT_EQ(FileListBalloonText(fl, 1, 20, 20, 25), "/a/two.f");
  EXPECT_EQ(FileListBalloonText(fl, 1, 20, 20, 45), "");  // below the last row
  EXPECT_EQ(FileListBalloonText(FileList{}, 0, 0, 20, 5), "");
}

}  // namespace
