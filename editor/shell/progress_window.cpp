// The progress window: created once at start-up, then only shown and hidden.
#include "editor/shell/progress_window.h"

#include <chrono>

#include "common/program_names.h"
#include "editor/shell/identifiers.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
// When the window was last shown, and when it was last painted by force.
Clock::time_point g_shown_at, g_painted_at;

// The operations that show progress run without returning to the event loop until they end, so
// the window is painted from here: once an operation has run long enough for a person to see a
// window at all, and then at most every few frames. A shorter one ends before anybody could read
// it, and the paint would only make it longer.
void PaintWhenSeen() {
  constexpr auto kFirstPaint = std::chrono::milliseconds(100);
  constexpr auto kRepaint = std::chrono::milliseconds(50);
  const Clock::time_point now = Clock::now();
  if (now - g_shown_at < kFirstPaint || now - g_painted_at < kRepaint) return;
  g_painted_at = now;
  ProcessMessages();
}

}  // namespace

int CreateProgressWindow() {
  if (OpenWindow(kWindowProgress, kEditorTitle, kCentred, kCentred, 200, 60,
                 kStyleCaption | kStyleTopmost | kStyleTool) != 0)
    return -1;
  AddStaticText(kProgressLine1, kWindowProgress, 5, 10, 190, 20, "", kAlignCentre, false);
  AddStaticText(kProgressLine2, kWindowProgress, 5, 30, 190, 20, "", kAlignCentre, false);
  g_shown_at = Clock::now();
  ShowWindow(kWindowProgress, true);
  return 0;
}

void ProgressWindowShow(const std::string& line1, const std::string& line2) {
  SetControlText(kProgressLine1, line1);
  SetControlText(kProgressLine2, line2);
  // Still showing from the start-up, the window keeps the time it was first shown.
  if (!WindowVisible(kWindowProgress)) g_shown_at = Clock::now();
  ShowWindow(kWindowProgress, true);
  ActivateWindow(kWindowProgress);
  PaintWhenSeen();
}

void ProgressWindowSetLine(const std::string& text) {
  SetControlText(kProgressLine2, text);
  PaintWhenSeen();
}

void ProgressWindowHide() {
  ShowWindow(kWindowProgress, false);
}
