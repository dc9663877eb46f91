// Image slots: numbered 24-bit raster images that windows show and code draws into pixel by pixel.
// Held as plain RGB buffers; the platform layer converts a slot when it shows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/image/layers.h"

// Slot numbers used by the editor. Each owner draws only its own slots; the window table checks
// that the windows' ranges do not overlap.
enum SlotNumber {
  kSlotTemp = 0,           // loading, saving, thumbnails
  kSlotCharacter = 1,      // the 72 x 128 character image
  kSlotFrameFirst = 2,     // the twelve 48 x 64 frame images, 2 + 3*row + column
  kSlotSwatchFirst = 14,   // the four group swatches of the composer
  kSlotComposerLast = 17,  // end of the composer's slots
  kSlotCharsetFirst = 18,  // CharSet sheet: cells 18 to 25, whole sheet 26
  kSlotCharsetSheet = 26,
  kSlotCharsetLast = 31,  // the CharSet generator's own pictures up to here
  kSlotImportFirst = 32,  // import window views and swatches, 32 to 63
  kSlotImportLast = 63,
  kSlotAboutFirst = 64,  // the about window's pictures, 64 to 79
  kSlotAboutLast = 79,
  kSlotAnimationsFirst = 80,  // the animations window's four directions, 80 to 83
  kSlotAnimationsLast = 83,
  kSlotThumbFirst = 128,  // library thumbnails, open-ended from here
  kSlotCount = 16384,     // thumbnails of sets up to 16256 resources
};

// Largest width or height of a slot; keeps a size taken from a file from asking for absurd memory.
constexpr int kSlotMaxSide = 16384;

struct ImageSlot {
  int width = 0;  // 0 when the slot does not exist
  int height = 0;
  uint8_t* rgb = nullptr;  // width*height*3 bytes, row by row from the top, R G B
  // width*height bytes in the same order, 0 transparent to 255 opaque; null for an opaque
  // picture. Only a picture read from a file or the clipboard has one, for the import to read;
  // drawing ignores it.
  uint8_t* alpha = nullptr;
};

// All slots; owned by image_slots.cpp.
extern ImageSlot g_slots[kSlotCount];

// Creates (or replaces) a slot of that size, all black. Returns 0, or -1 (bad number, size
// outside 1 to kSlotMaxSide, or out of memory; the slot is then unchanged).
int CreateSlot(int slot, int width, int height);
// The slot as a picture of that size: kept when it already is one (its pixels as they were),
// created otherwise. Returns whether it is one now.
bool EnsureSlot(int slot, int width, int height);
// Releases the slot's pixels; the slot no longer exists. A bad number does nothing.
void FreeSlot(int slot);
bool SlotExists(int slot);
// Gives the slot an alpha plane, all opaque (kept when it has one). Returns 0, or -1 (no slot,
// out of memory).
int AddSlotAlpha(int slot);
// The pixel's alpha: 255 for a slot without a plane, and 255 outside the slot.
int GetSlotAlpha(int slot, int x, int y);
// Pixel access. Outside the slot (or for a missing slot) set does nothing and get returns -1,
// as a device context answers for a point outside its bitmap. The colour -1 is stored as white.
void SetSlotPixel(int slot, int x, int y, Color color);
Color GetSlotPixel(int slot, int x, int y);
// Fills the box, clipped to the slot.
void FillSlotBox(int slot, int x, int y, int width, int height, Color color);
// Draws the source slot into the slot at (x, y), clipped. A slot drawn into itself is copied
// first.
void DrawSlot(int slot, int x, int y, int source);
// Fills with `fill` the 4-connected area around (x, y) that does not have the border colour.
// Nothing happens when (x, y) is outside the slot or has the border colour.
void FloodFillSlot(int slot, int x, int y, Color border, Color fill);
// Makes a slot from the bytes of a BMP file held in memory (Windows info header of 40 bytes or
// more, uncompressed 1, 4, 8, 16, 24 or 32 bits per pixel or 16/32 with bit fields, bottom-up or
// top-down). Returns 0, or -1 with the slot unchanged.
// Safety: reads only within bytes[0, size); every offset and size in the file is checked first.
int SlotFromBmpBytes(int slot, const uint8_t* bytes, size_t size);
// The pixels SlotFromBmpBytes would give the slot: width*height*3 bytes (R G B rows from the
// top) from malloc, with the sides in *width and *height; null when the bytes are no such BMP.
// Touches no slot or other state, so a second thread may call it.
uint8_t* RgbFromBmpBytes(const uint8_t* bytes, size_t size, int* width, int* height);
// Gives the slot pixels made elsewhere (malloc'd, as RgbFromBmpBytes makes them), which it then
// owns. Returns 0, or -1 with the pixels freed and the slot unchanged.
int AdoptSlotPixels(int slot, uint8_t* rgb, int width, int height);
