// Owns the image slots: their pixel buffers, drawing operations and the in-memory BMP reader.
#include "editor/image/image_slots.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/byte_order.h"

// Every slot of the editor, indexed by its number; width 0 marks a slot that does not exist.
ImageSlot g_slots[kSlotCount];

// [SECTION] Slots
static bool ValidNumber(int slot) {
  // Every function that indexes g_slots passes this test first, directly or through SlotExists or
  // Inside, so a negative or too large number never reaches the array.
  return slot >= 0 && slot < kSlotCount;
}

// The new buffer is obtained before the old one is released, so every failure returns with the
// slot as it was. On success the old pixels and any alpha plane are gone, and pointers kept to
// them dangle.
int CreateSlot(int slot, int width, int height) {
  if (!ValidNumber(slot)) return -1;
  if (width < 1 || height < 1 || width > kSlotMaxSide || height > kSlotMaxSide) return -1;
  // The side limit keeps this at 16384 * 16384 * 3 = 805306368 bytes, which fits even a 32-bit
  // size_t.
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  // The zeroed bytes are what makes a new slot black. The C allocator is used because FreeSlot
  // releases with std::free.
  uint8_t* rgb = static_cast<uint8_t*>(std::calloc(bytes, 1));
  if (!rgb) return -1;
  FreeSlot(slot);
  g_slots[slot].rgb = rgb;
  g_slots[slot].width = width;
  g_slots[slot].height = height;
  return 0;
}

void FreeSlot(int slot) {
  if (!ValidNumber(slot)) return;
  std::free(g_slots[slot].rgb);
  std::free(g_slots[slot].alpha);
  // Resetting the whole record nulls both pointers, so freeing the same slot twice is harmless and
  // SlotExists turns false.
  g_slots[slot] = ImageSlot{};
}

bool EnsureSlot(int slot, int width, int height) {
  if (!ValidNumber(slot)) return false;
  const ImageSlot& s = g_slots[slot];
  // A slot that already fits keeps its alpha plane too; one that has to be recreated loses it.
  return (s.rgb && s.width == width && s.height == height) || CreateSlot(slot, width, height) == 0;
}

bool SlotExists(int slot) {
  return ValidNumber(slot) && g_slots[slot].rgb != nullptr;
}

// The existence test comes first because the sides may only be read for a valid number.
static bool Inside(int slot, int x, int y) {
  return SlotExists(slot) && x >= 0 && y >= 0 && x < g_slots[slot].width &&
         y < g_slots[slot].height;
}

int AddSlotAlpha(int slot) {
  if (!SlotExists(slot)) return -1;
  ImageSlot& s = g_slots[slot];
  if (s.alpha) return 0;
  const size_t bytes = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  s.alpha = static_cast<uint8_t*>(std::malloc(bytes));
  if (!s.alpha) return -1;
  // 255 is opaque, so adding the plane does not change what GetSlotAlpha answers for the slot.
  std::memset(s.alpha, 255, bytes);
  return 0;
}

int GetSlotAlpha(int slot, int x, int y) {
  if (!Inside(slot, x, y) || !g_slots[slot].alpha) return 255;
  return g_slots[slot].alpha[static_cast<size_t>(y) * static_cast<size_t>(g_slots[slot].width) + x];
}

// Checks nothing: callers must have clipped or tested the point. In a 72 wide slot, pixel (2, 1)
// starts at byte (72 + 2) * 3 = 222.
static uint8_t* PixelAt(int slot, int x, int y) {
  const ImageSlot& s = g_slots[slot];
  return s.rgb + (static_cast<size_t>(y) * static_cast<size_t>(s.width) + x) * 3;
}

// Only the low 24 bits survive, so -1 is written as 255, 255, 255 and reads back through Load as
// 16777215, not as -1.
static void Store(uint8_t* p, Color color) {
  p[0] = static_cast<uint8_t>(ColorRed(color));
  p[1] = static_cast<uint8_t>(ColorGreen(color));
  p[2] = static_cast<uint8_t>(ColorBlue(color));
}

