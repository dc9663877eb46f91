// Turning a picture into the import buffer: frame layouts, the conversion with its palette
// order, importing image files and clipboard pictures, and the fresh buffer of a new window.
#pragma once

#include <string>

#include "editor/image/layers.h"

// Where each frame (c, r) of the character cell is taken from in a source picture: origin[r][c]
// is the top-left corner of its 24 x 32 pixels.
struct FramePoint {
  int x, y;
};
struct FrameLayout {
  FramePoint origin[4][3];
};

// The source is a character cell: frame (c, r) at (24c, 32r).
const FrameLayout& PlainFrameLayout();

// The import buffer of a freshly opened window: pixels 0, palette all white (no free entry),
// groups unassigned, defaults black, behind flags 0.
void ResetImportBuffer();

// Fills the import buffer from the slot through the layout, frames row by row, within a frame
// column by column (x outer, y inner). Each colour takes the first entry holding it, else the
// first free entry (-1), which becomes unassigned. With reset every entry is freed and
// unassigned first. A colour that finds neither (the palette is full) takes the entry of the
// nearest colour in the palette by squared RGB distance, the first one on a tie; the result
// counts such colours. Points outside the slot read as black. Returns the number of distinct
// colours replaced, or -1 when the slot does not exist (buffer unchanged). picture_colors, when
// given, receives how many distinct colours the picture has.
int ConvertPicture(int slot, const FrameLayout& layout, bool reset,
                   int* picture_colors = nullptr);

// Says once, in a message box, how many colours a conversion replaced, and why: a picture of
// more than 256 colours, or a palette already full (a grouped import into a full palette);
// nothing for 0.
void ReportReplacedColors(int count, int picture_colors);

// Loads the image file into the temporary slot and converts it with reset, with the progress
// window ("open..." and the file name); the slot is freed afterwards. A file that cannot be
// loaded shows "Can't open file." and the file name and leaves the buffer as it was.
// Returns 0, or -1.
int ImportImageFile(const std::string& path, const FrameLayout& layout);

// Takes a 72 x 128 picture into a slot; 0, or -1 when there is none (the clipboard's picture).
using TakePictureFn = int (*)(int slot);
// Converts the clipboard's picture with the plain layout, with the progress window ("open..."
// and "clipboard"); keep_palette keeps the palette and groups, so colours already known arrive
// grouped. No picture shows "Can't import from clipboard." and leaves the buffer as it was.
// Returns 0, or -1.
int ImportFromClipboard(bool keep_palette, TakePictureFn take_picture);
