// Compositing: pass order, holes, behind rows, the used-colour table and its free-colour pick,
// the background-used flag and the composed images, checked against a plain per-pixel version.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"

namespace {

// [SECTION] Fixture helpers
enum { kBody = 0, kHead = 1, kHair = 2, kSuit = 3, kItem1 = 4, kItem2 = 5, kItem3 = 6 };

Color Rgb(int r, int g, int b) {
  return MakeColor(r, g, b);
}
// The colour a table entry stands for, as the pick returns it.
Color ClassColor(int i) {
  // Five bits each for red, green and blue, scaled to the lowest shade of the class. Entry 204 is
  // 6 * 32 + 12, so it gives (0, 48, 96); entry 32767 gives (248, 248, 248), not pure white.
  return Rgb(((i >> 10) & 31) * 8, ((i >> 5) & 31) * 8, (i & 31) * 8);
}

// The tests write straight into the layers of the shared g_composer and then compose. SetUp resets
// the model and turns the automatic background on, so a test that needs a fixed background must
// switch it off itself.
class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_composer->background_color = Rgb(255, 255, 255);
    InitImageModel();
    g_composer->auto_background = true;
  }
  // The next test in this process finds the start-up background.
  void TearDown() override {
    g_composer->auto_background = true;
    g_composer->background_color = Rgb(255, 255, 255);
  }

  // Gives palette entry `entry` of a layer a colour and group.
  static void Entry(int layer, int entry, Color c, ColorGroup group) {
    g_composer->layers[layer].palette[entry] = c;
    g_composer->layers[layer].groups[entry] = group;
  }
  static void Put(int layer, int x, int y, int entry) {
    g_composer->layers[layer].pixels[RowMajorIndex(x, y)] = static_cast<uint8_t>(entry);
  }
  static void Fill(int layer, int entry) {
    for (uint8_t& p : g_composer->layers[layer].pixels) p = static_cast<uint8_t>(entry);
  }
  static void Compose2() {
    // Compose stores the working copy in the current layer. Without loading it first, an old copy
    // would overwrite what the test has just put into that layer.
    LoadWorkingCopy();
    Compose();
  }
};

// [SECTION] Reference: the passes written pixel by pixel, recolouring every pixel
struct Reference {
  // A composite value of -1 marks an empty pixel. The used table has one entry per colour class
  // plus the end marker at 32768, which RefCompose sets.
  Color composite[kCellPixels];
  bool used[kUsedColorEntries];
  Color background;
  bool background_used;
};

int RefIndex(Color c) {
  // Drops the low three bits of each component, so eight neighbouring shades share an entry: (40,
  // 50, 60) becomes 5 * 1024 + 6 * 32 + 7 = 5319.
  return (ColorRed(c) / 8) * 1024 + (ColorGreen(c) / 8) * 32 + ColorBlue(c) / 8;
}

// Finds the longest run of free entries and returns the colour at its middle. Runs touching either
// end are mirrored there, which doubles their length and puts their middle exactly on the end:
// black or (248, 248, 248).
Color RefPick(const bool* used) {
  int best = -1, best_length = -9999;
  bool open = false;
  int start = 0, end = 0;
  // The loop includes 32768 on purpose: that entry is marked used, and meeting it closes a run
  // that reaches 32767.
  for (int i = 0; i <= 32768; ++i) {
    if (!used[i]) {
      if (!open) start = i, open = true;
      end = i;
    } else if (open) {
      open = false;
      int s = start, e = end;
      // For free entries 0 to 999 the start becomes -999, so the length is 1998 and the middle 0.
      if (s == 0) s = -e;
      // For a run from 30001 the end becomes 35533, giving length 5532 and middle 32767. If all
      // entries are free, the start is already -32767 here, the end becomes 98301, and the middle
      // is again 32767.
      if (e == 32767) e = 65534 - s;
      const int middle = (s + e) >= 0 ? (s + e) / 2 : -((-(s + e) + 1) / 2);
      // The >= lets the later of two equal runs win; with > the earlier one would stay.
      if (e - s >= best_length) best = middle, best_length = e - s;
    }
  }
  if (best == -1) return Rgb(255, 255, 255);
  return Rgb(((best >> 10) & 31) * 8, ((best >> 5) & 31) * 8, (best & 31) * 8);
}

