/*
 * Turns a command file into an argument list: lines are trimmed, empty ones and those starting
 * with "!" are dropped, and the others are unquoted.
 */
#include "command_file.h"

#include "file_io.h"
#include "text_util.h"

namespace brask {

std::vector<std::string> CommandFileParse(std::string_view text) {
  std::vector<std::string> args;
  for (const std::string& raw : SplitLines(text)) {
    const std::string_view line = TextTrimView(raw, kBlanksAndLineEnds);
    if (line.empty() || line.front() == '!') continue;
    std::string arg = Unquote(line);
    if (!arg.empty()) args.push_back(std::move(arg));
  }
  return args;
}

bool CommandFileRead(const std::string& path, std::vector<std::string>& args, std::string& error) {
  std::string text;
  if (!FileReadAll(path, text, error)) return false;
  // A NUL byte fails the read before `args` is touched; on success the list is replaced, not
  // appended to.
  if (text.find('\0') != std::string::npos) {
    error = "not a text file";
    return false;
  }
  args = CommandFileParse(text);
  return true;
}

}  // namespace brask
