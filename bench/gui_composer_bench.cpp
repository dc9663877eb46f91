// The composer with a set of 1000 resources, offscreen: building the resource lists (every
// thumbnail read, every button made and laid out) next to reading the same files' bytes once;
// a thumbnail click and a red trackbar step from the posted event to the direction pictures and
// the preview on screen, next to one compose; and the resident size with the set loaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_from_picture.h"
#include "editor/resources/resource_library.h"
#include "editor/app/editor_app.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/startup.h"
#include "platform/testing.h"

namespace {

constexpr int kResourcesPerCategory = 200;  // 1000 in the set
char g_folder[64] = "/tmp/velmor-composer-bench-XXXXXX";
std::vector<std::string> g_files;  // every file the lists read, "leer.kfr" first

void MakeSet() {
  MakeBenchSet("bench", kResourcesPerCategory, &g_files);
}

// The composer as the editor's start-up builds it, without its timer.
void BuildComposer() {
  InitImageModel();
  InitLoopState();
  InitCharsetSheet();
  ScanSets();
  SetPreferenceDefaults();
  Prefs.window_width = 1000;
  Prefs.window_height = 700;
  InitColorControls(PresetColors);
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

void Post(int id, int sub) {
  Event e;
  e.kind = kEventControl;
  e.window = kWindowComposer;
  e.id = id;
  e.sub = sub;
  PostEvent(e);
}

void BM_BuildResourceLists(benchmark::State& state) {
  for (auto _ : state) {
    BuildResourceLists();
    ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_files.size()));
}
BENCHMARK(BM_BuildResourceLists)->Unit(benchmark::kMillisecond);

void BM_ReadSetBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    // The lists read "leer.kfr" once per rebuild and every other file once.
    for (const std::string& f : g_files) {
      if (ReadWholeFile(f, &bytes) != 0) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_files.size()));
}
BENCHMARK(BM_ReadSetBytes)->Unit(benchmark::kMillisecond);

// Two body thumbnails in turn, so that every click changes the character.
void BM_ThumbnailClick(benchmark::State& state) {
  SelectLayerTab(0);
  const int first = g_resource_lists[kCategoryBody][1].button;
  const int second = g_resource_lists[kCategoryBody][2].button;
  int n = 0;
  for (auto _ : state) {
    Post(n++ % 2 ? second : first, kSubClicked);
    RunQueued();
  }
}
BENCHMARK(BM_ThumbnailClick)->Unit(benchmark::kMillisecond);

void BM_RedTrackbarStep(benchmark::State& state) {
  const int track = ComponentControl(0, kComponentTrack);
  int value = 0;
  for (auto _ : state) {
    value = (value + 1) % 256;
    SetControlValue(track, value);
    Post(track, kSubChanged);
    RunQueued();
  }
}
BENCHMARK(BM_RedTrackbarStep)->Unit(benchmark::kMillisecond);

void BM_Compose(benchmark::State& state) {
  for (auto _ : state) Compose();
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);

void PrintFigures(const RecordingReporter& r, long rss_before, long rss_after) {
  const double build = r.Seconds("BM_BuildResourceLists"), bytes = r.Seconds("BM_ReadSetBytes");
  if (build > 0 && bytes > 0)
    std::printf(
        "set load (%zu files): building the lists %.1f ms; reading their bytes once %.1f ms; "
        "%.2f times the plain read (at most 5)\n",
        g_files.size(), build * 1e3, bytes * 1e3, build / bytes);
  const double compose = r.Seconds("BM_Compose");
  for (const char* name : {"BM_ThumbnailClick", "BM_RedTrackbarStep"}) {
    const double t = r.Seconds(name);
    if (t > 0 && compose > 0)
      std::printf(
          "%s: median %.2f ms from the event to the pictures (under 16.7); one compose "
          "%.2f ms\n",
          name + 3, t * 1e3, compose * 1e3);
  }
  std::printf(
      "resident size: %ld KB with the composer built, %ld KB with the %zu-file set "
      "loaded\n",
      rss_before, rss_after, g_files.size());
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
  const long rss_before = ResidentKilobytes();
  BuildResourceLists();
  ProcessMessages();
  const long rss_after = ResidentKilobytes();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter, rss_before, rss_after);
  benchmark::Shutdown();
  PlatformStop();
  ReleaseImageLibrary();
  std::filesystem::remove_all(g_folder);
  return 0;
}
