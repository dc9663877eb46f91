// Tests of the import window's picture work: conversion and its palette order, views and
// swatches, grouping, the small-feet correction, picture export, battle images and the zoom
// picture.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/import/group_edit.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/import/picture_export.h"
#include "editor/import/zoom_picture.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/shell/ui_text.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

const Color kWhite = MakeColor(255, 255, 255);
const Color kBlack = MakeColor(0, 0, 0);
const Color kRed = MakeColor(200, 0, 0);

class ImportPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartResourceTest();
    ResetImportBuffer();
  }
  void TearDown() override {
    ResetHooks();
    FreeImportPictures();
    for (int slot : {int{kSlotTemp}, 1, 2, int{kSlotZoomPicture}}) FreeSlot(slot);
  }
  TempProgramFolder folder;
};

// A white cell with a black outline at x = 0 from y = 5 and a red shirt from x = 1, so that the
// walk (x outer, y inner) meets black before red although red comes first row by row.
void DrawThreeColourCell(int slot) {
  ASSERT_EQ(0, CreateSlot(slot, kCellWidth, kCellHeight));
  FillSlotBox(slot, 0, 0, kCellWidth, kCellHeight, kWhite);
  FillSlotBox(slot, 0, 5, 1, 10, kBlack);
  FillSlotBox(slot, 1, 0, 3, 3, kRed);
}

// A cell whose pixel (x, y) has its own colour from a few of the frames' colours, for tests that
// need many entries.
void DrawColourfulCell(int slot, int colours) {
  ASSERT_EQ(0, CreateSlot(slot, kCellWidth, kCellHeight));
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int k = (x + kCellWidth * y) % colours;
      SetSlotPixel(slot, x, y, MakeColor(k % 256, (k * 7) % 256, k / 256 * 100));
    }
}

// Saves the slot as a 24-bit PNG, every colour exact however many there are.
void SaveTrueColour(int slot, const std::string& path) {
  const int w = g_slots[slot].width, h = g_slots[slot].height;
  FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
  ASSERT_NE(nullptr, bitmap);
  for (int y = 0; y < h; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const Color c = GetSlotPixel(slot, x, y);
      line[3 * x + FI_RGBA_RED] = static_cast<BYTE>(ColorRed(c));
      line[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(ColorGreen(c));
      line[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>(ColorBlue(c));
    }
  }
  EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, NativePath(path).c_str(), 0));
  FreeImage_Unload(bitmap);
}

Color BufferColorAt(int x, int y) {
  return g_import->buffer.palette[g_import->buffer.pixels[ColumnMajorIndex(x, y)]];
}

// [SECTION] Conversion

