// Owns the event loop's state.
#include "editor/shell/loop_state.h"
#include "editor/shell/shell_state.h"

void InitLoopState() {
  g_shell->loop = LoopState();
  ResetEventRequests();
}

void ResetEventRequests() {
  g_shell->loop.redraw_pictures = false;
  g_shell->loop.relink_colours = false;
  g_shell->loop.rebuild_menu_bar = false;
  g_shell->loop.sheet_touched = false;
}

void AdvanceAnimationPhase() {
  g_shell->loop.animation_phase = (g_shell->loop.animation_phase + 1) % 4;
  g_shell->loop.redraw_pictures = true;
}
