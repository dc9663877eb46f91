// Speed of deriving every animation of a character (all frames of the seven animations in the four
// directions) next to one compose of the same character, which the derivation must stay within
// three times of: the animations are made whenever they are shown or exported.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "bench/full_layers.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"

namespace {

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
