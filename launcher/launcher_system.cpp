/*
 * Serves memory from the C heap and wraps RexxStart so that callers need not free what the
 * interpreter allocates.
 */
#include "launcher_system.h"

#include <cstdlib>

void* LauncherSystemBase::Allocate(std::size_t size) { return std::malloc(size); }

void LauncherSystemBase::Free(void* block) { std::free(block); }

APIRET LauncherSystemBase::RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName,
                                   PRXSTRING instore, PCSZ envName, LONG callType,
                                   PRXSYSEXIT exits, PSHORT returnCode, PRXSTRING result) {
  // RexxStart may replace this pointer, so it is kept for the comparison below. A replaced result
  // is released before returning, and its text must not be read afterwards.
  char* given = result->strptr;
  APIRET status = RexxStart(argCount, argList, programName, instore, envName, callType, exits,
                            returnCode, result);
  // A result longer than the given buffer comes in memory of the interpreter's own.
  if (result->strptr != nullptr && result->strptr != given) RexxFreeMemory(result->strptr);
  return status;
}

std::FILE* LauncherSystemBase::Out() { return stdout; }

std::FILE* LauncherSystemBase::Err() { return stderr; }
