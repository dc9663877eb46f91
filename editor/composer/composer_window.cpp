// The composer window and its branch of the event loop.
#include "editor/composer/composer_window.h"

#include "editor/image/image_slots.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/preferences.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

void RelabelComposer() {
  if (WindowExists(kWindowPreview)) SetControlText(kPreviewClose, ControlLabel(kLabelPreviewClose));
}

// A maximised window keeps the size stored before it was maximised.
void SaveComposerPlacement() {
  int x = 0, y = 0, width = 0, height = 0;
  ShutdownPlacement.maximized = WindowMaximized(kWindowComposer) ? 1 : 0;
  if (!ShutdownPlacement.maximized) {
    WindowPlacement(kWindowComposer, &x, &y, &width, &height);
    ShutdownPlacement.x = x;
    ShutdownPlacement.y = y;
    ShutdownPlacement.width = width;
    ShutdownPlacement.height = height;
  }
  WindowPlacement(kWindowPreview, &x, &y, &width, &height);
  ShutdownPlacement.preview_x = x;
  ShutdownPlacement.preview_y = y;
  ShutdownPlacement.preview_hidden = WindowVisible(kWindowPreview) ? 0 : 1;
}

void CloseComposer() {
  StopTimer(kTimerComposer);
  CloseWindow(kWindowComposer);
  CloseWindow(kWindowPreview);
}

}  // namespace

const WindowRow kComposerWindowRow = {
    "composer",     kComposerBlockFirst, kComposerBlockLast,    kSlotCharacter, kSlotComposerLast,
    ComposerBranch, RelabelComposer,     SaveComposerPlacement, CloseComposer,
};

int CreateComposerWindow() {
  if (OpenWindow(kWindowComposer, "Velmor.EX", Prefs.window_x, Prefs.window_y, Prefs.window_width,
                 Prefs.window_height,
                 kStyleCaption | kStyleCloseBox | kStyleSizable | kStyleMinMax) != 0)
    return -1;
  ShowWindow(kWindowComposer, true);
  if (Prefs.maximized == 1) MaximizeWindow(kWindowComposer);
  return 0;
}

void ComposerBranch(const Event& event) {
  switch (event.kind) {
    case kEventTimer:
      if (event.id == kTimerComposer) AdvanceAnimationPhase();
      break;
    case kEventClose:
      if (event.window == kWindowComposer) g_loop.quit = true;
      break;
    case kEventControl:
      if (event.id == kPreviewClose) {
        ShowWindow(kWindowPreview, false);
        ActivateWindow(kWindowComposer);
      }
      break;
    default:
      break;
  }
}

void ComposerFollowUp() {}