// Draws one layer into the composite in one of three modes. Bit r of behind belongs to the 32
// pixel lines from y = 32 * r; kPassBehind takes the rows with the bit set, kPassFront the others,
// and kPassAllRows ignores the bits.
void RefPass(Reference* ref, bool automatic, const LayerRecord& layer, LayerPassMode mode) {
  for (int r = 0; r < 4; ++r) {
    const bool behind = (layer.behind >> r) & 1;
    if ((mode == kPassBehind && !behind) || (mode == kPassFront && behind)) continue;
    for (int y = 32 * r; y < 32 * r + 32; ++y) {
      for (int x = 0; x < 72; ++x) {
        const int i = layer.pixels[72 * y + x];
        Color colour = layer.palette[i];
        const int g = layer.groups[i];
        // Group 0 leaves the pixel alone, while group -2 writes -1 and so empties what earlier
        // passes drew. Codes outside 1 to 4, such as -1 or 9, draw the palette colour without
        // recolouring.
        if (g == 0) continue;
        if (g == -2) colour = -1;
        if (g >= 1 && g <= 4 && layer.current[g - 1] != layer.defaults[g - 1])
          colour = Recolor(colour, layer.current[g - 1], layer.defaults[g - 1], layer.method);
        Color& out = ref->composite[72 * y + x];
        // A behind pass fills empty pixels only, so it can neither cover nor cut anything drawn
        // before it.
        if (mode != kPassBehind || out == -1) out = colour;
        // This stands outside the test above because a colour counts as used even when the pixel
        // stays hidden. Holes have no colour and mark nothing.
        if (colour != -1) {
          if (automatic) ref->used[RefIndex(colour)] = true;
          if (colour == ref->background) ref->background_used = true;
        }
      }
    }
  }
}

// Runs the ten passes from an empty composite. Behind passes go from item 3 down to item 1, since
// the first to fill a pixel keeps it; front passes go the other way, since there the last one
// wins. Item 3 is thus nearest in both.
void RefCompose(Reference* ref, bool automatic, Color background) {
  for (Color& c : ref->composite) c = -1;
  for (bool& u : ref->used) u = false;
  ref->used[32768] = true;
  // During an automatic compose the background is -1, which no marked colour can equal, so the
  // flag stays false.
  ref->background = automatic ? -1 : background;
  ref->background_used = false;
  const int order[10][2] = {
      {0, kPassAllRows}, {1, kPassAllRows}, {3, kPassAllRows}, {2, kPassAllRows}, {6, kPassBehind},
      {5, kPassBehind},  {4, kPassBehind},  {4, kPassFront},   {5, kPassFront},   {6, kPassFront}};
  for (const auto& o : order)
    RefPass(ref, automatic, g_composer->layers[o[0]], static_cast<LayerPassMode>(o[1]));
  // The pick has to wait for the last pass, because until then the table lacks colours.
  if (automatic) ref->background = RefPick(ref->used);
}

// Fills all layers with random but valid indices. Group 0 has three of the ten codes so that lower
// layers show through, and 9 stands for a code outside the four groups. About a third of the
// current colours equal their default, so both recoloured and plain groups occur.
void RandomLayers(std::mt19937* rng, const std::vector<Color>& colours) {
  auto pick = [&](int n) { return static_cast<int>((*rng)() % n); };
  const ColorGroup codes[] = {-2, -1, 0, 0, 0, 1, 2, 3, 4, 9};
  for (LayerRecord& layer : g_composer->layers) {
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = colours[pick(static_cast<int>(colours.size()))];
      layer.groups[i] = codes[pick(10)];
    }
    // Few entries per layer so that groups and repeats meet often.
    const int base = pick(200);
    // The highest entry is 199 + 23 = 222, so the sum fits the byte.
    for (uint8_t& p : layer.pixels) p = static_cast<uint8_t>(base + pick(24));
    for (int k = 0; k < kGroupCount; ++k) {
      layer.defaults[k] = colours[pick(static_cast<int>(colours.size()))];
      layer.current[k] = pick(3) == 0 ? layer.defaults[k] : Rgb(pick(256), pick(256), pick(256));
    }
    layer.method = static_cast<RecolorMethod>(pick(4));
    layer.behind = static_cast<BehindFlags>(pick(16));
  }
}

}  // namespace

