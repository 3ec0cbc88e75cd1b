/*
 * Sends the run's dialogs to its own slots when these are filled and otherwise to the diagnostics'
 * dialog, and composes two of the error texts.
 */
#include "analysis/run/run_dialogs.h"

#include "analysis/run/run_context.h"
#include "util/constants.h"

std::string RunDialog(const RunContext& ctx, const std::string& title, const std::string& text,
                      const std::string& first, const std::vector<std::string>& trailing) {
  if (ctx.run.ui.dialog) return ctx.run.ui.dialog(title, text, first, trailing);
  // This fallback offers no choice of buttons, so the caller gets the first label as if pressed.
  ctx.diag.ui.dialog(DialogKind::Ok, title, text);
  return first;
}

void RunErrorDialog(const RunContext& ctx, const std::string& text) {
  if (ctx.run.ui.error) {
    ctx.run.ui.error(text);
    return;
  }
  ctx.diag.ui.dialog(DialogKind::Error, "Error", text);
}

void RunStatus(const RunContext& ctx, const std::string& text) {
  // Without a status slot the text is dropped.
  if (ctx.ports.status.show) ctx.ports.status.show(text);
}

std::string RunExeMissingText() { return std::string(ProgName) + " executable is missing"; }

std::string RunFatalFailureText() {
  std::string text = "Internal execution error\nContact " + std::string(CompanyNameLong) + " at " +
                     std::string(CompanyPhone);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  // The end is trimmed by now, so these two line ends make one empty line.
  return text + "\n\n" + std::string(CompanyInfo);
}
