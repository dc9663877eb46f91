// Tests of the image slots: drawing operations and the in-memory BMP reader.
#include "editor/image/image_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  (*b)[at] = v & 255;
  (*b)[at + 1] = (v >> 8) & 255;
}
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = (v >> (8 * i)) & 255;
}

// A BMP of the given depth with a 40-byte info header; the caller fills table and pixels.
std::vector<uint8_t> BmpShell(int width, int height, int bits, int table_entries) {
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t offset = 14 + 40 + 4 * static_cast<size_t>(table_entries);
  std::vector<uint8_t> b(offset + stride * static_cast<size_t>(height < 0 ? -height : height), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(&b, 2, static_cast<uint32_t>(b.size()));
  Put32(&b, 10, static_cast<uint32_t>(offset));
  Put32(&b, 14, 40);
  Put32(&b, 18, static_cast<uint32_t>(width));
  Put32(&b, 22, static_cast<uint32_t>(height));
  Put16(&b, 26, 1);
  Put16(&b, 28, static_cast<uint32_t>(bits));
  Put32(&b, 46, static_cast<uint32_t>(table_entries));
  return b;
}

class SlotTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int i = 0; i < 8; ++i) FreeSlot(i);
  }
};

// A new slot is black; outside points read -1 and ignore writes; -1 is stored as white.
TEST_F(SlotTest, CreateStartsBlackAndClipsPixelAccess) {
  ASSERT_EQ(0, CreateSlot(1, 3, 2));
  EXPECT_EQ(0, GetSlotPixel(1, 2, 1));
  SetSlotPixel(1, 3, 0, 0x123456);
  EXPECT_EQ(kNoColor, GetSlotPixel(1, 3, 0));
  EXPECT_EQ(kNoColor, GetSlotPixel(1, -1, 0));
  SetSlotPixel(1, 0, 0, kNoColor);
  EXPECT_EQ(MakeColor(255, 255, 255), GetSlotPixel(1, 0, 0));
  SetSlotPixel(1, 1, 1, 0x123456);
  EXPECT_EQ(0x123456, GetSlotPixel(1, 1, 1));
  EXPECT_EQ(-1, CreateSlot(kSlotCount, 1, 1));
  EXPECT_EQ(-1, CreateSlot(2, 0, 5));
  EXPECT_FALSE(SlotExists(2));
  FreeSlot(1);
  EXPECT_EQ(kNoColor, GetSlotPixel(1, 0, 0));
}

TEST_F(SlotTest, FillBoxAndDrawSlotAreClipped) {
  ASSERT_EQ(0, CreateSlot(1, 4, 4));
  FillSlotBox(1, -2, 2, 100, 100, 0xFF);
  EXPECT_EQ(0, GetSlotPixel(1, 3, 1));
  EXPECT_EQ(0xFF, GetSlotPixel(1, 0, 2));
  EXPECT_EQ(0xFF, GetSlotPixel(1, 3, 3));
  ASSERT_EQ(0, CreateSlot(2, 2, 2));
  FillSlotBox(2, 0, 0, 2, 2, 0xAA00);
  SetSlotPixel(2, 1, 1, 0xBB);
  DrawSlot(1, 3, -1, 2);  // only source pixel (0, 1) lands, at (3, 0)
  EXPECT_EQ(0xAA00, GetSlotPixel(1, 3, 0));
  EXPECT_EQ(0, GetSlotPixel(1, 2, 0));
  DrawSlot(1, -2000000000, 0, 2);  // far outside: nothing, no overflow
  DrawSlot(1, 1, 1, 1);            // onto itself: reads the picture before the draw
  EXPECT_EQ(0xAA00, GetSlotPixel(1, 3, 0));
  EXPECT_EQ(0xFF, GetSlotPixel(1, 1, 3));  // from (0, 2)
  EXPECT_EQ(0, GetSlotPixel(1, 1, 1));     // from (0, 0)
}