// Entries are given in the order the colours are met: frames row by row, within a frame column
// by column, x outer and y inner; the rest stays free and every entry unassigned.
TEST_F(ImportPictureTest, ConversionNumbersColoursInWalkOrder) {
  DrawThreeColourCell(kSlotTemp);
  ASSERT_EQ(0, ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
  EXPECT_FALSE(SlotExists(kSlotTemp));
  const ResourceBuffer& b = g_import->buffer;
  EXPECT_EQ(kWhite, b.palette[0]);
  EXPECT_EQ(kBlack, b.palette[1]);
  EXPECT_EQ(kRed, b.palette[2]);
  for (int i = 3; i < kPaletteSize; ++i) ASSERT_EQ(kNoColor, b.palette[i]) << i;
  for (int i = 0; i < kPaletteSize; ++i) ASSERT_EQ(kGroupFixed, b.groups[i]) << i;
  EXPECT_EQ(1, b.pixels[ColumnMajorIndex(0, 5)]);
  EXPECT_EQ(2, b.pixels[ColumnMajorIndex(1, 0)]);
  EXPECT_EQ(0, b.pixels[ColumnMajorIndex(71, 127)]);
  EXPECT_TRUE(RecordedMessages().empty());
}

// With the palette kept, known colours keep their entries and groups; new ones take free
// entries, unassigned. Right after the window opened there is no free entry: white finds entry
// 0 and every other colour has white as its nearest, entry 0 as well.
TEST_F(ImportPictureTest, KeepingThePaletteKeepsGroups) {
  struct Case {
    const char* name;
    bool fresh_window;
  };
  for (const Case& c : {Case{"grouped palette", false}, Case{"right after opening", true}}) {
    SCOPED_TRACE(c.name);
    ResetImportBuffer();
    if (!c.fresh_window) {
      for (int i = 0; i < kPaletteSize; ++i) g_import->buffer.palette[i] = kNoColor;
      g_import->buffer.palette[0] = kRed;
      g_import->buffer.groups[0] = 3;
    }
    DrawThreeColourCell(kSlotTemp);
    RecordedMessages().clear();
    const int replaced = ConvertPicture(kSlotTemp, PlainFrameLayout(), false);
    const ResourceBuffer& b = g_import->buffer;
    if (c.fresh_window) {
      for (int x = 0; x < kCellWidth; ++x)
        for (int y = 0; y < kCellHeight; ++y)
          ASSERT_EQ(0, b.pixels[ColumnMajorIndex(x, y)]) << x << "," << y;
      EXPECT_EQ(2, replaced);  // black and red
    } else {
      EXPECT_EQ(0, replaced);
      EXPECT_EQ(0, b.pixels[ColumnMajorIndex(1, 0)]);
      EXPECT_EQ(3, b.groups[0]);
      EXPECT_EQ(kWhite, b.palette[1]);
      EXPECT_EQ(kBlack, b.palette[2]);
      EXPECT_EQ(kGroupFixed, b.groups[2]);
    }
  }
}

// More than 256 colours: the picture is reduced by the Wu quantiser to 255 colours and the
// background (the corners' colour, kept exact), every pixel near its own colour, and one message
// says how many colours the picture had.
TEST_F(ImportPictureTest, PicturesOfMoreThan256ColoursAreReduced) {
  std::memset(g_import->buffer.pixels, 77, sizeof g_import->buffer.pixels);
  DrawColourfulCell(1, 300);
  const Color corner = kWhite;  // every frame's edge
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      if (x % kFrameWidth == 0 || y % kFrameHeight == 0) SetSlotPixel(1, x, y, corner);
  SaveTrueColour(1, "many.png");
  ASSERT_EQ(0, ImportImageFile("many.png", PlainFrameLayout()));
  const ResourceBuffer& b = g_import->buffer;
  bool used[kPaletteSize] = {};
  int worst = 0;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      used[b.pixels[ColumnMajorIndex(x, y)]] = true;
      const Color want = GetSlotPixel(1, x, y), got = BufferColorAt(x, y);
      if (want == corner)
        ASSERT_EQ(corner, got) << x << "," << y;
      else
        ASSERT_NE(corner, got) << x << "," << y;
      worst = std::max({worst, std::abs(ColorRed(want) - ColorRed(got)),
                        std::abs(ColorGreen(want) - ColorGreen(got)),
                        std::abs(ColorBlue(want) - ColorBlue(got))});
    }
  EXPECT_LE(worst, 8);
  int distinct = 0;
  for (int e = 0; e < kPaletteSize; ++e) distinct += used[e];
  EXPECT_LE(distinct, 256);
  EXPECT_GT(distinct, 200);
  ASSERT_EQ(1u, RecordedMessages().size());
  EXPECT_EQ("Velmor.EX", RecordedMessages()[0].title);
  EXPECT_EQ("The picture has 301 colours; they were reduced to 256.", RecordedMessages()[0].text);
  EXPECT_EQ((std::vector<std::string>{"show:open...|many.png", "hide"}), RecordedProgress());
}

// The message names the cause: a grouped clipboard import into the full palette of a fresh window
// replaces colours although the picture has only three.
TEST_F(ImportPictureTest, ReplacedColoursMessageNamesAFullPalette) {
  ResetImportBuffer();
  RecordedMessages().clear();
  ASSERT_EQ(0, ImportFromClipboard(true, [](int slot) {
              DrawThreeColourCell(slot);
              return 0;
            }));
  ASSERT_EQ(1u, RecordedMessages().size());
  EXPECT_EQ("The palette is full; 2 colours of the picture were replaced by their nearest.",
            RecordedMessages()[0].text);
}

