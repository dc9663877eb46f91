// The plain import of a character picture into a resource buffer, for the velmor tool and tests.
#include "editor/resources/resource_from_picture.h"

#include <cstring>

#include "editor/image/image_slots.h"

int ResourceFromPicture(int slot, Color background, ResourceBuffer* buffer) {
  if (!SlotExists(slot)) return -1;
  std::memset(buffer, 0, sizeof *buffer);
  for (int i = 0; i < kPaletteSize; ++i) {
    buffer->palette[i] = kNoColor;
    buffer->groups[i] = kGroupFixed;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < kFrameWidth; ++x)
        for (int y = 0; y < kFrameHeight; ++y) {
          int px = kFrameWidth * c + x, py = kFrameHeight * r + y;
          Color color = GetSlotPixel(slot, px, py);
          // Free entries (-1) follow the used ones, so the first match or free entry decides.
          for (int e = 0; e < kPaletteSize; ++e) {
            if (buffer->palette[e] == color || buffer->palette[e] == kNoColor) {
              buffer->palette[e] = color;
              buffer->groups[e] = kGroupFixed;
              buffer->pixels[ColumnMajorIndex(px, py)] = static_cast<uint8_t>(e);
              break;
            }
          }
        }
  int used = 0;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (buffer->palette[e] == kNoColor) continue;
    ++used;
    if (background != kNoColor && buffer->palette[e] == background)
      buffer->groups[e] = kGroupBackground;
  }
  return used;
}
