// Benchmark of the engine export: 100 characters to every target (pictures, descriptions, the
// GIF; each export's files written whole and synced together before they are renamed into
// place), next to the same pictures written once as plain PNG files in the same run, in two
// ways: as a careful program saves a file (a temporary file, synced, renamed: the same safety,
// file by file) and as FreeImage saves one straight into its target (neither: a crash can leave
// a torn or empty file). The folder is VELMOR_BENCH_DIR or /tmp: on a disk the syncs wait for
// it, on tmpfs (/dev/shm) they cost nothing and the figures compare the work alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/export/engine_export.h"
#include "editor/imageio/freeimage_binding.h"

namespace {

constexpr int kCharacters = 100;

// The folder the files go to, removed at the end; under VELMOR_BENCH_DIR when that is set.
std::string g_folder;
std::vector<std::vector<Color>> g_cells;
// The pictures the export writes, per character and target, as plain RGBA pictures; the GIF's
// four steps stacked into one.
std::vector<RgbaPicture> g_pictures;

// A walking figure per character: an outlined, shaded oval in every frame, its colours and
// width varying with the character.
void MakeCharacters() {
  g_cells.assign(kCharacters, std::vector<Color>(kCellPixels, kNoColor));
  for (int n = 0; n < kCharacters; ++n)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c)
        for (int y = 0; y < kFrameHeight; ++y)
          for (int x = 0; x < kFrameWidth; ++x) {
            const int dx = x - 12 + (c - 1), dy = y - 16;
            const int d = dx * dx * (4 + n % 3) + dy * dy;
            if (d > 900) continue;
            g_cells[n][RowMajorIndex(kFrameWidth * c + x, kFrameHeight * r + y)] =
                d > 780 ? MakeColor(20, 20, 30)
                        : MakeColor((120 + dx * 4 + r * 10 + n) & 255, 90 + dy * 2,
                                    (60 + d / 40 + 2 * n) & 255);
          }
}

// Decodes nothing: draws what each target's pictures hold, with the export's own drawing.
void MakeReferencePictures() {
  constexpr int kOwnRows[4] = {0, 1, 2, 3};
  for (const std::vector<Color>& cell : g_cells)
    for (int target = 0; target < kEngineTargetCount; ++target) {
      const int s = kEngineTargets[target].scales ? kEngineTargets[target].default_scale : 1;
      RgbaPicture p;
      switch (target) {
        case kEngineCharset:
          StartRgbaPicture(&p, 288, 256, 0);
          for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) DrawFrame(cell.data(), c, r, 1, &p, 24 * c, 32 * r);
          g_pictures.push_back(p);
          break;
        case kEngineGameMaker:
          for (int r = 0; r < 4; ++r) {
            StartRgbaPicture(&p, 4 * kFrameWidth * s, kFrameHeight * s, 0);
            for (int k = 0; k < 4; ++k)
              DrawFrame(cell.data(), kWalkCycle[k], r, s, &p, k * kFrameWidth * s, 0);
            g_pictures.push_back(p);
          }
          break;
        case kEngineGif:
          StartRgbaPicture(&p, 4 * kFrameWidth * s, 4 * kFrameHeight * s, 0);
          for (int k = 0; k < 4; ++k)
            for (int r = 0; r < 4; ++r)
              DrawFrame(cell.data(), kWalkCycle[k], r, s, &p, r * kFrameWidth * s,
                        k * kFrameHeight * s);
          g_pictures.push_back(p);
          break;
        default:
          StartRgbaPicture(&p, kCellWidth * s, kCellHeight * s, 0);
          for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
              DrawFrame(cell.data(), c, kOwnRows[r], s, &p, c * kFrameWidth * s,
                        r * kFrameHeight * s);
          g_pictures.push_back(p);
          break;
      }
    }
}