// [SECTION] Whole compose against the reference
TEST_F(ComposeTest, MatchesPerPixelReferenceOnRandomLayers) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(5);
  std::vector<Color> colours;
  for (int i = 0; i < 40; ++i) colours.push_back(Rgb(rng() % 256, rng() % 256, rng() % 256));
  // With kNoColor in a palette, a pixel of a drawn group can itself turn into an empty one.
  colours.push_back(kNoColor);
  int flag_rounds = 0;
  for (int round = 0; round < 40; ++round) {
    RandomLayers(&rng, colours);
    const bool automatic = round % 2 == 0;
    const Color manual = colours[round % 40];  // a colour the layers use, so the flag can rise
    g_composer->auto_background = automatic;
    g_composer->background_color = manual;
    g_composer->current_layer = round % kLayerCount;
    LoadWorkingCopy();
    // Static keeps the large tables off the stack. RefCompose resets all four fields, so nothing
    // carries over between rounds.
    static Reference ref;
    RefCompose(&ref, automatic, manual);
    Compose();
    ASSERT_EQ(0, std::memcmp(ref.composite, g_composer->composite, sizeof g_composer->composite))
        << round;
    EXPECT_EQ(g_composer->background_color, ref.background) << round;
    EXPECT_EQ(g_composer->background_used, ref.background_used) << round;
    flag_rounds += ref.background_used;
    // The reference marks used colours in automatic mode only, so there is nothing to compare in
    // manual rounds.
    if (automatic) {
      for (int i = 0; i < kUsedColorEntries; ++i)
        ASSERT_EQ(IsUsedColorEntry(&g_composer->used_colors, i), ref.used[i])
            << round << " entry " << i;
    }
  }
  // The manual rounds must reach both states of the flag for the comparison to mean anything.
  EXPECT_GT(flag_rounds, 0);
  // Half of the 40 rounds are manual and only those can raise the flag. A count below 20 therefore
  // proves that at least one manual round left it down.
  EXPECT_LT(flag_rounds, 20);
}

// The character image and the frames as the rule draws them from a composite: every pixel in
// its colour or, empty, in the background colour; each frame pixel as a 2 x 2 block.
void ExpectImagesOf(const Color* composite, Color background, const char* round) {
  // Takes the low three bytes as red, green and blue. A palette value with higher bits, such as
  // 0x01ABCDEF, must therefore appear as (239, 205, 171).
  auto rgb = [&](int x, int y) {
    const Color c = composite[72 * y + x] == -1 ? background : composite[72 * y + x];
    return std::vector<uint8_t>{static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c >> 8) & 255),
                                static_cast<uint8_t>((c >> 16) & 255)};
  };
  auto at = [](int slot, int x, int y) {
    const uint8_t* p = g_slots[slot].rgb + 3 * (y * g_slots[slot].width + x);
    return std::vector<uint8_t>{p[0], p[1], p[2]};
  };
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 72; ++x) {
      ASSERT_EQ(at(kSlotCharacter, x, y), rgb(x, y)) << round << " character " << x << "," << y;
      // Frames are 24 x 32 cells, three to a row. Pixel (27, 69) belongs to frame 3 * 2 + 1 = 7
      // and starts its doubled block at (6, 10); d then walks the four pixels of that block.
      const int slot = kSlotFrameFirst + 3 * (y / 32) + x / 24, fx = 2 * (x % 24),
                fy = 2 * (y % 32);
      for (int d = 0; d < 4; ++d)
        ASSERT_EQ(at(slot, fx + d % 2, fy + d / 2), rgb(x, y))
            << round << " frame " << x << "," << y;
    }
}

