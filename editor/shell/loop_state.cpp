// Owns the event loop's state.
#include "editor/shell/loop_state.h"

LoopState g_loop;

void InitLoopState() {
  g_loop = LoopState();
  ResetEventRequests();
}

void ResetEventRequests() {
  g_loop.redraw_pictures = false;
  g_loop.relink_colours = false;
  g_loop.rebuild_menu_bar = false;
}

void AdvanceAnimationPhase() {
  g_loop.animation_phase = (g_loop.animation_phase + 1) % 4;
  g_loop.redraw_pictures = true;
}
