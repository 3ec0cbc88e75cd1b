/*
 * Tests the rules by which options enable one another, and some helpers for directories. Fixture
 * holds a ProjectStore with the values and an OptionControls with the enabled states, with no
 * window behind them. A test writes values straight into the store, calls a rule and then reads
 * the states, since writing a value changes no state by itself. The directory tests at the end
 * need no fixture and use tables of cases.
 */
#include "project/option_controls.h"

#include <gtest/gtest.h>

#include "profile/brask_project.h"
#include "util/diag.h"

namespace {

// A record filled from the profile defaults, every checkbox registered without a window.
struct Fixture {
  ProjectStore ps;
  OptionControls oc;
  int reportRefreshes = 0;
  Fixture() {
    for (auto& [key, value] : BRASK_Project(Platform::Unix)) {
      ps.Project[key] = value;
      // OPT_BOX_XREF is cut after its 8-character prefix to the checkbox key XREF. Other keys go
      // into the record alone, without a checkbox.
      if (key.rfind("OPT_BOX_", 0) == 0) {
        ps.CheckboxKeyToProjectKey[key.substr(8)] = key;
        ps.ProjectKeyToCheckboxKey[key] = key.substr(8);
        CheckboxRegister(oc, key.substr(8), "");
      }
    }
    oc.DependentCheckboxes = BRASK_DependentCheckboxes();
    oc.Radiogroup["XREF_FORMAT"] = {"XREF_FREEFORM", "XREF_TABULAR"};
    oc.slots.reportTabsRefresh = [this] { ++reportRefreshes; };
  }
  void Set(const std::string& box, const char* v) { ps.Project["OPT_BOX_" + box] = v; }
  bool On(const std::string& key) { return oc.Checkbox.at(key).enabled; }
};

TEST(DependencyRule, ChainDecidesWhateverTheOrderOfKeys) {
  // GLOBAL_MODE governs XREF, which governs the dependents. With 0 and 1 XREF is off in spite of
  // its own value, and its dependents with it; with 1 and 0 XREF can be used but they cannot.
  struct Case {
    const char* global;
    const char* xref;
    bool xrefOn, dependentsOn;
  } cases[] = {
      {"0", "1", false, false},
      {"0", "0", false, false},
      {"1", "0", true, false},
      {"1", "1", true, true},
  };
  // Starting from XREF before GLOBAL_MODE must not leave the dependents in a state worked out from
  // an outdated one.
  const std::vector<std::vector<std::string>> orders = {
      {"GLOBAL_MODE", "XREF"}, {"XREF", "GLOBAL_MODE"}, {"XREF", "USE", "GLOBAL_MODE", "CTREE"}};
  for (const Case& c : cases) {
    for (const auto& order : orders) {
      Fixture f;
      f.Set("GLOBAL_MODE", c.global);
      f.Set("XREF", c.xref);
      AppCheckboxDependentSetByKey(f.oc, f.ps, order);
      SCOPED_TRACE(std::string(c.global) + c.xref + " from " + order.front());
      EXPECT_EQ(f.On("XREF"), c.xrefOn);
      for (const char* dep : {"XREF_FREEFORM", "XREF_TABULAR", "XREF_LOWERCASE"})
        EXPECT_EQ(f.On(dep), c.dependentsOn) << dep;
    }
  }
}

TEST(DependencyRule, ValuesSurviveDisablingAndActAgainWhenTheChainIsOn) {
  Fixture f;
  f.Set("CTREE_SORTED", "1");
  f.Set("CTREE", "0");
  AppCheckboxDependentSetAll(f.oc, f.ps);
  EXPECT_FALSE(f.On("CTREE_SORTED"));
  // Disabling leaves the value alone, so the user's choice returns with CTREE.
  EXPECT_EQ(f.ps.Project["OPT_BOX_CTREE_SORTED"], "1");
  f.Set("CTREE", "1");
  AppCheckboxDependentSetByKey(f.oc, f.ps, {"CTREE"});
  for (const char* dep : {"CTREE_CONDENSE", "CTREE_SORTED", "CTREE_SQUASH", "CTREE_TRIM",
                          "CTREE_NO_LIBRARY", "CTREE_NO_UNDEFINED"})
    EXPECT_TRUE(f.On(dep)) << dep;
  f.Set("USE", "0");
  AppCheckboxDependentSetByKey(f.oc, f.ps, {"USE"});
  EXPECT_FALSE(f.On("USE_SORT"));
  // One refresh for each of the three rule calls, however many checkboxes they touch.
  EXPECT_EQ(f.reportRefreshes, 3);
}

TEST(DependencyRule, ProductButtonsFollowPreprocessorAndEditor) {
  struct Case {
    const char* cpp;
    const char* editor;
    bool cppOn, editOn;
  } cases[] = {{"1", "None", true, false}, {"0", "Vim", false, true}};
  for (const Case& c : cases) {
    Fixture f;
    std::vector<std::pair<std::string, bool>> applied;
    f.oc.CPPButton = ".cpp";
    f.oc.EditButton = ".edit";
    f.oc.slots.buttonState = [&](const std::string& b, bool on) { applied.emplace_back(b, on); };
    f.Set("C_PREPROCESSOR", c.cpp);
    f.ps.Project["DATA_ENTRY_EDITOR"] = c.editor;
    // Even an empty key list sets both buttons and refreshes the tabs once.
    AppCheckboxDependentSetByKey(f.oc, f.ps, {});
    EXPECT_EQ(applied, (std::vector<std::pair<std::string, bool>>{{".cpp", c.cppOn},
                                                                   {".edit", c.editOn}}));
    EXPECT_EQ(f.reportRefreshes, 1);
  }
}

TEST(PermanentDisabling, WinsOverEnablingTheScreen) {
  Fixture f;
  AppCheckboxDisabledMark(f.oc, {"DIRECTIVES_OPENMP"});
  SetupControlsEnable(f.oc, f.ps, false);
  EXPECT_FALSE(f.On("GLOBAL_MODE"));
  SetupControlsEnable(f.oc, f.ps, true);
  EXPECT_TRUE(f.On("GLOBAL_MODE"));
  EXPECT_FALSE(f.On("DIRECTIVES_OPENMP"));
  // Enabling the screen must still obey the dependencies: XREF_TABULAR may be on only if XREF is
  // 1. The check holds for either default of XREF.
  EXPECT_FALSE(f.On("XREF_TABULAR") && f.ps.Project["OPT_BOX_XREF"] != "1");
}

TEST(RadioGroup, ChoosingAMemberSetsMembersAndGroupKey) {
  Fixture f;
  AppRadiogroupHandler(f.oc, f.ps, "XREF_FORMAT", "XREF_TABULAR");
  EXPECT_EQ(f.ps.Project["OPT_BOX_XREF_TABULAR"], "1");
  EXPECT_EQ(f.ps.Project["OPT_BOX_XREF_FREEFORM"], "0");
  EXPECT_EQ(f.ps.Project["OPT_RADIO_XREF_FORMAT"], "XREF_TABULAR");
  AppRadiogroupHandler(f.oc, f.ps, "XREF_FORMAT", "XREF_FREEFORM");
  EXPECT_EQ(f.ps.Project["OPT_BOX_XREF_TABULAR"], "0");
  EXPECT_EQ(f.ps.Project["OPT_RADIO_XREF_FORMAT"], "XREF_FREEFORM");
}

TEST(OptionControlsMisuse, PanicsNameTheProblem) {
  Fixture f;
  // XREF is a checkbox but no member of the group, so it must be refused rather than set.
  EXPECT_THROW(AppRadiogroupHandler(f.oc, f.ps, "XREF_FORMAT", "XREF"), UtilFatal);
  EXPECT_THROW(RadiogroupMemberAdd(f.oc, f.ps, "  ", "XREF_FORMAT", "XREF_TABULAR"), UtilFatal);
  EXPECT_THROW(RadiogroupMemberAdd(f.oc, f.ps, "Other", "NO_GROUP", "X"), UtilFatal);
  EXPECT_EQ(RadiogroupMemberAdd(f.oc, f.ps, " Free  Form ", "XREF_FORMAT", "XREF_FREEFORM"),
            "OPT_RADIO_XREF_FORMAT");
  EXPECT_NO_THROW(AppCheckboxProjectCheck(f.oc, f.ps));
  // The record still has the key, so the check meets a key without a checkbox, and the mark below
  // finds nothing to disable.
  f.oc.Checkbox.erase("STATISTICS");
  try {
    AppCheckboxProjectCheck(f.oc, f.ps);
    FAIL();
  } catch (const UtilFatal& e) {
    EXPECT_NE(std::string(e.what()).find("STATISTICS"), std::string::npos);
  }
  EXPECT_THROW(AppCheckboxDisabledMark(f.oc, {"STATISTICS"}), UtilFatal);
}

TEST(DirectoryLists, EntriesAreAppendedOnceInTheirStoredForm) {
  // /app/src is also the end of /home/app/src, so entries must be compared whole, not searched for
  // as text. The doubled slash, the backslash and the quotes are settled before entries are
  // compared, which is why those cases count as present.
  struct Case {
    std::string list;
    std::string dir;
    Platform p;
    bool added;
    std::string after;
  } cases[] = {
      {"/home/app/src", "/app/src", Platform::Unix, true, "/home/app/src /app/src"},
      {"/home/app/src /app/src", "/app//src", Platform::Unix, false, "/home/app/src /app/src"},
      {"", "/data/shared incs", Platform::Unix, true, "\"/data/shared incs\""},
      {"\"/data/shared incs\"", "/data/shared incs", Platform::Unix, false,
       "\"/data/shared incs\""},
      {"C:/inc", "C:\\inc", Platform::Windows, false, "C:/inc"},
      {"C:/inc", "C:\\progra~1\\x", Platform::Windows, true, "C:/inc C:/progra~1/x"},
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    EXPECT_EQ(DirListAppend(list, DirListEntryForm(c.dir, c.p), c.p), c.added) << c.dir;
    EXPECT_EQ(list, c.after);
  }
}

TEST(DirectoryLists, WindowsChoicesTakeTheirShortForm) {
  // Answers for one directory, with a line end that the stored form must not keep.
  auto shortName = [](const std::string& d) {
    return d == R"(C:\Program Files\x)" ? std::string("C:\\PROGRA~1\\x\r\n") : std::string();
  };
  // A second source of short names: shortName gives nothing for C:\a+b and this one does. With no
  // answer from either, a name with blanks is stored in quotes.
  auto strict = [](const std::string& d) {
    return d == R"(C:\a+b)" ? std::string(R"(C:\AB~1)") : std::string();
  };
  struct Case {
    const char* chosen;
    const char* stored;
  } cases[] = {
      {R"(C:\Program Files\x)", "C:/PROGRA~1/x"},
      {R"(C:\a+b)", "C:/AB~1"},
      {R"(C:\plain)", "C:/plain"},
      {R"(C:\no short name)", R"("C:/no short name")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DirListEntryForm(DirChosenWindowsForm(c.chosen, shortName, strict),
                               Platform::Windows),
              c.stored)
        << c.chosen;
}

TEST(BrowseDirectory, FollowsThePathsDirectory) {
  // An empty path or one in the temporary directory starts at /prog, and a bare file name stays in
  // the current directory. The last slash of dirOf is dropped, except at a root, where C: or an
  // empty string would no longer name it.
  struct Case {
    std::string path, dirOf, current, expected;
  } cases[] = {
      {"", "", "/old", "/prog"},
      {"/tmp/x.zpk", "/tmp/", "/old", "/prog"},
      {"/home/u/p.zpk", "/home/u/", "/old", "/home/u"},
      {"rel.zpk", "", "/old", "/old"},
      {"C:\\p.zpk", "C:\\", "C:\\old", "C:\\"},
      {"/p.zpk", "/", "/old", "/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrowseDirDefaultCompute(c.path, c.dirOf, c.current, "/tmp/", "/prog"), c.expected)
        << c.path;
  EXPECT_EQ(SetupTabUnderline("source"), 7);
  EXPECT_EQ(SetupTabUnderline("misc"), 0);
}

}  // namespace