// Compose keeps what it made of each layer for the next compose; every kind of change between
// two composes must still give what the rule gives from scratch: composite, background, flag,
// used colours and images. Palette values beyond 24 bits (a file may hold any) included.
TEST_F(ComposeTest, EveryChangeBetweenComposesGivesTheReference) {
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  std::vector<Color> colours;
  for (int i = 0; i < 30; ++i) colours.push_back(Rgb(pick(256), pick(256), pick(256)));
  // These values go beyond what MakeColor produces from components of 0 to 255; they must survive
  // recolouring, class lookup and drawing just as in the reference.
  for (Color odd : {kNoColor, INT32_MIN, INT32_MAX, 0x01ABCDEF}) colours.push_back(odd);
  const ColorGroup codes[] = {-2, -1, 0, 1, 2, 3, 4, 9};
  struct Change {
    const char* name;
    void (*apply)(int layer, std::mt19937* rng, const std::vector<Color>& colours);
  } changes[] = {
      {"nothing", [](int, std::mt19937*, const std::vector<Color>&) {}},
      {"one pixel",
       [](int l, std::mt19937* r, const std::vector<Color>&) {
         g_composer->layers[l].pixels[(*r)() % kCellPixels] = static_cast<uint8_t>((*r)());
       }},
      {"one palette colour",
       [](int l, std::mt19937* r, const std::vector<Color>& c) {
         g_composer->layers[l].palette[(*r)() % 256] = c[(*r)() % c.size()];
       }},
      {"one group code",
       [](int l, std::mt19937* r, const std::vector<Color>&) {
         const ColorGroup codes[] = {-2, -1, 0, 1, 2, 3, 4, 9};
         g_composer->layers[l].groups[(*r)() % 256] = codes[(*r)() % 8];
       }},
      {"a current colour",
       [](int l, std::mt19937* r, const std::vector<Color>& c) {
         g_composer->layers[l].current[(*r)() % 4] = c[(*r)() % c.size()];
       }},
      {"a current colour back to its default",
       [](int l, std::mt19937* r, const std::vector<Color>&) {
         const int k = static_cast<int>((*r)() % 4);
         g_composer->layers[l].current[k] = g_composer->layers[l].defaults[k];
       }},
      {"a default colour",
       [](int l, std::mt19937* r, const std::vector<Color>& c) {
         g_composer->layers[l].defaults[(*r)() % 4] = c[(*r)() % c.size()];
       }},
      {"the method",
       [](int l, std::mt19937*, const std::vector<Color>&) {
         g_composer->layers[l].method =
             static_cast<RecolorMethod>((g_composer->layers[l].method + 1) % 4);
       }},
      {"the behind rows",
       [](int l, std::mt19937* r, const std::vector<Color>&) {
         g_composer->layers[l].behind ^= static_cast<BehindFlags>(1 << (*r)() % 4);
       }},
      {"the layer cleared",
       [](int l, std::mt19937*, const std::vector<Color>&) { ClearLayer(&g_composer->layers[l]); }},
      {"two layers swapped",
       [](int l, std::mt19937*, const std::vector<Color>&) {
         // The swap changes the contents of two positions at once, so results kept for a position
         // must not be reused for the layer that has moved there.
         std::swap(g_composer->layers[l], g_composer->layers[(l + 1) % kLayerCount]);
       }},
      {"the background switched",
       [](int, std::mt19937* r, const std::vector<Color>& c) {
         g_composer->auto_background = !g_composer->auto_background;
         // In manual mode Compose leaves the background as it is, so a colour the layers may use
         // is set here; otherwise the last automatic pick would remain.
         if (!g_composer->auto_background) g_composer->background_color = c[(*r)() % c.size()];
       }},
  };
  static Reference ref;
  for (int round = 0; round < 12; ++round) {
    RandomLayers(&rng, colours);
    // Evens out the group codes: 0 drops from three in ten to one in eight, so more pixels are
    // drawn.
    for (LayerRecord& layer : g_composer->layers)
      for (ColorGroup& g : layer.groups) g = codes[pick(8)];
    g_composer->auto_background = round % 3 != 0;
    g_composer->background_color = colours[pick(static_cast<int>(colours.size()))];
    g_composer->current_layer = pick(kLayerCount);
    LoadWorkingCopy();
    Compose();
    for (const Change& change : changes) {
      // Changes pile up over the whole round without a reset, so each compose starts from what the
      // previous one kept.
      for (int n = 0; n < 3; ++n) {
        change.apply(pick(kLayerCount), &rng, colours);
        // The changed layer may be the current one, and without a fresh working copy Compose would
        // undo the change by storing the old values.
        LoadWorkingCopy();
        // Both settings are read before Compose, which replaces background_color with its own pick
        // in automatic mode.
        const bool automatic = g_composer->auto_background;
        const Color manual = g_composer->background_color;
        Compose();
        RefCompose(&ref, automatic, manual);
        const std::string what = std::string(change.name) + ", round " + std::to_string(round);
        ASSERT_EQ(0,
                  std::memcmp(ref.composite, g_composer->composite, sizeof g_composer->composite))
            << what;
        ASSERT_EQ(g_composer->background_color, ref.background) << what;
        ASSERT_EQ(g_composer->background_used, ref.background_used) << what;
        for (int i = 0; i < kUsedColorEntries && automatic; ++i)
          ASSERT_EQ(IsUsedColorEntry(&g_composer->used_colors, i), ref.used[i])
              << what << " entry " << i;
        ExpectImagesOf(ref.composite, ref.background, what.c_str());
      }
    }
  }
}

