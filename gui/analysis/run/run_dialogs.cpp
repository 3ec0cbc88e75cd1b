#include "analysis/run/run_dialogs.h"

#include "app.h"
#include "util/constants.h"

std::string RunDialog(App& app, const std::string& title, const std::string& text,
                      const std::string& first, const std::vector<std::string>& trailing) {
  if (app.run.ui.dialog) return app.run.ui.dialog(title, text, first, trailing);
  app.diag.ui.dialog(DialogKind::Ok, title, text);
  return first;
}

void RunErrorDialog(App& app, const std::string& text) {
  if (app.run.ui.error) {
    app.run.ui.error(text);
    return;
  }
  app.diag.ui.dialog(DialogKind::Error, "Error", text);
}

void RunStatus(App& app, const std::string& text) {
  if (app.ports.status.show) app.ports.status.show(text);
}

std::string RunExeMissingText() { return std::string(ProgName) + " executable is missing"; }

std::string RunFatalFailureText() {
  std::string text = "Internal execution error\nContact " + std::string(CompanyNameLong) + " at " +
                     std::string(CompanyPhone);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return text + "\n\n" + std::string(CompanyInfo);
}
