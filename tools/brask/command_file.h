// The command file: "!" comment lines, then one argument per line, an entry
// with blanks enclosed in double quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brask {

std::vector<std::string> CommandFileParse(std::string_view text);

// Reads and parses the file; false with `error` set when it cannot be read.
bool CommandFileRead(const std::string& path, std::vector<std::string>& args, std::string& error);

}  // namespace brask