// A colour step of the current group through the working copy, as a slider gives it, reaches
// the composite at once, and going back gives the first result again.
TEST_F(ComposeTest, ColourStepsThroughTheWorkingCopyAreDrawnEveryTime) {
  Entry(kSuit, 1, Rgb(100, 50, 25), 2);
  Fill(kSuit, 1);
  g_composer->layers[kSuit].defaults[1] = g_composer->layers[kSuit].current[1] = Rgb(200, 100, 50);
  g_composer->current_layer = kSuit;
  Compose2();
  const Color first = g_composer->composite[0];
  for (int red = 0; red < 256; red += 51) {
    g_composer->working_copy.current[1] = Rgb(red, 0, 0);
    // Plain Compose, not Compose2: loading the working copy again would throw away the colour just
    // set in it.
    Compose();
    EXPECT_EQ(g_composer->composite[0],
              Recolor(Rgb(100, 50, 25), Rgb(red, 0, 0), Rgb(200, 100, 50), 0))
        << red;
  }
  g_composer->working_copy.current[1] = Rgb(200, 100, 50);
  Compose();
  EXPECT_EQ(g_composer->composite[0], first);
}

// [SECTION] Order, holes and behind rows
TEST_F(ComposeTest, PassOrderDecidesWhoCoversWhom) {
  // Each layer draws its own colour at the pixels listed for it; the result is the colour of
  // the layer named last. Items 1 to 3 draw row 1 (y 32 to 63) behind the character.
  const Color colour[kLayerCount] = {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0),
                                     Rgb(5, 0, 0), Rgb(6, 0, 0), Rgb(7, 0, 0)};
  // Each case has its own x, so one compose serves them all. Cases at y = 0 lie in row 0, where
  // items are in front; those at y = 40 lie in row 1, where they are behind.
  struct Case {
    const char* rule;
    int x, y;
    std::vector<int> layers;
    int winner;  // -1: stays empty
  } cases[] = {
      {"head covers body", 0, 0, {kBody, kHead}, kHead},
      {"hair covers suit", 1, 0, {kSuit, kHair}, kHair},
      {"suit covers head", 2, 0, {kHead, kSuit}, kSuit},
      {"item 3 on top in front", 3, 0, {kBody, kItem1, kItem2, kItem3}, kItem3},
      {"item 2 over item 1 in front", 4, 0, {kItem1, kItem2}, kItem2},
      {"behind row: body stays in front of items", 5, 40, {kBody, kItem1, kItem3}, kBody},
      {"behind row: item 3 nearest the character", 6, 40, {kItem1, kItem2, kItem3}, kItem3},
      {"behind row: item 2 before item 1", 7, 40, {kItem1, kItem2}, kItem2},
      {"behind row: a lone item fills the empty pixel", 8, 40, {kItem1}, kItem1},
      {"no layer: empty", 9, 40, {}, -1},
  };
  for (int l = 0; l < kLayerCount; ++l) Entry(l, 1, colour[l], kGroupFixed);
  // The value 2 is bit 1, which means row 1.
  for (int l = kItem1; l <= kItem3; ++l) g_composer->layers[l].behind = 2;
  for (const Case& c : cases)
    for (int l : c.layers) Put(l, c.x, c.y, 1);
  g_composer->auto_background = false;
  Compose2();
  for (const Case& c : cases)
    EXPECT_EQ(g_composer->composite[RowMajorIndex(c.x, c.y)],
              c.winner < 0 ? kNoColor : colour[c.winner])
        << c.rule;
}

