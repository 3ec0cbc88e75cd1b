#include "project/session_routines.h"

#include <algorithm>
#include <filesystem>

#include "project/option_controls.h"
#include "util/checks.h"
#include "util/path.h"

void SessionStatusShow(const StatusPort& status, const std::string& text) { UtilHook(status.show, text); }

void SessionStatusNotice(const StatusPort& status, const std::string& text) {
  if (status.notice)
    status.notice(text);
  else
    SessionStatusShow(status, text);
}

bool AppProjectOpenVerify(const ProjectSession& session, Diag& diag, const StatusPort& status) {
  const bool open = session.ProjIsOpen;
  if (!open) UtilWarning(diag, "No project is open");
  SessionStatusShow(status);
  return open;
}

std::optional<std::string> AppProjectFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys) {
  const std::string& file = session.ProjFilePath;
  if (!session.ProjIsOpen || file.empty() || file == layout.TemplateFile) return std::nullopt;
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  std::string dir = file.substr(0, std::max<std::size_t>(slash, 1));
  if (!sys || !sys->isDirectory(dir)) return std::nullopt;
  return dir;
}

std::string AppStartFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys) {
  if (std::optional<std::string> folder = AppProjectFolderGet(session, layout, sys)) return *folder;
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  return ec ? std::string("/") : current.string();
}

void AppBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path) {
  std::string p = path.value_or("");
  std::string dirOf = p.empty() ? "" : UtilFileDirGet(p, {.mustexist = false, .platform = layout.platform});
  layout.defdir = BrowseDirDefaultCompute(p, dirOf, layout.defdir, layout.SysTempPrefix, layout.SysProgDir);
}
