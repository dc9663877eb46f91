// The background picker: a small modal window in which the user clicks the background colour of
// a picture about to be imported into one cell or into the whole sheet.
#pragma once

#include "editor/image/layers.h"

enum PickerUse { kPickCell = 0, kPickSheet = 1 };

// Shows the picture of the slot and waits, with every other window held, for a left click inside
// the cell's (72 x 128) or the sheet's (288 x 256) area of the picture; there is no way to cancel.
// Returns 0 with the colour of the clicked pixel in *key (-1 for a point outside the picture), or
// -1 when the program was asked to end meanwhile: the close request then stays queued for the
// main loop and nothing was picked.
int PickBackground(int picture_slot, PickerUse use, Color* key);