TEST_F(ComposeTest, DeleteGroupCutsHolesExceptInBehindRows) {
  const Color skin = Rgb(200, 150, 120);
  Entry(kHead, 1, skin, kGroupFixed);
  Fill(kHead, 1);
  // A hat: delete-group pixels over the head at x = 10 in every row.
  for (int layer : {kHair, kItem2}) {
    Entry(layer, 1, Rgb(0, 0, 0), kGroupDelete);
    for (int y = 0; y < kCellHeight; ++y) Put(layer, 10, y, 1);
  }
  g_composer->layers[kItem2].behind = 1 << 2;  // row 2 behind
  // Takes the hat out of the hair layer again, so the first compose tests the item layer alone.
  // Entry 0 of a cleared layer draws nothing.
  Fill(kHair, 0);
  Compose2();
  for (int y = 0; y < kCellHeight; ++y)
    EXPECT_EQ(g_composer->composite[RowMajorIndex(10, y)], y >= 64 && y < 96 ? skin : kNoColor)
        << "y " << y << ": the hat in the item layer cuts except in its behind row";
  // The same hat in the hair layer (all rows) cuts in every row.
  Fill(kItem2, 0);
  for (int y = 0; y < kCellHeight; ++y) Put(kHair, 10, y, 1);
  Compose2();
  for (int y = 0; y < kCellHeight; ++y)
    EXPECT_EQ(g_composer->composite[RowMajorIndex(10, y)], kNoColor);
  EXPECT_EQ(g_composer->composite[RowMajorIndex(11, 0)], skin);
}

// [SECTION] Recolouring through the working copy
TEST_F(ComposeTest, GroupRecolouredOnlyWhenCurrentDiffersFromDefaultAndWorkingCopyIsStored) {
  const Color shade = Rgb(100, 50, 25);
  Entry(kSuit, 1, shade, 2);
  Entry(kSuit, 2, shade, kGroupFixed);
  // Both pixels have the same shade and differ only in their group, so any difference in the
  // result comes from the group code.
  Put(kSuit, 0, 0, 1);
  Put(kSuit, 1, 0, 2);
  g_composer->layers[kSuit].defaults[1] = g_composer->layers[kSuit].current[1] = Rgb(200, 100, 50);
  g_composer->current_layer = kSuit;
  Compose2();
  EXPECT_EQ(g_composer->composite[0], shade) << "current equals default: palette colour";
  g_composer->working_copy.current[1] = Rgb(255, 0, 0);
  g_composer->working_copy.method = 3;
  Compose();
  EXPECT_EQ(g_composer->layers[kSuit].current[1], Rgb(255, 0, 0))
      << "compose stores the working copy";
  EXPECT_EQ(g_composer->layers[kSuit].method, 3);
  EXPECT_EQ(g_composer->composite[0], Rgb(175, 0, 0));
  EXPECT_EQ(g_composer->composite[1], shade) << "fixed colours never recoloured";
}

