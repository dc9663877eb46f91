// Builds a resource buffer from a 72 x 128 character picture in an image slot: the plain import
// without the import window.
#pragma once

#include "editor/image/layers.h"

// Fills the buffer from the slot as the import window's plain conversion does with reset: the
// palette starts free (-1), frames are walked row by row, column by column, and within a frame
// x outer, y inner; each colour takes the first entry holding it or else the first free entry
// (group -1). Pixels of colours beyond 256 keep entry 0. Points outside a smaller picture read
// -1 like any other colour. Afterwards the entries holding the background colour (when not -1)
// are put into the background group (0); defaults are black and behind flags 0.
// Returns the number of palette entries in use, or -1 when the slot does not exist.
int ResourceFromPicture(int slot, Color background, ResourceBuffer* buffer);