// A picture smaller than the layout: the points outside it read black, every time.
TEST_F(ImportPictureTest, PointsOutsideASmallPictureReadBlack) {
  ASSERT_EQ(0, CreateSlot(kSlotTemp, 10, 40));
  FillSlotBox(kSlotTemp, 0, 0, 10, 40, kRed);
  ASSERT_EQ(0, ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
  EXPECT_EQ(kRed, g_import->buffer.palette[0]);
  EXPECT_EQ(kBlack, g_import->buffer.palette[1]);
  EXPECT_EQ(kNoColor, g_import->buffer.palette[2]);
  EXPECT_EQ(kRed, BufferColorAt(9, 39));
  EXPECT_EQ(kBlack, BufferColorAt(10, 0));
  EXPECT_EQ(kBlack, BufferColorAt(71, 127));
}

// Failures report and leave the buffer as it was.
TEST_F(ImportPictureTest, FailedImportsLeaveTheBuffer) {
  g_import->buffer.palette[5] = kRed;
  ResourceBuffer before = g_import->buffer;
  folder.Write("broken.png", "not a picture");
  EXPECT_EQ(-1, ImportImageFile("broken.png", PlainFrameLayout()));
  EXPECT_EQ(-1, ImportFromClipboard(false, [](int) { return -1; }));
  ASSERT_EQ(2u, RecordedMessages().size());
  EXPECT_EQ("Can't open file.\rbroken.png", RecordedMessages()[0].text);
  EXPECT_EQ("Can't import from clipboard.", RecordedMessages()[1].text);
  EXPECT_EQ("Velmor.EX", RecordedMessages()[1].title);
  EXPECT_EQ(0, std::memcmp(&before, &g_import->buffer, sizeof before));
  EXPECT_EQ((std::vector<std::string>{"show:open...|broken.png", "hide", "show:open...|clipboard",
                                      "hide"}),
            RecordedProgress());
}

// A picture of another size than a cell is fitted as the user answers: a cell drawn k times
// larger is scaled back exactly, a lone frame fills every frame, anything else is cut after
// saying so; a "No" to the frame and a "Cancel" import nothing.
TEST_F(ImportPictureTest, PicturesOfOtherSizesAreFittedAsTheUserAnswers) {
  // The reference cell, and the same drawn at twice and three times its size.
  DrawColourfulCell(1, 40);
  ASSERT_EQ(0, SaveImageFile(1, folder.path + "cell.png"));
  for (int k : {2, 3}) {
    ASSERT_EQ(0, CreateSlot(2, k * kCellWidth, k * kCellHeight));
    for (int y = 0; y < k * kCellHeight; ++y)
      for (int x = 0; x < k * kCellWidth; ++x) SetSlotPixel(2, x, y, GetSlotPixel(1, x / k, y / k));
    ASSERT_EQ(0, SaveImageFile(2, folder.path + "x" + std::to_string(k) + ".png"));
  }
  ASSERT_EQ(0, CreateSlot(2, kFrameWidth, kFrameHeight));
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) SetSlotPixel(2, x, y, GetSlotPixel(1, x, y));
  ASSERT_EQ(0, SaveImageFile(2, folder.path + "frame.png"));
  ASSERT_EQ(0, CreateSlot(2, 100, 50));
  FillSlotBox(2, 0, 0, 100, 50, kRed);
  ASSERT_EQ(0, SaveImageFile(2, folder.path + "odd.png"));
  // What each pixel of the imported cell should be.
  auto cell = [](int x, int y) { return GetSlotPixel(1, x, y); };
  auto frame = [](int x, int y) { return GetSlotPixel(1, x % kFrameWidth, y % kFrameHeight); };
  auto cut_x2 = [](int x, int y) { return GetSlotPixel(1, x / 2, y / 2); };
  auto cut_odd = [](int x, int y) { return x < 100 && y < 50 ? kRed : kBlack; };
  struct Case {
    const char* rule;
    const char* file;
    int answer;
    int message;                      // -1: none
    Color (*expected)(int x, int y);  // null: nothing imported
  } cases[] = {
      {"a cell is taken without a word", "cell.png", kAnswerYes, -1, cell},
      {"twice the size, scaled back exactly", "x2.png", kAnswerYes, kTextPictureIsMultipleOfCell,
       cell},
      {"three times the size, scaled back exactly", "x3.png", kAnswerYes,
       kTextPictureIsMultipleOfCell, cell},
      {"twice the size, not scaled: cut", "x2.png", kAnswerNo, kTextPictureIsMultipleOfCell,
       cut_x2},
      {"a lone frame in every frame", "frame.png", kAnswerYes, kTextPictureIsLoneFrame, frame},
      {"a lone frame declined", "frame.png", kAnswerNo, kTextPictureIsLoneFrame, nullptr},
      {"another size is cut after saying so", "odd.png", kAnswerOk, kTextPictureIsNotACell,
       cut_odd},
      {"another size cancelled", "odd.png", kAnswerCancel, kTextPictureIsNotACell, nullptr},
  };
  for (const Case& c : cases) {
    ResetImportBuffer();
    const ResourceBuffer before = g_import->buffer;
    RecordedMessages().clear();
    ScriptAnswers({c.answer});
    EXPECT_EQ(ImportImageFile(folder.path + c.file, PlainFrameLayout()), c.expected ? 0 : -1)
        << c.rule;
    if (c.message < 0) {
      EXPECT_TRUE(RecordedMessages().empty()) << c.rule;
    } else {
      ASSERT_EQ(RecordedMessages().size(), 1u) << c.rule;
      EXPECT_EQ(RecordedMessages()[0].text.substr(0, 15), UiTextAt(c.message).substr(0, 15))
          << c.rule;
      // The message names the picture's size.
      const char* size = std::string(c.file) == "odd.png"  ? "100 x 50"
                         : std::string(c.file) == "x2.png" ? "144 x 256"
                                                           : "";
      EXPECT_NE(RecordedMessages()[0].text.find(size), std::string::npos) << c.rule;
    }
    if (!c.expected) {
      EXPECT_EQ(0, std::memcmp(&before, &g_import->buffer, sizeof before)) << c.rule;
      continue;
    }
    int wrong = 0;
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) wrong += BufferColorAt(x, y) != c.expected(x, y);
    EXPECT_EQ(wrong, 0) << c.rule;
  }
}

