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

// Reads the picture in the slot through the layout into a 72 x 128 cell that replaces it, ready
// for a conversion with the plain layout. Points outside the picture are black. A picture with
// transparency keeps an alpha plane of 0 and 255 only: points less than half opaque are
// transparent and take the background colour (white when it is -1); the soft edge of points at
// least half but not fully opaque becomes opaque in the nearest opaque colour of the figure (by
// squared RGB distance, the lowest colour value on a tie), never blended over a colour the
// composer does not draw. When the cell has more than 256 colours, every colour but the background
// (the transparent points, else the colour most of the frames' corners share) is reduced with
// FreeImage's Wu quantiser to at most 255, so the background stays exact and apart.
// Returns how many colours the cell had when it was reduced, 0 when it was not, or -1 (no slot,
// out of memory or the library failed; the slot is then freed).
int PrepareImportPicture(int slot, const FrameLayout& layout, Color background);

// Fills the import buffer from the slot through the layout, frames row by row, within a frame
// column by column (x outer, y inner). Each colour takes the first entry holding it, else the
// first free entry (-1), which becomes unassigned. With reset every entry is freed and
// unassigned first. Fully transparent points (alpha 0) share one entry of their own in the
// background group (0), which no opaque colour takes even when it has the same colour: with the
// palette kept the first entry of group 0, else the first free entry. A colour that finds
// neither (the palette is full) takes the entry of the nearest colour in the palette by squared
// RGB distance, the first one on a tie; the result counts such colours. Points outside the slot
// read as opaque black. Returns the number of distinct colours replaced, or -1 when the slot
// does not exist (buffer unchanged). picture_colors, when given, receives how many distinct
// colours the picture has (the transparent points counting as one).
int ConvertPicture(int slot, const FrameLayout& layout, bool reset, int* picture_colors = nullptr);

// Says once, in a message box, that a picture of that many colours was reduced to 256; nothing
// for 0.
void ReportReducedPicture(int colours);
// Says once, in a message box, how many colours a conversion into a full palette (a grouped
// import) replaced by their nearest; nothing for 0.
void ReportReplacedColors(int count);

// Loads the image file into the temporary slot, fits a picture of another size than a cell to
// one as the user says (FitPictureToCell; with the plain layout only), prepares it (transparent
// points over the background colour) and converts it with reset, with the progress window
// ("open..." and the file name); the slot is freed afterwards. A file that cannot be loaded shows
// "Can't open file." and the file name and leaves the buffer as it was. Returns 0, or -1.
int ImportImageFile(const std::string& path, const FrameLayout& layout,
                    Color background = kNoColor);

// Takes a 72 x 128 picture into a slot; 0, or -1 when there is none (the clipboard's picture).
using TakePictureFn = int (*)(int slot);
// Converts the clipboard's picture, prepared as a file's, with the plain layout, with the
// progress window ("open..." and "clipboard"); keep_palette keeps the palette and groups, so
// colours already known arrive grouped. No picture shows "Can't import from clipboard." and
// leaves the buffer as it was. Returns 0, or -1.
int ImportFromClipboard(bool keep_palette, TakePictureFn take_picture);