// [SECTION] Automatic background and the background-used flag
TEST_F(ComposeTest, ClearedLayersGiveLightestClassAsBackgroundInAllImages) {
  Compose2();
  for (Color c : g_composer->composite) ASSERT_EQ(c, kNoColor);
  // With no entry used, the free run is mirrored around 32767, and 31 * 8 = 248 for each
  // component.
  EXPECT_EQ(g_composer->background_color, Rgb(248, 248, 248));
  EXPECT_FALSE(g_composer->background_used);
  for (int i = 0; i < 32768; ++i) ASSERT_FALSE(IsUsedColorEntry(&g_composer->used_colors, i));
  EXPECT_TRUE(IsUsedColorEntry(&g_composer->used_colors, kUsedColorSentinel));
  for (int slot = kSlotCharacter; slot < kSlotFrameFirst + 12; ++slot) {
    const ImageSlot& s = g_slots[slot];
    ASSERT_EQ(s.width, slot == kSlotCharacter ? 72 : 48);
    ASSERT_EQ(s.height, slot == kSlotCharacter ? 128 : 64);
    for (int i = 0; i < s.width * s.height * 3; ++i) ASSERT_EQ(s.rgb[i], 248) << slot;
  }
}

TEST_F(ComposeTest, RedFrom160UpGivesBlackBackground) {
  // The three colours mark entries 20480, 32767 and 25771. The free run 0 to 20479 counts double,
  // 40958, against 6994 for the longest of the others, so the pick is entry 0. White marks 32767,
  // so no run is mirrored at the light end.
  Entry(kBody, 1, Rgb(160, 0, 0), kGroupFixed);
  Entry(kBody, 2, Rgb(255, 255, 255), kGroupFixed);
  Entry(kBody, 3, Rgb(200, 40, 90), kGroupFixed);
  for (int p = 0; p < kCellPixels; ++p)
    g_composer->layers[kBody].pixels[p] = static_cast<uint8_t>(1 + p % 3);
  Compose2();
  EXPECT_EQ(g_composer->background_color, Rgb(0, 0, 0));
  EXPECT_FALSE(g_composer->background_used) << "the automatic colour is free";
}

TEST_F(ComposeTest, PickFreeColourRuns) {
  // The equal runs 100 to 109 and 200 to 209 both have length 9, and the later gives 409 / 2 =
  // 204. In the case with 2010, the run 10 to 4010 has length 4000 and beats the light end, which
  // reaches 2998 even when doubled.
  struct Case {
    const char* rule;
    std::vector<std::pair<int, int>> used;  // inclusive ranges of used entries
    Color expected;
  } cases[] = {
      {"all free: centred on 32767", {}, Rgb(248, 248, 248)},
      {"all used: white", {{0, 32767}}, Rgb(255, 255, 255)},
      {"equal interior runs: the later wins", {{0, 99}, {110, 199}, {210, 32767}}, ClassColor(204)},
      {"run at the dark end counts twice", {{1000, 32767}}, Rgb(0, 0, 0)},
      {"mirrored light end beats a longer interior run",
       {{0, 9}, {1010, 30000}},
       ClassColor(32767)},
      {"a longer interior run beats a short light end", {{0, 9}, {4011, 31267}}, ClassColor(2010)},
      {"a lone free entry at the light end", {{0, 32766}}, Rgb(248, 248, 248)},
  };
  for (const Case& c : cases) {
    UsedColorTable table;
    ClearUsedColorTable(&table);
    static bool plain[kUsedColorEntries];
    for (bool& u : plain) u = false;
    plain[32768] = true;
    for (auto [a, b] : c.used)
      for (int i = a; i <= b; ++i) {
        MarkUsedColor(&table, Rgb((i >> 10) * 8, ((i >> 5) & 31) * 8, (i & 31) * 8));
        plain[i] = true;
      }
    EXPECT_EQ(PickFreeColorFrom(&table), c.expected) << c.rule;
    EXPECT_EQ(RefPick(plain), c.expected) << c.rule << " (reference)";
  }
  // Random tables: the word-wise search against the entry-by-entry one.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    UsedColorTable table;
    ClearUsedColorTable(&table);
    static bool plain[kUsedColorEntries];
    for (bool& u : plain) u = false;
    plain[32768] = true;
    const int marks = static_cast<int>(rng() % 3000);
    for (int m = 0; m < marks; ++m) {
      const int i = static_cast<int>(rng() % 32768);
      // The added 7 and 3 stay within the class, so the table must still mark entry i. Repeated
      // entries do no harm.
      MarkUsedColor(&table, Rgb((i >> 10) * 8 + 7, ((i >> 5) & 31) * 8, (i & 31) * 8 + 3));
      plain[i] = true;
    }
    ASSERT_EQ(PickFreeColorFrom(&table), RefPick(plain)) << round;
  }
}

