// Tests of the automatic grouping and of what an import brings in for it: transparent pixels as
// a background of their own, partly transparent ones blended over it.
#include "editor/import/auto_group.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/ui_text.h"
#include "tests/support/hand_drawn_sprites.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

const Color kWhite = MakeColor(255, 255, 255);
const Color kOutline = MakeColor(20, 16, 24);
// Two shade ramps of clearly different hue, dark to light.
const Color kRed[3] = {MakeColor(110, 20, 30), MakeColor(180, 40, 50), MakeColor(235, 110, 110)};
const Color kBlue[3] = {MakeColor(25, 40, 110), MakeColor(50, 80, 180), MakeColor(120, 160, 240)};

// A dark patch lighter than the outline, a pale dot on it; a trim of three gold shades and one
// more gold apart from them; a light grey blade and its tip; a hair ramp and a ribbon.
const Color kPatch = MakeColor(46, 34, 42), kPatchDot = MakeColor(67, 64, 70);
const Color kGold[3] = {MakeColor(150, 118, 40), MakeColor(212, 170, 50), MakeColor(244, 214, 120)};
const Color kGoldApart = MakeColor(228, 192, 84);
const Color kBlade = MakeColor(200, 202, 206), kBladeTip = MakeColor(236, 236, 234);
const Color kHair[4] = {MakeColor(70, 36, 30), MakeColor(116, 56, 38), MakeColor(164, 84, 44),
                        MakeColor(206, 146, 100)};
const Color kRibbon = MakeColor(220, 80, 30);

class AutoGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartResourceTest();
    ResetImportBuffer();
  }
  void TearDown() override {
    ResetHooks();
    FreeSlot(kSlotTemp);
  }
  TempProgramFolder folder;
};

// Paints a frame-local picture into all twelve frames: paint(x, y) gives the colour of frame
// point (x, y).
void DrawFrames(int slot, const std::function<Color(int, int)>& paint) {
  ASSERT_EQ(0, CreateSlot(slot, kCellWidth, kCellHeight));
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      SetSlotPixel(slot, x, y, paint(x % kFrameWidth, y % kFrameHeight));
}

// A lit box: its ramp's dark shade on the right, light at the top left, base between.
Color Shaded(const Color* ramp, int x, int y, int x0, int x1, int y0) {
  if (x == x1) return ramp[0];
  if (x == x0 && y == y0) return ramp[2];
  return ramp[1];
}

