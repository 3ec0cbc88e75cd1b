// Resolving the relative paths of a project file in the project file's folder.
#include "project/project_relative.h"

#include <algorithm>
#include <filesystem>

#include "util/path.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

bool HasSeparator(std::string_view path, Platform platform) {
  return path.find('/') != std::string_view::npos ||
         (platform == Platform::Windows && path.find('\\') != std::string_view::npos);
}

// Where the options of a preprocessor setting begin: the first word that begins with "-".
std::size_t OptionsStart(std::string_view setting) {
  // A dash within a word doesn't count: in "/opt/my-cpp -E" the one at index 7 follows a "y" and
  // is passed over, and the one at index 12 follows a blank and is returned.
  for (std::size_t at = setting.find('-'); at != std::string_view::npos; at = setting.find('-', at + 1))
    if (at == 0 || Blank(setting[at - 1])) return at;
  return std::string_view::npos;
}

}  // namespace

std::string ProjectPathResolve(std::string_view path, std::string_view folder, Platform platform) {
  if (path.empty() || folder.empty() || UtilPathAbsoluteQuery(path, platform)) return std::string(path);
  const bool windows = platform == Platform::Windows;
  std::string joined = std::string(folder) + "/" + std::string(path);
  // Windows paths are normalised with forward slashes, which std::filesystem accepts as separators
  // on every host, and get their backslashes back at the end.
  if (windows) std::replace(joined.begin(), joined.end(), '\\', '/');
  std::string normal = std::filesystem::path(joined).lexically_normal().generic_string();
  // Trailing slashes are dropped, except where the slash is the root itself: "/" alone, or a drive
  // root such as "C:/", which without it would mean the drive's current folder.
  while (normal.size() > 1 && normal.back() == '/' && !(windows && normal.size() == 3 && normal[1] == ':'))
    normal.pop_back();
  if (windows) std::replace(normal.begin(), normal.end(), '/', '\\');
  return normal;
}

std::string ProjectIncludeEntryResolve(std::string_view entry, std::string_view folder, Platform platform) {
  std::string path(entry);
  std::string prefix;
  // The longer prefix must be tried first; otherwise "-I=inc" would match "-I" and leave "=inc" as
  // the path.
  for (std::string_view p : {"-I=", "-I"})
    if (path.starts_with(p)) {
      prefix = p;
      path.erase(0, p.size());
      break;
    }
  return prefix + ProjectPathResolve(path, folder, platform);
}

std::string ProjectPreprocessorResolve(std::string_view setting, std::string_view folder, Platform platform) {
  const std::size_t dash = OptionsStart(setting);
  std::string_view path = setting.substr(0, dash);
  while (!path.empty() && Blank(path.back())) path.remove_suffix(1);
  if (path.empty() || !HasSeparator(path, platform)) return std::string(setting);
  // The path starts at offset 0, so its trimmed length is also where the rest begins; the blanks
  // and options after it are copied back exactly.
  return ProjectPathResolve(path, folder, platform) + std::string(setting.substr(path.size()));
}
