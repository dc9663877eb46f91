// Speed of a full compose (seven full layers, every group recoloured, automatic background,
// character and frame images) next to a plain copy of the seven layers' pixels: the same
// character composed again, after a colour step of one group (a slider move), and with every
// layer changed (a new character, as velmor random makes them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/full_layers.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"

namespace {

void CopySevenLayers() {
  for (const LayerRecord& layer : g_composer->layers)
    for (int p = 0; p < kCellPixels; ++p) g_composer->composite[p] = layer.palette[layer.pixels[p]];
  benchmark::ClobberMemory();
}

// The change each case makes before a compose (none, a colour step, every layer).
void SameCharacter(int) {}
void ColourStep(int step) {
  g_composer->working_copy.current[0] = (g_composer->working_copy.current[0] & ~255) | (step & 255);
}
void EveryLayer(int step) {
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = g_composer->layers[l];
    for (int k = 0; k < kGroupCount; ++k)
      layer.current[k] = (layer.current[k] & ~255) | ((step + k) & 255);
    layer.pixels[step % kCellPixels] ^= 1;
  }
  LoadWorkingCopy();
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

// A slider step: the current layer's first group one step redder before every compose.
void BM_ComposeAfterColourStep(benchmark::State& state) {
  FullLayers();
  int step = 0;
  for (auto _ : state) {
    ColourStep(++step);
    Compose();
    benchmark::DoNotOptimize(g_slots[kSlotFrameFirst + 11].rgb[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeAfterColourStep);

// Every layer changed before every compose: all four group colours and one pixel, so that every
// recoloured entry and the entries every layer uses are found again.
void BM_ComposeEveryLayerChanged(benchmark::State& state) {
  FullLayers();
  int step = 0;
  for (auto _ : state) {
    EveryLayer(++step);
    Compose();
    benchmark::DoNotOptimize(g_slots[kSlotFrameFirst + 11].rgb[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeEveryLayerChanged);

// The floor: every pixel of the seven layers looked up in its palette and stored, no rules.
void BM_CopySevenLayers(benchmark::State& state) {
  FullLayers();
  for (auto _ : state) CopySevenLayers();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopySevenLayers);

// Composes per second and the ratio to the floor, after the usual table: by the wall clock, and
// by processor time, which a machine shared with other work disturbs less.
void PrintRatio(const RecordingReporter& reporter) {
  const double copy = reporter.Seconds("BM_CopySevenLayers");
  const double copy_cpu = reporter.CpuSeconds("BM_CopySevenLayers");
  const struct {
    const char* name;
    const char* what;
  } cases[] = {{"BM_Compose", "compose"},
               {"BM_ComposeAfterColourStep", "compose after a colour step"},
               {"BM_ComposeEveryLayerChanged", "compose of changed layers"}};
  if (copy > 0)
    std::printf("plain copy of seven layers per second: %.0f (processor time: %.0f)\n", 1 / copy,
                1 / copy_cpu);
  for (const auto& c : cases) {
    const double compose = reporter.Seconds(c.name), compose_cpu = reporter.CpuSeconds(c.name);
    if (compose > 0 && copy > 0)
      std::printf(
          "%s: %.0f per second, %.2f times the copy (processor time: %.0f per second, %.2f "
          "times)\n",
          c.what, 1 / compose, compose / copy, 1 / compose_cpu, compose_cpu / copy_cpu);
  }
}

// [SECTION] Paired with the copy
// The same three cases again, each round a block of copies and then a block of composes, timed
// by this thread's processor clock: a load that comes and goes meets both alike, where the
// benchmarks above run one case after the other.
double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void PrintPairedRatios() {
  constexpr int kRounds = 300, kBlock = 20;
  const struct {
    const char* what;
    void (*change)(int);
  } cases[] = {{"compose", SameCharacter},
               {"compose after a colour step", ColourStep},
               {"compose of changed layers", EveryLayer}};
  for (const auto& c : cases) {
    FullLayers();
    Compose();
    double copy = 0, compose = 0;
    int step = 0;
    for (int round = 0; round < kRounds; ++round) {
      double start = ThreadSeconds();
      for (int i = 0; i < kBlock; ++i) CopySevenLayers();
      copy += ThreadSeconds() - start;
      start = ThreadSeconds();
      for (int i = 0; i < kBlock; ++i) {
        c.change(++step);
        Compose();
      }
      compose += ThreadSeconds() - start;
    }
    std::printf(
        "%s, paired round by round with the copy (this thread's processor time): %.2f times\n",
        c.what, compose / copy);
  }
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter);
  PrintPairedRatios();
  benchmark::Shutdown();
  return 0;
}
