// Decoding a payload of the product's size (about 290 KB of text) the way every start does.
#include <benchmark/benchmark.h>

#include <string>

#include "launcher.h"
#include "test_image.h"

namespace {

class BenchSystem final : public LauncherSystemBase {
 public:
  bool ExecutableName(char*, std::size_t) override { return false; }
  void OutModeSet(bool) override {}
};

void PayloadDecodeBench(benchmark::State& state) {
  std::string text;
  while (text.size() < 288519) text += "  call lineout '<stderr>', 'a line of the payload text'\n";
  TestImage image(text);
  BenchSystem system;
  for (auto _ : state) {
    char* decoded = PayloadDecode(image.image, system);
    benchmark::DoNotOptimize(decoded);
    system.Free(decoded);
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(PayloadDecodeBench);

}  // namespace
