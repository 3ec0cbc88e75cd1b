/*
 * Thin adapters that hand the session, layout and system ports to the project rules and the status
 * line. AppStartFolderGet builds on AppProjectFolderGet, so both judge the project's folder by the
 * same directory check.
 */
#include "project/session_routines.h"

#include "util/checks.h"

void StatusShow(const StatusPort& status, const std::string& text) { UtilHook(status.show, text); }

void StatusNotice(const StatusPort& status, const std::string& text) {
  if (status.notice)
    status.notice(text);
  else
    StatusShow(status, text);
}

bool AppProjectOpenVerify(const ProjectSession& session, Diag& diag, const StatusPort& status) {
  const bool open = session.ProjIsOpen;
  if (!open) UtilWarning(diag, "No project is open");
  StatusShow(status);
  return open;
}

std::optional<std::string> AppProjectFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys) {
  // With a null sys no directory passes the check, so the project counts as having no folder.
  return ProjectFolderGet(session, layout.TemplateFile,
                          [sys](const std::string& dir) { return sys && sys->isDirectory(dir); });
}

std::string AppStartFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys) {
  return ProjectStartFolderGet(AppProjectFolderGet(session, layout, sys));
}

void AppBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path) {
  ProjectBrowseDirDefaultSet(layout, path);
}
