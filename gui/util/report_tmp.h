// The per-process temporary report directory (ReportTmpDir) and its clean-up.
#pragma once

#include <string_view>

#include "layout.h"

// At start-up when ReportTmpDel is set: removes the directories that killed runs of this user
// left in SysTempPrefix (named "brasktmp<uid>-<pid>" with or without a ".XXXXXX" suffix, a
// real directory owned by the user, its process gone; links are never followed), then
// creates a fresh private directory "brasktmp<uid>-<pid>.XXXXXX" there with an unpredictable
// suffix (mkdtemp) and points ReportTmpDir and ReportTmpBase at it. The predictable name
// itself is never used, so another user who plants it changes nothing.
void ReportTmpDirMake(Layout& l);

// The process id in a name of the report directory's form for this user ("brasktmp<uid>-<pid>",
// optionally ".XXXXXX" of letters and digits); 0 when the name has another form.
long ReportTmpNamePid(std::string_view name, long uid);

// Creates ReportTmpDir with mode 0700 when it does not exist. An existing entry is accepted
// only when it is a directory (not a link) owned by the user; it is then made private.
// Anything else ends the program with a fatal error.
void ReportTmpDirCreate(const Layout& l);

// At program end when ReportTmpDel is set: deletes the directory's regular files whose path
// begins (ignoring case) with ReportTmpBase, then removes the directory. Never follows links
// and leaves a directory that is not the user's alone.
void ReportTmpCleanup(const Layout& l);
