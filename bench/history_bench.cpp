// Memory and time of the undo history over 1,000 thumbnail clicks, next to a plain history that
// keeps a copy of the clicked layer for every step. The clicks go round a few resources (the
// usual trying out) or never repeat one (the worst case).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "editor/composer/history.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"

namespace {

constexpr int kClicks = 1000;

// Bytes held after the last run of each benchmark, by name.
std::map<std::string, size_t> g_bytes;

// What a thumbnail click does to the layer: another resource's pixels, palette, groups, name.
void Click(int resource) {
  LayerRecord& layer = g_composer->layers[0];
  for (int i = 0; i < kCellPixels; ++i)
    layer.pixels[i] = static_cast<uint8_t>((i * 7 + resource) % 23);
  for (int i = 0; i < kPaletteSize; ++i) {
    layer.palette[i] = MakeColor(i, resource & 255, (resource >> 8) & 255);
    layer.groups[i] = static_cast<ColorGroup>(i % 5);
  }
  for (int k = 0; k < kGroupCount; ++k) layer.defaults[k] = MakeColor(k, resource & 255, 9);
  layer.name = "resource" + std::to_string(resource) + ".kfr";
}

void BM_HistoryClicks(benchmark::State& state) {
  const int resources = static_cast<int>(state.range(0));
  for (auto _ : state) {
    InitImageModel();
    ResetHistory();
    for (int i = 0; i < kClicks; ++i) {
      BeginStep(kStepResource);
      Click(i % resources);
      EndStep();
    }
  }
  g_bytes["BM_HistoryClicks/" + std::to_string(resources)] = HistoryBytes();
  state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_HistoryClicks)->Arg(6)->Arg(kClicks)->Unit(benchmark::kMillisecond);

// The reference: the layer copied before every click.
void BM_PlainCopyClicks(benchmark::State& state) {
  const int resources = static_cast<int>(state.range(0));
  std::vector<LayerRecord> steps;
  for (auto _ : state) {
    InitImageModel();
    steps.clear();
    steps.reserve(kClicks);
    for (int i = 0; i < kClicks; ++i) {
      steps.push_back(g_composer->layers[0]);
      Click(i % resources);
    }
    benchmark::DoNotOptimize(steps.data());
  }
  size_t bytes = steps.capacity() * sizeof(LayerRecord);
  for (const LayerRecord& step : steps)
    if (step.name.capacity() >= sizeof(std::string)) bytes += step.name.capacity() + 1;
  g_bytes["BM_PlainCopyClicks/" + std::to_string(resources)] = bytes;
  state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_PlainCopyClicks)->Arg(6)->Arg(kClicks)->Unit(benchmark::kMillisecond);

void PrintRatios(const RecordingReporter& reporter) {
  for (const char* arg : {"6", "1000"}) {
    const std::string history = std::string("BM_HistoryClicks/") + arg;
    const std::string plain = std::string("BM_PlainCopyClicks/") + arg;
    if (!g_bytes.count(history) || !g_bytes.count(plain)) continue;
    const double h = static_cast<double>(g_bytes[history]), p = static_cast<double>(g_bytes[plain]);
    std::printf(
        "%d clicks among %s resources: history %.0f KiB, plain copies %.0f KiB, "
        "history holds %.3f of the copies",
        kClicks, arg, h / 1024, p / 1024, h / p);
    const double ht = reporter.Seconds(history), pt = reporter.Seconds(plain);
    if (ht > 0 && pt > 0)
      std::printf("; per click %.1f us against %.1f us (%.2f times)", 1e6 * ht / kClicks,
                  1e6 * pt / kClicks, ht / pt);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
