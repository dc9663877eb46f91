// Sorting the import buffer's colours into groups: the right button's multi-select, the left
// button's painting of exact colours, and the small-feet correction.
#pragma once

#include "editor/image/layers.h"

// What the left button does while it is held: assign unassigned colours to the selected group,
// or remove colours of the selected group (they become unassigned).
enum PaintMode { kPaintNone = 0, kPaintAssign = 1, kPaintRemove = 2 };

// The mode a click on a colour of that entry starts: assign for an unassigned colour, remove for
// one of the selected group, none for any other.
PaintMode PaintModeFor(int entry, int selected_group);

// The right button on a colour of that entry: every entry of the clicked entry's kind
// (unassigned, or the selected group) whose red, green and blue each differ from the clicked
// colour by less than the range joins the selected group, or leaves it. A colour of another
// group selects nothing. Returns the number of entries changed, or -1 when nothing was selected.
int MultiSelect(int entry, int selected_group, int range);

// One step of painting: the entry changes only when its group is the mode's source (unassigned
// for assign, the selected group for remove). Returns true when it changed.
bool PaintEntry(int entry, int selected_group, PaintMode mode);

// Makes the background of the bottom four lines of every frame a hole: the highest free entry
// gets a colour that occurs nowhere in the palette and the delete group, and takes over those
// background pixels. Returns that entry, or -1 with nothing changed when no entry is free.
int SmallFeetCorrection();
