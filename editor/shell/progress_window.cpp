// The progress window: created once at start-up, then only shown and hidden.
#include "editor/shell/progress_window.h"

#include <chrono>

#include "common/program_names.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/shell_state.h"
#include "platform/platform.h"

namespace {

using Clock = ProgressState::Clock;

// The operations that show progress run without returning to the event loop until they end, so
// the window is brought up and painted from here: once an operation has run long enough for a
// person to see a window at all, and then at most every few frames. A shorter one ends before
// anybody could read it; putting the window up would only flash it and make the operation
// longer.
void ShowWhenSeen() {
  constexpr auto kFirstPaint = std::chrono::milliseconds(100);
  constexpr auto kRepaint = std::chrono::milliseconds(50);
  ProgressState& progress = g_shell->progress;
  const Clock::time_point now = Clock::now();
  if (!progress.showing || now - progress.shown_at < kFirstPaint) return;
  if (!WindowVisible(kWindowProgress)) {
    progress.painted_at = now;
    ShowWindow(kWindowProgress, true);  // maps and paints it
    ActivateWindow(kWindowProgress);
    return;
  }
  if (now - progress.painted_at < kRepaint) return;
  progress.painted_at = now;
  ProcessMessages();
}

void BeginShowing() {
  if (g_shell->progress.showing) return;  // still showing from the start-up: its time runs on
  g_shell->progress.showing = true;
  g_shell->progress.shown_at = Clock::now();
}

}  // namespace

int CreateProgressWindow() {
  if (OpenWindow(kWindowProgress, kEditorTitle, kCentred, kCentred, 200, 60,
                 kStyleCaption | kStyleTopmost | kStyleTool) != 0)
    return -1;
  AddStaticText(kProgressLine1, kWindowProgress, 5, 10, 190, 20, "", kAlignCentre, false);
  AddStaticText(kProgressLine2, kWindowProgress, 5, 30, 190, 20, "", kAlignCentre, false);
  g_shell->progress.showing = false;
  BeginShowing();
  return 0;
}

bool ProgressShowing() {
  return g_shell->progress.showing;
}

void ProgressWindowShow(const std::string& line1, const std::string& line2) {
  SetControlText(kProgressLine1, line1);
  SetControlText(kProgressLine2, line2);
  BeginShowing();
  ShowWhenSeen();
}

void ProgressWindowSetLine(const std::string& text) {
  SetControlText(kProgressLine2, text);
  ShowWhenSeen();
}

void ProgressWindowHide() {
  g_shell->progress.showing = false;
  ShowWindow(kWindowProgress, false);
}
