/*
 * Looks up the home directory in the environment, then in the password database.
 */
#include "user_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string UserHomeGet() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const struct passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}
