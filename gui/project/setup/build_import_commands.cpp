#include "project/setup/build_import_commands.h"

#include "app.h"
#include "app_session.h"
#include "base/file_read.h"
#include "project/build_import.h"
#include "project/project_dialogs.h"
#include "project/setup/project_commands.h"
#include "util/checks.h"
#include "widgets/dialog.h"
#include "widgets/dialog_forms.h"

namespace {

void ErrorShow(App& app, const std::string& text) { app.diag.ui.dialog(DialogKind::Error, "Error", text); }

ImportProjectNow ProjectNow(App& app) {
  ImportProjectNow now;
  if (!app.setup.session.ProjIsOpen) return now;
  ProjectRecord& r = app.project.Project;
  if (app.project.slots.fileListPaths) now.files = app.project.slots.fileListPaths();
  now.includeList = r["SWITCH_LIST_INCLDIRS"];
  now.definesList = r["SWITCH_LIST_DEFINES"];
  now.undefinesList = r["SWITCH_LIST_UNDEFINES"];
  now.preprocessor = r["OPT_BOX_C_PREPROCESSOR"] == "1";
  return now;
}

// The files of the build that are not there: each would be its own "File not found" dialog.
std::set<std::string> MissingFiles(App& app, const BuildImport& build) {
  std::set<std::string> missing;
  for (const std::string& f : build.files)
    if (!app.sys->exists(f)) missing.insert(f);
  return missing;
}

// The summary with Apply and Cancel; true for Apply.
bool SummaryAsk(App& app, const std::string& title, const std::string& text) {
  return GuiDialogBox(app.kit, title, text, "Apply", {"Cancel"}) == "Apply";
}

// Sets what the plan says, then shows it on the setup screen and in the file list.
void PlanApply(App& app, const ImportPlan& plan) {
  ProjectRecord& r = app.project.Project;
  r["SWITCH_LIST_INCLDIRS"] = plan.includeList;
  r["SWITCH_LIST_DEFINES"] = plan.definesList;
  r["SWITCH_LIST_UNDEFINES"] = plan.undefinesList;
  r["OPT_BOX_C_PREPROCESSOR"] = plan.preprocessor ? "1" : "0";
  UtilHook(app.project.slots.checkboxSpecialUpdateAll);
  if (!plan.newFiles.empty() && app.setup.ui.fileListAddSelected) app.setup.ui.fileListAddSelected(plan.newFiles);
  UtilHook(app.ports.states.fileListChanged);
  UtilHook(app.window.title);
}

std::string AppliedStatus(const BuildImport& b, const ImportPlan& plan) {
  return "Imported " + std::to_string(plan.newFiles.size()) + " files, " + std::to_string(b.includeDirs.size()) +
         " include folders, " + std::to_string(b.defines.size()) + " symbols";
}

std::string DatabaseChoose(App& app) {
  UtilHook(app.window.imageFocus, false);
  FileDialogRequest req{.title = "Import Build",
                        .initialdir = AppProjectZpkDirInitialGet(app),
                        .filetypes = {{"Compile database", "compile_commands.json"},
                                      {"JSON files", "*.json"},
                                      {"All Files", "*"}}};
  std::vector<std::string> chosen;
  if (app.window.openFile) chosen = app.window.openFile(req);
  UtilHook(app.window.imageFocus, true);
  return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace

void AppProjectHighLevelImportBuild(App& app, const std::optional<std::string>& given) {
  AppSetupStatus(app, ChooserStatusText());
  const std::string path = given ? *given : DatabaseChoose(app);
  if (path.empty()) {
    AppSetupStatus(app);
    return;
  }
  const FileReadResult file = FileReadRegular(path, kCompileDatabaseMaxBytes);
  const std::string head = "The compile database\n\"" + path + "\"\ncannot be imported:\n";
  if (!file.ok()) {
    ErrorShow(app, head + (file.status == FileReadStatus::TooLarge ? std::string("it is larger than 256 MB.") : file.error));
    AppSetupStatus(app);
    return;
  }
  const BuildImport build = BuildImportFromDatabase(file.bytes);
  std::string problem = build.error;
  if (problem.empty() && build.fortranEntries == 0)
    problem = "none of its " + std::to_string(build.entries) + " entries compiles a Fortran source.";
  if (!problem.empty()) {
    ErrorShow(app, head + problem);
    AppSetupStatus(app);
    return;
  }
  const bool open = app.setup.session.ProjIsOpen;
  ImportProjectNow now = ProjectNow(app);
  now.missing = MissingFiles(app, build);
  const ImportPlan plan = ImportPlanMake(build, now);
  const std::string into = open ? "Into the project " + app.setup.session.ProjectName : "Into a new project";
  if (!SummaryAsk(app, "Import Build", "From " + path + "\n" + into + "\n\n" + ImportSummaryText(build, plan, true))) {
    AppSetupStatus(app);
    return;
  }
  if (!open) {
    AppProjectHighLevelNew(app);
    if (!app.setup.session.ProjIsOpen) return;
  }
  PlanApply(app, plan);
  AppSetupStatus(app, AppliedStatus(build, plan));
}

void AppSetupPasteCompilerFlags(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  GuiDialogTextAnswer a = GuiDialogTextAsk(
      app.kit, {.title = "Paste Compiler Flags",
                .lines = {"The include folders and symbols of one compiler command line go into the project."},
                .prompt = "Compiler command line:",
                .labels = {"OK", "Cancel"},
                .width = 70});
  if (a.button != "OK") return;
  const std::string folder = AppStartFolderGet(app);
  const BuildImport build = BuildImportFromCommandLine(a.text, folder);
  if (!build.error.empty()) {
    ErrorShow(app, "The compiler flags cannot be read:\n" + build.error);
    return;
  }
  const ImportPlan plan = ImportPlanMake(build, ProjectNow(app));
  if (!SummaryAsk(app, "Paste Compiler Flags",
                  "Relative folders are taken in " + folder + "\n\n" + ImportSummaryText(build, plan, false)))
    return;
  PlanApply(app, plan);
  AppSetupStatus(app, AppliedStatus(build, plan));
}