// The fill stops at the border colour only, passing over pixels already in the fill colour.
TEST_F(SlotTest, FloodFillStopsAtBorder) {
  ASSERT_EQ(0, CreateSlot(1, 5, 5));
  for (int i = 0; i < 5; ++i) SetSlotPixel(1, 2, i, 0xFF);  // a wall at x = 2
  SetSlotPixel(1, 0, 1, 0x00FF00);                          // already the fill colour
  FloodFillSlot(1, 0, 0, 0xFF, 0x00FF00);
  EXPECT_EQ(0x00FF00, GetSlotPixel(1, 1, 4));
  EXPECT_EQ(0x00FF00, GetSlotPixel(1, 0, 2));
  EXPECT_EQ(0xFF, GetSlotPixel(1, 2, 2));
  EXPECT_EQ(0, GetSlotPixel(1, 3, 0));
  FloodFillSlot(1, 2, 0, 0xFF, 0x0000FF);  // starting on the border: nothing
  EXPECT_EQ(0xFF, GetSlotPixel(1, 2, 0));
}

// 8-bit bottom-up and 24-bit top-down BMPs decode with their rows in place; an 8-bit index past
// the colour table reads black.
TEST_F(SlotTest, BmpFromMemoryDecodesPaletteAndTrueColour) {
  std::vector<uint8_t> b = BmpShell(3, 2, 8, 2);
  Put32(&b, 54, 0x00112233);  // entry 0: B 33 G 22 R 11
  Put32(&b, 58, 0x00AABBCC);
  size_t px = 54 + 8;
  b[px + 0] = 1;  // bottom row first
  b[px + 4 + 2] = 1;
  ASSERT_EQ(0, SlotFromBmpBytes(3, b.data(), b.size()));
  EXPECT_EQ(3, g_slots[3].width);
  EXPECT_EQ(MakeColor(0xAA, 0xBB, 0xCC), GetSlotPixel(3, 0, 1));
  EXPECT_EQ(MakeColor(0x11, 0x22, 0x33), GetSlotPixel(3, 0, 0));
  EXPECT_EQ(MakeColor(0xAA, 0xBB, 0xCC), GetSlotPixel(3, 2, 0));
  // An index past the table's two entries reads black.
  b[px + 1] = 200;
  ASSERT_EQ(0, SlotFromBmpBytes(3, b.data(), b.size()));
  EXPECT_EQ(0, GetSlotPixel(3, 1, 1));

  std::vector<uint8_t> t = BmpShell(1, -2, 24, 0);
  t[54] = 1, t[55] = 2, t[56] = 3;  // first stored row is the top
  ASSERT_EQ(0, SlotFromBmpBytes(4, t.data(), t.size()));
  EXPECT_EQ(MakeColor(3, 2, 1), GetSlotPixel(4, 0, 0));
  EXPECT_EQ(0, GetSlotPixel(4, 0, 1));
}

// Truncated or malformed bytes fail and leave the slot as it was.
TEST_F(SlotTest, BmpFromMemoryRefusesDamage) {
  ASSERT_EQ(0, CreateSlot(5, 1, 1));
  SetSlotPixel(5, 0, 0, 0x42);
  std::vector<uint8_t> good = BmpShell(4, 4, 8, 256);
  struct Case {
    const char* name;
    size_t cut;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"pixels cut short", good.size() - 1, 0, 0},
      {"colour table cut", 14 + 40 + 100, 0, 0},
      {"zero width", good.size(), 18, 0},
      {"huge height", good.size(), 22, 0x7FFFFFFF},
      {"pixel offset beyond end", good.size(), 10, 0xFFFFFFF0},
      {"info header too large", good.size(), 14, 0xFFFF},
      {"RLE compression", good.size(), 30, 1},
      {"not BM", good.size(), 0, 0x4D41},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    if (c.at) Put32(&b, c.at, c.value);
    if (c.at == 0 && c.value) Put16(&b, 0, c.value);
    b.resize(c.cut);
    EXPECT_EQ(-1, SlotFromBmpBytes(5, b.data(), b.size())) << c.name;
    EXPECT_EQ(0x42, GetSlotPixel(5, 0, 0)) << c.name;
  }
  EXPECT_EQ(0, SlotFromBmpBytes(5, good.data(), good.size()));
}

}  // namespace
