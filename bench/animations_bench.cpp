// Speed of deriving every animation of a character (all frames of the seven animations in the four
// directions) next to one compose of the same character, which the derivation must stay within
// three times of: the animations are made whenever they are shown or exported.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"

namespace {

// Seven full layers of random pixels, every group recoloured.
void FullLayers() {
  InitImageModel();
  std::mt19937 rng(1);
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = g_composer->layers[l];
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = static_cast<Color>(rng() & 0xFFFFFF);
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
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  g_composer->auto_background = true;
}

void DeriveAll(std::vector<Color>* sheet) {
  int width = 0;
  for (int a = 0; a < kAnimationCount; ++a) {
    DeriveAnimationSheet(g_composer->composite, a, sheet, &width);
    benchmark::DoNotOptimize(sheet->data());
  }
}

void BM_Compose(benchmark::State& state) {
  FullLayers();
  for (auto _ : state) {
    Compose();
    benchmark::DoNotOptimize(g_slots[kSlotFrameFirst + 11].rgb[0]);
  }
}
BENCHMARK(BM_Compose);

void BM_DeriveAllAnimations(benchmark::State& state) {
  FullLayers();
  Compose();
  std::vector<Color> sheet;
  for (auto _ : state) DeriveAll(&sheet);
}
BENCHMARK(BM_DeriveAllAnimations);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double compose = reporter.Seconds("BM_Compose");
  const double derive = reporter.Seconds("BM_DeriveAllAnimations");
  const double compose_cpu = reporter.CpuSeconds("BM_Compose");
  const double derive_cpu = reporter.CpuSeconds("BM_DeriveAllAnimations");
  if (compose > 0 && derive > 0)
    std::printf(
        "deriving every animation: %.2f times one compose (at most 3; processor time: %.2f "
        "times)\n",
        derive / compose, derive_cpu / compose_cpu);
  benchmark::Shutdown();
  return 0;
}
