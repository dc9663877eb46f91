// The CharSet sheet: first-free copies, "CharSet is full!", clearing, filling from pictures with
// a key colour, the sheet's own automatic background and background-used flag, sheet rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/shell/shell_state.h"
#include "editor/charset/charset_sheet.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "tests/support/test_support.h"

namespace {

Color Rgb(int r, int g, int b) {
  return MakeColor(r, g, b);
}

Color SlotPixel(int slot, int x, int y) {
  const uint8_t* p = g_slots[slot].rgb + 3 * (y * g_slots[slot].width + x);
  return Rgb(p[0], p[1], p[2]);
}

class CharsetSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    RecordedMessages().clear();
    InitImageModel();
    InitCharsetSheet();
    g_shell->prefs.charset_auto_background = false;
    g_shell->prefs.charset_background = Rgb(255, 255, 255);
  }
  void TearDown() override { g_shell->prefs.charset_auto_background = true; }
  // A composite whose pixel 0 carries the number of the copy, the rest empty.
  static void Character(int n) {
    for (Color& c : g_composer->composite) c = kNoColor;
    g_composer->composite[0] = Rgb(n, 0, 0);
  }
};

}  // namespace

TEST_F(CharsetSheetTest, CopiesFillFirstFreeCellsUntilFull) {
  for (int n = 0; n < kCharsetCells; ++n) {
    Character(n);
    EXPECT_EQ(CopyCharacterToCharset(), n);
  }
  Character(99);
  EXPECT_EQ(CopyCharacterToCharset(), -1);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].title, "Velmor.EX - CharSet-Generator");
  EXPECT_EQ(RecordedMessages()[0].text, "CharSet is full!");
  for (int n = 0; n < kCharsetCells; ++n)
    EXPECT_EQ(g_charset->cells[n][0], Rgb(n, 0, 0)) << "the full sheet is unchanged";
  // Clearing cell 2 frees it for the next copy; its old pixels are no longer shown.
  ClearCharsetCell(2);
  EXPECT_EQ(SlotPixel(kSlotCharsetFirst + 2, 0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(CopyCharacterToCharset(), 2);
  EXPECT_EQ(g_charset->cells[2][0], Rgb(99, 0, 0));
  ClearCharset();
  EXPECT_EQ(FirstFreeCell(), 0);
}

TEST_F(CharsetSheetTest, EmptyPixelsShowTheSheetBackgroundNotTheComposers) {
  g_composer->background_color = Rgb(1, 2, 3);
  g_shell->prefs.charset_background = Rgb(40, 50, 60);
  Character(7);
  CopyCharacterToCharset();
  EXPECT_EQ(g_charset->cells[0][1], kNoColor) << "copied unchanged";
  EXPECT_EQ(SlotPixel(kSlotCharsetFirst, 0, 0), Rgb(7, 0, 0));
  EXPECT_EQ(SlotPixel(kSlotCharsetFirst, 1, 0), Rgb(40, 50, 60));
  EXPECT_EQ(SlotPixel(kSlotCharsetFirst + 5, 10, 10), Rgb(40, 50, 60)) << "a free cell";
  g_shell->prefs.charset_auto_background = true;
  RefreshCharset();
  EXPECT_EQ(g_composer->background_color, Rgb(1, 2, 3)) << "the composer's background stays";
  EXPECT_EQ(g_shell->prefs.charset_background, Rgb(248, 248, 248));
}

TEST_F(CharsetSheetTest, FillSheetFromSmallPictureWithKeyColour) {
  const int picture = kSlotTemp;
  ASSERT_EQ(CreateSlot(picture, 100, 100), 0);
  const Color key = Rgb(0, 255, 0);
  FillSlotBox(picture, 0, 0, 100, 100, Rgb(10, 10, 10));
  FillSlotBox(picture, 0, 0, 5, 5, key);
  SetSlotPixel(picture, 80, 20, Rgb(30, 30, 30));  // cell 1, local (8, 20)
  FillCharsetSheet(picture, key);
  for (int cell = 0; cell < kCharsetCells; ++cell) EXPECT_TRUE(g_charset->used[cell]) << cell;
  EXPECT_EQ(g_charset->cells[0][RowMajorIndex(2, 2)], kNoColor) << "key colour";
  EXPECT_EQ(g_charset->cells[0][RowMajorIndex(6, 6)], Rgb(10, 10, 10));
  EXPECT_EQ(g_charset->cells[0][RowMajorIndex(6, 100)], kNoColor) << "below the picture";
  EXPECT_EQ(g_charset->cells[1][RowMajorIndex(8, 20)], Rgb(30, 30, 30));
  EXPECT_EQ(g_charset->cells[1][RowMajorIndex(28, 20)], kNoColor) << "right of the picture";
  for (int cell = 2; cell < kCharsetCells; ++cell)
    for (Color c : g_charset->cells[cell]) ASSERT_EQ(c, kNoColor) << cell;
  // One cell from the same picture: its top-left corner.
  InitCharsetSheet();
  ASSERT_EQ(FillCharsetCell(6, picture, Rgb(10, 10, 10)), 0);
  EXPECT_TRUE(g_charset->used[6]);
  EXPECT_EQ(FirstFreeCell(), 0);
  EXPECT_EQ(g_charset->cells[6][RowMajorIndex(2, 2)], key);
  EXPECT_EQ(g_charset->cells[6][RowMajorIndex(6, 6)], kNoColor);
  EXPECT_EQ(FillCharsetCell(8, picture, key), -1);
}

TEST_F(CharsetSheetTest, BackgroundUsedFlag) {
  Character(0);
  g_composer->composite[1] = Rgb(255, 255, 255);
  CopyCharacterToCharset();
  EXPECT_TRUE(g_charset->background_used) << "white pixel on a manual white background";
  g_shell->prefs.charset_auto_background = true;
  RefreshCharset();
  EXPECT_FALSE(g_charset->background_used) << "the automatic colour is free";
  // Every colour class in use: the pick falls back to white, which a cell uses.
  ASSERT_EQ(CreateSlot(kSlotTemp, kSheetWidth, kSheetHeight), 0);
  for (int i = 0; i < kSheetWidth * kSheetHeight; ++i) {
    const int k = i % 32768;
    SetSlotPixel(kSlotTemp, i % kSheetWidth, i / kSheetWidth,
                 Rgb((k >> 10) * 8 + 7, ((k >> 5) & 31) * 8 + 7, (k & 31) * 8 + 7));
  }
  FillCharsetSheet(kSlotTemp, kNoColor);
  EXPECT_EQ(g_shell->prefs.charset_background, Rgb(255, 255, 255));
  EXPECT_TRUE(g_charset->background_used);
}

TEST_F(CharsetSheetTest, RenderedSheetPlacesCellsInTwoRowsOfFour) {
  g_shell->prefs.charset_background = Rgb(9, 9, 9);
  for (int n = 0; n < kCharsetCells; ++n) {
    Character(n + 1);
    g_composer->composite[RowMajorIndex(71, 127)] = Rgb(0, n + 1, 0);
    CopyCharacterToCharset();
  }
  ClearCharsetCell(5);
  ASSERT_EQ(RenderCharsetSheet(kSlotCharsetSheet), 0);
  EXPECT_EQ(g_slots[kSlotCharsetSheet].width, 288);
  EXPECT_EQ(g_slots[kSlotCharsetSheet].height, 256);
  for (int n = 0; n < kCharsetCells; ++n) {
    const int x = 72 * (n % 4), y = 128 * (n / 4);
    const bool shown = n != 5;
    EXPECT_EQ(SlotPixel(kSlotCharsetSheet, x, y), shown ? Rgb(n + 1, 0, 0) : Rgb(9, 9, 9)) << n;
    EXPECT_EQ(SlotPixel(kSlotCharsetSheet, x + 71, y + 127),
              shown ? Rgb(0, n + 1, 0) : Rgb(9, 9, 9))
        << n;
    EXPECT_EQ(SlotPixel(kSlotCharsetSheet, x + 1, y), Rgb(9, 9, 9)) << n;
  }
  FreeSlot(kSlotCharsetSheet);
}

// A copy draws only its own cell while the sheet's background stays: after every copy the cell
// pictures, the background and the background-used flag are those a full refresh gives, with the
// automatic background (which moves as colours fill the sheet) and with a fixed one.
TEST_F(CharsetSheetTest, ACopyDrawsWhatAFullRefreshDraws) {
  for (const bool automatic : {true, false}) {
    InitCharsetSheet();
    SetCharsetBackground(automatic, Rgb(8, 8, 8));
    RefreshCharset();
    for (int n = 0; n < kCharsetCells; ++n) {
      for (int p = 0; p < kCellPixels; ++p)
        g_composer->composite[p] =
            p % 3 == 0 ? kNoColor : Rgb((p * (n + 1)) & 255, n * 8, p % 7 * 8);
      // The fixed background is met by some pixels of the last character.
      if (n == kCharsetCells - 1) g_composer->composite[5] = Rgb(8, 8, 8);
      ASSERT_EQ(CopyCharacterToCharset(), n);
      std::vector<uint8_t> drawn[kCharsetCells];
      for (int cell = 0; cell < kCharsetCells; ++cell) {
        const ImageSlot& s = g_slots[kSlotCharsetFirst + cell];
        ASSERT_NE(s.rgb, nullptr);
        drawn[cell].assign(s.rgb, s.rgb + 3 * kCellPixels);
      }
      const Color background = g_shell->prefs.charset_background;
      const bool used = g_charset->background_used;
      RefreshCharset();
      EXPECT_EQ(background, g_shell->prefs.charset_background) << automatic << " copy " << n;
      EXPECT_EQ(used, g_charset->background_used) << automatic << " copy " << n;
      for (int cell = 0; cell < kCharsetCells; ++cell)
        EXPECT_TRUE(std::equal(drawn[cell].begin(), drawn[cell].end(),
                               g_slots[kSlotCharsetFirst + cell].rgb))
            << automatic << " copy " << n << " cell " << cell;
    }
  }
}
