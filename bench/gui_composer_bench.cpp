// The composer with a set of 1000 resources and one whose Hair category holds 10,000, offscreen:
// building the resource lists (the buttons of the cells seen made) next to the listing of the
// category folders they are made from, and the files checked in the loop's idle time next to
// reading the same files' bytes once; a thumbnail click, a red trackbar step and each kind of
// scroll step of the long Hair panel (wheel, bar arrow, page, thumb jump) from the posted event
// to the screen, next to one compose and the frame time of a 60 Hz screen; and the resident size
// the long category adds per resource.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_set.h"
#include "bench/bench_support.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/library_panels.h"
#include "editor/composer/preview_window.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_from_picture.h"
#include "editor/resources/resource_library.h"
#include "editor/app/editor_app.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "editor/widgets/scroll_panel.h"
#include "platform/testing.h"

namespace {

constexpr int kResourcesPerCategory = 200;  // 1000 in the set
constexpr int kLargeCategory = 10000;       // the Hair category of the set "large"
constexpr double kFrameMs = 1000.0 / 60;    // one frame of a 60 Hz screen
char g_folder[64] = "/tmp/velmor-composer-bench-XXXXXX";
std::vector<std::string> g_files;        // every file the lists read, "leer.kfr" first
std::vector<std::string> g_large_files;  // the same for the set "large"
int g_bench_set = -1, g_large_set = -1;  // their indices among the sets

void MakeSet() {
  MakeBenchSet("bench", kResourcesPerCategory, &g_files);
  g_large_files.push_back("leer.kfr");
  MakeLargeCategory("large", kCategoryHair, kLargeCategory, &g_large_files);
}

int SetIndex(const std::string& name) {
  for (int i = 0; i < g_shell->set_count; ++i)
    if (g_shell->set_names[i] == name) return i;
  std::abort();
}

void RunQueued();

// The benchmarks run interleaved: each makes the set it needs the current one first.
void UseSet(int set) {
  if (g_shell->prefs.set_index == set && !g_library->resource_lists[kCategoryBody].empty()) return;
  g_shell->prefs.set_index = set;
  BuildResourceLists();
  RunQueued();
  ProcessMessages();
}

// The composer as the editor's start-up builds it, without its timer.
void BuildComposer() {
  InitImageModel();
  InitLoopState();
  InitCharsetSheet();
  ScanSets();
  g_bench_set = SetIndex("bench");
  g_large_set = SetIndex("large");
  SetPreferenceDefaults();
  g_shell->prefs.set_index = g_bench_set;
  g_shell->prefs.window_width = 1000;
  g_shell->prefs.window_height = 700;
  InitColorControls(g_shell->preset_colors);
  LoadLanguage("");
  if (CreateComposerWindow() != 0) std::abort();
  CreateComposerPictures();
  CreatePreviewWindow(-1, -1);
  ShowWindow(kWindowPreview, true);
  Compose();
  if (CreateComposerControls() != 0) std::abort();
}

// Dispatches what is queued, as the loop does.
void RunQueued() {
  Event e;
  while (PollEvent(&e)) DispatchEditorEvent(e);
}

void Post(int id, int sub, int value = 0) {
  Event e;
  e.kind = kEventControl;
  e.window = kWindowComposer;
  e.id = id;
  e.sub = sub;
  e.value = value;
  PostEvent(e);
}

void ReadBytes(benchmark::State& state, const std::vector<std::string>& files) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    for (const std::string& f : files) {
      if (ReadWholeFile(f, &bytes) != 0) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}

// The names the lists are made from: every category folder of the set listed, as the lists list
// them (sorted, "*.kfr" only).
void ListCategories(benchmark::State& state, const std::string& set, size_t files) {
  std::vector<FolderEntry> entries;
  for (auto _ : state) {
    for (int c = 0; c < kCategoryCount; ++c) {
      ListFolder(set + "\\" + CategoryFolder(c), "*.kfr", &entries);
      benchmark::DoNotOptimize(entries.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files));
}

void BM_ListSetFolders(benchmark::State& state) {
  ListCategories(state, "bench", g_files.size());
}
BENCHMARK(BM_ListSetFolders)->Unit(benchmark::kMillisecond);

void BM_BuildResourceLists(benchmark::State& state) {
  UseSet(g_bench_set);
  for (auto _ : state) {
    BuildResourceLists();
    ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_files.size()));
}
BENCHMARK(BM_BuildResourceLists)->Unit(benchmark::kMillisecond);

// What the lists leave to the loop's idle time: every file of the set checked, slice by slice.
void BM_CheckSetWhenIdle(benchmark::State& state) {
  UseSet(g_bench_set);
  for (auto _ : state) {
    state.PauseTiming();
    BuildResourceLists();
    ProcessMessages();
    state.ResumeTiming();
    while (CheckLibraryWhenIdle()) {
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_files.size()));
}
BENCHMARK(BM_CheckSetWhenIdle)->Unit(benchmark::kMillisecond);

void BM_ReadSetBytes(benchmark::State& state) {
  // The lists read "leer.kfr" once per rebuild and every other file once.
  ReadBytes(state, g_files);
}
BENCHMARK(BM_ReadSetBytes)->Unit(benchmark::kMillisecond);

// Two body thumbnails in turn, so that every click changes the character.
void BM_ThumbnailClick(benchmark::State& state) {
  UseSet(g_bench_set);
  SelectLayerTab(0);
  const int first = g_library->resource_lists[kCategoryBody][1].button;
  const int second = g_library->resource_lists[kCategoryBody][2].button;
  int n = 0;
  for (auto _ : state) {
    Post(n++ % 2 ? second : first, kSubClicked);
    RunQueued();
  }
}
BENCHMARK(BM_ThumbnailClick)->Unit(benchmark::kMillisecond);

void BM_BuildLargeCategory(benchmark::State& state) {
  UseSet(g_large_set);
  for (auto _ : state) {
    BuildResourceLists();
    ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_large_files.size()));
}
BENCHMARK(BM_BuildLargeCategory)->Unit(benchmark::kMillisecond);

