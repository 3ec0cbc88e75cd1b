/*
 * Turns a description of the user's build into settings and files of the project. The import reads
 * a whole database from disk, the paste takes one typed command line, and both then follow one
 * path: a BuildImport, an ImportPlan made against what ProjectNow reports, a summary, and
 * PlanApply. The project's lists are written in PlanApply alone, so a return before it leaves them
 * as they were. A new project, where one is needed, has to exist before that call.
 */
#include "project/setup/build_import_commands.h"

#include "project/setup/setup_context.h"
#include "base/file_read.h"
#include "project/build_import.h"
#include "project/project_dialogs.h"
#include "project/project_settings.h"
#include "project/setup/project_commands.h"
#include "util/checks.h"
#include "widgets/dialog.h"
#include "widgets/dialog_forms.h"

namespace {

void ErrorShow(const SetupContext& ctx, const std::string& text) {
  ctx.diag.ui.dialog(DialogKind::Error, "Error", text);
}

// With no project open the default-constructed value goes back, so the plan starts from nothing.
// The missing field is left to the caller: the import fills it, the paste does not.
ImportProjectNow ProjectNow(const SetupContext& ctx) {
  ImportProjectNow now;
  if (!ctx.setup.session.ProjIsOpen) return now;
  ProjectRecord& r = ctx.project.Project;
  if (ctx.project.slots.fileListPaths) now.files = ctx.project.slots.fileListPaths();
  now.includeList = r["SWITCH_LIST_INCLDIRS"];
  now.definesList = r["SWITCH_LIST_DEFINES"];
  now.undefinesList = r["SWITCH_LIST_UNDEFINES"];
  now.preprocessor = r["OPT_BOX_C_PREPROCESSOR"] == "1";
  return now;
}

// The files of the build that are not there: each would be its own "File not found" dialog.
std::set<std::string> MissingFiles(const SetupContext& ctx, const BuildImport& build) {
  // A set, so a source that the build names twice is listed once.
  std::set<std::string> missing;
  for (const std::string& f : build.files)
    if (!ctx.sys.exists(f)) missing.insert(f);
  return missing;
}

// The summary with Apply and Cancel; true for Apply.
bool SummaryAsk(const SetupContext& ctx, const std::string& title, const std::string& text) {
  return GuiDialogBox(ctx.kit, title, text, "Apply", {"Cancel"}) == "Apply";
}

// Sets what the plan says, then shows it on the setup screen and in the file list.
void PlanApply(const SetupContext& ctx, const ImportPlan& plan) {
  // The lists go in as the plan holds them. SavedProj is not refreshed here, so an import that
  // alters the record leaves the project counting as changed, and the save question will come up
  // for it.
  ProjectStore& ps = ctx.project;
  ProjectSettingSet(ps, "SWITCH_LIST_INCLDIRS", plan.includeList);
  ProjectSettingSet(ps, "SWITCH_LIST_DEFINES", plan.definesList);
  ProjectSettingSet(ps, "SWITCH_LIST_UNDEFINES", plan.undefinesList);
  ProjectSettingSet(ps, "OPT_BOX_C_PREPROCESSOR", plan.preprocessor ? "1" : "0");
  UtilHook(ctx.project.slots.checkboxSpecialUpdateAll);
  if (!plan.newFiles.empty() && ctx.setup.ui.fileListAddSelected) ctx.setup.ui.fileListAddSelected(plan.newFiles);
  UtilHook(ctx.ports.states.fileListChanged);
  UtilHook(ctx.window.title);
}

// Files are counted from the plan, folders and symbols from the build itself. A build with 2
// include folders and 5 defines, whose plan adds 3 files, gives "Imported 3 files, 2 include
// folders, 5 symbols", even if the project already had one of those folders.
std::string AppliedStatus(const BuildImport& b, const ImportPlan& plan) {
  return "Imported " + std::to_string(plan.newFiles.size()) + " files, " + std::to_string(b.includeDirs.size()) +
         " include folders, " + std::to_string(b.defines.size()) + " symbols";
}

// Empty when the user picks nothing or no chooser is installed; the caller takes both as a cancel.
// Image focus is switched off around the chooser and must come back on before any return.
std::string DatabaseChoose(const SetupContext& ctx) {
  UtilHook(ctx.window.imageFocus, false);
  FileDialogRequest req{.title = "Import Build",
                        .initialdir = AppProjectZpkDirInitialGet(ctx),
                        .filetypes = {{"Compile database", "compile_commands.json"},
                                      {"JSON files", "*.json"},
                                      {"All Files", "*"}}};
  std::vector<std::string> chosen;
  if (ctx.window.openFile) chosen = ctx.window.openFile(req);
  UtilHook(ctx.window.imageFocus, true);
  return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace

void AppProjectHighLevelImportBuild(const SetupContext& ctx, const std::optional<std::string>& given) {
  SetupStatusShow(ctx, ChooserStatusText());
  const std::string path = given ? *given : DatabaseChoose(ctx);
  if (path.empty()) {
    SetupStatusShow(ctx);
    return;
  }
  // The limit is 256 << 20 = 268435456 bytes. The message for TooLarge spells out "256 MB" by
  // hand, so a change of the constant needs a change there too.
  const FileReadResult file = FileReadRegular(path, kCompileDatabaseMaxBytes);
  const std::string head = "The compile database\n\"" + path + "\"\ncannot be imported:\n";
  if (!file.ok()) {
    ErrorShow(ctx, head + (file.status == FileReadStatus::TooLarge ? std::string("it is larger than 256 MB.") : file.error));
    SetupStatusShow(ctx);
    return;
  }
  const BuildImport build = BuildImportFromDatabase(file.bytes);
  std::string problem = build.error;
  // A readable database can still be of no use: with 40 entries and no Fortran among them, the
  // user gets "none of its 40 entries compiles a Fortran source." An error from the reader itself
  // takes precedence.
  if (problem.empty() && build.fortranEntries == 0)
    problem = "none of its " + std::to_string(build.entries) + " entries compiles a Fortran source.";
  if (!problem.empty()) {
    ErrorShow(ctx, head + problem);
    SetupStatusShow(ctx);
    return;
  }
  const bool open = ctx.setup.session.ProjIsOpen;
  ImportProjectNow now = ProjectNow(ctx);
  now.missing = MissingFiles(ctx, build);
  const ImportPlan plan = ImportPlanMake(build, now);
  const std::string into = open ? "Into the project " + ctx.setup.session.ProjectName : "Into a new project";
  if (!SummaryAsk(ctx, "Import Build", "From " + path + "\n" + into + "\n\n" + ImportSummaryText(build, plan, true))) {
    SetupStatusShow(ctx);
    return;
  }
  // New runs only after Apply, so a Cancel at the summary leaves no empty project behind. It asks
  // no save question here, because SaveQuestion returns at once when no project is open.
  if (!open) {
    AppProjectHighLevelNew(ctx);
    if (!ctx.setup.session.ProjIsOpen) return;
  }
  PlanApply(ctx, plan);
  SetupStatusShow(ctx, AppliedStatus(build, plan));
}

void AppSetupPasteCompilerFlags(const SetupContext& ctx) {
  if (!SetupProjectOpenVerify(ctx)) return;
  GuiDialogTextAnswer a = GuiDialogTextAsk(
      ctx.kit, {.title = "Paste Compiler Flags",
                .lines = {"The include folders and symbols of one compiler command line go into the project."},
                .prompt = "Compiler command line:",
                .labels = {"OK", "Cancel"},
                .width = 70});
  if (a.button != "OK") return;
  // The folder is fixed before the text is read and is named in the summary, so the user can see
  // what relative folders were resolved against.
  const std::string folder = ProjectStartFolderGet(SetupProjectFolderGet(ctx));
  const BuildImport build = BuildImportFromCommandLine(a.text, folder);
  if (!build.error.empty()) {
    ErrorShow(ctx, "The compiler flags cannot be read:\n" + build.error);
    return;
  }
  const ImportPlan plan = ImportPlanMake(build, ProjectNow(ctx));
  if (!SummaryAsk(ctx, "Paste Compiler Flags",
                  "Relative folders are taken in " + folder + "\n\n" + ImportSummaryText(build, plan, false)))
    return;
  PlanApply(ctx, plan);
  SetupStatusShow(ctx, AppliedStatus(build, plan));
}
