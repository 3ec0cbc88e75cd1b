// Build-time program: assembles the payload text (bootstrap, marker line, the GUI section inside
// one comment of the bootstrap's language), encodes it and writes the launcher's payload image
// as C++ initialised data. It also writes the assembled text, which the tests compare against.
//
// Usage: kelvane_payload BOOTSTRAP GUI-SECTION DUMP-PREFIX DUMP-KEY IMAGE-OUT TEXT-OUT

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "payload_assemble.h"
#include "payload_codec.h"

namespace {

std::string FileRead(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void FileWrite(const std::string& path, const std::string& text) {
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot rename " + temporary + " to " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: " << argv[0]
              << " BOOTSTRAP GUI-SECTION DUMP-PREFIX DUMP-KEY IMAGE-OUT TEXT-OUT\n";
    return 2;
  }
  try {
    std::string prefix = argv[3];
    std::string key = argv[4];
    if (prefix.size() != 2 || key.size() != 1) {
      throw std::runtime_error("the dump prefix must be two characters and the key one");
    }
    std::string text = PayloadAssemble(FileRead(argv[1]), FileRead(argv[2]));
    FileWrite(argv[5], PayloadImageSource(text, prefix, key[0]));
    FileWrite(argv[6], text);
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
