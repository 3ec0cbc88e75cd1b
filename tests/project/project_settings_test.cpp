#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/option_controls.h"
#include "project/project_model.h"
#include "project/project_settings.h"
#include "test_support.h"

namespace {

// What the notice heard: each changed key by name, a replaced record as "*".
struct Heard {
  explicit Heard(ProjectStore& s) {
    s.notice.keyChanged = [this](const std::string& key) { seen.push_back(key); };
    s.notice.recordChanged = [this] { seen.push_back("*"); };
  }
  std::vector<std::string> seen;
};

TEST(ProjectSettings, TheNoticeHearsOfEachNewValueOnlyOnce) {
  ProjectFixture f;
  Heard heard(f.project);
  ProjectSettingSet(f.project, "OPT_BOX_USE", "1");
  ProjectSettingSet(f.project, "OPT_BOX_USE", "1");  // no change: nothing to tell
  EXPECT_EQ(f.project.Project["OPT_BOX_USE"], "1");

  ProjectRecord corrected = f.project.Project;
  corrected["SWITCH_LIST_PREPROC"] = "/usr/bin/cpp";
  corrected["OPT_BOX_C_PREPROCESSOR"] = "1";
  ProjectSettingsApply(f.project, corrected);
  EXPECT_EQ(f.project.Project, corrected);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"OPT_BOX_USE", "OPT_BOX_C_PREPROCESSOR", "SWITCH_LIST_PREPROC"}));
}

// The routines of the project model that change the record tell the notice too, so that the
// screen follows the defaults, a radio group and the external-change counter.
TEST(ProjectSettings, TheModelsChangesReachTheNotice) {
  ProjectFixture f;
  f.project.Project["SWITCH_LIST_DEFINES"] = "A=1";
  Heard heard(f.project);
  AppProjectDefaultLoad(f.project);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"*"}));

  heard.seen.clear();
  AppProjectExternalChangeSet(f.project);
  AppProjectExternalChangeClear(f.project);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"EXTERNAL_CHANGE", "EXTERNAL_CHANGE"}));

  heard.seen.clear();
  OptionControls oc;
  oc.Radiogroup["XREF_FORMAT"] = {"XREF_FREEFORM", "XREF_TABULAR"};
  oc.Checkbox["XREF_FREEFORM"] = {};
  oc.Checkbox["XREF_TABULAR"] = {};
  AppRadiogroupHandler(oc, f.project, "XREF_FORMAT", "XREF_TABULAR");  // from the default Free Form
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"OPT_BOX_XREF_FREEFORM", "OPT_BOX_XREF_TABULAR",
                                                  "OPT_RADIO_XREF_FORMAT"}));
}

}  // namespace
