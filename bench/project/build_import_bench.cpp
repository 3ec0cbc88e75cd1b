// Add Folder and Import Build on large inputs: the folder walk and the adding of its sources
// to the file list on a generated tree of N and 2N files, and the reading of a compile
// database of N and 2N entries. Each should grow in step with its input.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/file_list/file_list.h"
#include "project/build_import.h"
#include "project/folder_walk.h"

namespace fs = std::filesystem;

namespace {

// A tree of n Fortran sources in folders of 50, beside a build folder that is left out.
fs::path TreeMake(int n) {
  const fs::path root = fs::temp_directory_path() / ("kelvane-bench-tree-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(n));
  for (int i = 0; i < n; ++i) {
    const fs::path dir = root / "src" / ("part" + std::to_string(i / 50));
    fs::create_directories(dir);
    std::ofstream(dir / ("unit_" + std::to_string(i) + (i % 3 ? ".f90" : ".F"))) << "end\n";
    if (i % 10 == 0) std::ofstream(dir / ("notes_" + std::to_string(i) + ".txt")) << "x\n";
  }
  fs::create_directories(root / "build" / "CMakeFiles");
  for (int i = 0; i < 100; ++i) std::ofstream(root / "build" / ("gen_" + std::to_string(i) + ".f90")) << "end\n";
  return root;
}

void BM_AddFolder(benchmark::State& state) {
  const fs::path root = TreeMake(static_cast<int>(state.range(0)));
  const auto patterns = FolderExcludePatterns(FolderExcludeDefaultText());
  for (auto _ : state) {
    FolderWalkResult walk = FolderWalk(root.string(), patterns);
    FileList fl;
    benchmark::DoNotOptimize(FileListAddPaths(fl, walk.files, [](const std::string&, const std::string&) {}));
  }
  fs::remove_all(root);
}
BENCHMARK(BM_AddFolder)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

std::string Database(int n) {
  std::string t = "[\n";
  for (int i = 0; i < n; ++i) {
    const std::string file = "/src/lib" + std::to_string(i % 97) + "/unit_" + std::to_string(i) + ".F90";
    t += std::string(i ? ",\n" : "") + "{\"directory\": \"/build\", \"command\": \"/usr/bin/f95 -DUSE_X=1 -DMODE=" +
         std::to_string(i % 3) + " -DHAVE_A -DHAVE_B=2 -I/src/inc -I'/src/my inc' -I../lib" +
         std::to_string(i % 97) + "/inc -Jmods -cpp -O2 -c " + file + " -o unit_" + std::to_string(i) +
         ".o\", \"file\": \"" + file + "\"}";
  }
  return t + "\n]\n";
}

void BM_ImportDatabase(benchmark::State& state) {
  const std::string json = Database(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BuildImportFromDatabase(json));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ImportDatabase)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
