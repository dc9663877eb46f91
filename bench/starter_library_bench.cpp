// How long the build takes to draw the starter library: the whole library written by its
// generator, next to the pieces the library held before it grew (drawn and saved the same way),
// and the drawing alone without the files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "tools/starter_art/designs.h"
#include "tools/starter_art/starter_library.h"

namespace {

char g_folder[] = "/tmp/velmor_starter_bench_XXXXXX";

const Design* const kTables[kCategoryCount] = {kBodyDesigns, kHeadDesigns, kHairDesigns,
                                               kSuitDesigns, kItemDesigns};

// The pieces of each set before the library grew: 4 bodies, 6 heads, 13 hair styles, 10 suits
// and 15 items.
const std::set<std::string> kEarlierPieces = {
    "broad",         "curvy",  "slender", "slim",      "elf",     "narrow",    "old",
    "orc",           "round",  "young",   "balding",   "beard",   "bob",       "braids",
    "bun",           "curly",  "long",    "moustache", "parted",  "ponytail",  "short",
    "short_beard",   "spiky",  "armour",  "coat",      "dress",   "leather",   "mail",
    "monk",          "noble",  "peasant", "robe",      "tunic",   "backpack",  "bandana",
    "cap",           "cape",   "crown",   "eyepatch",  "glasses", "helmet",    "hood",
    "horned_helmet", "shield", "spear",   "staff",     "sword",   "wizard_hat"};

std::string Folder() {
  return std::string(g_folder) + "/";
}

// Every table: one per category, the items' further kinds after them.
std::vector<const Design*> AllTables() {
  std::vector<const Design*> tables(std::begin(kTables), std::end(kTables));
  for (int t = 0; kItemKindDesigns[t]; ++t) tables.push_back(kItemKindDesigns[t]);
  return tables;
}

int PieceCount() {
  int n = 0;
  for (const Design* table : AllTables())
    for (const Design* d = table; d->name; ++d) ++n;
  return kStarterSetCount * n;
}

void BM_WriteWholeLibrary(benchmark::State& state) {
  for (auto _ : state)
    if (WriteStarterLibrary(Folder()) != 0) state.SkipWithError("the library was not written");
  state.SetItemsProcessed(state.iterations() * PieceCount());
}
BENCHMARK(BM_WriteWholeLibrary)->Unit(benchmark::kMillisecond);

// The reference: the earlier pieces drawn and saved with their credits, as the generator does.
void BM_WriteEarlierPieces(benchmark::State& state) {
  const ResourceCredits credits = {kStarterAuthors, kStarterLicence, "",
                                   "Velmor.EX starter library"};
  int pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    for (const char* set : kStarterSets) {
      const Style& style = std::string(set) == "chibi" ? kChibiStyle : kNormalStyle;
      for (int c = 0; c < kCategoryCount; ++c) {
        const std::string folder = Folder() + "earlier_" + set + "_" + kCategoryFolders[c] + "/";
        if (!FolderExists(folder)) CreateFolder(folder);
        for (const Design* d = kTables[c]; d->name; ++d) {
          if (!kEarlierPieces.count(d->name)) continue;
          Art art;
          d->draw(&art, style);
          if (SaveResource(art.res, folder + d->name + ".kfr", &credits) != 0)
            state.SkipWithError("a piece was not saved");
          ++pieces;
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_WriteEarlierPieces)->Unit(benchmark::kMillisecond);

// Every design drawn in both styles, no file written.
void BM_DrawWholeLibrary(benchmark::State& state) {
  for (auto _ : state)
    for (const Style* style : {&kNormalStyle, &kChibiStyle})
      for (const Design* table : AllTables())
        for (const Design* d = table; d->name; ++d) {
          Art art;
          d->draw(&art, *style);
          benchmark::DoNotOptimize(art.res.pixels);
        }
  state.SetItemsProcessed(state.iterations() * PieceCount());
}
BENCHMARK(BM_DrawWholeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  if (!mkdtemp(g_folder)) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double whole = reporter.Seconds("BM_WriteWholeLibrary");
  const double earlier = reporter.Seconds("BM_WriteEarlierPieces");
  const double drawing = reporter.Seconds("BM_DrawWholeLibrary");
  if (whole > 0 && earlier > 0)
    std::printf(
        "whole library (%d pieces and the examples): %.3f s; the %d earlier pieces: %.3f s; the "
        "whole library takes %.2f times the earlier pieces (%.2f ms and %.2f ms a piece)\n",
        PieceCount(), whole, kStarterSetCount * static_cast<int>(kEarlierPieces.size()), earlier,
        whole / earlier, 1000 * whole / PieceCount(),
        1000 * earlier / (kStarterSetCount * kEarlierPieces.size()));
  if (whole > 0 && drawing > 0)
    std::printf("drawing alone: %.3f s, %.0f %% of writing the whole library\n", drawing,
                100 * drawing / whole);
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  ReleaseImageLibrary();
  return 0;
}
