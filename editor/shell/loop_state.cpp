// Owns the event loop's state.
#include "editor/shell/loop_state.h"

LoopState g_loop;

void InitLoopState() {
  g_loop = LoopState();
  g_loop.quit = false;
  g_loop.animation_phase = 0;
  g_loop.last_hovered_window = 0;
  ResetEventRequests();
}

void ResetEventRequests() {
  g_loop.requested_red = g_loop.requested_green = g_loop.requested_blue = -1;
  g_loop.take_over_colour_controls = -1;
  g_loop.recompute_link_offsets = 0;
  g_loop.redraw_direction_pictures = 0;
}

void AdvanceAnimationPhase() {
  g_loop.animation_phase = (g_loop.animation_phase + 1) % 4;
  g_loop.redraw_direction_pictures = 1;
}