void BM_ListLargeCategoryFolders(benchmark::State& state) {
  ListCategories(state, "large", g_large_files.size());
}
BENCHMARK(BM_ListLargeCategoryFolders)->Unit(benchmark::kMillisecond);

// The long Hair list shown, scrolled to its start.
int ShowLongHairPanel() {
  UseSet(g_large_set);
  SelectLayerTab(2);
  const int panel = LibraryPanelId(kCategoryHair);
  ScrollPanelTo(&g_library->panels, panel, 1);
  LibraryPanelScrolled(panel);
  RunQueued();
  ProcessMessages();
  return panel;
}

void PostEventOf(int kind, int id, int sub, int x) {
  Event e;
  e.kind = kind;
  e.window = kWindowComposer;
  e.id = id;
  e.sub = sub;
  e.x = x;
  PostEvent(e);
}

// One scroll request after another down the long list, each from the posted event to the
// painted panel; at the end of the list it starts again from the top, untimed. A thumb jump goes
// to a far place each time (every cell there new).
void ScrollSteps(benchmark::State& state, int kind, int sub) {
  const int panel = ShowLongHairPanel();
  const ScrollPanel* p = FindScrollPanel(&g_library->panels, panel);
  const int end = -(p->content_height - p->visible_height);
  const int target = kind == kEventWheel ? PanelContentId(panel) : PanelVerticalBarId(panel);
  uint32_t seed = 12345;
  for (auto _ : state) {
    if (p->offset_y <= end) {
      state.PauseTiming();
      ScrollPanelTo(&g_library->panels, panel, 1);
      LibraryPanelScrolled(panel);
      ProcessMessages();
      state.ResumeTiming();
    }
    seed = seed * 1103515245u + 12345u;
    const int thumb = static_cast<int>((seed >> 8) % static_cast<uint32_t>(1 - end));
    PostEventOf(kind, target, sub, thumb);
    RunQueued();
    ProcessMessages();
  }
}

void BM_ScrollWheelNotch(benchmark::State& state) {
  ScrollSteps(state, kEventWheel, -1);
}
BENCHMARK(BM_ScrollWheelNotch)->Unit(benchmark::kMillisecond);