static Color Load(const uint8_t* p) {
  return MakeColor(p[0], p[1], p[2]);
}

void SetSlotPixel(int slot, int x, int y, Color color) {
  if (Inside(slot, x, y)) Store(PixelAt(slot, x, y), color);
}

Color GetSlotPixel(int slot, int x, int y) {
  // Load never yields a negative value, so kNoColor cannot be confused with a stored white pixel.
  return Inside(slot, x, y) ? Load(PixelAt(slot, x, y)) : kNoColor;
}

void FillSlotBox(int slot, int x, int y, int width, int height, Color color) {
  if (!SlotExists(slot) || width <= 0 || height <= 0) return;
  const ImageSlot& s = g_slots[slot];
  // 64-bit ends so that a huge width or height cannot overflow the clipping.
  int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  // The ends are exclusive. With x = -5 and width 10 the box covers columns 0 to 4; a box wholly
  // outside the slot leaves an empty range and the loops do nothing.
  int64_t x1 = static_cast<int64_t>(x) + width, y1 = static_cast<int64_t>(y) + height;
  if (x1 > s.width) x1 = s.width;
  if (y1 > s.height) y1 = s.height;
  for (int64_t yy = y0; yy < y1; ++yy)
    for (int64_t xx = x0; xx < x1; ++xx)
      Store(PixelAt(slot, static_cast<int>(xx), static_cast<int>(yy)), color);
}

void DrawSlot(int slot, int x, int y, int source) {
  if (!SlotExists(slot) || !SlotExists(source)) return;
  const ImageSlot& src = g_slots[source];
  std::vector<uint8_t> copy;
  const uint8_t* from = src.rgb;
  // Without the copy, rows written early would be read again as source further down, and memcpy
  // does not allow overlapping ranges.
  if (slot == source) {
    copy.assign(src.rgb, src.rgb + static_cast<size_t>(src.width) * src.height * 3);
    from = copy.data();
  }
  // Source columns [sx0, sx1) land inside the target; 64-bit so extreme offsets cannot overflow.
  int64_t sx0 = x < 0 ? -static_cast<int64_t>(x) : 0;
  // For x = -5, a 20 wide source and a 72 wide target, sx0 is 5 and sx1 is 77, cut to 20: source
  // columns 5 to 19 land in target columns 0 to 14.
  int64_t sx1 = static_cast<int64_t>(g_slots[slot].width) - x;
  if (sx1 > src.width) sx1 = src.width;
  // Besides skipping an invisible picture, this keeps the unsigned byte count of the memcpy below
  // from being made from a negative difference.
  if (sx0 >= sx1) return;
  for (int sy = 0; sy < src.height; ++sy) {
    int64_t dy = static_cast<int64_t>(y) + sy;
    if (dy < 0 || dy >= g_slots[slot].height) continue;
    std::memcpy(PixelAt(slot, static_cast<int>(x + sx0), static_cast<int>(dy)),
                from + (static_cast<size_t>(sy) * src.width + static_cast<size_t>(sx0)) * 3,
                static_cast<size_t>(sx1 - sx0) * 3);
  }
}

