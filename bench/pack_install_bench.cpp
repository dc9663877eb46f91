// Benchmark of installing a pack of 1,000 resources into a set (read, every entry checked,
// staged, journalled, moved into the category folders, recorded), next to copying the same
// 1,000 files into the same folders in the same run; the ratio is printed (at most 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "editor/image/layers.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/pack_archive.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"

namespace {

namespace fs = std::filesystem;

constexpr int kResources = 1000;
char g_folder[64] = "/tmp/velmor-pack-bench-XXXXXX";
std::string g_pack;
std::vector<PackSource> g_sources;

// 1,000 resources, 200 a category, each of its own pattern and colours and credited, as a pack.
int MakePack() {
  const std::string src = std::string(g_folder) + "/src/";
  ResourceBuffer buffer = {};
  const ResourceCredits credits = {"Ada Pixel", "CC-BY-4.0", "https://example.org", ""};
  for (int i = 0; i < kResources; ++i) {
    const int category = i % kCategoryCount;
    fs::create_directories(src + CategoryFolder(category));
    for (int k = 0; k < kPaletteSize; ++k) {
      buffer.palette[k] = MakeColor(k, (k * 3 + i) & 255, (k * 7 + i * 5) & 255);
      buffer.groups[k] = static_cast<ColorGroup>(k % 5);
    }
    for (int p = 0; p < kCellPixels; ++p)
      buffer.pixels[p] = static_cast<uint8_t>((p / 72 + p % 72 + i) % 40);
    char name[64];
    std::snprintf(name, sizeof name, "%s/piece%04d.kfr", CategoryFolder(category), i);
    if (SaveResource(buffer, src + name, &credits) != 0) return -1;
  }
  PackFailure failure;
  if (CollectPackSources(src, &g_sources, &failure) != 0) return -1;
  g_pack = std::string(g_folder) + "/bench.pack";
  return WritePackFile(g_pack, {"Bench", "1.0", "Ada Pixel", "CC-BY-4.0", {}}, g_sources, &failure);
}

// A fresh set with its head folder, as every install and copy finds it.
std::string FreshSet() {
  const std::string set = std::string(g_folder) + "/set/";
  fs::remove_all(set);
  fs::create_directories(set + "head");
  return set;
}

void BM_InstallPack(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string set = FreshSet();
    state.ResumeTiming();
    PackOutcome outcome;
    if (InstallPack(set, g_pack, kPackRefuseDuplicates, &outcome) != 0 ||
        outcome.done.size() != static_cast<size_t>(kResources))
      state.SkipWithError("install failed");
  }
}
BENCHMARK(BM_InstallPack)->Unit(benchmark::kMillisecond);

// The reference: the same files copied into the same category folders, as a file manager copies
// them (the folders made as needed, each file copied by the system's copy).
void BM_CopyFiles(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string set = FreshSet();
    state.ResumeTiming();
    for (const PackSource& s : g_sources) {
      const std::string target = set + s.entry;
      std::error_code ec;
      fs::create_directories(fs::path(target).parent_path(), ec);
      if (!fs::copy_file(s.native_path, target, ec)) state.SkipWithError("copy failed");
    }
  }
}
BENCHMARK(BM_CopyFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  InstallQuietHooks();
  OpenImageLibrary();
  if (!mkdtemp(g_folder) || SetProgramFolder(g_folder) != 0 || MakePack() != 0) {
    std::fprintf(stderr, "pack_install_bench: cannot make the pack\n");
    return 1;
  }
  RecordingReporter r;
  benchmark::RunSpecifiedBenchmarks(&r);
  const double install = r.Seconds("BM_InstallPack"), copy = r.Seconds("BM_CopyFiles");
  if (install > 0 && copy > 0)
    std::printf(
        "installing a pack of %d resources (%lld bytes): %.1f ms (processor %.1f ms); copying "
        "the same files: %.1f ms (processor %.1f ms); %.2f times the copy (at most 2)\n",
        kResources, static_cast<long long>(fs::file_size(g_pack)), install * 1e3,
        r.CpuSeconds("BM_InstallPack") * 1e3, copy * 1e3, r.CpuSeconds("BM_CopyFiles") * 1e3,
        install / copy);
  benchmark::Shutdown();
  fs::remove_all(g_folder);
  return 0;
}