bool Inside(int x, int y, int x0, int y0, int x1, int y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A red box over a blue box, each ringed by the outline, on white.
Color TwoRamps(int x, int y) {
  if (Inside(x, y, 6, 3, 17, 14)) return Shaded(kRed, x, y, 6, 17, 3);
  if (Inside(x, y, 6, 17, 17, 29)) return Shaded(kBlue, x, y, 6, 17, 17);
  if (Inside(x, y, 5, 2, 18, 15) || Inside(x, y, 5, 16, 18, 30)) return kOutline;
  return kWhite;
}

int GroupOfColour(Color c) {
  const ResourceBuffer& b = g_import->buffer;
  for (int p = 0; p < kCellPixels; ++p)
    if (b.palette[b.pixels[p]] == c) return b.groups[b.pixels[p]];
  return -99;  // not in the picture
}

int GroupAt(int x, int y) {
  return g_import->buffer.groups[g_import->buffer.pixels[ColumnMajorIndex(x, y)]];
}

void Import(const std::function<Color(int, int)>& paint) {
  DrawFrames(kSlotTemp, paint);
  ASSERT_EQ(0, ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
}

// [SECTION] Grouping

TEST_F(AutoGroupTest, PicturesGroupAsAnArtistWould) {
  struct Expect {
    Color colour;
    int group;
  };
  struct Case {
    const char* rule;
    Color (*paint)(int, int);
    std::vector<Expect> expect;
  };
  const Case cases[] = {
      {"two ramps of clearly different hue are two groups, the larger first; the outline stays "
       "unassigned and the corners' white is the background",
       TwoRamps,
       {{kWhite, 0},
        {kOutline, -1},
        {kBlue[0], 1},
        {kBlue[1], 1},
        {kBlue[2], 1},
        {kRed[0], 2},
        {kRed[1], 2},
        {kRed[2], 2}}},
      {"a single flat colour region is a group of its own",
       [](int x, int y) {
         return Inside(x, y, 4, 4, 19, 27)   ? MakeColor(60, 160, 80)
                : Inside(x, y, 3, 3, 20, 28) ? kOutline
                                             : kWhite;
       },
       {{MakeColor(60, 160, 80), 1}, {kOutline, -1}, {kWhite, 0}}},
      {"a tiny highlight of another hue and a two-pixel eye stay unassigned",
       [](int x, int y) {
         if (x == 8 && y == 5) return MakeColor(255, 255, 250);
         if (y == 20 && (x == 9 || x == 12)) return MakeColor(240, 220, 40);
         return TwoRamps(x, y);
       },
       {{MakeColor(255, 255, 250), -1}, {MakeColor(240, 220, 40), -1}, {kRed[1], 2}}},
      {"the outline is the ring, every pixel of which touches the outside, not a dark patch "
       "drawn against the outside that touches it more; a pale dot on the patch beside the ring "
       "is the patch's, no soft edge",
       [](int x, int y) {
         if (x == 16 && y == 4) return kPatchDot;
         if (x == 17 && y == 4) return kOutline;
         if (Inside(x, y, 3, 4, 16, 6)) return kPatch;
         if (Inside(x, y, 9, 20, 12, 23)) return MakeColor(60, 160, 80);
         return Inside(x, y, 8, 19, 13, 24) ? kOutline : kWhite;
       },
       {{kOutline, -1}, {kPatch, 1}, {kPatchDot, 1}, {MakeColor(60, 160, 80), 2}}},
      {"a colour of a trim's material joins its group though it touches none of its shades (a "
       "buckle seen from the side)",
       [](int x, int y) {
         if (y == 23 && x >= 8 && x <= 10) return kGold[x - 8];
         if (x == 12 && y == 8) return kGoldApart;
         return TwoRamps(x, y);
       },
       {{kGold[0], 3}, {kGold[1], 3}, {kGold[2], 3}, {kGoldApart, 3}, {kRed[1], 2}}},
      {"a light grey blade is a material, and its pale tip, held by the outline, is no glint",
       [](int x, int y) {
         if (x == 11 && y == 2) return kBladeTip;
         if (x == 11 && y >= 3 && y <= 12) return kBlade;
         if (Inside(x, y, 10, 1, 12, 13)) return kOutline;
         if (Inside(x, y, 5, 15, 18, 29)) return Shaded(kBlue, x, y, 5, 18, 15);
         return Inside(x, y, 4, 14, 19, 30) ? kOutline : kWhite;
       },
       {{kBlade, 2}, {kBladeTip, 2}, {kBlue[1], 1}}},
      {"a light grey blade of one colour is a material",
       [](int x, int y) {
         if (x == 11 && y >= 2 && y <= 12) return kBlade;
         if (Inside(x, y, 10, 1, 12, 13)) return kOutline;
         if (Inside(x, y, 5, 15, 18, 29)) return Shaded(kBlue, x, y, 5, 18, 15);
         return Inside(x, y, 4, 14, 19, 30) ? kOutline : kWhite;
       },
       {{kBlade, 2}, {kBlue[1], 1}}},
      {"a small ribbon far more colourful than the ramp it sits in is a material of its own",
       [](int x, int y) {
         if (y == 8 && x >= 10 && x <= 12) return kRibbon;
         if (Inside(x, y, 5, 3, 18, 16)) return kHair[y < 5 ? 3 : y < 11 ? 2 : y < 14 ? 1 : 0];
         return Inside(x, y, 4, 2, 19, 17) ? kOutline : kWhite;
       },
       {{kRibbon, 2}, {kHair[0], 1}, {kHair[1], 1}, {kHair[2], 1}, {kHair[3], 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ResetImportBuffer();
    ASSERT_NO_FATAL_FAILURE(Import(c.paint));
    AutoGroup(&g_import->buffer);
    for (const Expect& e : c.expect)
      EXPECT_EQ(e.group, GroupOfColour(e.colour))
          << ColorRed(e.colour) << "," << ColorGreen(e.colour) << "," << ColorBlue(e.colour);
  }
}

// Pieces of the starter library, flattened at their default colours as a user would save them
// and imported: each gives its drawn grouping back (groups 1 to 4 up to renaming, the fixed
// colours fixed).
TEST_F(AutoGroupTest, StarterPiecesGiveTheirDrawnGroupingBack) {
  struct Case {
    const char* piece;
    const char* rule;
  };
  const Case cases[] = {
      {"normal/item/eyepatch",
       "the ring is the outline, not the patch that touches the outside "
       "more; the patch's pale dot is the patch's"},
      {"chibi/item/eyepatch", "the same, larger"},
      {"normal/suit/armour",
       "the buckle's gold seen from the side joins the gold; the belt's "
       "dark shade, touching the cloth more, stays the belt's"},
      {"normal/suit/tunic", "a gold trim apart from its other shades is the gold's"},
      {"normal/item/sword", "the blade's pale tip in the outline is no glint"},
      {"normal/hair/bun", "the ribbon is no shade of the hair"},
      {"chibi/hair/bun", "the ribbon is a material at 0.4 % of the figure"},
      {"normal/hair/moustache", "a dark grey moustache keeps its darkest shades"},
      {"normal/suit/dress", "the trim's gold shades are one group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + ": " + c.rule);
    ASSERT_EQ(0,
              ReadResource(std::string(VELMOR_PROGRAM_DIR) + "/" + c.piece + ".kfr", kReadSilent));
    const ResourceBuffer drawn = TransferBuffer();
    Color background = kWhite;
    for (int e = 0; e < kPaletteSize; ++e)
      if (drawn.groups[e] == kGroupBackground) background = drawn.palette[e];
    ASSERT_EQ(0, CreateSlot(kSlotTemp, kCellWidth, kCellHeight));
    std::vector<int> truth(kCellPixels);
    for (int x = 0; x < kCellWidth; ++x)
      for (int y = 0; y < kCellHeight; ++y) {
        const int p = ColumnMajorIndex(x, y), e = drawn.pixels[p], g = drawn.groups[e];
        const bool empty = g == kGroupBackground || g == kGroupDelete;
        SetSlotPixel(kSlotTemp, x, y, empty ? background : drawn.palette[e]);
        truth[p] = empty ? 0 : g >= 1 && g <= kGroupCount ? g : kGroupFixed;
      }
    ResetImportBuffer();
    ASSERT_EQ(0, ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
    AutoGroup(&g_import->buffer);
    const ResourceBuffer& b = g_import->buffer;
    int found_for[kGroupCount + 1] = {}, drawn_for[kGroupCount + 1] = {};
    int wrong = 0;
    for (int p = 0; p < kCellPixels; ++p) {
      if (truth[p] == 0) continue;
      const int found = b.groups[b.pixels[p]];
      if (truth[p] == kGroupFixed || found < 1) {
        wrong += found != truth[p];
        continue;
      }
      // Groups up to renaming: each drawn group maps to one found group and back.
      if (found_for[truth[p]] == 0 && drawn_for[found] == 0)
        found_for[truth[p]] = found, drawn_for[found] = truth[p];
      wrong += found_for[truth[p]] != found;
    }
    EXPECT_EQ(0, wrong);
  }
}

// A ramp painted with grain, each pixel a little off its shade (a picture of many colours, or
// one reduced by the quantiser): its near-equal colours touch each other only a little each,
// and still make one group; at most the few that would break the order stay out.
TEST_F(AutoGroupTest, AGrainyRampIsOneGroup) {
  ASSERT_NO_FATAL_FAILURE(Import([](int x, int y) {
    if (Inside(x, y, 4, 3, 19, 28)) {
      const int shade = 60 + 30 * ((x + y) / 10), grain = (x * 7 + y * 13) % 11 - 5,
                other = (x * 5 + y * 3) % 9 - 4;
      return MakeColor(shade + 60 + grain, shade / 3 + other, shade / 3 - grain);
    }
    return Inside(x, y, 3, 2, 20, 29) ? kOutline : kWhite;
  }));
  AutoGroup(&g_import->buffer);
  int in_group1 = 0, box = 0;
  for (int x = 4; x <= 19; ++x)
    for (int y = 3; y <= 28; ++y) {
      ++box;
      in_group1 += GroupAt(x, y) == 1;
      EXPECT_LE(GroupAt(x, y), 1) << x << "," << y;
    }
  EXPECT_GE(in_group1, box * 9 / 10);
}

// The background colour inside the figure: a pocket that touches the figure's colours (an eye
// white in the background's white) gets an entry of its own and stays visible; a pocket ringed
// by the outline alone (between an arm and the body) stays background.
TEST_F(AutoGroupTest, BackgroundInsideTheFigure) {
  ASSERT_NO_FATAL_FAILURE(Import([](int x, int y) {
    if (x == 10 && y == 8) return kWhite;              // eye inside the red box
    if (x == 20 && y == 10) return kWhite;             // pocket inside the outline ring
    if (Inside(x, y, 19, 9, 21, 11)) return kOutline;  // the ring around it
    return TwoRamps(x, y);
  }));
  AutoGroup(&g_import->buffer);
  EXPECT_EQ(kGroupBackground, GroupAt(0, 0));
  EXPECT_EQ(kGroupBackground, GroupAt(20, 10));
  EXPECT_EQ(kGroupFixed, GroupAt(10, 8));
  EXPECT_EQ(kWhite, g_import->buffer.palette[g_import->buffer.pixels[ColumnMajorIndex(10, 8)]]);
  EXPECT_NE(g_import->buffer.pixels[ColumnMajorIndex(0, 0)],
            g_import->buffer.pixels[ColumnMajorIndex(10, 8)]);
}

// A second run gives the same buffer, and so does grouping the same picture afresh.
TEST_F(AutoGroupTest, GroupingIsDeterministic) {
  ASSERT_NO_FATAL_FAILURE(Import([](int x, int y) {
    if (x == 10 && y == 8) return kWhite;
    return TwoRamps(x, y);
  }));
  const ResourceBuffer before = g_import->buffer;
  AutoGroup(&g_import->buffer);
  const ResourceBuffer first = g_import->buffer;
  AutoGroup(&g_import->buffer);
  EXPECT_EQ(0, std::memcmp(&first, &g_import->buffer, sizeof first));
  g_import->buffer = before;
  AutoGroup(&g_import->buffer);
  EXPECT_EQ(0, std::memcmp(&first, &g_import->buffer, sizeof first));
}

// Each group's default is its swatch colour, so the import window's pictures keep it; at the
// defaults nothing is recoloured, and recolouring any group to any colour by any method keeps
// its shades in their order from dark to light.
TEST_F(AutoGroupTest, DefaultsAndRecolouringKeepTheRamp) {
  ASSERT_NO_FATAL_FAILURE(Import(TwoRamps));
  AutoGroup(&g_import->buffer);
  const ResourceBuffer& b = g_import->buffer;
  const Color targets[] = {MakeColor(255, 0, 0),     MakeColor(0, 0, 255),
                           MakeColor(0, 0, 0),       MakeColor(255, 255, 255),
                           MakeColor(127, 127, 127), MakeColor(255, 228, 1)};
  for (int g = 1; g <= 2; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(GroupSwatchColor(b, g), b.defaults[g - 1]);
    std::vector<Color> shades;
    bool used[kPaletteSize] = {};
    for (int p = 0; p < kCellPixels; ++p) used[b.pixels[p]] = true;
    for (int e = 0; e < kPaletteSize; ++e)
      if (used[e] && b.groups[e] == g) shades.push_back(b.palette[e]);
    ASSERT_EQ(3u, shades.size());
    std::sort(shades.begin(), shades.end(),
              [](Color p, Color q) { return ToOkLab(p).L < ToOkLab(q).L; });
    for (Color target : targets)
      for (RecolorMethod m = 0; m < 4; ++m)
        for (size_t i = 1; i < shades.size(); ++i)
          EXPECT_LE(ToOkLab(Recolor(shades[i - 1], target, b.defaults[g - 1], m)).L,
                    ToOkLab(Recolor(shades[i], target, b.defaults[g - 1], m)).L + 1e-9)
              << "method " << m << " target " << target;
  }
  EXPECT_EQ(MakeColor(0, 0, 0), b.defaults[2]);
  EXPECT_EQ(MakeColor(0, 0, 0), b.defaults[3]);
}

// Shades that are lighter in OKLab but darker by R + G + B would swap places under recolouring
// (it scales by R + G + B): such a colour never joins the ramp.
TEST_F(AutoGroupTest, AShadeThatRecolouringWouldSwapStaysOut) {
  // Two greens of one hue: the first darker in OKLab, yet brighter by R + G + B.
  const Color dark = MakeColor(50, 210, 70), light = MakeColor(50, 230, 30);
  ASSERT_LT(ToOkLab(dark).L, ToOkLab(light).L);
  ASSERT_GT(ColorBrightness(dark), ColorBrightness(light));
  ASSERT_NO_FATAL_FAILURE(Import([&](int x, int y) {
    if (Inside(x, y, 6, 6, 17, 25)) return x < 12 ? dark : light;
    if (Inside(x, y, 5, 5, 18, 26)) return kOutline;
    return kWhite;
  }));
  AutoGroup(&g_import->buffer);
  EXPECT_NE(GroupOfColour(dark), GroupOfColour(light));
}

// [SECTION] Materials and backgrounds on pictures drawn by hand

// Puts a frame-local RGBA picture into all twelve frames of a file: PNG, or JPEG of quality 85
// (no alpha).
void SaveFrames(const std::string& path, bool jpeg,
                const std::function<std::pair<Color, int>(int, int)>& paint) {
  FIBITMAP* bitmap = FreeImage_Allocate(kCellWidth, kCellHeight, jpeg ? 24 : 32);
  ASSERT_NE(nullptr, bitmap);
  const int step = jpeg ? 3 : 4;
  for (int y = 0; y < kCellHeight; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, kCellHeight - 1 - y);
    for (int x = 0; x < kCellWidth; ++x) {
      const auto [c, alpha] = paint(x, y);
      line[step * x + FI_RGBA_RED] = static_cast<BYTE>(ColorRed(c));
      line[step * x + FI_RGBA_GREEN] = static_cast<BYTE>(ColorGreen(c));
      line[step * x + FI_RGBA_BLUE] = static_cast<BYTE>(ColorBlue(c));
      if (!jpeg) line[step * x + FI_RGBA_ALPHA] = static_cast<BYTE>(alpha);
    }
  }
  EXPECT_TRUE(
      FreeImage_Save(jpeg ? FIF_JPEG : FIF_PNG, bitmap, NativePath(path).c_str(), jpeg ? 85 : 0));
  FreeImage_Unload(bitmap);
}

// Which found group each artist's group became: every ink of one artist's group in one found
// group, different groups apart, fixed inks fixed. Returns the inks that break it.
std::vector<std::string> InksOutOfPlace(const HandDrawnSprite& sprite) {
  std::vector<std::string> wrong;
  int found_for[5] = {-99, -99, -99, -99, -99};
  for (const HandDrawnInk& ink : sprite.legend) {
    if (ink.group == 0) continue;
    const int found = GroupOfColour(ink.colour);
    if (found == -99) continue;  // not drawn
    const bool right = ink.group < 0 ? found == kGroupFixed
                       : found_for[ink.group] == -99
                           ? found >= 1 && std::count(found_for, found_for + 5, found) == 0
                           : found_for[ink.group] == found;
    if (ink.group > 0 && found_for[ink.group] == -99 && right) found_for[ink.group] = found;
    if (!right) wrong.push_back(std::string(1, ink.letter) + " in " + std::to_string(found));
  }
  if (!wrong.empty())
    for (const HandDrawnInk& ink : sprite.legend)
      wrong.push_back(std::string(1, ink.letter) + "=" + std::to_string(GroupOfColour(ink.colour)));
  return wrong;
}

// A sprite drawn by hand, in every frame, as a picture file: its background flat, noisy (each
// pixel up to 10 off in each channel), or the whole picture compressed as a JPEG.
enum BackgroundKind { kFlat, kNoisy, kJpeg };
void SaveSprite(const HandDrawnSprite& sprite, BackgroundKind kind, const std::string& path) {
  SaveFrames(path, kind == kJpeg, [&](int x, int y) -> std::pair<Color, int> {
    const HandDrawnInk& ink = HandDrawnInkAt(sprite, x % kFrameWidth, y % kFrameHeight);
    Color c = ink.colour;
    if (kind == kNoisy && ink.group == 0) {
      const int n = (x * 131 + y * 71) % 21 - 10, m = (x * 37 + y * 113) % 21 - 10;
      c = MakeColor(std::clamp(ColorRed(c) + n, 0, 255), std::clamp(ColorGreen(c) + m, 0, 255),
                    std::clamp(ColorBlue(c) - n, 0, 255));
    }
    return {c, 255};
  });
}

// Each material of a sprite drawn by hand is one group (its shades in it, however their hue
// drifts, neighbouring hues and a grey apart); with more than four the four largest are the
// groups and the rest stays fixed; outlines, eye whites and glints stay in none.
TEST_F(AutoGroupTest, HandDrawnSpritesGroupAsTheirArtistDid) {
  for (const HandDrawnSprite& sprite : HandDrawnSprites()) {
    SCOPED_TRACE(sprite.name);
    ResetImportBuffer();
    SaveSprite(sprite, kFlat, "sprite.png");
    ASSERT_EQ(0, ImportImageFile("sprite.png", PlainFrameLayout()));
    AutoGroup(&g_import->buffer);
    const std::vector<std::string> wrong = InksOutOfPlace(sprite);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
  }
}

// The background touching the frames' borders is found, flat, noisy or compressed, with or
// without its colour given: at least 98 % of its pixels, and none of the figure's.
TEST_F(AutoGroupTest, BackgroundsAreFoundFlatNoisyOrCompressed) {
  struct Case {
    const char* rule;
    BackgroundKind kind;
    bool give_colour;
  };
  const Case cases[] = {
      {"a flat background", kFlat, false},
      {"a flat background of a given colour", kFlat, true},
      {"a noisy background", kNoisy, false},
      {"a noisy background of a given colour", kNoisy, true},
      {"a background compressed as a JPEG of quality 85", kJpeg, false},
      {"a compressed background of a given colour", kJpeg, true},
  };
  const HandDrawnSprite sprite = Villager();
  const Color background = sprite.legend[0].colour;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ResetImportBuffer();
    const std::string path = c.kind == kJpeg ? "sprite.jpg" : "sprite.png";
    SaveSprite(sprite, c.kind, path);
    ASSERT_EQ(0, ImportImageFile(path, PlainFrameLayout()));
    const AutoGroupSummary found =
        AutoGroup(&g_import->buffer, c.give_colour ? background : kNoColor);
    EXPECT_GE(found.background_entry, 0);
    int back = 0, back_found = 0, figure_lost = 0;
    for (int x = 0; x < kCellWidth; ++x)
      for (int y = 0; y < kCellHeight; ++y) {
        const bool is_back = HandDrawnInkAt(sprite, x % kFrameWidth, y % kFrameHeight).group == 0;
        const bool got = GroupAt(x, y) == kGroupBackground;
        back += is_back, back_found += is_back && got, figure_lost += !is_back && got;
      }
    EXPECT_GE(back_found * 100, back * 98) << back_found << " of " << back;
    EXPECT_EQ(0, figure_lost);
  }
}

// Pictures of a few boxes, each its own material: materials are groups by area, none split to
// fill free groups, none merged, those past four fixed, and the user told so once.
TEST_F(AutoGroupTest, MaterialsAreGroupsByAreaAndThoseBeyondFourStayFixed) {
  // Ramps of four shades dark to light, each a material; a box x0..x1 by y0..y1 of ramp k,
  // shaded in vertical bands.
  const Color ramps[6][4] = {
      {MakeColor(40, 70, 60), MakeColor(56, 104, 80), MakeColor(80, 140, 96),
       MakeColor(130, 184, 120)},
      {MakeColor(96, 46, 30), MakeColor(146, 74, 40), MakeColor(190, 110, 56),
       MakeColor(214, 140, 80)},
      {MakeColor(196, 124, 92), MakeColor(216, 146, 110), MakeColor(230, 166, 126),
       MakeColor(250, 204, 168)},
      {MakeColor(44, 46, 82), MakeColor(64, 70, 120), MakeColor(96, 104, 160),
       MakeColor(130, 140, 200)},
      {MakeColor(110, 110, 118), MakeColor(140, 140, 146), MakeColor(170, 170, 175),
       MakeColor(210, 210, 214)},
      {MakeColor(120, 30, 40), MakeColor(170, 40, 50), MakeColor(210, 70, 70),
       MakeColor(240, 120, 110)},
  };
  struct Box {
    int ramp, x0, y0, x1, y1;
  };
  struct Case {
    const char* rule;
    std::vector<Box> boxes;
    std::vector<int> expect;  // per box: its group, 1 the largest; -1 fixed
    int materials;
    bool told;
  };
  const Case cases[] = {
      {"one ramp of four shades is one group, however much lightness it spans; three groups "
       "stay empty",
       {{0, 4, 3, 19, 28}},
       {1},
       1,
       false},
      {"two neighbouring warm hues side by side, without a line between, are two groups",
       {{1, 4, 3, 19, 12}, {2, 4, 13, 19, 28}},
       {2, 1},
       2,
       false},
      {"a grey beside a blue is two groups",
       {{4, 4, 3, 19, 14}, {3, 4, 15, 19, 28}},
       {2, 1},
       2,
       false},
      {"six materials: the four largest are the groups, the two smallest stay fixed",
       {{0, 2, 2, 21, 9},
        {1, 2, 11, 21, 16},
        {3, 2, 18, 21, 22},
        {4, 2, 24, 12, 27},
        {5, 14, 24, 17, 27},
        {2, 19, 24, 22, 27}},
       {1, 2, 3, 4, -1, -1},
       6,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ResetImportBuffer();
    RecordedMessages().clear();
    auto paint = [&](int x, int y) -> Color {
      for (const Box& b : c.boxes)
        if (Inside(x, y, b.x0, b.y0, b.x1, b.y1))
          return ramps[b.ramp][std::min(3, 4 * (x - b.x0) / (b.x1 - b.x0 + 1))];
      for (const Box& b : c.boxes)
        if (Inside(x, y, b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1)) return kOutline;
      return kWhite;
    };
    ASSERT_NO_FATAL_FAILURE(Import(paint));
    const AutoGroupSummary found = AutoGroup(&g_import->buffer);
    ReportFixedMaterials(found);
    EXPECT_EQ(c.materials, found.materials);
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      const Box& b = c.boxes[i];
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(c.expect[i], GroupOfColour(ramps[b.ramp][k])) << "box " << i << " shade " << k;
    }
    ASSERT_EQ(c.told ? 1u : 0u, RecordedMessages().size());
    if (c.told) {
      std::string said = UiTextAt(kTextMaterialsLeftFixed);
      said.replace(said.find("%1"), 2, std::to_string(c.materials));
      EXPECT_EQ(said, RecordedMessages()[0].text);
    }
  }
}

// Shades drifting in hue and rings of a radial gradient are one material each; near-black
// outlines and one-pixel glints are in no group.
TEST_F(AutoGroupTest, DriftingRampsAndRadialGradientsAreOneMaterial) {
  struct Case {
    const char* rule;
    Color (*paint)(int, int);
    std::vector<Color> one_group;
    std::vector<Color> fixed;
  };
  static const Color drift[5] = {MakeColor(60, 30, 70), MakeColor(110, 50, 90),
                                 MakeColor(170, 80, 100), MakeColor(220, 120, 100),
                                 MakeColor(250, 180, 120)};
  static const Color glint = MakeColor(255, 255, 248);
  const Case cases[] = {
      {"five shades drifting from plum to orange, about 19 degrees a step, are one group",
       [](int x, int y) {
         if (x == 9 && y == 9) return glint;
         if (Inside(x, y, 4, 3, 19, 28)) return drift[std::min(4, (x - 4 + y - 3) * 5 / 42)];
         return Inside(x, y, 3, 2, 20, 29) ? kOutline : kWhite;
       },
       {drift[0], drift[1], drift[2], drift[3], drift[4]},
       {kOutline, glint}},
      {"the rings of a radial gradient lit from the top left are one group",
       [](int x, int y) {
         const double dx = x - 11.5, dy = y - 16, d = std::sqrt(dx * dx + dy * dy);
         if (d > 10) return d > 11 ? kWhite : kOutline;
         if (x == 8 && y == 12) return glint;
         const double lx = x - 8, ly = y - 12, l = std::sqrt(lx * lx + ly * ly);
         return kBlue[2 - std::min(2, static_cast<int>(l / 5))];
       },
       {kBlue[0], kBlue[1], kBlue[2]},
       {kOutline, glint}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ResetImportBuffer();
    ASSERT_NO_FATAL_FAILURE(Import(c.paint));
    AutoGroup(&g_import->buffer);
    for (Color colour : c.one_group) EXPECT_EQ(1, GroupOfColour(colour)) << colour;
    for (Color colour : c.fixed) EXPECT_EQ(kGroupFixed, GroupOfColour(colour)) << colour;
  }
}

// Soft edges of a transparent picture: a point at least half opaque takes the nearest opaque
// colour of the figure beside it, a fainter one is background; none is blended over white.
TEST_F(AutoGroupTest, SoftEdgesTakeTheFiguresColourNeverWhite) {
  struct Case {
    const char* rule;
    int alpha;
    Color colour;
    Color becomes;  // kNoColor: background
  };
  const Case cases[] = {
      {"a half transparent outline point takes the outline's colour", 128, kOutline, kOutline},
      {"a nearly opaque red point takes the nearest red", 250, MakeColor(182, 42, 50), kRed[1]},
      {"a faint point is background", 127, kRed[1], kNoColor},
      {"a faint white point is background", 40, kWhite, kNoColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ResetImportBuffer();
    SaveFrames("soft.png", false, [&](int x, int y) -> std::pair<Color, int> {
      x %= kFrameWidth, y %= kFrameHeight;
      if (x == 4 && y == 10) return {c.colour, c.alpha};
      if (Inside(x, y, 6, 6, 17, 25)) return {Shaded(kRed, x, y, 6, 17, 6), 255};
      if (Inside(x, y, 5, 5, 18, 26)) return {kOutline, 255};
      return {kWhite, 0};
    });
    ASSERT_EQ(0, ImportImageFile("soft.png", PlainFrameLayout()));
    AutoGroup(&g_import->buffer);
    const ResourceBuffer& b = g_import->buffer;
    const int e = b.pixels[ColumnMajorIndex(4, 10)];
    if (c.becomes == kNoColor) {
      EXPECT_EQ(kGroupBackground, b.groups[e]);
    } else {
      EXPECT_EQ(c.becomes, b.palette[e]);
      EXPECT_EQ(GroupOfColour(c.becomes), b.groups[e]);
    }
    for (int p = 0; p < kCellPixels; ++p) {
      const Color got = b.palette[b.pixels[p]];
      if (b.groups[b.pixels[p]] == kGroupBackground) continue;
      EXPECT_TRUE(got == kOutline || got == kRed[0] || got == kRed[1] || got == kRed[2]) << got;
    }
  }
}

// [SECTION] Transparency

// Saves an RGBA picture: paint gives colour and alpha of each frame point.
void SaveRgba(const std::string& path,
              const std::function<std::pair<Color, int>(int, int)>& paint) {
  FIBITMAP* bitmap = FreeImage_Allocate(kCellWidth, kCellHeight, 32);
  ASSERT_NE(nullptr, bitmap);
  for (int y = 0; y < kCellHeight; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, kCellHeight - 1 - y);
    for (int x = 0; x < kCellWidth; ++x) {
      const auto [c, alpha] = paint(x % kFrameWidth, y % kFrameHeight);
      line[4 * x + FI_RGBA_RED] = static_cast<BYTE>(ColorRed(c));
      line[4 * x + FI_RGBA_GREEN] = static_cast<BYTE>(ColorGreen(c));
      line[4 * x + FI_RGBA_BLUE] = static_cast<BYTE>(ColorBlue(c));
      line[4 * x + FI_RGBA_ALPHA] = static_cast<BYTE>(alpha);
    }
  }
  EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, NativePath(path).c_str(), 0));
  FreeImage_Unload(bitmap);
}

// Fully transparent pixels, whatever colour they hold, share one entry in the background group,
// apart from the opaque black outline and from opaque pixels of the background's own colour;
// half transparent ones take the nearest opaque colour of the figure beside them, never a blend
// over the background's white.
TEST_F(AutoGroupTest, TransparentPixelsAreTheBackgroundByThemselves) {
  const Color black = MakeColor(0, 0, 0);
  SaveRgba("clear.png", [&](int x, int y) -> std::pair<Color, int> {
    if (x == 12 && y == 12) return {kWhite, 255};              // opaque white, like the background
    if (x == 4 && y == 4) return {MakeColor(200, 0, 0), 128};  // half transparent red
    if (Inside(x, y, 6, 6, 17, 25)) return {Shaded(kRed, x, y, 6, 17, 6), 255};
    if (Inside(x, y, 5, 5, 18, 26)) return {black, 255};
    if (Inside(x, y, 4, 4, 19, 27)) return {black, 128};  // the outline's soft outer edge
    return {black, 0};                                    // transparent black, as painters store it
  });
  ASSERT_EQ(0, ImportImageFile("clear.png", PlainFrameLayout(), kWhite));
  const ResourceBuffer& b = g_import->buffer;
  const int clear = b.pixels[ColumnMajorIndex(0, 0)], outline = b.pixels[ColumnMajorIndex(5, 5)],
            white = b.pixels[ColumnMajorIndex(12, 12)];
  EXPECT_EQ(kGroupBackground, b.groups[clear]);
  EXPECT_EQ(kWhite, b.palette[clear]);
  EXPECT_EQ(black, b.palette[outline]);
  EXPECT_EQ(kGroupFixed, b.groups[outline]);
  EXPECT_NE(clear, white);
  EXPECT_EQ(kWhite, b.palette[white]);
  EXPECT_EQ(kGroupFixed, b.groups[white]);
  EXPECT_EQ(kRed[1], b.palette[b.pixels[ColumnMajorIndex(4, 4)]]);
  const int soft = b.pixels[ColumnMajorIndex(4, 10)];
  EXPECT_EQ(outline, soft);
  // Grouping keeps that background and the outline apart; the outline's soft edge, now the
  // outline's own colour, stays with the outline.
  AutoGroup(&g_import->buffer);
  EXPECT_EQ(kGroupBackground, b.groups[clear]);
  EXPECT_EQ(kGroupFixed, b.groups[outline]);
  EXPECT_EQ(kGroupFixed, b.groups[soft]);
  EXPECT_EQ(1, b.groups[b.pixels[ColumnMajorIndex(10, 10)]]);
  EXPECT_TRUE(RecordedMessages().empty());
}

// A palette picture with a transparency table reads the same way.
TEST_F(AutoGroupTest, PalettePicturesKeepTheirTransparentEntry) {
  FIBITMAP* bitmap = FreeImage_Allocate(kCellWidth, kCellHeight, 8);
  ASSERT_NE(nullptr, bitmap);
  RGBQUAD* palette = FreeImage_GetPalette(bitmap);
  palette[0] = RGBQUAD{0, 0, 0, 0};      // black, transparent
  palette[1] = RGBQUAD{0, 0, 0, 0};      // black, opaque
  palette[2] = RGBQUAD{40, 40, 200, 0};  // red (blue byte first)
  BYTE table[3] = {0, 255, 255};
  FreeImage_SetTransparencyTable(bitmap, table, 3);
  for (int y = 0; y < kCellHeight; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, y);
    for (int x = 0; x < kCellWidth; ++x)
      line[x] = static_cast<BYTE>(Inside(x % kFrameWidth, y % kFrameHeight, 6, 6, 17, 25)   ? 2
                                  : Inside(x % kFrameWidth, y % kFrameHeight, 5, 5, 18, 26) ? 1
                                                                                            : 0);
  }
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, NativePath("indexed.png").c_str(), 0));
  FreeImage_Unload(bitmap);
  ASSERT_EQ(0, ImportImageFile("indexed.png", PlainFrameLayout()));
  const ResourceBuffer& b = g_import->buffer;
  const int clear = b.pixels[ColumnMajorIndex(0, 0)], outline = b.pixels[ColumnMajorIndex(5, 5)];
  EXPECT_NE(clear, outline);
  EXPECT_EQ(kGroupBackground, b.groups[clear]);
  EXPECT_EQ(MakeColor(0, 0, 0), b.palette[outline]);
}

}  // namespace