void BM_ScrollBarArrow(benchmark::State& state) {
  ScrollSteps(state, kEventScroll, kScrollLineDown);
}
BENCHMARK(BM_ScrollBarArrow)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State& state) {
  ScrollSteps(state, kEventScroll, kScrollPageDown);
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

void BM_ScrollThumbJump(benchmark::State& state) {
  ScrollSteps(state, kEventScroll, kScrollThumbTrack);
}
BENCHMARK(BM_ScrollThumbJump)->Unit(benchmark::kMillisecond);

// Two hair thumbnails of the long list in turn.
void BM_ThumbnailClickLargeCategory(benchmark::State& state) {
  ShowLongHairPanel();
  const int first = g_library->resource_lists[kCategoryHair][1].button;
  const int second = g_library->resource_lists[kCategoryHair][2].button;
  int n = 0;
  for (auto _ : state) {
    Post(n++ % 2 ? second : first, kSubClicked);
    RunQueued();
    ProcessMessages();
  }
}
BENCHMARK(BM_ThumbnailClickLargeCategory)->Unit(benchmark::kMillisecond);

// [SECTION] Search
// What the user types into the search field over the long Hair list, one keystroke after the
// other: each query from the one before by a letter more or less, from all 10,000 matching down
// to ten and back.
const char* const kTyped[] = {"r", "r0", "r01", "r012", "r0123", "r012", "r01", "r0"};
constexpr size_t kTypedCount = sizeof kTyped / sizeof kTyped[0];

void TypeQuery(const char* query) {
  SetControlText(kSearchField, query);
  Post(kSearchField, kSubChanged);
  RunQueued();
  ProcessMessages();
}

// A keystroke in the search field, from the posted change to the painted panel, the credits of
// the list read before (in the loop's idle time, or by the first keystroke).
void BM_SearchKeystroke(benchmark::State& state) {
  ShowLongHairPanel();
  TypeQuery("x");
  size_t n = 0;
  for (auto _ : state) TypeQuery(kTyped[n++ % kTypedCount]);
  TypeQuery("r0123");
  if (ShownLibraryEntries().size() != 11) state.SkipWithError("the search missed");
  TypeQuery("");
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// The first keystroke after the list was made, before the loop's idle time read their credits:
// it reads every file's credits itself.
void BM_SearchFirstKeystroke(benchmark::State& state) {
  ShowLongHairPanel();
  for (auto _ : state) {
    state.PauseTiming();
    TypeQuery("");
    BuildResourceLists();
    SelectLayerTab(2);
    RunQueued();
    ProcessMessages();
    state.ResumeTiming();
    TypeQuery("r01");
    if (ShownLibraryEntries().size() != 1001) state.SkipWithError("the search missed");
  }
  TypeQuery("");
}
BENCHMARK(BM_SearchFirstKeystroke)->Unit(benchmark::kMillisecond);

// The reference: the same queries as a plain loop over the list's names, each name made and
// folded anew, without credits and without a widget.
void BM_SearchPlainLoopOverNames(benchmark::State& state) {
  ShowLongHairPanel();
  const std::vector<ResourceEntry>& list = g_library->resource_lists[kCategoryHair];
  std::vector<int> shown;
  size_t n = 0;
  for (auto _ : state) {
    const std::string query = kTyped[n++ % kTypedCount];
    shown.clear();
    for (size_t k = 0; k < list.size(); ++k) {
      std::string name = ResourceDisplayName(list[k].path);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name.find(query) != std::string::npos) shown.push_back(static_cast<int>(k));
    }
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_SearchPlainLoopOverNames)->Unit(benchmark::kMillisecond);

void BM_RedTrackbarStep(benchmark::State& state) {
  const int track = ComponentControl(0, kComponentTrack);
  int value = 0;
  for (auto _ : state) {
    value = (value + 1) % 256;
    SetControlValue(track, value);
    Post(track, kSubChanged, value);
    RunQueued();
  }
}
BENCHMARK(BM_RedTrackbarStep)->Unit(benchmark::kMillisecond);

void BM_Compose(benchmark::State& state) {
  for (auto _ : state) Compose();
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);

// Resident sizes: the composer alone, with each set loaded, and after every benchmark (the long
// list scrolled through many times).
struct Resident {
  long composer = 0, set = 0, large = 0, end = 0;
};

void PrintFigures(const RecordingReporter& r, const Resident& kb) {
  const struct {
    const char* build;
    const char* listing;
    size_t files;
  } kLoads[] = {{"BM_BuildResourceLists", "BM_ListSetFolders", g_files.size()},
                {"BM_BuildLargeCategory", "BM_ListLargeCategoryFolders", g_large_files.size()}};
  for (const auto& l : kLoads) {
    const double build = r.Seconds(l.build), listing = r.Seconds(l.listing);
    if (build > 0 && listing > 0)
      std::printf(
          "set load (%zu files): building the lists %.1f ms; listing their folders' names %.1f "
          "ms; %.2f times the listing\n",
          l.files, build * 1e3, listing * 1e3, build / listing);
  }
  const double checks = r.Seconds("BM_CheckSetWhenIdle"), bytes = r.Seconds("BM_ReadSetBytes");
  if (checks > 0 && bytes > 0)
    std::printf(
        "then, in the loop's idle time, every file of the %zu checked in %.1f ms; reading every "
        "file's bytes once %.1f ms; %.2f times the plain read, in slices that leave the loop free "
        "for the user\n",
        g_files.size(), checks * 1e3, bytes * 1e3, checks / bytes);
  const double compose = r.Seconds("BM_Compose");
  for (const char* name :
       {"BM_ThumbnailClick", "BM_RedTrackbarStep", "BM_ThumbnailClickLargeCategory",
        "BM_ScrollWheelNotch", "BM_ScrollBarArrow", "BM_ScrollPage", "BM_ScrollThumbJump"}) {
    const double t = r.Seconds(name);
    if (t > 0 && compose > 0)
      std::printf(
          "%s: median %.2f ms from the event to the screen, %.2f of a 60 Hz frame (%.1f ms; "
          "at most 1); one compose %.2f ms\n",
          name + 3, t * 1e3, t * 1e3 / kFrameMs, kFrameMs, compose * 1e3);
  }
  const double key = r.Seconds("BM_SearchKeystroke"), first = r.Seconds("BM_SearchFirstKeystroke"),
               plain = r.Seconds("BM_SearchPlainLoopOverNames");
  if (key > 0 && plain > 0)
    std::printf(
        "search keystroke over %d hair resources: median %.2f ms from the change to the painted "
        "panel, %.2f of a 60 Hz frame (at most 1); the same queries as a plain loop over the "
        "names %.2f ms: %.2f times the plain loop; the first keystroke after the list is made, "
        "reading every file's credits, %.1f ms\n",
        kLargeCategory, key * 1e3, key * 1e3 / kFrameMs, plain * 1e3, key / plain, first * 1e3);
  std::printf(
      "resident size: %ld KB with the composer built, %ld KB with the %zu-file set loaded, %ld "
      "KB with the %zu-file set loaded: %.2f KB per resource above the composer (at most 2); "
      "%ld KB after every benchmark\n",
      kb.composer, kb.set, g_files.size(), kb.large, g_large_files.size(),
      static_cast<double>(kb.large - kb.composer) / static_cast<double>(g_large_files.size()),
      kb.end);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!mkdtemp(g_folder) || SetProgramFolder(g_folder) != 0) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  MakeSet();
  static char arg0[] = "gui_composer_bench";
  char* args[] = {arg0, nullptr};
  if (PlatformStart(1, args) != 0) return 1;
  InstallEditorWindows();
  BuildComposer();
  ProcessMessages();
  Resident kb;
  kb.composer = ResidentKilobytes();
  UseSet(g_large_set);
  kb.large = ResidentKilobytes();
  UseSet(g_bench_set);
  kb.set = ResidentKilobytes();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  kb.end = ResidentKilobytes();
  PrintFigures(reporter, kb);
  benchmark::Shutdown();
  PlatformStop();
  ReleaseImageLibrary();
  std::filesystem::remove_all(g_folder);
  return 0;
}
