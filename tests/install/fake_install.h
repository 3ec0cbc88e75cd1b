// A small install tree for tests that start the program: the shipped settings file, a fake
// analyzer and, when asked, the toolbar images. Shared by the GUI tests of every area.
#pragma once

#include <filesystem>
#include <string>

// The banner script of a fake analyzer that only answers the version question.
inline constexpr const char* kFakeAnalyzerBanner = "#!/bin/sh\necho 'Kelvane Analyzer Rev 7.1.0042'\n";

// A fresh, empty folder for one test: "kelvane-<tag>-<process>-<test name>" in the temporary
// directory (whatever an earlier run left there is removed first).
std::filesystem::path FakeTestRoot(const std::string& tag);

// Writes the install tree at `install`: bin/brask.ini from the source tree, the analyzer
// braskgui.dir/main/brask with the given script, and braskgui.dir/icons when `icons`.
void FakeInstallWrite(const std::filesystem::path& install, const std::string& analyzerScript,
                      bool icons);

// Writes an executable script.
void FakeExecutableWrite(const std::filesystem::path& path, const std::string& script);
