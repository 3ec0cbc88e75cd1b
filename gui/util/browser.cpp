/*
 * Finds a browser from the registry command on Windows, and elsewhere takes the first listed name
 * that the path search finds.
 */
#include "browser.h"

#include "base/text_case.h"
#include "path.h"
#include "text.h"

std::string UtilBrowserWindowsProgram(std::string_view command) {
  std::string lower = TextLowerCopy(command);
  std::size_t exe = lower.find(".exe");
  // The cut keeps the four characters of ".exe", so "C:\Web\b.exe" -url loses its closing quote
  // and argument here and its opening quote below.
  std::string program(command.substr(0, exe == std::string::npos ? command.size() : exe + 4));
  if (!program.empty() && program.front() == '"') program.erase(0, 1);
  return program;
}

std::string UtilBrowserDefaultGet(const BrowserDefaultGetOpts& o) {
  if (o.platform == Platform::Windows) {
    if (!o.registryCommand || o.registryCommand->empty()) return "";
    std::string program = UtilBrowserWindowsProgram(*o.registryCommand);
    // Without a fileExists function no program can be confirmed, so none is reported.
    if (program.empty() || !o.fileExists || !o.fileExists(program)) return "";
    return o.shortPath ? o.shortPath(program) : program;
  }
  for (std::string_view name : kUnixBrowsers) {
    std::string found = UtilPathSearch(name, {.pathEnv = o.pathEnv, .platform = o.platform});
    if (!found.empty()) return found;
  }
  return o.darwin ? "DARWIN" : "";
}
