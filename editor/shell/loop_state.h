// The state of the editor's event loop: what the loop itself owns. The colour controls keep their
// own requests; the composer's follow-up step reads the redraw and colour-link flags.
#pragma once

struct LoopState {
  bool quit = false;  // set by the composer's close box and "Exit"; the loop ends after the event
  int animation_phase = 0;       // 0 to 3, advanced by the composer's 300 ms timer
  bool redraw_pictures = false;  // the direction pictures are drawn again after this event
  bool relink_colours = false;   // the colour-link offsets are taken again after this event
  // The menu bar is built anew after this event (the recent files changed).
  bool rebuild_menu_bar = false;
  // The CharSet sheet was changed in this event: its history compares and records it after the
  // event. An event that leaves the sheet alone (a thumbnail click) does not reach it at all.
  bool sheet_touched = false;
};

// The one loop state is g_shell->loop (shell_state.h).

void InitLoopState();
// Clears the per-event flags before each event.
void ResetEventRequests();
// The composer timer's tick: phase 0, 1, 2, 3, 0, ... and a redraw request.
void AdvanceAnimationPhase();