void FloodFillSlot(int slot, int x, int y, Color border, Color fill) {
  if (!Inside(slot, x, y)) return;
  const ImageSlot& s = g_slots[slot];
  // Compare as stored (24-bit), so a border of -1 means white.
  uint8_t stored_border[3];
  Store(stored_border, border);
  Color border24 = Load(stored_border);
  if (GetSlotPixel(slot, x, y) == border24) return;
  // The visited map lets the fill pass over pixels that already have the fill colour, as a
  // border-bounded fill does.
  std::vector<uint8_t> visited(static_cast<size_t>(s.width) * s.height, 0);
  // An explicit stack rather than recursion, so a large area cannot exhaust the call stack.
  // Entries are y * width + x, below 16384 * 16384 and so within int for slots inside the side
  // limit.
  std::vector<int> stack;
  stack.push_back(y * s.width + x);
  // Pixels are marked when pushed, not when popped, so each enters the stack at most once and the
  // loop ends even when fill equals the border colour.
  visited[static_cast<size_t>(y) * s.width + x] = 1;
  while (!stack.empty()) {
    int at = stack.back();
    stack.pop_back();
    int px = at % s.width, py = at / s.width;
    // No border test is needed here: the start pixel and every pushed neighbour passed it before
    // entering the stack.
    Store(PixelAt(slot, px, py), fill);
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      int nx = px + dx[d], ny = py + dy[d];
      if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height) continue;
      size_t n = static_cast<size_t>(ny) * s.width + nx;
      if (visited[n] || Load(PixelAt(slot, nx, ny)) == border24) continue;
      visited[n] = 1;
      stack.push_back(static_cast<int>(n));
    }
  }
}

// [SECTION] BMP from memory

// One channel of a bit-field pixel scaled to 0..255.
static int FieldValue(uint32_t pixel, uint32_t mask) {
  // An empty mask has no lowest set bit, so the search for the shift below would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  uint32_t value = (pixel & mask) >> shift;
  // Adding half of max rounds to nearest. For mask 0x7C00 the shift is 10 and max is 31, so a
  // field of 16 gives (4080 + 15) / 31 = 132. The product is 64-bit because a wide mask times 255
  // would overflow 32 bits.
  return static_cast<int>((static_cast<uint64_t>(value) * 255 + max / 2) / max);
}

int SlotFromBmpBytes(int slot, const uint8_t* bytes, size_t size) {
  if (!ValidNumber(slot)) return -1;
  int width = 0, height = 0;
  // Decoding finishes before the slot is touched, so bad bytes leave the old picture in place.
  uint8_t* rgb = RgbFromBmpBytes(bytes, size, &width, &height);
  if (!rgb) return -1;
  return AdoptSlotPixels(slot, rgb, width, height);
}

// Takes ownership of rgb in every case, so the caller must not use or free it afterwards. The
// buffer must hold width * height * 3 bytes and must not be the slot's own, which FreeSlot
// releases before the new pointer is stored. An old alpha plane goes with it.
int AdoptSlotPixels(int slot, uint8_t* rgb, int width, int height) {
  if (!ValidNumber(slot) || !rgb || width < 1 || height < 1) {
    std::free(rgb);
    return -1;
  }
  FreeSlot(slot);
  g_slots[slot].rgb = rgb;
  g_slots[slot].width = width;
  g_slots[slot].height = height;
  return 0;
}

