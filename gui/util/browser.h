// The system's web browser: found once at start-up, used by the Help menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/platform.h"

// Unix browsers in the order they are looked for on the search path. After the classic
// names come the desktop's own opener and today's common browsers.
inline constexpr std::string_view kUnixBrowsers[] = {
    "firefox", "seamonkey", "opera", "mozilla", "netscape",
    "xdg-open", "sensible-browser", "chromium", "google-chrome"};
// The openers among them only hand the address on: they count as a browser only when there
// is something to hand it to (see UtilBrowserDefaultGet), since on a machine without one they
// fail with a line on standard error that the user never sees.
inline constexpr std::string_view kUnixBrowserOpeners[] = {"xdg-open", "sensible-browser"};

struct BrowserDefaultGetOpts {
  Platform platform = kHostPlatform;
  bool darwin = false;
  std::optional<std::string> pathEnv{};  // Unix: the search path (default: PATH)
  // Windows: the default value of HTTP\shell\open\command under the classes root.
  std::optional<std::string> registryCommand{};
  std::function<bool(const std::string& path)> fileExists{};       // Windows
  std::function<std::string(const std::string& path)> shortPath{};  // Windows
  // Unix: an environment variable's value, empty when unset (default: the process's own).
  std::function<std::string(const char* name)> envGet{};
};

// Path of the default web browser, "DARWIN" on macOS when no browser program is found, or
// empty when there is none. An opener (kUnixBrowserOpeners) counts only when it can reach a
// browser: $BROWSER is set, or x-www-browser or www-browser is on the search path, or (for
// xdg-open) a desktop session is named by XDG_CURRENT_DESKTOP or DESKTOP_SESSION.
std::string UtilBrowserDefaultGet(const BrowserDefaultGetOpts& o = {});

// Windows: the browser program of the registry's open command: cut after the first ".exe"
// (ignoring case), a leading '"' removed.
std::string UtilBrowserWindowsProgram(std::string_view command);