// [SECTION] Views and swatches

TEST_F(ImportPictureTest, SwatchIsTheMiddleOfDarkestAndBrightest) {
  struct Case {
    const char* name;
    std::vector<Color> members;
    Color swatch;
  };
  const Case cases[] = {
      {"two colours", {MakeColor(10, 10, 10), MakeColor(250, 200, 150)}, MakeColor(130, 105, 80)},
      {"only black", {kBlack}, kBlack},
      {"no members", {}, kBlack},
      {"halves truncate", {MakeColor(1, 3, 5), MakeColor(2, 4, 255)}, MakeColor(1, 3, 130)},
      // (0, 0, 6) and (6, 0, 0) share brightness 0; the first entry is the darkest and the
      // brightest stays (0, 0, 6) as well, since only a larger value replaces it.
      {"ties take the first", {MakeColor(0, 0, 6), MakeColor(6, 0, 0)}, MakeColor(0, 0, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetImportBuffer();
    for (size_t i = 0; i < c.members.size(); ++i) {
      g_import->buffer.palette[10 + i] = c.members[i];
      g_import->buffer.groups[10 + i] = 2;
    }
    EXPECT_EQ(c.swatch, DrawImportSwatch(2));
    EXPECT_EQ(c.swatch, g_import->buffer.defaults[1]);
    EXPECT_EQ(c.swatch, GetSlotPixel(ImportSwatchSlot(2), 14, 14));
  }
}

// A group's view shows its pixels as a checker, black top-left and bottom-right; other pixels
// and the plain view show the palette colour in 2 x 2 blocks.
TEST_F(ImportPictureTest, ViewsDoubleAndCheckerTheGroup) {
  DrawThreeColourCell(kSlotTemp);
  ConvertPicture(kSlotTemp, PlainFrameLayout(), true);
  g_import->buffer.groups[2] = 1;  // red
  ASSERT_EQ(0, DrawImportView(1));
  ASSERT_EQ(0, DrawImportView(kPlainView));
  const int group_view = ImportViewSlot(1), plain = ImportViewSlot(kPlainView);
  EXPECT_EQ(kBlack, GetSlotPixel(group_view, 2, 0));
  EXPECT_EQ(kWhite, GetSlotPixel(group_view, 3, 0));
  EXPECT_EQ(kWhite, GetSlotPixel(group_view, 2, 1));
  EXPECT_EQ(kBlack, GetSlotPixel(group_view, 3, 1));
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(kRed, GetSlotPixel(plain, 2 + d % 2, d / 2));
    EXPECT_EQ(kBlack, GetSlotPixel(group_view, d % 2, 10 + d / 2));  // outline, not in group 1
  }
  EXPECT_EQ(-1, DrawImportView(7));
}

// Seven steps on the progress window; every group's swatch becomes its default colour.
TEST_F(ImportPictureTest, CreatePicturesCountsSevenStepsAndSetsDefaults) {
  g_import->buffer.groups[0] = 4;
  g_import->buffer.palette[0] = MakeColor(10, 20, 30);
  CreateImportPictures();
  EXPECT_EQ(
      (std::vector<std::string>{"show:Create pictures|(1/7)", "line:(2/7)", "line:(3/7)",
                                "line:(4/7)", "line:(5/7)", "line:(6/7)", "line:(7/7)", "hide"}),
      RecordedProgress());
  EXPECT_EQ(MakeColor(10, 20, 30), g_import->buffer.defaults[3]);
  EXPECT_EQ(kBlack, g_import->buffer.defaults[0]);
  for (int g : {-1, -2, 0, 1, 2, 3, 4}) EXPECT_TRUE(SlotExists(ImportViewSlot(g))) << g;
  for (int g : {-2, 0, 1, 2, 3, 4}) EXPECT_TRUE(SlotExists(ImportSwatchSlot(g))) << g;
}

// [SECTION] Grouping

// Entries around the clicked colour (100, 100, 100) at entry 0; entry 4 belongs to group 2.
void FillRangePalette() {
  ResetImportBuffer();
  const Color colours[] = {MakeColor(100, 100, 100), MakeColor(119, 81, 100),
                           MakeColor(81, 119, 119), MakeColor(120, 100, 100),
                           MakeColor(100, 100, 101)};
  for (int i = 0; i < 5; ++i) g_import->buffer.palette[i] = colours[i];
  for (int i = 5; i < kPaletteSize; ++i) g_import->buffer.palette[i] = kBlack;
  g_import->buffer.groups[4] = 2;
}

TEST_F(ImportPictureTest, MultiSelectTakesColoursStrictlyInsideTheRange) {
  struct Case {
    const char* name;
    int clicked, selected, range;
    int result;                     // entries changed, -1 nothing selected
    std::vector<int> group_of_0_4;  // groups of entries 0 to 4 afterwards
  };
  const Case cases[] = {
      {"range 20 assigns the near colours", 0, 1, 20, 3, {1, 1, 1, -1, 2}},
      {"range 0 selects nothing", 0, 1, 0, 0, {-1, -1, -1, -1, 2}},
      {"range 1 only the exact colour", 0, 1, 1, 1, {1, -1, -1, -1, 2}},
      {"another group's colour selects nothing", 4, 1, 200, -1, {-1, -1, -1, -1, 2}},
      {"the selected group's colour removes near colours of that group",
       4,
       2,
       20,
       1,
       {-1, -1, -1, -1, -1}},
      {"range 256 takes every unassigned colour", 0, 3, 256, 255, {3, 3, 3, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRangePalette();
    EXPECT_EQ(c.result, MultiSelect(c.clicked, c.selected, c.range));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.group_of_0_4[i], g_import->buffer.groups[i]) << i;
  }
}

// Removing takes colours out of the selected group only, never out of another one.
TEST_F(ImportPictureTest, RemovingLeavesOtherGroups) {
  FillRangePalette();
  g_import->buffer.groups[1] = 3;
  g_import->buffer.groups[0] = 2;
  EXPECT_EQ(2, MultiSelect(0, 2, 20));  // entries 0 and 4
  EXPECT_EQ(kGroupFixed, g_import->buffer.groups[0]);
  EXPECT_EQ(3, g_import->buffer.groups[1]);
  EXPECT_EQ(kGroupFixed, g_import->buffer.groups[4]);
}

TEST_F(ImportPictureTest, PaintingChangesExactColoursOfTheSource) {
  FillRangePalette();
  EXPECT_EQ(kPaintAssign, PaintModeFor(0, 1));
  EXPECT_EQ(kPaintRemove, PaintModeFor(4, 2));
  EXPECT_EQ(kPaintNone, PaintModeFor(4, 1));
  EXPECT_TRUE(PaintEntry(0, 1, kPaintAssign));
  EXPECT_EQ(kGroupFixed, g_import->buffer.groups[1]);  // near colours are left alone
  EXPECT_FALSE(PaintEntry(4, 1, kPaintAssign));        // another group's colour
  EXPECT_FALSE(PaintEntry(0, 1, kPaintAssign));        // already assigned
  EXPECT_TRUE(PaintEntry(0, 1, kPaintRemove));
  EXPECT_EQ(kGroupFixed, g_import->buffer.groups[0]);
  EXPECT_FALSE(PaintEntry(1, 1, kPaintNone));
}

// Entries 0 to 9 used, the rest free: entry 255 becomes the delete entry in a colour the palette
// does not hold, and takes the background pixels of the bottom four lines of every frame.
TEST_F(ImportPictureTest, SmallFeetCorrectionCutsTheFeetFree) {
  for (int i = 0; i < kPaletteSize; ++i)
    g_import->buffer.palette[i] = i < 10 ? MakeColor(i, 0, 0) : kNoColor;
  g_import->buffer.groups[0] = kGroupBackground;
  std::memset(g_import->buffer.pixels, 0, sizeof g_import->buffer.pixels);
  g_import->buffer.pixels[ColumnMajorIndex(30, 95)] = 3;
  const Color background_before = g_composer->background_color;
  ASSERT_EQ(255, SmallFeetCorrection());
  const ResourceBuffer& b = g_import->buffer;
  EXPECT_EQ(kGroupDelete, b.groups[255]);
  for (int i = 0; i < 10; ++i) EXPECT_NE(b.palette[i], b.palette[255]);
  for (int y = 0; y < kCellHeight; ++y) {
    const bool feet = y % 32 >= 28;
    EXPECT_EQ(feet ? 255 : 0, b.pixels[ColumnMajorIndex(0, y)]) << y;
  }
  EXPECT_EQ(3, b.pixels[ColumnMajorIndex(30, 95)]);
  EXPECT_EQ(background_before, g_composer->background_color);  // the composer's background stays

  ResetImportBuffer();  // no free entry right after the window opened
  const ResourceBuffer full = g_import->buffer;
  EXPECT_EQ(-1, SmallFeetCorrection());
  EXPECT_EQ(0, std::memcmp(&full, &g_import->buffer, sizeof full));
}

// [SECTION] Export

TEST_F(ImportPictureTest, ExportedPictureShowsEveryPaletteColour) {
  DrawThreeColourCell(1);
  ASSERT_EQ(0, ConvertPicture(1, PlainFrameLayout(), true));
  g_import->buffer.groups[0] = kGroupBackground;
  ASSERT_EQ(0, ExportImportPicture("cell.png"));
  ASSERT_EQ(0, LoadImageFile(2, "cell.png"));
  DrawThreeColourCell(1);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      ASSERT_EQ(GetSlotPixel(1, x, y), GetSlotPixel(2, x, y)) << x << "," << y;
  EXPECT_EQ(-1, ExportImportPicture("cell"));
  ASSERT_EQ(1u, RecordedMessages().size());
  EXPECT_EQ("Can't save file.", RecordedMessages()[0].text);
}

// [SECTION] Battle images

// A buffer whose every frame is distinct: pixel (x, y) has colour index (x / 24 + 3 * (y / 32)).
void FillFramesBuffer() {
  ResetImportBuffer();
  for (int i = 0; i < 12; ++i) g_import->buffer.palette[i] = MakeColor(20 * i, 10, 255 - 20 * i);
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      g_import->buffer.pixels[ColumnMajorIndex(x, y)] = static_cast<uint8_t>(x / 24 + 3 * (y / 32));
}

// True when the battle image in the slot holds the buffer's frames at the pose's places.
::testing::AssertionResult HoldsPose(int slot, int pose) {
  const FrameLayout& layout = PoseLayout(pose);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < kFrameWidth; ++x)
        for (int y = 0; y < kFrameHeight; ++y) {
          const int sx = layout.origin[r][c].x + x, sy = layout.origin[r][c].y + y;
          if (GetSlotPixel(slot, sx, sy) != BufferColorAt(24 * c + x, 32 * r + y))
            return ::testing::AssertionFailure() << "pose " << pose << " at " << sx << "," << sy;
        }
  return ::testing::AssertionSuccess();
}

TEST_F(ImportPictureTest, BattleImagesCollectPoses) {
  struct Case {
    const char* name;
    std::string existing;  // bytes of a file already there; "-" none
    std::vector<int> poses;
  };
  const Case cases[] = {
      {"pose 2 into a missing file", "-", {2}},
      {"an existing empty file counts as new", "", {2}},
      {"pose 1 then pose 2 into one file", "-", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillFramesBuffer();
    DeleteFile("battle.png");
    if (c.existing != "-") folder.Write("battle.png", c.existing);
    for (int pose : c.poses) ASSERT_EQ(0, ExportBattleImage(pose, "battle.png"));
    ASSERT_EQ(0, LoadImageFile(1, "battle.png"));
    EXPECT_EQ(kBattleImageWidth, g_slots[1].width);
    EXPECT_EQ(kBattleImageHeight, g_slots[1].height);
    for (int pose : c.poses) EXPECT_TRUE(HoldsPose(1, pose));
    // Pose 2 lies in the lower half from y = 200; without pose 1 the upper half is white.
    if (c.poses.size() == 1) {
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < kBattleImageWidth; ++x) ASSERT_EQ(kWhite, GetSlotPixel(1, x, y));
      EXPECT_EQ(kWhite, GetSlotPixel(1, 0, 383));
      EXPECT_EQ(kWhite, GetSlotPixel(1, 9, 250));
    }
  }
  EXPECT_TRUE(RecordedMessages().empty());
}

// An existing battle image keeps its own size; frames beyond it are dropped. A file that is no
// picture is reported and left alone.
TEST_F(ImportPictureTest, BattleImageExtendsWhatIsThere) {
  FillFramesBuffer();
  ASSERT_EQ(0, CreateSlot(1, 100, 60));
  FillSlotBox(1, 0, 0, 100, 60, kRed);
  ASSERT_EQ(0, SaveImageFile(1, "small.bmp"));
  ASSERT_EQ(0, ExportBattleImage(1, "small.bmp"));
  ASSERT_EQ(0, LoadImageFile(2, "small.bmp"));
  EXPECT_EQ(100, g_slots[2].width);
  EXPECT_EQ(60, g_slots[2].height);
  EXPECT_EQ(kRed, GetSlotPixel(2, 0, 0));
  EXPECT_EQ(BufferColorAt(0, 0), GetSlotPixel(2, 11, 9));
  EXPECT_EQ(BufferColorAt(24, 32), GetSlotPixel(2, 59, 57));

  folder.Write("junk.png", "junk");
  EXPECT_EQ(-1, ExportBattleImage(2, "junk.png"));
  ASSERT_EQ(1u, RecordedMessages().size());
  EXPECT_EQ("Can't open file.\rjunk.png", RecordedMessages()[0].text);
  EXPECT_EQ("junk", ReadFileText(folder.path + "junk.png"));
}

// Reading a battle image back through the pose's layout gives the pixels that were exported.
TEST_F(ImportPictureTest, BattleImageRoundTripThroughPoseTwo) {
  DrawColourfulCell(kSlotTemp, 40);
  ASSERT_EQ(0, ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
  ResourceBuffer exported = g_import->buffer;
  ASSERT_EQ(0, ExportBattleImage(2, "pose2.png"));
  ResetImportBuffer();
  ASSERT_EQ(0, ImportImageFile("pose2.png", PoseLayout(2)));
  EXPECT_EQ(0, std::memcmp(exported.pixels, g_import->buffer.pixels, sizeof exported.pixels));
  EXPECT_EQ(0, std::memcmp(exported.palette, g_import->buffer.palette, sizeof exported.palette));
}

// [SECTION] Zoom picture

// A screen piece whose pixel (x, y) is (x, y, 7) for 0 <= x, y < 256.
ScreenPiece TestScreen() {
  ScreenPiece s;
  s.width = s.height = 256;
  s.rgb.resize(256 * 256 * 3);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = &s.rgb[(y * 256 + x) * 3];
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 7;
    }
  return s;
}

TEST_F(ImportPictureTest, ZoomPictureEnlargesAroundThePointer) {
  const ScreenPiece screen = TestScreen();
  for (int z = 2; z <= 5; ++z) {
    SCOPED_TRACE(z);
    ASSERT_EQ(0, RenderZoomPicture(screen, 120, 130, z, kSlotZoomPicture));
    const int left = 120 - 100 / z, top = 130 - 100 / z;
    EXPECT_EQ(MakeColor(left, top, 7), GetSlotPixel(kSlotZoomPicture, 0, 0));
    EXPECT_EQ(MakeColor(left, top, 7), GetSlotPixel(kSlotZoomPicture, z - 1, z - 1));
    EXPECT_EQ(MakeColor(left + 1, top, 7), GetSlotPixel(kSlotZoomPicture, z, 0));
    EXPECT_EQ(MakeColor(left + 199 / z, top + 199 / z, 7),
              GetSlotPixel(kSlotZoomPicture, 199, 199));
    // The 5 x 5 patch from the pointer at its own size covers the inverted pixel.
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MakeColor(120 + i, 130 + j, 7), GetSlotPixel(kSlotZoomPicture, 100 + i, 100 + j));
    int x = 0, y = 0, w = 0, h = 0;
    ZoomSourceRect(120, 130, z, &x, &y, &w, &h);
    EXPECT_EQ(left, x);
    EXPECT_EQ(top, y);
    EXPECT_GE(x + w, 125);
    EXPECT_GE(left + w, left + 199 / z + 1);
  }
  // At the screen's corner with factor 2 the area starts at (-50, -50): black where there is
  // no screen.
  ASSERT_EQ(0, RenderZoomPicture(screen, 0, 0, 2, kSlotZoomPicture));
  EXPECT_EQ(kBlack, GetSlotPixel(kSlotZoomPicture, 0, 0));
  EXPECT_EQ(MakeColor(0, 0, 7), GetSlotPixel(kSlotZoomPicture, 100, 100));
  // A factor outside 2 to 5 is brought into it; an empty piece gives black.
  EXPECT_EQ(2, ClampZoomFactor(0));
  EXPECT_EQ(5, ClampZoomFactor(9));
  ASSERT_EQ(0, RenderZoomPicture(ScreenPiece{}, 50, 50, 3, kSlotZoomPicture));
  EXPECT_EQ(kBlack, GetSlotPixel(kSlotZoomPicture, 100, 100));
}

}  // namespace
