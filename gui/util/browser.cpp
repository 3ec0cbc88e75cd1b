/*
 * Picks the default browser by platform: on Windows the registry's open command is cut down to a
 * program path that must exist, elsewhere the first usable name of kUnixBrowsers on the search
 * path wins.
 */
#include "browser.h"

#include <cstdlib>

#include "base/text_case.h"
#include "path.h"
#include "text.h"

std::string UtilBrowserWindowsProgram(std::string_view command) {
  std::string lower = TextLowerCopy(command);
  std::size_t exe = lower.find(".exe");
  // The offset comes from the lower-case copy but cuts the original, so case is kept:
  // "C:\B\app.EXE" -u has .exe at 9, and the first 13 characters drop the closing quote and the
  // arguments.
  std::string program(command.substr(0, exe == std::string::npos ? command.size() : exe + 4));
  if (!program.empty() && program.front() == '"') program.erase(0, 1);
  return program;
}

namespace {

std::string EnvValue(const BrowserDefaultGetOpts& o, const char* name) {
  if (o.envGet) return o.envGet(name);
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool OpenerQuery(std::string_view name) {
  for (std::string_view opener : kUnixBrowserOpeners)
    if (opener == name) return true;
  return false;
}

// Whether an opener has a browser or a desktop to hand an address to.
bool OpenerCanOpen(const BrowserDefaultGetOpts& o, std::string_view opener) {
  if (!EnvValue(o, "BROWSER").empty()) return true;
  if (opener == "xdg-open" && (!EnvValue(o, "XDG_CURRENT_DESKTOP").empty() || !EnvValue(o, "DESKTOP_SESSION").empty()))
    return true;
  for (std::string_view alternative : {"x-www-browser", "www-browser"})
    if (!UtilPathSearch(alternative, {.pathEnv = o.pathEnv, .platform = o.platform}).empty()) return true;
  return false;
}

}  // namespace

std::string UtilBrowserDefaultGet(const BrowserDefaultGetOpts& o) {
  if (o.platform == Platform::Windows) {
    if (!o.registryCommand || o.registryCommand->empty()) return "";
    std::string program = UtilBrowserWindowsProgram(*o.registryCommand);
    // Without a fileExists callback the path can't be confirmed, so the result is empty.
    if (program.empty() || !o.fileExists || !o.fileExists(program)) return "";
    return o.shortPath ? o.shortPath(program) : program;
  }
  for (std::string_view name : kUnixBrowsers) {
    std::string found = UtilPathSearch(name, {.pathEnv = o.pathEnv, .platform = o.platform});
    // An opener with nothing to open doesn't end the search; chromium, later in the list, can
    // still be found.
    if (!found.empty() && (!OpenerQuery(name) || OpenerCanOpen(o, name))) return found;
  }
  return o.darwin ? "DARWIN" : "";
}
