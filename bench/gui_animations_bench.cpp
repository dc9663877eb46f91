// The "Animations" window following a recolouring, offscreen: a red trackbar step from the posted
// event to the screen with the window open (its four pictures drawn anew) next to the same step
// with the window closed, one compose, and the frame time of a 60 Hz screen, within which the
// window must follow; and the window's own step to the next frame.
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
#include "editor/app/editor_app.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/animations_window.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/library_panels.h"
#include "editor/image/animations.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "platform/testing.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;  // one frame of a 60 Hz screen
char g_folder[64] = "/tmp/velmor-animations-bench-XXXXXX";

void RunQueued() {
  Event e;
  while (PollEvent(&e)) DispatchEditorEvent(e);
}

// The composer as the start-up builds it, a character of four layers on it, without timers.
void BuildComposer() {
  std::vector<std::string> files;
  MakeBenchSet("bench", 4, &files);
  InitImageModel();
  InitLoopState();
  InitCharsetSheet();
  ScanSets();
  SetPreferenceDefaults();
  g_shell->prefs.set_index = 0;
  g_shell->prefs.window_width = 1000;
  g_shell->prefs.window_height = 700;
  InitColorControls(g_shell->preset_colors);
  LoadLanguage("");
  if (CreateComposerWindow() != 0) std::abort();
  CreateComposerPictures();
  Compose();
  if (CreateComposerControls() != 0) std::abort();
  BuildResourceLists();
  RunQueued();
  for (int category = 0; category < 4; ++category) {
    SelectLayerTab(category);
    Event e;
    e.kind = kEventControl;
    e.window = kWindowComposer;
    e.id = g_library->resource_lists[category][1].button;
    PostEvent(e);
    RunQueued();
  }
  SelectLayerTab(0);
  // The benchmark moves the frames itself: no real tick comes between.
  g_view->animations.own_ticks = true;
  ProcessMessages();
}

void RedTrackbarSteps(benchmark::State& state, bool window_open) {
  if (window_open) {
    OpenAnimationsWindow();
    ChooseAnimation(kAnimationCollapse);  // the widest frames
  } else {
    CloseAnimationsWindow();
  }
  RunQueued();
  ProcessMessages();
  const int track = ComponentControl(0, kComponentTrack);
  int value = 0;
  for (auto _ : state) {
    value = (value + 1) % 256;
    SetControlValue(track, value);
    Event e;
    e.kind = kEventControl;
    e.window = kWindowComposer;
    e.id = track;
    e.sub = kSubChanged;
    e.value = value;
    PostEvent(e);
    RunQueued();
    ProcessMessages();
  }
}

void BM_RedTrackbarStepAnimationsOpen(benchmark::State& state) {
  RedTrackbarSteps(state, true);
}
BENCHMARK(BM_RedTrackbarStepAnimationsOpen)->Unit(benchmark::kMillisecond);

void BM_RedTrackbarStepAnimationsClosed(benchmark::State& state) {
  RedTrackbarSteps(state, false);
}
BENCHMARK(BM_RedTrackbarStepAnimationsClosed)->Unit(benchmark::kMillisecond);

// The window's tick: the next frame of the four directions derived, drawn and shown.
void BM_NextAnimationFrame(benchmark::State& state) {
  OpenAnimationsWindow();
  ChooseAnimation(kAnimationRun);
  RunQueued();
  for (auto _ : state) {
    Event e;
    e.kind = kEventTimer;
    e.window = kWindowAnimations;
    e.id = kAnimationsTimer;
    PostEvent(e);
    RunQueued();
    ProcessMessages();
  }
}
BENCHMARK(BM_NextAnimationFrame)->Unit(benchmark::kMillisecond);

void BM_Compose(benchmark::State& state) {
  for (auto _ : state) Compose();
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!mkdtemp(g_folder) || SetProgramFolder(g_folder) != 0) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  static char arg0[] = "gui_animations_bench";
  char* args[] = {arg0, nullptr};
  if (PlatformStart(1, args) != 0) return 1;
  InstallEditorWindows();
  BuildComposer();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double open = reporter.Seconds("BM_RedTrackbarStepAnimationsOpen");
  const double closed = reporter.Seconds("BM_RedTrackbarStepAnimationsClosed");
  const double tick = reporter.Seconds("BM_NextAnimationFrame");
  const double compose = reporter.Seconds("BM_Compose");
  if (open > 0 && closed > 0 && compose > 0)
    std::printf(
        "red trackbar step with the Animations window open: %.2f ms from the event to the "
        "screen, %.2f of a 60 Hz frame (%.1f ms; at most 1); %.2f times the step with the window "
        "closed (%.2f ms); one compose %.2f ms\n",
        open * 1e3, open * 1e3 / kFrameMs, kFrameMs, open / closed, closed * 1e3, compose * 1e3);
  if (tick > 0)
    std::printf("the window's next frame: %.3f ms, %.3f of a 60 Hz frame\n", tick * 1e3,
                tick * 1e3 / kFrameMs);
  benchmark::Shutdown();
  PlatformStop();
  ReleaseImageLibrary();
  std::filesystem::remove_all(g_folder);
  return 0;
}
