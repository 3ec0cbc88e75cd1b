// The launcher's view of the system: memory, its own file name, the REXX interpreter library
// and the console streams. One implementation per platform; tests use a fake.
#pragma once

#include <rexxsaa.h>

#include <cstddef>
#include <cstdio>
#include <memory>

class LauncherSystem {
 public:
  virtual ~LauncherSystem() = default;

  // nullptr when the memory is not available.
  virtual void* Allocate(std::size_t size) = 0;
  virtual void Free(void* block) = 0;

  // Full file name of the running executable, NUL-terminated, into `buffer` of `size` bytes;
  // false when the system cannot give it or it does not fit.
  virtual bool ExecutableName(char* buffer, std::size_t size) = 0;

  // The SAA entry point of the interpreter library, with its own argument list.
  virtual APIRET RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName,
                         PRXSTRING instore, PCSZ envName, LONG callType, PRXSYSEXIT exits,
                         PSHORT returnCode, PRXSTRING result) = 0;

  virtual std::FILE* Out() = 0;
  virtual std::FILE* Err() = 0;
  // Binary (no newline translation) or text mode of standard output.
  virtual void OutModeSet(bool binary) = 0;

  // Whether a blank inside one argument is joined as "\ " (Unix), which the bootstrap reads
  // back as a blank within the word, so that "My Projects/a.zpk" stays one argument. On
  // Windows a backslash is a path separator and arguments are joined as they are.
  virtual bool ArgumentBlanksEscaped() const { return false; }
};

// The part that both platforms share: heap memory, the interpreter call, the C streams.
class LauncherSystemBase : public LauncherSystem {
 public:
  void* Allocate(std::size_t size) override;
  void Free(void* block) override;
  APIRET RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName, PRXSTRING instore,
                 PCSZ envName, LONG callType, PRXSYSEXIT exits, PSHORT returnCode,
                 PRXSTRING result) override;
  std::FILE* Out() override;
  std::FILE* Err() override;
};

// The implementation for the platform the launcher is built on.
std::unique_ptr<LauncherSystem> LauncherSystemNativeCreate();
