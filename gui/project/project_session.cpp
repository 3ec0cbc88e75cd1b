/*
 * Works out the names, folders and recent list that a project session shows or starts from. Most
 * functions compute a result from their arguments and leave the session alone; the exceptions are
 * the new-name counter, the recent list and the layout's default folder. Disk checks and warnings
 * come in as callbacks in the folder choices, so those rules don't depend on a particular dialog.
 * The project folder, when there is one, feeds the start folder, which otherwise falls back to the
 * current directory.
 */
#include "project/project_session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/text_case.h"
#include "project/option_controls.h"
#include "util/path.h"
#include "util/text.h"

std::string AppProjectNewNameGet(ProjectSession& s) {
  // The number is used before it is raised, so every call uses one up, even if the caller drops
  // the name.
  return "project" + std::to_string(s.ProjCounter++);
}

std::string ProjectTitleName(const ProjectSession& s, const std::string& templateFile) {
  if (s.ProjIsOpen && !templateFile.empty() && s.ProjFilePath == templateFile) return "(new)";
  return s.ProjectName;
}

std::string ProjectNameFromPath(std::string_view path, Platform p) {
  std::string name = UtilFileBasenameGet(path, {.extension = true, .platform = p});
  for (std::string_view ext : {".zpk", ".lst"})
    if (name.size() > ext.size() && TextEqualNoCase(std::string_view(name).substr(name.size() - ext.size()), ext))
      return UtilAdjustSpace(name.substr(0, name.size() - ext.size()));
  return name;
}

void RecentProjectsFront(std::vector<std::string>& recent, const std::string& path) {
  // Removing the path first keeps it in the list once, whether it is new or only moves up.
  RecentProjectsRemove(recent, path);
  recent.insert(recent.begin(), path);
}

bool RecentProjectsRemove(std::vector<std::string>& recent, const std::string& path) {
  auto end = std::remove(recent.begin(), recent.end(), path);
  // Has to be worked out before the erase, which invalidates the iterator.
  bool found = end != recent.end();
  recent.erase(end, recent.end());
  return found;
}

std::string ProjectSaveAsInitialName(std::string_view projectName, Platform p) {
  // A name containing "template" in any letter case isn't offered again; on Unix that leaves just
  // ".zpk" in the field.
  std::string name = TextFindNoCase(projectName, "template") != std::string_view::npos ? "" : std::string(projectName);
  if (p == Platform::Unix) name += ".zpk";
  return name;
}

std::string ProjectDialogDirGet(std::string_view answer) {
  auto cut = answer.find_last_of("/\\");
  if (cut == std::string_view::npos) return {};
  // A separator at the very start is the root and is kept: "/a.zpk" gives "/", where "/home/a.zpk"
  // gives "/home".
  if (cut == 0) return std::string(answer.substr(0, 1));
  return std::string(answer.substr(0, cut));
}

std::string ZpkDirWarningText(std::string_view value, std::string_view reason,
                              std::string_view settingsPath) {
  return "Ignoring \"default ZPK-file directory\"\nsetting (" + std::string(value) +
         ") inside INI file\n" + std::string(reason) +
         "\nTo eliminate this message, edit the file:\n" + std::string(settingsPath);
}

// Tries the user's setting, then the default directory, then defdir. A rejected setting calls warn
// and falls through to the next choice; a rejected default is passed over silently, and defdir is
// returned unchecked.
std::string ZpkDirInitialChoose(const std::optional<std::string>& setting,
                                const std::string& defaultZpkDir, const std::string& defdir,
                                const std::string& settingsPath, Platform p,
                                const ZpkDirChecks& checks,
                                const std::function<void(const std::string&)>& warn) {
  if (setting && !setting->empty()) {
    const std::string& v = *setting;
    std::string reason;
    // The tests form a chain, so the warning names the first failure, and the disk is asked only
    // about absolute paths.
    if (!UtilPathAbsoluteQuery(v, p))
      reason = "Not an absolute path";
    else if (!checks.isDirectory(v))
      reason = "Not a valid directory";
    else if (!checks.readWrite(v))
      reason = "Insufficient privileges";
    if (reason.empty()) {
      std::string out = v;
      if (out.size() > 1 && out.back() == '/') {
        unsigned char before = static_cast<unsigned char>(out[out.size() - 2]);
        // The slash goes only after a letter, digit or underscore: "/data/" becomes "/data", but
        // "C:/" keeps it. The cast is needed because std::isalnum is undefined for negative char
        // values.
        if (std::isalnum(before) || before == '_') out.pop_back();
      }
      return out;
    }
    warn(ZpkDirWarningText(v, reason, settingsPath));
  }
  if (!defaultZpkDir.empty() && checks.isDirectory(defaultZpkDir) &&
      checks.readWrite(defaultZpkDir))
    return defaultZpkDir;
  return defdir;
}

std::optional<std::string> ProjectFolderGet(const ProjectSession& s, const std::string& templateFile,
                                            const std::function<bool(const std::string&)>& isDirectory) {
  const std::string& file = s.ProjFilePath;
  if (!s.ProjIsOpen || file.empty() || file == templateFile) return std::nullopt;
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  // Keeping at least one character makes the folder of "/a.zpk" come out as "/" instead of empty.
  std::string dir = file.substr(0, std::max<std::size_t>(slash, 1));
  if (!isDirectory || !isDirectory(dir)) return std::nullopt;
  return dir;
}

std::string ProjectStartFolderGet(const std::optional<std::string>& projectFolder) {
  if (projectFolder) return *projectFolder;
  std::error_code ec;
  // The error_code form doesn't throw when the current directory can't be read, for instance after
  // it was deleted; the root is used then.
  const std::filesystem::path current = std::filesystem::current_path(ec);
  return ec ? std::string("/") : current.string();
}

void ProjectBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path) {
  std::string p = path.value_or("");
  std::string dirOf = p.empty() ? "" : UtilFileDirGet(p, {.mustexist = false, .platform = layout.platform});
  // The previous defdir is an input as well as the target, so the outcome can depend on earlier
  // calls. A missing path is passed on as two empty strings.
  layout.defdir = BrowseDirDefaultCompute(p, dirOf, layout.defdir, layout.SysTempPrefix, layout.SysProgDir);
}
