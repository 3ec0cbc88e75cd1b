/*
 * Wires the Help commands and start-up steps to the main window, and supplies the default way to
 * start a browser as a detached process.
 */
#include "help/help_binding.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app.h"
#include "help/help_menu.h"
#include "util/browser.h"
#include "util/diag.h"

void AppHelpProgramStart(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return;
  std::vector<char*> words;
  // execvp wants char* pointers; they point into argv's strings, which stay alive throughout the
  // call.
  for (const auto& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) UtilFatalError(std::string("Cannot fork: ") + std::strerror(errno));
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      execvp(words[0], words.data());
    }
    _exit(0);
  }
  // Collects the middle process, which exits at once; a wait broken by a signal is repeated.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void AppHelpBind(App& app) {
  auto& c = app.mainWindow.commands;
  c.helpIndex = [&app] { AppHelpHighLevelIndex(app); };
  c.helpGuiman = [&app] { AppHelpHighLevelGuiman(app); };
  c.helpAppman = [&app] { AppHelpHighLevelAppman(app); };
  c.helpContact = [&app] { AppHelpHighLevelContact(app); };
  c.helpHomepage = [&app] { AppHelpHighLevelHomepage(app); };
  c.helpAbout = [&app] { AppHelpHighLevelAbout(app); };
  app.mainWindow.startup.browserDefaultGet = [&app] {
    app.help.browser = UtilBrowserDefaultGet({.darwin = app.layout.IsDarwin});
  };
  // A starter set earlier is kept, so a replacement must be in place before this bind.
  if (!app.help.spawn) app.help.spawn = AppHelpProgramStart;
  app.kit.beforeDestroy.push_back([&app] { HelpViewerCleanup(app.kit, app.help.pool); });
}
