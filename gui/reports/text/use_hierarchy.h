// The use hierarchy: which modules the program units of each selected source file use,
// found in the sources as the include tool preprocesses them, written as one tree per file
// with each name's definition place; then the report copy that strips those places into
// the use report's link list.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "reports/text/report_markup.h"
#include "base/platform.h"

// Everything BuildUSE needs from the run.
struct UseBuildContext {
  // The project record: OPT_BOX_USE_SORT, OPT_BOX_IGNORE_VMS_LOGICALS, OPT_BOX_IGNORE_PATHS.
  const std::map<std::string, std::string>* project = nullptr;
  std::vector<std::string> selectedFiles;  // AppFileListSelectedGet, in list order
  std::vector<std::string> origFiles;      // Orig_files
  std::vector<std::string> incinfo;        // Incinfo: the "-D", "-U", "-I" items
  // The private report directory: every temporary file of the build is made inside it.
  std::string privateDir;
  // Runs the include tool with these arguments (without the program itself), its standard
  // output written to outPath (created or truncated). False when it could not be started.
  // The build runs it once for all the files ("-B", the options, "--", the files; more than
  // once only when the list is too long for one argument list) and splits its blocks.
  std::function<bool(const std::vector<std::string>& args, const std::string& outPath)>
      runIncludeTool;
  std::function<void(const std::string&)> status;
  // Windows: the short path form of a marker's file name (unset: the name as written).
  std::function<std::string(const std::string&)> shortPath;
  Platform platform = kHostPlatform;
};

// The build's files in the private directory. The report base of a run lies in the same
// directory ("brask" + extension), so these names must differ from every report's file:
// the report copy reads the tree file while it writes the ".use" report.
inline constexpr const char* kUseToolOutput = "usebuild.pre";
inline constexpr const char* kUseTreeFile = "usebuild.tree";

// What BuildUSE leaves: the path of the tree file (kUseTreeFile in the private directory),
// or an error text when it could not be written.
struct UseBuildResult {
  bool ok = false;
  std::string usePath;
  std::string error;
};

// The arguments of the include tool's runs that BuildUSE makes, in order: "-B", the
// options, "--" and a batch of the distinct files (one batch unless the list is too long for
// one argument list). A caller may run them beforehand and hand over their outputs.
std::vector<std::vector<std::string>> UseToolArgs(const UseBuildContext& ctx);

// Builds the use tree of the selected files into privateDir/kUseTreeFile.
UseBuildResult BuildUSE(const UseBuildContext& ctx);

// The use tree as text, for the given program text (with "#line" markers) and each root
// file's own preprocessed text: the part of BuildUSE after the include tool. Unit and module
// names are matched ignoring case and written in lower case; file names keep their case.
// Lines end in "\n".
struct UseRootFile {
  std::string path;  // the file as given in Orig_files
  std::string text;  // its preprocessed text
};
std::string UseTreeBuild(const std::string& programText, const std::vector<UseRootFile>& roots,
                         bool sortRoots, Platform platform,
                         const std::function<std::string(const std::string&)>& shortPath = {});

// The report copy: reads usePath, writes reportPath (the report with the places stripped,
// platform line ends), fills `links` (emptied first) and deletes usePath. runFiles is the
// run's file list; the first path that contains a tree line's file replaces it.
// On failure the result holds the fatal error text ("Can't open use file", "Can't create
// file '...'") that the caller shows as a fatal error.
struct UseCopyResult {
  bool ok = false;
  std::string fatal;
};
UseCopyResult UseReportCopy(const std::string& usePath, const std::string& reportPath,
                            const std::vector<std::string>& runFiles, Platform platform,
                            std::vector<UseLinkEntry>& links);
