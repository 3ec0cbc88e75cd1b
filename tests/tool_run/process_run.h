// Runs a program as a child process with a changed environment and captures its output.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// `environment` changes the inherited environment: a value sets the variable, std::nullopt
// removes it.
ProcessResult ProcessRun(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment = {});

// Whole content of a file ("" when missing).
std::string FileText(const std::string& path);
void FileWriteText(const std::string& path, const std::string& text);
