// The import window's state in one structure, reached through one pointer: the import buffer it
// edits and saves, and what the window keeps between events (the selected group, the stroke
// being painted, the blinking).
#pragma once

#include "editor/image/layers.h"
#include "editor/import/group_edit.h"
#include "editor/resources/resource_credits.h"

struct ImportState {
  // The import buffer: the picture being made into a layer resource, column-major, with its
  // palette, groups, defaults and behind flags. "Save resource" writes it; "Load resource" and
  // every import replace it.
  ResourceBuffer buffer = {};
  // The credits "Save resource" gives the file: the window's fields, filled at opening with
  // those saved last and by "Load resource" with the loaded file's.
  ResourceCredits credits;
  // The group the window's grouping works on: read from the option buttons at the start of
  // every event, meaningful while the window is open.
  int selected_group = kGroupBackground;
  PaintMode paint_mode = kPaintNone;  // what holding the left button does
  int blink_phase = 0;                // 1 shows the selected group's view, 0 the plain view
  // The pointer on the picture control at its last mouse event there, in control pixels; the
  // pixel under it is the one painting changes.
  bool pointer_known = false;
  int pointer_x = 0, pointer_y = 0;
  // The picture pixel the current stroke reached last; a stroke runs from it to the pointer.
  bool stroke_started = false;
  int stroke_x = 0, stroke_y = 0;
};

// The import window's state: the program's one instance from before main on. Tests may point
// it at a state of their own.
extern ImportState* g_import;

// Brings the pointed-at state back to that of a fresh program: the buffer all zero, the
// background group selected, no stroke, no pointer.
void ResetImportState();
