// Reading a user's file whole. Replacing one goes through the foundation's
// UtilFileWriteStaged, which never loses the old file and names the step that failed.
#pragma once

#include <string>

// Reads a whole file as bytes. False with the reason when it cannot be opened or read, or is
// not a regular file (a FIFO is never opened so that it could block); a missing file sets
// *missing when given.
bool FileBytesRead(const std::string& path, std::string& bytes, std::string& err,
                   bool* missing = nullptr);
