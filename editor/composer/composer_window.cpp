// The composer window and its branch of the event loop.
#include "editor/composer/composer_window.h"

#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/preferences.h"
#include "platform/platform.h"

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
