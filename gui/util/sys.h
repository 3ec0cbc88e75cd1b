// The small interface over the operating system that the foundation needs. SysUnix is the
// implementation for this platform; tests substitute their own to exercise the other form.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

class Sys {
 public:
  virtual ~Sys() = default;
  virtual Platform platform() const = 0;
  virtual bool isDarwin() const = 0;
  // Windows 95/98 family.
  virtual bool isWin9x() const = 0;
  virtual std::optional<std::string> envGet(const std::string& name) const = 0;
  virtual void envSet(const std::string& name, const std::string& value) = 0;
  // The working directory.
  virtual std::string cwdGet() const = 0;
  // The user's home directory: HOME, else the user database entry.
  virtual std::string homeGet() const = 0;
  virtual long pidGet() const = 0;
  // Effective user id (0 on Windows).
  virtual long uidGet() const = 0;
  // Seconds since the epoch.
  virtual long long timeGet() const = 0;
  // Runs a program without a shell, each argument as it is, and returns its standard output
  // with standard error joined; nullopt when it cannot be started.
  virtual std::optional<std::string> commandOutput(const std::vector<std::string>& argv) = 0;
  // The same with a time limit: a program still running after `seconds` is killed and the
  // answer has timedOut set. A bare program name is found by the program's own search of PATH
  // (absolute entries only), never in the current folder.
  struct TimedOutput {
    std::optional<std::string> output;
    bool timedOut = false;
  };
  virtual TimedOutput commandOutputWithin(const std::vector<std::string>& argv, int seconds) {
    (void)seconds;
    return {commandOutput(argv)};
  }
  // commandOutputWithin started now: the program runs beside the caller's work, and the
  // answer is read when asked for, waiting until the program has ended or `seconds` (-1: no
  // limit) have passed since its start. This default runs it to its end first.
  virtual std::shared_future<TimedOutput> commandOutputStart(const std::vector<std::string>& argv, int seconds) {
    std::promise<TimedOutput> answer;
    answer.set_value(commandOutputWithin(argv, seconds));
    return answer.get_future().share();
  }
  // What "uname" (the system's name) and "uname -m" (the machine's) print, line end included.
  virtual std::string systemNameGet() { return commandOutput({"uname"}).value_or(""); }
  virtual std::string machineNameGet() { return commandOutput({"uname", "-m"}).value_or(""); }
  // Windows: the raw answer of the system's temporary-path query (nullopt on failure).
  virtual std::optional<std::string> tempPathQuery() = 0;
  // The directory exists and is readable and writable.
  virtual bool dirUsable(const std::string& path) const = 0;
  // A directory of that name exists.
  virtual bool isDirectory(const std::string& path) const = 0;
  // A file or directory of that name exists.
  virtual bool exists(const std::string& path) const = 0;
  // Removes the file when it is the user's own (a link is not followed); otherwise leaves it.
  virtual void ownFileRemove(const std::string& path) = 0;
  // Windows: the short (8.3) form of a path; elsewhere the path unchanged.
  virtual std::string shortPathGet(const std::string& path) = 0;
  // Bytes of the machine's physical memory; 0 when unknown.
  virtual long long memoryTotal() const { return 0; }
  // The process's address-space limit in bytes; 0 when there is none.
  virtual long long addressSpaceLimit() const { return 0; }
};

class SysUnix : public Sys {
 public:
  Platform platform() const override { return Platform::Unix; }
  bool isDarwin() const override;
  bool isWin9x() const override { return false; }
  std::optional<std::string> envGet(const std::string& name) const override;
  void envSet(const std::string& name, const std::string& value) override;
  std::string cwdGet() const override;
  std::string homeGet() const override;
  long pidGet() const override;
  long uidGet() const override;
  long long timeGet() const override;
  std::optional<std::string> commandOutput(const std::vector<std::string>& argv) override;
  TimedOutput commandOutputWithin(const std::vector<std::string>& argv, int seconds) override;
  std::shared_future<TimedOutput> commandOutputStart(const std::vector<std::string>& argv, int seconds) override;
  // Asked of the system itself (uname(2)): no program runs.
  std::string systemNameGet() override;
  std::string machineNameGet() override;
  std::optional<std::string> tempPathQuery() override { return std::nullopt; }
  bool dirUsable(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  bool exists(const std::string& path) const override;
  void ownFileRemove(const std::string& path) override;
  std::string shortPathGet(const std::string& path) override { return path; }
  long long memoryTotal() const override;
  long long addressSpaceLimit() const override;
};

// This process's own system, for code that is handed none (a stateless SysUnix).
Sys& SysHost();

// The process id and the effective user id.
inline long UtilPidGet(const Sys& s) { return s.pidGet(); }
inline long UtilUidGet(const Sys& s) { return s.uidGet(); }
