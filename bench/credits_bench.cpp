// The credits of a CharSet sheet of eight characters: each of their 56 layers' resources found in
// the set and its credits read, then merged into one statement, next to reading the same files'
// bytes; and the merge alone next to joining the same credits plainly, without merging.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_set.h"
#include "bench/bench_support.h"
#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/character_file.h"
#include "editor/resources/layer_credits.h"
#include "editor/resources/resource_credits.h"

namespace {

constexpr int kSheetCharacters = 8;
char g_folder[64] = "/tmp/velmor-credits-bench-XXXXXX";
std::vector<std::vector<uint8_t>> g_blocks;  // the eight characters' blocks
std::vector<std::string> g_files;            // every piece's file
GatheredCredits g_gathered;                  // what the gathering finds, for the merge alone

// Eight characters of seven pieces each, every piece a file of its own with credits: a few
// authors (some pairs) and licences shared among them, as a sheet built from one library has.
void MakeSheet() {
  static const char* const kAuthors[] = {"Ada Pixel", "Bo Brush\nAda Pixel", "Cy Quill",
                                         "Dee Sprite", "Eli Tile"};
  static const char* const kLicences[] = {"CC0-1.0", "CC-BY-4.0", "CC-BY-SA-4.0", "OGA-BY-3.0"};
  InitImageModel();
  CreateFolder("bench");
  for (int c = 0; c < kCategoryCount; ++c) CreateFolder(std::string("bench\\") + CategoryFolder(c));
  int seed = 1;
  for (int i = 0; i < kSheetCharacters; ++i) {
    for (int l = 0; l < kLayerCount; ++l) {
      char name[32];
      std::snprintf(name, sizeof name, "p%d%d.kfr", i, l);
      const std::string path =
          std::string("bench\\") + CategoryFolder(CategoryOfLayer(l)) + "\\" + name;
      MakeBenchResource(seed, path);
      const ResourceCredits credits = {
          kAuthors[seed % 5], kLicences[seed % 4],
          seed % 3 ? "https://example.org/art/" + std::to_string(seed % 6) : "",
          seed % 7 == 0 ? "recoloured" : ""};
      if (SetResourceCredits(path, credits) != 0) std::abort();
      ++seed;
      g_files.push_back(path);
      g_composer->layers[l].name = name;
    }
    std::vector<uint8_t> block(kCharBlockSize);
    EncodeCharacterBlock(g_composer->layers, block.data());
    g_blocks.push_back(std::move(block));
  }
  for (const std::vector<uint8_t>& block : g_blocks)
    GatherBlockCredits(block, {"bench"}, &g_gathered);
  if (g_gathered.credits.size() != g_files.size()) std::abort();
}

void BM_GatherAndMergeSheetCredits(benchmark::State& state) {
  for (auto _ : state) {
    GatheredCredits gathered;
    for (const std::vector<uint8_t>& block : g_blocks)
      GatherBlockCredits(block, {"bench"}, &gathered);
    std::string text = MergedCreditsText("party", gathered);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_GatherAndMergeSheetCredits)->Unit(benchmark::kMicrosecond);

// The reference of the gathering: the pieces' files' bytes read once each.
void BM_ReadThePiecesFiles(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state)
    for (const std::string& f : g_files) {
      if (ReadWholeFile(f, &bytes) != 0) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadThePiecesFiles)->Unit(benchmark::kMicrosecond);

void BM_MergeGatheredCredits(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = MergedCreditsText("party", g_gathered);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_MergeGatheredCredits)->Unit(benchmark::kMicrosecond);

// The reference of the merge: the same credits joined one after the other, nothing merged.
void BM_JoinCreditsPlainly(benchmark::State& state) {
  for (auto _ : state) {
    std::string text;
    for (const ResourceCredits& c : g_gathered.credits)
      text += c.authors + "\n  " + c.licence + "\n  " + c.source + "\n  " + c.note + "\n";
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_JoinCreditsPlainly)->Unit(benchmark::kMicrosecond);

void PrintRatios(const RecordingReporter& r) {
  const double all = r.Seconds("BM_GatherAndMergeSheetCredits"),
               read = r.Seconds("BM_ReadThePiecesFiles"),
               merge = r.Seconds("BM_MergeGatheredCredits"),
               join = r.Seconds("BM_JoinCreditsPlainly");
  if (all > 0 && read > 0)
    std::printf(
        "credits of a sheet of eight (%zu pieces) found, read and merged: %.3f ms (at most 1); "
        "reading the same files' bytes %.3f ms; %.2f times the plain read\n",
        g_files.size(), all * 1e3, read * 1e3, all / read);
  if (merge > 0 && join > 0)
    std::printf(
        "the merge alone: %.1f us; joining the same credits plainly %.1f us; %.2f times the "
        "plain join\n",
        merge * 1e6, join * 1e6, merge / join);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  if (!mkdtemp(g_folder) || SetProgramFolder(g_folder) != 0) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  MakeSheet();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  ReleaseImageLibrary();
  std::filesystem::remove_all(g_folder);
  return 0;
}
