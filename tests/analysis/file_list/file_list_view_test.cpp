// The file list's commands and its file selection port on a context over the list's own
// state alone, no application object: what the list box shows is read back through Tk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/file_list/file_list_context.h"
#include "analysis/file_list/file_list_view.h"
#include "gui_test_support.h"
#include "kit_fixture.h"
#include "widgets/listbox.h"

namespace fs = std::filesystem;

namespace {

// Fixture that holds each piece of state a FileListContext needs as its own member and records
// what the commands report: status and notice texts, dialog titles and the number of list changes.
class FileListView : public KitTest {
 protected:
  // The base set-up runs first because the list box is created on its kit. The process id in the
  // directory name keeps test processes that run side by side apart.
  void SetUp() override {
    KitTest::SetUp();
    dir = fs::temp_directory_path() / ("kelvane_file_list_view_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    files.listbox = GuiListboxCreate(kit, GuiFrameCreateForTest(), {.width = 45, .height = 10});
    session.ProjIsOpen = true;
    session.ProjectName = "demo";
    ports.status.show = [this](const std::string& text) { status = text; };
    ports.status.notice = [this](const std::string& text) { notice = text; };
    ports.states.fileListChanged = [this] { ++changes; };
    diag.ui.started = [] { return true; };
    diag.ui.dialog = [this](DialogKind, const std::string& title, const std::string&) {
      dialogs.push_back(title);
      return std::string("OK");
    };
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before its path is returned.
  std::string Make(const std::string& name) {
    const std::string p = (dir / name).string();
    std::ofstream(p) << "      end\n";
    return p;
  }
  FileListContext Context() {
    return {.files = files, .kit = kit, .layout = layout, .diag = diag, .ports = ports, .window = window,
            .session = session, .initSettings = initSettings, .recent = recent, .sys = nullptr};
  }
  // The answer is a Tcl list in string form. Expected values are built with Tk's own "list"
  // command so that the quoting agrees, as for the blank in "b d.f90".
  std::string Rows() { return TkRun(kit, {files.listbox, "get", "0", "end"}); }
  std::string Selected() { return TkRun(kit, {files.listbox, "curselection"}); }

  fs::path dir;
  FileList files;
  Layout layout;
  Diag diag;
  Ports ports;
  WindowSlots window;
  ProjectSession session;
  std::map<std::string, std::string> initSettings;
  RecentSlots recent;
  std::string status, notice;
  std::vector<std::string> dialogs;
  int changes = 0;
};

TEST_F(FileListView, AddFileShowsTheChosenFilesSelectedAndTellsTheWindow) {
  const std::string a = Make("a.f90"), b = Make("b d.f90");
  // The dialog answers with b before a, yet the rows are expected as a, b: the list does not keep
  // the dialog's order.
  window.openFile = [&](const FileDialogRequest& req) {
    EXPECT_EQ(req.title, "Add File");
    return std::vector<std::string>{b, a};
  };
  AppFileListHighLevelAdd(Context());
  EXPECT_EQ(Rows(), TkRun(kit, {"list", a, b}));
  EXPECT_EQ(Selected(), "0 1");
  EXPECT_EQ(notice, "Added 2 files");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(layout.defdir, dir.string());  // the default browse directory follows the files
  EXPECT_TRUE(dialogs.empty());

  // The change count must still be 1 after this second call, which shows that the list was left
  // alone.
  session.ProjIsOpen = false;  // without a project the command only warns
  AppFileListHighLevelAdd(Context());
  EXPECT_EQ(dialogs, std::vector<std::string>{"Warning"});
  EXPECT_EQ(changes, 1);
}

TEST_F(FileListView, TheSelectionPortWidensTheListAndPutsItBack) {
  const std::string a = Make("a.f90"), b = Make("b.f90"), c = Make("c.f90"), extra = Make("m.f90");
  AppFileListAddSelected(Context(), {a, b, c});
  // "selection set" adds to what is already selected, so the clear comes first; only row 1, file
  // b, is then selected.
  TkRun(kit, {files.listbox, "selection", "clear", "0", "end"});
  TkRun(kit, {files.listbox, "selection", "set", "1"});
  const FileSelectionPort port = AppFileListSelectionPort([this] { return Context(); });
  EXPECT_EQ(port.selection(), std::vector<std::string>{b});
  EXPECT_EQ(port.selected(), std::vector<std::string>{b});
  // Both copies are taken before widen changes the list, because restore needs the old rows as
  // well as the old selection.
  const std::vector<std::string> list = port.paths(), selection = port.selection();
  EXPECT_EQ(list, (std::vector<std::string>{a, b, c}));

  port.widen({extra});
  EXPECT_EQ(Rows(), TkRun(kit, {"list", a, b, c, extra}));
  // Widening selects all four rows, although only row 1 was selected before.
  EXPECT_EQ(Selected(), "0 1 2 3");
  port.restore(list, selection);
  EXPECT_EQ(Rows(), TkRun(kit, {"list", a, b, c}));
  EXPECT_EQ(Selected(), "1");
  EXPECT_EQ(port.selectedUsable(), std::vector<std::string>{b});
}

}  // namespace
