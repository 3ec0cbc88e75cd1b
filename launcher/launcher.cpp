#include "launcher.h"

#include <cstring>

#include "payload_codec.h"

namespace {

// Buffer with the arguments after the program's own name joined by single blanks, or nullptr
// when it cannot be allocated. `length` receives the joined length. Where the system asks for
// it, a blank inside an argument is written "\ ", so that the bootstrap's split keeps it.
char* ArgumentsJoin(int argc, char** argv, LauncherSystem& system, std::size_t& length) {
  const bool escape = system.ArgumentBlanksEscaped();
  std::size_t size = 1;
  for (int i = 1; i < argc; ++i) {
    size += std::strlen(argv[i]) + 1;
    if (escape)
      for (const char* c = argv[i]; *c != '\0'; ++c) size += *c == ' ' ? 1 : 0;
  }
  char* joined = static_cast<char*>(system.Allocate(size));
  if (joined == nullptr) return nullptr;
  length = 0;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined[length++] = ' ';
    for (const char* c = argv[i]; *c != '\0'; ++c) {
      if (escape && *c == ' ') joined[length++] = '\\';
      joined[length++] = *c;
    }
  }
  joined[length] = '\0';
  return joined;
}

bool DumpRequested(int argc, char** argv, const PayloadImage& image) {
  // Only the two prefix characters are compared here; LauncherDump checks the length and the key.
  // A lone argument that starts with the prefix therefore never reaches the bootstrap.
  return argc == 2 && std::strncmp(argv[1], image.dumpPrefix, 2) == 0;
}

// Joins the chunks into `encoded` (image.encodedLength + 10 bytes); false when the table does
// not agree with the image's lengths, which would overrun the buffers.
bool ChunksJoin(const PayloadImage& image, char* encoded) {
  std::size_t length = 0;
  for (const PayloadChunk* chunk = image.chunks; chunk->length != 0; ++chunk) {
    // The sign is tested first, since a negative length would turn into a huge unsigned value in
    // the sum.
    if (chunk->length < 0 || length + chunk->length > std::size_t(image.encodedLength)) {
      return false;
    }
    std::memcpy(encoded + length, chunk->text, chunk->length);
    length += chunk->length;
  }
  // The table must fill the encoded length exactly. Four characters count as three bytes, and the
  // 10 spare bytes of the decoded buffer are allowed for: 4000 characters need a decodedLength of
  // at least 2990.
  return length == std::size_t(image.encodedLength) &&
         3 * (length / 4) <= std::size_t(image.decodedLength) + 10;
}

}  // namespace

char* PayloadDecode(const PayloadImage& image, LauncherSystem& system) {
  char* encoded = static_cast<char*>(system.Allocate(std::size_t(image.encodedLength) + 10));
  if (encoded == nullptr) {
    std::fprintf(system.Err(), "No memory at line %d\n", 4117);
    return nullptr;
  }
  char* decoded = static_cast<char*>(system.Allocate(std::size_t(image.decodedLength) + 10));
  if (decoded == nullptr) {
    std::fprintf(system.Err(), "No memory at line %d\n", 4124);
    system.Free(encoded);
    return nullptr;
  }
  // This must come before decoding, because PayloadDecodeGroups is given no size for the output
  // buffer.
  if (!ChunksJoin(image, encoded)) {
    std::fprintf(system.Err(), "Payload image is damaged\n");
    system.Free(encoded);
    system.Free(decoded);
    return nullptr;
  }
  PayloadDecodeGroups(encoded, image.encodedLength, decoded);
  system.Free(encoded);
  decoded[image.decodedLength] = '\0';
  return decoded;
}

int LauncherDump(const char* request, const PayloadImage& image, LauncherSystem& system) {
  // The request is the two prefix characters and the key, so the length is settled before index 2
  // is read as the key.
  if (std::strlen(request) != 3) {
    std::fprintf(system.Err(), "Merror: %d\n", 1);
    return 1;
  }
  if (request[2] != image.dumpKey) {
    std::fprintf(system.Err(), "M2error\n");
    return 1;
  }
  char* payload = PayloadDecode(image, system);
  if (payload == nullptr) return 1;
  std::FILE* out = system.Out();
  system.OutModeSet(true);
  for (std::int32_t i = 0; i < image.decodedLength; ++i) {
    std::fputc(static_cast<unsigned char>(payload[i]), out);
    // Flushes after bytes 1000, 2000 and so on, and sets binary mode again each time.
    if (i % 1000 == 999) {
      std::fflush(out);
      system.OutModeSet(true);
    }
  }
  // Buffered bytes must leave before the switch to text mode, or the platform could translate line
  // ends in the tail of the payload.
  std::fflush(out);
  system.OutModeSet(false);
  std::fflush(out);
  system.Free(payload);
  return 0;
}

bool LauncherNameAbsolute(const char* name) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // Each test stops at the first mismatch, so an empty or short name is not read past its NUL.
  // "c:\x" passes; "c:x" and "c:/x" do not.
  return name[0] == '/' || (name[0] == '\\' && name[1] == '\\') ||
         (letter(name[0]) && name[1] == ':' && name[2] == '\\');
}

std::string LauncherProgramName(const char* arg0, LauncherSystem& system) {
  char buffer[LAUNCHER_NAME_MAX];
  if (system.ExecutableName(buffer, sizeof buffer)) return buffer;
  if (arg0 != nullptr && LauncherNameAbsolute(arg0)) return arg0;
  return LAUNCHER_DEFAULT_NAME;
}

int LauncherExitStatus(short returnCode) { return returnCode; }

int LauncherMain(int argc, char** argv, const PayloadImage& image, LauncherSystem& system) {
  const char* arg0 = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  if (DumpRequested(argc, argv, image)) return LauncherDump(argv[1], image, system);

  std::size_t joinedLength = 0;
  char* joined = ArgumentsJoin(argc, argv, system, joinedLength);
  if (joined == nullptr) {
    std::fprintf(system.Err(), "%s: out of memory\n", arg0);
    return 1;
  }
  std::string programName = LauncherProgramName(arg0, system);
  char* payload = PayloadDecode(image, system);
  if (payload == nullptr) {
    system.Free(joined);
    return 1;
  }

  // No arguments means an argument count of 0, not one empty string; a single "" on the command
  // line still counts as 1, with length 0.
  bool haveArguments = argc > 1;
  RXSTRING argument;
  MAKERXSTRING(argument, haveArguments ? joined : nullptr, haveArguments ? joinedLength : 0);
  // The first entry is the source text in memory; the empty second one tells the interpreter that
  // there is no pretranslated image to use.
  RXSTRING instore[2];
  MAKERXSTRING(instore[0], payload, image.decodedLength);
  MAKERXSTRING(instore[1], nullptr, 0);
  char resultBuffer[256];
  RXSTRING result;
  MAKERXSTRING(result, resultBuffer, sizeof resultBuffer);
  SHORT returnCode = 0;
  APIRET status = system.RexxRun(haveArguments ? 1 : 0, &argument, programName.c_str(), instore,
                                 LAUNCHER_ENV_NAME, RXCOMMAND, nullptr, &returnCode, &result);

  // The argument and the in-memory source point into these blocks, so they can be freed only after
  // the run.
  system.Free(payload);
  system.Free(joined);
  if (status != 0) {
    std::fprintf(system.Err(), "RError: %d\n", static_cast<int>(status));
    // The interpreter need not have filled the return code: a failure never reads as success.
    return 1;
  }
  return LauncherExitStatus(returnCode);
}
