// The per-process temporary report directory (ReportTmpDir) and its clean-up.
#pragma once

#include "layout.h"

// Creates ReportTmpDir with mode 0700 when it does not exist. An existing entry is accepted
// only when it is a directory (not a link) owned by the user; it is then made private.
// Anything else ends the program with a fatal error.
void ReportTmpDirCreate(const Layout& l);

// At program end when ReportTmpDel is set: deletes the directory's regular files whose path
// begins (ignoring case) with ReportTmpBase, then removes the directory. Never follows links
// and leaves a directory that is not the user's alone.
void ReportTmpCleanup(const Layout& l);
