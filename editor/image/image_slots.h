// Image slots: numbered 24-bit raster images that windows show and code draws into pixel by pixel.
// Held as plain RGB buffers; the platform layer converts a slot when it shows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/image/layers.h"

// Slot numbers used by the editor. Each owner draws only its own slots.
enum SlotNumber {
  kSlotTemp = 0,          // loading, saving, thumbnails
  kSlotCharacter = 1,     // the 72 x 128 character image
  kSlotFrameFirst = 2,    // the twelve 48 x 64 frame images, 2 + 3*row + column
  kSlotSwatchFirst = 14,  // the four group swatches of the composer
  kSlotCharsetFirst = 18, // CharSet sheet: cells 18 to 25, whole sheet 26
  kSlotCharsetSheet = 26,
  kSlotImportFirst = 32,  // import window views and swatches, 32 to 63
  kSlotThumbFirst = 64,   // library thumbnails, open-ended from here
  kSlotCount = 4096,
};

struct ImageSlot {
  int width = 0;   // 0 when the slot does not exist
  int height = 0;
  uint8_t* rgb = nullptr;  // width*height*3 bytes, row by row from the top, R G B
};

// All slots; owned by image_slots.cpp.
extern ImageSlot g_slots[kSlotCount];

// Creates (or replaces) a slot of that size, all black. Returns 0, or -1 (bad number or size).
int CreateSlot(int slot, int width, int height);
void FreeSlot(int slot);
bool SlotExists(int slot);
// Pixel access; outside the slot, set does nothing and get returns 0.
void SetSlotPixel(int slot, int x, int y, Color color);
Color GetSlotPixel(int slot, int x, int y);
void FillSlotBox(int slot, int x, int y, int width, int height, Color color);
// Draws the source slot into the slot at (x, y), clipped.
void DrawSlot(int slot, int x, int y, int source);
// Fills the 4-connected area around (x, y) that does not have the border colour.
void FloodFillSlot(int slot, int x, int y, Color border, Color fill);
// Makes a slot from the bytes of a BMP file held in memory. Returns 0, or -1.
int SlotFromBmpBytes(int slot, const uint8_t* bytes, size_t size);
