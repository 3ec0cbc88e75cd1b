/*
 * Works out which source files a component needs by following module names from file to file. The
 * given files are scanned first and then the sources in the directories, which fills maps from
 * module names to the files that define or extend them. Run then closes the list: Close looks up
 * what each listed file needs and appends new files, which are visited in turn until none is left.
 * Errors empty the lists, while warnings leave them usable.
 */
#include "component.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "base/line_break.h"
#include "fortran_source.h"
#include "source_facts.h"
#include "text_file.h"

namespace kelvane::usescan {

namespace {

namespace fs = std::filesystem;
using tools::ReadStatus;
using tools::SourceForm;

// At this depth a file's own facts still count, but the files it includes are not followed.
constexpr int kMaxIncludeDepth = 50;

// Gives a file one spelling, since these paths serve as keys in the maps and sets. If the absolute
// path cannot be formed, the path as given is normalized instead.
std::string AbsolutePath(const std::string& path) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(path, ignored);
  return (absolute.empty() ? fs::path(path) : absolute).lexically_normal().string();
}

struct ScannedFile {
  SourceFacts facts;               // with the facts of its include files merged in
  std::vector<std::string> incDirs;  // where its include files were found
};

class ComponentBuilder {
 public:
  explicit ComponentBuilder(const ComponentRequest& request) : request_(request) {
    for (const std::string& dir : request.dirs) dirs_.push_back(AbsolutePath(dir));
  }

  ComponentResult Run() {
    // Given files go first, so the directory scan finds them already indexed and does not enter
    // their modules a second time, which would look like a double definition.
    for (const std::string& file : request_.files) GivenAdd(AbsolutePath(file));
    for (const std::string& dir : dirs_) DirectoryIndex(dir);
    if (!result_.errors.empty()) return result_;
    // Close appends to this list during the loop, so it runs by index and rereads the size. It
    // ends because ComponentAdd takes a path once.
    for (size_t next = 0; next < result_.files.size(); ++next) Close(result_.files[next]);
    if (!result_.errors.empty()) {
      result_.files.clear();
      result_.includeDirs.clear();
    }
    return result_;
  }

 private:
  void Error(const std::string& text) { result_.errors.push_back("ERROR: " + text); }

  // A file given twice is ignored the second time. One that cannot be read is an error here,
  // whereas DirectoryIndex only warns about it.
  void GivenAdd(const std::string& path) {
    if (scanned_.count(path) != 0) return;
    tools::ReadResult file = tools::TextFileRead(path);
    if (file.status != ReadStatus::Ok) {
      Error("cannot read source file " + path + ": " + file.error);
      return;
    }
    Index(path, file.text);
    result_.files.push_back(path);
    inComponent_.insert(path);
  }

  void DirectoryIndex(const std::string& dir) {
    std::error_code error;
    fs::directory_iterator it(dir, error);
    if (error) {
      Error("cannot read directory " + dir + ": " + error.message());
      return;
    }
    std::vector<std::string> sources;
    for (; it != fs::directory_iterator(); it.increment(error)) {
      if (error) break;
      std::error_code ignored;
      if (it->is_regular_file(ignored) && tools::IsFortranSourcePath(it->path().string()))
        sources.push_back(it->path().lexically_normal().string());
    }
    // Directory order is unspecified; sorting keeps the order of definers, warnings and messages
    // the same from run to run.
    std::sort(sources.begin(), sources.end());
    for (const std::string& path : sources) {
      if (scanned_.count(path) != 0) continue;
      tools::ReadResult file = tools::TextFileRead(path);
      if (file.status == ReadStatus::Ok)
        Index(path, file.text);
      else
        result_.warnings.push_back("skipped " + path + ": " + file.error);
    }
  }

  void Index(const std::string& path, const std::string& text) {
    ScannedFile& scanned = scanned_[path];
    SourceForm form = tools::SourceFormFromPath(path, SourceForm::Free);
    std::set<std::string> seen{path};
    FactsCollect(path, text, form, scanned, seen, 0);
    // Modules found in include files are credited to the source that includes them, because the
    // include file is not compiled by itself.
    for (const std::string& module : scanned.facts.modules) definers_[module].push_back(path);
    for (const std::string& ancestor : scanned.facts.ancestors) submodules_[ancestor].push_back(path);
  }

  // Adds the facts of a text and, recursively, of the include files it names; each include
  // file counts once per source, so that cycles and repeated includes end.
  void FactsCollect(const std::string& path, const std::string& text, SourceForm form, ScannedFile& into,
                    std::set<std::string>& seen, int depth) {
    SourceFacts facts = SourceFactsScan(text, form);
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(into.facts.modules, facts.modules);
    append(into.facts.ancestors, facts.ancestors);
    append(into.facts.uses, facts.uses);
    if (depth >= kMaxIncludeDepth) return;
    for (const IncludeRef& include : facts.includes) {
      std::string found = IncludeFind(include, fs::path(path).parent_path().string());
      // The path is recorded before the file is read, so a file that fails is not tried again for
      // this source. An include that is not found is passed over without a message.
      if (found.empty() || !seen.insert(found).second) continue;
      tools::ReadResult file = tools::TextFileRead(found);
      if (file.status != ReadStatus::Ok) continue;
      into.incDirs.push_back(fs::path(found).parent_path().string());
      FactsCollect(found, file.text, tools::SourceFormFromPath(found, form), into, seen, depth + 1);
    }
  }

