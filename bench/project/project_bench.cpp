// Reading and composing project files with many sources and list entries: both should grow
// in step with the file, never faster.
#include <benchmark/benchmark.h>

#include <string>

#include "project/project_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"

namespace {

// A project of n sources, n defines and n sections of an unknown name.
std::string LargeProject(int n) {
  std::string files = "[project files]\n", defines = "[defines]\n", other;
  for (int i = 0; i < n; ++i) {
    files += "/data/src/module_" + std::to_string(i) + ".f90\n";
    defines += "SYMBOL_" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    other += "[extra " + std::to_string(i) + "]\nkey = value ; comment\n";
  }
  return "[master]\nFormat = BRASK_020301\n" + files + defines + other;
}

void BM_ProjectRead(benchmark::State& state) {
  const std::string bytes = LargeProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ProjectStore p;
    SettingsState s;
    AppIniDefaultsFill(s);
    AppProjectInit(p);
    benchmark::DoNotOptimize(ProjectBytesRead(p, s, bytes, false));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ProjectRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProjectCompose(benchmark::State& state) {
  ProjectStore p;
  SettingsState s;
  AppIniDefaultsFill(s);
  AppProjectInit(p);
  ProjectBytesRead(p, s, LargeProject(static_cast<int>(state.range(0))), false);
  for (auto _ : state) benchmark::DoNotOptimize(ProjectFileCompose(p, false));
}
BENCHMARK(BM_ProjectCompose)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