void BM_ExportEveryTarget(benchmark::State& state) {
  std::vector<ExportFile> files;
  std::string failed;
  for (auto _ : state) {
    for (int n = 0; n < kCharacters; ++n)
      for (int target = 0; target < kEngineTargetCount; ++target) {
        ExportSource source;
        source.count = 1;
        source.cells[0] = g_cells[n].data();
        source.background = MakeColor(248, 248, 248);
        source.scale = kEngineTargets[target].scales ? kEngineTargets[target].default_scale : 1;
        source.name = std::to_string(n);
        source.name.append("_").append(kEngineTargets[target].key);
        if (BuildEngineExport(target, source, &files) != 0 ||
            WriteExportFiles(g_folder, files, &failed) != 0)
          state.SkipWithError("export failed");
      }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_ExportEveryTarget)->Unit(benchmark::kMillisecond);

// The same pictures, each copied into a FreeImage bitmap and saved by FreeImage straight into
// its file: no temporary file, no sync. Not safe: a crash or a full disk midway leaves a torn
// file, and the bytes may still be in memory only when it returns.
void BM_PlainPngs(benchmark::State& state) {
  for (auto _ : state) {
    for (size_t i = 0; i < g_pictures.size(); ++i) {
      const RgbaPicture& p = g_pictures[i];
      FIBITMAP* bitmap = FreeImage_Allocate(p.width, p.height, 32);
      for (int y = 0; y < p.height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, p.height - 1 - y);
        const uint8_t* src = &p.rgba[static_cast<size_t>(y) * p.width * 4];
        for (int x = 0; x < p.width; ++x, src += 4, line += 4) {
          line[FI_RGBA_RED] = src[0];
          line[FI_RGBA_GREEN] = src[1];
          line[FI_RGBA_BLUE] = src[2];
          line[FI_RGBA_ALPHA] = src[3];
        }
      }
      const std::string path = g_folder + "/plain" + std::to_string(i) + ".png";
      if (!FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0)) state.SkipWithError("save failed");
      FreeImage_Unload(bitmap);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_PlainPngs)->Unit(benchmark::kMillisecond);

// The same PNG files as a careful program saves a file (as Qt's QSaveFile does): encoded in
// memory, written to a temporary file, synced and renamed over the target, one file after the
// other. Each file is whole or not there, and on the disk when the save returns: the safety the
// export gives each of its files.
void BM_PlainPngsWrittenWhole(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    for (size_t i = 0; i < g_pictures.size(); ++i) {
      const std::string path = g_folder + "/whole" + std::to_string(i) + ".png";
      if (EncodeRgbaPng(g_pictures[i], &bytes) != 0 ||
          WriteFileAtomic(path, bytes.data(), bytes.size()) != 0)
        state.SkipWithError("save failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_PlainPngsWrittenWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  g_folder = MakeBenchFolder("velmor-export-bench-");
  if (g_folder.empty()) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  MakeCharacters();
  MakeReferencePictures();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* exported = "BM_ExportEveryTarget";
  const double a = reporter.Seconds(exported), a_cpu = reporter.CpuSeconds(exported);
  const double safe = reporter.Seconds("BM_PlainPngsWrittenWhole"),
               safe_cpu = reporter.CpuSeconds("BM_PlainPngsWrittenWhole");
  const double plain = reporter.Seconds("BM_PlainPngs"),
               plain_cpu = reporter.CpuSeconds("BM_PlainPngs");
  if (a > 0)
    std::printf(
        "%d characters to all %d targets (%s): %.0f ms (processor time %.0f ms); %.2f ms a "
        "character\n",
        kCharacters, static_cast<int>(kEngineTargetCount), g_folder.c_str(), a * 1000, a_cpu * 1000,
        a * 1000 / kCharacters);
  if (a > 0 && safe > 0)
    std::printf(
        "the same %zu pictures as PNG files saved safely (a temporary file each, synced, then "
        "renamed): %.0f ms (processor time %.0f ms); the export takes %.2f times those (%.2f by "
        "processor time)\n",
        g_pictures.size(), safe * 1000, safe_cpu * 1000, a / safe, a_cpu / safe_cpu);
  if (a > 0 && plain > 0)
    std::printf(
        "the same pictures saved straight by FreeImage (no temporary file, not synced): %.0f ms "
        "(processor time %.0f ms); the export takes %.2f times those (%.2f by processor time)\n",
        plain * 1000, plain_cpu * 1000, a / plain, a_cpu / plain_cpu);
  std::system(("rm -rf '" + g_folder + "'").c_str());
  return 0;
}
