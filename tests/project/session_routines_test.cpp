// The shared session routines on what they take: the status port, the open project's session
// record and the layout; no application object.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "project/session_routines.h"
#include "util/sys.h"

namespace {

namespace fs = std::filesystem;

// Collects what goes through the status port, one list for each slot. The lambdas capture this, so
// the struct must stay in place for as long as a port made from it is used.
struct RecordingStatus {
  std::vector<std::string> shown, notices;
  StatusPort port() {
    return {.show = [this](const std::string& text) { shown.push_back(text); },
            .notice = [this](const std::string& text) { notices.push_back(text); }};
  }
};

TEST(AppSession, StatusNoticeFallsBackToThePlainTextWithoutANoticeSlot) {
  RecordingStatus status;
  StatusPort port = status.port();
  StatusNotice(port, "3 files added");
  EXPECT_EQ(status.notices, (std::vector<std::string>{"3 files added"}));
  // With the slot emptied, the same call must land in shown instead, so the two lists tell the two
  // routes apart.
  port.notice = nullptr;
  StatusNotice(port, "1 file removed");
  EXPECT_EQ(status.shown, (std::vector<std::string>{"1 file removed"}));
  StatusShow(StatusPort{}, "nothing listens");  // an empty port does nothing
}

TEST(AppSession, ProjectOpenVerifyWarnsOnlyWithoutAProjectAndResetsTheStatusLine) {
  Diag diag;
  std::ostringstream err;
  diag.err = &err;
  RecordingStatus status;
  ProjectSession session;
  EXPECT_FALSE(AppProjectOpenVerify(session, diag, status.port()));
  EXPECT_NE(err.str().find("No project is open"), std::string::npos);
  session.ProjIsOpen = true;
  // Empties the stream, so the check below sees only what the second call wrote.
  err.str("");
  EXPECT_TRUE(AppProjectOpenVerify(session, diag, status.port()));
  EXPECT_EQ(err.str(), "");
  // One empty text for each call: the status line is reset whether or not a project is open.
  EXPECT_EQ(status.shown, (std::vector<std::string>{"", ""}));
}

ProjectSession Session(bool open, const std::string& file) {
  ProjectSession session;
  session.ProjIsOpen = open;
  session.ProjFilePath = file;
  return session;
}

TEST(AppSession, ProjectFolderIsTheOpenProjectFilesExistingFolder) {
  const fs::path dir = fs::path(testing::TempDir()) / "session_routines_folder";
  fs::create_directories(dir);
  Layout layout;
  // The template lies in a folder that exists, so its row below is refused for being the template
  // and not for a missing folder.
  layout.TemplateFile = (dir / "template.zpk").string();
  SysUnix sys;
  const ProjectSession session = Session(true, (dir / "heat.zpk").string());
  EXPECT_EQ(AppProjectFolderGet(session, layout, &sys), dir.string());
  EXPECT_EQ(AppStartFolderGet(session, layout, &sys), dir.string());
  EXPECT_EQ(AppProjectFolderGet(session, layout, nullptr), std::nullopt);  // no system: no folder
  // Each row spoils one condition of the passing case above: open, with a file path, not the
  // template, in an existing folder.
  const struct {
    const char* name;
    ProjectSession session;
  } none[] = {
      {"closed", Session(false, (dir / "heat.zpk").string())},
      {"new project", Session(true, "")},
      {"template", Session(true, layout.TemplateFile)},
      {"folder gone", Session(true, (dir / "gone" / "heat.zpk").string())},
  };
  for (const auto& c : none) EXPECT_EQ(AppProjectFolderGet(c.session, layout, &sys), std::nullopt) << c.name;
  // Without a project folder the start folder falls back to the current directory.
  EXPECT_EQ(AppStartFolderGet(none[0].session, layout, &sys), fs::current_path().string());
  fs::remove_all(dir);
}

}  // namespace