  // The include file's path: beside the includer (unless written <name>), then in each directory.
  std::string IncludeFind(const IncludeRef& include, const std::string& includerDir) const {
    std::vector<std::string> candidates;
    if (fs::path(include.name).is_absolute()) {
      candidates.push_back(include.name);
    } else {
      if (!include.system) candidates.push_back((fs::path(includerDir) / include.name).string());
      // The directories are tried in the order of the request, and the first regular file wins.
      for (const std::string& dir : dirs_) candidates.push_back((fs::path(dir) / include.name).string());
    }
    for (const std::string& candidate : candidates) {
      std::error_code ignored;
      if (fs::is_regular_file(candidate, ignored)) return fs::path(candidate).lexically_normal().string();
    }
    return "";
  }

  void ComponentAdd(const std::string& path) {
    if (inComponent_.insert(path).second) result_.files.push_back(path);
  }

  // Takes in what a component file needs: the definers of the modules it uses, the
  // submodules of the modules it defines, and its include directories.
  void Close(const std::string& path) {
    // The path refers into result_.files, which ComponentAdd may reallocate, so it must not be
    // used after this lookup. The map entry itself stays in place.
    const ScannedFile& scanned = scanned_[path];
    for (const std::string& dir : scanned.incDirs)
      if (std::find(result_.includeDirs.begin(), result_.includeDirs.end(), dir) == result_.includeDirs.end())
        result_.includeDirs.push_back(dir);
    for (const std::string& module : scanned.facts.modules) {
      // Called for its report alone: it makes a second definition of this module an error even if
      // no listed file uses the module.
      DefinerFind(module);
      for (const std::string& submodule : submodules_[module]) ComponentAdd(submodule);
    }
    // A submodule cannot be built without its ancestor, so ancestors are needed just like used
    // modules. Intrinsic modules come with the compiler and have no file to find.
    std::vector<std::string> needed = scanned.facts.ancestors;
    for (const ModuleUse& use : scanned.facts.uses)
      if (!use.intrinsic && !IsIntrinsicModule(use.name)) needed.push_back(use.name);
    for (const std::string& module : needed) {
      std::string definer = DefinerFind(module);
      if (!definer.empty()) ComponentAdd(definer);
    }
  }

  // The one file that defines the module; reports a module defined twice or nowhere.
  std::string DefinerFind(const std::string& module) {
    const std::vector<std::string>& files = definers_[module];
    // Several files may ask for the same module; the insertion succeeds for the first, so a
    // problem is reported once.
    bool first = reported_.insert(module).second;
    if (files.empty()) {
      if (first) result_.warnings.push_back("module " + module + " is defined in no file searched");
      return "";
    }
    if (files.size() > 1) {
      if (first) {
        std::string where;
        for (const std::string& file : files) where += (where.empty() ? "" : ", ") + file;
        Error("module " + module + " is defined twice: " + where);
      }
      // Neither file is chosen. The error makes Run empty the lists, so the result does not depend
      // on a guess.
      return "";
    }
    return files.front();
  }

  const ComponentRequest& request_;
  std::vector<std::string> dirs_;
  std::map<std::string, ScannedFile> scanned_;
  std::map<std::string, std::vector<std::string>> definers_;    // module -> files defining it
  std::map<std::string, std::vector<std::string>> submodules_;  // ancestor -> files of its submodules
  std::set<std::string> inComponent_;
  std::set<std::string> reported_;
  ComponentResult result_;
};

}  // namespace

// Errors added here leave the lists filled, unlike those in Run, so callers must test errors
// before using them, as ComponentReport does.
ComponentResult ComponentBuild(const ComponentRequest& request) {
  ComponentBuilder builder(request);
  ComponentResult result = builder.Run();
  // The report has one name a line: a name with a line break would read as two.
  for (const auto* names : {&result.includeDirs, &result.files})
    for (const std::string& name : *names)
      if (TextLineBreakQuery(name)) result.errors.push_back("ERROR: " + TextLineBreakMessage("The name", name));
  return result;
}

std::string ComponentReport(const ComponentResult& result) {
  std::string text;
  if (!result.errors.empty()) {
    for (const std::string& error : result.errors) text += error + "\n";
    return text;
  }
  for (const std::string& dir : result.includeDirs) text += "-I" + dir + "\n";
  for (const std::string& file : result.files) text += file + "\n";
  return text;
}

}  // namespace kelvane::usescan
