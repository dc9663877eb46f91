// The state of the editor's event loop: the quit flag, the animation phase and the per-event
// requests that the composer's follow-up step consumes after each event.
#pragma once

struct LoopState {
  bool quit;            // set by the composer's close box and "Exit"; the loop ends after the event
  int animation_phase;  // 0 to 3, advanced by the composer's 300 ms timer
  // Per-event requests, reset before each event.
  int requested_red, requested_green, requested_blue;  // -1 none
  int take_over_colour_controls;                       // -1 none
  int recompute_link_offsets;                          // 0 or 1
  int redraw_direction_pictures;                       // 0 or 1
  int last_hovered_window;  // window last hovered in the composer, 0 before the loop
};

// The one loop state; owned by loop_state.cpp.
extern LoopState g_loop;

void InitLoopState();
void ResetEventRequests();
// The composer timer's tick: phase 0, 1, 2, 3, 0, ... and a redraw request.
void AdvanceAnimationPhase();
