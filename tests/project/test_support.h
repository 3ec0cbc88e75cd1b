// Shared fixture pieces of the project-data tests: a scratch directory, a fresh project
// store, settings state and diagnostics whose dialogs are recorded instead of shown.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "project/project_model.h"
#include "project/project_store.h"
#include "project/settings_state.h"
#include "util/diag.h"

struct Dialog {
  DialogKind kind;
  std::string title, text;
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-project-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// While alive, writes into dir fail: either the directory refuses new files (no write
// permission) or every file is limited to a few bytes, as on a full disk.
class WriteFailure {
 public:
  WriteFailure(const std::string& dir, bool diskFull) : dir_(dir), diskFull_(diskFull) {
    if (diskFull_) {
      signal(SIGXFSZ, SIG_IGN);
      getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit small = saved_;
      small.rlim_cur = 16;
      setrlimit(RLIMIT_FSIZE, &small);
    } else {
      chmod(dir_.c_str(), 0500);
    }
  }
  ~WriteFailure() {
    if (diskFull_)
      setrlimit(RLIMIT_FSIZE, &saved_);
    else
      chmod(dir_.c_str(), 0700);
  }

 private:
  std::string dir_;
  bool diskFull_;
  rlimit saved_{};
};

// The text of the fatal error that f ends with; "(no fatal error)" when it returns.
template <class F>
std::string FatalText(F&& f) {
  try {
    f();
  } catch (const UtilFatal& e) {
    return e.text();
  }
  return "(no fatal error)";
}

inline void FileWrite(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string FileRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A store set up from the profile defaults, settings whose file lives in the scratch
// directory, and diagnostics that record every dialog and answer it.
struct ProjectFixture {
  ScratchDir scratch;
  ProjectStore project;
  SettingsState settings;
  Diag diag;
  std::vector<Dialog> dialogs;
  std::deque<std::string> replies;  // answers in order; then `reply`
  std::string reply = "OK";

  explicit ProjectFixture(Platform p = Platform::Unix) {
    project.platform = p;
    settings.platform = p;
    settings.iniPath = scratch.path("brask.ini");
    diag.ui.dialog = [this](DialogKind kind, const std::string& title,
                            const std::string& text) {
      dialogs.push_back({kind, title, text});
      if (replies.empty()) return reply;
      std::string r = replies.front();
      replies.pop_front();
      return r;
    };
    AppProjectInit(project);
  }
};