TEST_F(ComposeTest, BackgroundUsedFlagWithManualBackgroundAndHiddenPixels) {
  const Color a = Rgb(10, 20, 30), b = Rgb(40, 50, 60);
  Entry(kBody, 1, a, kGroupFixed);
  Fill(kBody, 1);
  // Item 1 draws b behind in row 0, where the body hides it everywhere.
  Entry(kItem1, 1, b, kGroupFixed);
  Put(kItem1, 5, 5, 1);
  // Bit 0 puts row 0 of the item behind, and the pixel at y = 5 lies in it. The body fills that
  // pixel first, so b never shows.
  g_composer->layers[kItem1].behind = 1;
  struct Case {
    const char* rule;
    bool automatic;
    Color background;
    bool expected;
  } cases[] = {
      {"manual background equal to a visible colour", false, a, true},
      {"manual background equal to a hidden colour", false, b, true},
      {"manual background not used", false, Rgb(1, 2, 3), false},
      {"automatic background is never used", true, a, false},
  };
  for (const Case& c : cases) {
    g_composer->auto_background = c.automatic;
    // Set anew for each case, since an automatic compose overwrites it.
    g_composer->background_color = c.background;
    Compose2();
    EXPECT_EQ(g_composer->composite[RowMajorIndex(5, 5)], a) << c.rule;
    EXPECT_EQ(g_composer->background_used, c.expected) << c.rule;
  }
  g_composer->auto_background = true;
  Compose2();
  EXPECT_TRUE(IsUsedColorEntry(&g_composer->used_colors, UsedColorIndex(40, 50, 60)))
      << "a hidden pixel still marks its colour";
}

// [SECTION] Images
TEST_F(ComposeTest, CharacterImageAndDoubledFrames) {
  const Color c = Rgb(11, 22, 33);
  Entry(kBody, 1, c, kGroupFixed);
  Put(kBody, 24 + 3, 64 + 5, 1);  // frame (1, 2), local (3, 5)
  g_composer->auto_background = false;
  g_composer->background_color = Rgb(9, 8, 7);
  Compose2();
  auto pixel = [](int slot, int x, int y) {
    const uint8_t* p = g_slots[slot].rgb + 3 * (y * g_slots[slot].width + x);
    return Rgb(p[0], p[1], p[2]);
  };
  EXPECT_EQ(pixel(kSlotCharacter, 27, 69), c);
  EXPECT_EQ(pixel(kSlotCharacter, 26, 69), Rgb(9, 8, 7)) << "empty pixels in the background";
  const int frame = kSlotFrameFirst + 3 * 2 + 1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 48; ++x) {
      // Local pixel (3, 5) doubles to x 6 and 7, y 10 and 11; everything else in the frame must be
      // background.
      const bool inside = (x == 6 || x == 7) && (y == 10 || y == 11);
      ASSERT_EQ(pixel(frame, x, y), inside ? c : Rgb(9, 8, 7)) << x << "," << y;
    }
  // The other eleven frames must hold background alone, which catches a pixel written to a wrong
  // frame.
  for (int f = 0; f < 12; ++f) {
    if (kSlotFrameFirst + f == frame) continue;
    for (int i = 0; i < 48 * 64; ++i)
      ASSERT_EQ(pixel(kSlotFrameFirst + f, i % 48, i / 48), Rgb(9, 8, 7)) << f;
  }
}
