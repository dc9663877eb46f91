// The pictures the import window shows of its buffer: the plain view and the highlighted view of
// each group at twice the size, the group swatches, and the group default colours they give.
#pragma once

#include "editor/image/image_slots.h"

// Slots of the import window: seven views of 144 x 256, six swatches of 15 x 15 and the zoom
// window's picture of 200 x 200.
enum ImportSlotNumber {
  kSlotImportViewFirst = kSlotImportFirst,            // plain view, then groups -2, 0, 1, 2, 3, 4
  kSlotImportSwatchFirst = kSlotImportViewFirst + 7,  // groups -2, 0, 1, 2, 3, 4
  kSlotZoomPicture = kSlotImportSwatchFirst + 6,
};
constexpr int kImportViewWidth = 144;
constexpr int kImportViewHeight = 256;
constexpr int kImportSwatchSide = 15;

// The group codes that have a view besides the plain one, in slot order.
constexpr int kImportGroupCount = 6;
constexpr ColorGroup kImportGroups[kImportGroupCount] = {
    kGroupDelete, kGroupBackground, 1, 2, 3, 4};
constexpr int kPlainView = -1;  // the view argument of the plain view

// Slot of the view of a group (kPlainView for the plain one) and of a group's swatch; -1 for
// any other code.
int ImportViewSlot(int group);
int ImportSwatchSlot(int group);

// Draws a view of the import buffer: every pixel as a 2 x 2 block of its palette colour; in the
// view of a group, the pixels of that group as a black and white checker (black top-left and
// bottom-right). Returns 0, or -1 (unknown group, out of memory).
int DrawImportView(int group);

// The swatch colour of a group: the halved sum of its darkest and its brightest member (by
// (R + G + B) * 100 / 765, the first entry on a tie), each starting black.
Color GroupSwatchColor(const ResourceBuffer& buffer, int group);
// Fills the group's swatch with that colour and returns it; groups 1 to 4 take it as their
// default colour in the import buffer.
Color DrawImportSwatch(int group);

// View and swatch of a group after its members changed.
void RedrawImportGroup(int group);

// Every view and swatch and the four default colours, with the progress window ("Create
// pictures" and the steps "(1/7)" to "(7/7)").
void CreateImportPictures();

// Frees the thirteen slots of the views and swatches.
void FreeImportPictures();
