// Speed of a full compose (seven full layers, every group recoloured, automatic background,
// character and frame images) next to a plain copy of the seven layers' pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "editor/image/compose.h"
#include "editor/image/image_slots.h"

namespace {

void FullLayers() {
  InitImageModel();
  std::mt19937 rng(1);
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = g_layers[l];
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = static_cast<Color>(rng() & 0xFFFFFF);
      // Mostly the four groups, some fixed colours, holes and background.
      const int kind = static_cast<int>(rng() % 10);
      layer.groups[i] = static_cast<ColorGroup>(kind < 6 ? 1 + kind % 4 : kind - 8);
    }
    for (uint8_t& p : layer.pixels) p = static_cast<uint8_t>(rng());
    for (int k = 0; k < kGroupCount; ++k) {
      layer.defaults[k] = static_cast<Color>(rng() & 0xFFFFFF);
      layer.current[k] = layer.defaults[k] ^ 0x102030;
    }
    layer.method = static_cast<RecolorMethod>(l % 4);
    layer.behind = l >= 4 ? 0x5 : 0;
  }
  g_current_layer = 0;
  LoadWorkingCopy();
  g_auto_background = true;
}

void BM_Compose(benchmark::State& state) {
  FullLayers();
  for (auto _ : state) {
    Compose();
    benchmark::DoNotOptimize(g_slots[kSlotFrameFirst + 11].rgb[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compose);

// The floor: every pixel of the seven layers looked up in its palette and stored, no rules.
void BM_CopySevenLayers(benchmark::State& state) {
  FullLayers();
  for (auto _ : state) {
    for (const LayerRecord& layer : g_layers)
      for (int p = 0; p < kCellPixels; ++p) g_composite[p] = layer.palette[layer.pixels[p]];
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopySevenLayers);

// Composes per second and the ratio to the floor, after the usual table.
void PrintRatio(const RecordingReporter& reporter) {
  const double compose = reporter.Seconds("BM_Compose");
  const double copy = reporter.Seconds("BM_CopySevenLayers");
  if (compose > 0 && copy > 0)
    std::printf(
        "composes per second: %.0f; plain copy of seven layers per second: %.0f; "
        "compose takes %.2f times the copy\n",
        1 / compose, 1 / copy, compose / copy);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter);
  benchmark::Shutdown();
  return 0;
}
