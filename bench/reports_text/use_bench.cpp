// Time of the use hierarchy build against the include tool's own time over the same files.
// Usage: reports_use_bench <include tool> <files.txt> <private directory>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reports/text/use_hierarchy.h"
#include "run_tool.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: reports_use_bench <include tool> <files.txt> <private directory>\n");
    return 2;
  }
  const std::string tool = argv[1], dir = argv[3];
  std::vector<std::string> files;
  std::ifstream list(argv[2]);
  for (std::string f; std::getline(list, f);)
    if (!f.empty()) files.push_back(f);

  // The include tool alone: once per file, its output to a file as the build has it.
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& f : files) RunTool(tool, {f}, dir + "/alone.pre", "/dev/null");
  const auto t1 = std::chrono::steady_clock::now();

  std::map<std::string, std::string> project;
  UseBuildContext ctx;
  ctx.project = &project;
  ctx.selectedFiles = files;
  ctx.origFiles = files;
  ctx.privateDir = dir;
  double toolInBuild = 0;
  ctx.runIncludeTool = [&](const std::vector<std::string>& args, const std::string& out) {
    const auto a = std::chrono::steady_clock::now();
    const bool ok = RunTool(tool, args, out, "/dev/null") >= 0;
    toolInBuild += Seconds(a, std::chrono::steady_clock::now());
    return ok;
  };
  const auto t2 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();  // this process only: the tree, not the tool
  const UseBuildResult r = BuildUSE(ctx);
  const auto t3 = std::chrono::steady_clock::now();
  std::uintmax_t treeBytes = r.ok ? std::filesystem::file_size(r.usePath) : 0;
  const double alone = Seconds(t0, t1), build = Seconds(t2, t3);
  const double treeCpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  std::printf("bench: use hierarchy over %zu files\n", files.size());
  std::printf("bench: include tool alone           %8.3f s\n", alone);
  std::printf("bench: BuildUSE                     %8.3f s (include tool %.3f s, tree %.3f s, tree cpu %.3f s)\n",
              build, toolInBuild, build - toolInBuild, treeCpu);
  std::printf("bench: BuildUSE / include tool      %8.2f  (tree file %ju bytes)\n", build / alone, treeBytes);
  return r.ok ? 0 : 1;
}