uint8_t* RgbFromBmpBytes(const uint8_t* bytes, size_t size, int* width_out, int* height_out) {
  if (!bytes) return nullptr;
  // File header (14 bytes) then the info header, whose first field is its own size.
  if (size < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
  const uint8_t* info = bytes + 14;
  uint32_t info_size = LoadLe32(info);
  // The size check above guarantees at least 54 bytes, so size - 14 cannot wrap around.
  if (info_size < 40 || info_size > size - 14) return nullptr;
  int32_t width = static_cast<int32_t>(LoadLe32(info + 4));
  int32_t raw_height = static_cast<int32_t>(LoadLe32(info + 8));
  int bits = LoadLe16(info + 14);
  uint32_t compression = LoadLe32(info + 16);
  uint32_t used_colors = LoadLe32(info + 32);
  uint32_t pixel_offset = LoadLe32(bytes + 10);
  // This value has no positive counterpart in 32 bits, so negating it below would overflow.
  if (raw_height == INT32_MIN) return nullptr;
  bool top_down = raw_height < 0;
  int32_t height = top_down ? -raw_height : raw_height;
  if (width < 1 || height < 1 || width > kSlotMaxSide || height > kSlotMaxSide) return nullptr;

  // Colour masks: BI_BITFIELDS (3) keeps them after a 40-byte header or inside a larger one.
  uint32_t masks[3] = {0, 0, 0};
  if (compression == 3) {
    if (bits != 16 && bits != 32) return nullptr;
    size_t at = 14 + 40;
    if (at + 12 > size) return nullptr;
    for (int i = 0; i < 3; ++i) masks[i] = LoadLe32(bytes + at + 4 * i);
  } else if (compression == 0 && bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (compression == 0 && bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  } else if (compression != 0) {
    return nullptr;
  }

  // Colour table of the palette formats, 4 bytes (B G R 0) per entry after the info header.
  uint32_t table[256] = {};
  int table_entries = 0;
  if (bits == 1 || bits == 4 || bits == 8) {
    uint32_t max_entries = 1u << bits;
    // A count of 0 means a full table, and a larger count is capped: 4-bit pixels get at most 16
    // entries. This keeps the writes within table[256].
    table_entries =
        static_cast<int>(used_colors == 0 || used_colors > max_entries ? max_entries : used_colors);
    size_t at = 14 + static_cast<size_t>(info_size);
    if (at + static_cast<size_t>(table_entries) * 4 > size) return nullptr;
    for (int i = 0; i < table_entries; ++i) {
      const uint8_t* e = bytes + at + 4 * i;
      table[i] = static_cast<uint32_t>(MakeColor(e[2], e[1], e[0]));
    }
  } else if (bits != 16 && bits != 24 && bits != 32) {
    return nullptr;
  }

  // Rows are padded to 4 bytes; the whole pixel array must lie inside the bytes.
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // The stride counts padding: 5 pixels of 24 bits are 15 bytes but take (120 + 31) / 32 * 4 = 16.
  size_t needed = stride * static_cast<size_t>(height);
  // Compared by subtraction, after the offset is known to be within size, so that a huge offset
  // cannot wrap a sum past the check.
  if (pixel_offset > size || needed > size - pixel_offset) return nullptr;

  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  uint8_t* rgb = static_cast<uint8_t*>(std::malloc(count));
  if (!rgb) return nullptr;
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = bytes + pixel_offset + stride * static_cast<size_t>(row);
    // Bottom-up files store the lowest row first: with height 4, file row 0 becomes y = 3. The
    // output is top-down either way.
    int32_t y = top_down ? row : height - 1 - row;
    uint8_t* out = rgb + static_cast<size_t>(y) * width * 3;
    // Thumbnails and most resources are 8-bit: one table read a pixel, the table's missing
    // entries already black.
    if (bits == 8) {
      for (int32_t x = 0; x < width; ++x)
        Store(out + 3 * static_cast<size_t>(x), static_cast<Color>(table[line[x]]));
      continue;
    }
    for (int32_t x = 0; x < width; ++x) {
      Color c = 0;
      if (bits <= 8) {
        int per_byte = 8 / bits;
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; with 1 bit, x = 0 shifts by 7.
        int shift = 8 - bits * (x % per_byte + 1);
        int index = (line[x / per_byte] >> shift) & ((1 << bits) - 1);
        // An index beyond the table reads black, as the table's missing entries would.
        c = index < table_entries ? static_cast<Color>(table[index]) : 0;
      } else if (bits == 24) {
        const uint8_t* p = line + 3 * static_cast<size_t>(x);
        c = MakeColor(p[2], p[1], p[0]);
      } else {
        // Bits outside the three masks, such as the top byte of a plain 32-bit pixel, are dropped.
        uint32_t pixel = bits == 16 ? LoadLe16(line + 2 * static_cast<size_t>(x))
                                    : LoadLe32(line + 4 * static_cast<size_t>(x));
        c = MakeColor(FieldValue(pixel, masks[0]), FieldValue(pixel, masks[1]),
                      FieldValue(pixel, masks[2]));
      }
      Store(out + 3 * static_cast<size_t>(x), c);
    }
  }
  *width_out = width;
  *height_out = height;
  // The caller now owns the buffer and releases it with std::free or hands it to AdoptSlotPixels.
  // The two sides are written only on this path.
  return rgb;
}
