// Running an external program without a shell and collecting its output.
#pragma once

#include <string>
#include <vector>

namespace brask {

struct ProcessResult {
  bool started = false;
  int status = -1;   // exit status, -1 when it did not end normally
  std::string out;   // standard output
  std::string err;   // standard error
  std::string error; // why it could not be started
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // argv[0] is the program's path; each argument is passed as it is.
  virtual ProcessResult Run(const std::vector<std::string>& argv) = 0;
};

// The Unix implementation: fork and exec, both output streams read
// through pipes until the child ends.
class UnixProcessRunner : public ProcessRunner {
 public:
  ProcessResult Run(const std::vector<std::string>& argv) override;
};

// The path of the running executable, empty when it cannot be found.
std::string SelfExecutablePath();

}  // namespace brask
