/*
 * Helpers over the setup context: status text goes out through the status port, while the
 * open-project check and the folder lookup read the session.
 */
#include "project/setup/setup_context.h"

#include "project/project_session.h"
#include "util/checks.h"

void SetupStatusShow(const SetupContext& ctx, const std::string& text) { UtilHook(ctx.ports.status.show, text); }

bool SetupProjectOpenVerify(const SetupContext& ctx) {
  const bool open = ctx.setup.session.ProjIsOpen;
  if (!open) UtilWarning(ctx.diag, "No project is open");
  SetupStatusShow(ctx);
  return open;
}

std::optional<std::string> SetupProjectFolderGet(const SetupContext& ctx) {
  Sys& sys = ctx.sys;
  // The directory test goes through ctx.sys, so a substituted system decides what exists.
  return ProjectFolderGet(ctx.setup.session, ctx.layout.TemplateFile,
                          [&sys](const std::string& dir) { return sys.isDirectory(dir); });
}
