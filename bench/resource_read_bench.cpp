// Benchmark of reading a layer resource file with its thumbnail into a slot, and of reading a
// character file, each next to a plain read of the same file's bytes in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_state.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_from_picture.h"

namespace {

// The folder holding the two files, removed at the end.
char g_folder[64] = "/tmp/velmor-resource-bench-XXXXXX";
std::string g_resource, g_character;

// A walking figure: in every frame a shaded oval body with an outline, drawn into a picture and
// imported as the import window would, background white.
void MakeFiles() {
  CreateSlot(kSlotTemp, 72, 128);
  FillSlotBox(kSlotTemp, 0, 0, 72, 128, MakeColor(255, 255, 255));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
          int dx = x - 12 + (c - 1), dy = y - 16;
          int d = dx * dx * 4 + dy * dy;
          if (d > 900) continue;
          Color color = d > 780 ? MakeColor(20, 20, 30)
                                : MakeColor(120 + dx * 4 + r * 10, 90 + dy * 2, 60 + (d / 40));
          SetSlotPixel(kSlotTemp, 24 * c + x, 32 * r + y, color);
        }
  ResourceFromPicture(kSlotTemp, MakeColor(255, 255, 255), &g_import->buffer);
  FreeSlot(kSlotTemp);
  for (int e = 1; e < kPaletteSize; ++e)
    if (g_import->buffer.palette[e] != kNoColor)
      g_import->buffer.groups[e] = static_cast<ColorGroup>(1 + e % 4);
  g_resource = std::string(g_folder) + "/figure.kfr";
  g_character = std::string(g_folder) + "/figure.char";
  if (SaveResource(g_import->buffer, g_resource) != 0) std::abort();
  InitImageModel();
  ResetImportState();
  for (int l = 0; l < 4; ++l) {
    g_composer->current_layer = l;
    if (AssignResource(g_resource) != 0) std::abort();
  }
  if (WriteCharacterFile(g_character) != 0) std::abort();
}

void BM_ReadResourceWithThumbnail(benchmark::State& state) {
  for (auto _ : state) {
    if (ReadResource(g_resource, kSlotThumbFirst) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(g_slots[kSlotThumbFirst].rgb);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadResourceWithThumbnail);

void BM_PlainReadResourceBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    if (ReadWholeFile(g_resource, &bytes) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainReadResourceBytes);

void BM_ReadCharacterFile(benchmark::State& state) {
  for (auto _ : state) {
    if (ReadCharacterFile(g_character) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(g_composer->layers[6].pixels);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadCharacterFile);

void BM_PlainReadCharacterBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    if (ReadWholeFile(g_character, &bytes) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainReadCharacterBytes);

// Files per second of a reader next to a plain read of the same bytes.
void Compare(const RecordingReporter& reporter, const char* what, const char* reader,
             const char* plain, const std::string& f) {
  double a = reporter.Seconds(reader), b = reporter.Seconds(plain);
  if (a <= 0 || b <= 0) return;
  std::printf(
      "%s (%lld bytes): %.0f files per second; plain read of the bytes: %.0f per "
      "second; reading takes %.2f times the plain read\n",
      what, static_cast<long long>(FileSize(f)), 1 / a, 1 / b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  if (!mkdtemp(g_folder)) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  MakeFiles();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Compare(reporter, "resource files with thumbnail", "BM_ReadResourceWithThumbnail",
          "BM_PlainReadResourceBytes", g_resource);
  Compare(reporter, "character files", "BM_ReadCharacterFile", "BM_PlainReadCharacterBytes",
          g_character);
  benchmark::Shutdown();
  DeleteFile(g_resource);
  DeleteFile(g_character);
  RemoveFolder(g_folder);
  ReleaseImageLibrary();
  return 0;
}
