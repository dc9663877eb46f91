// Tests of colour difference as people see it: CIEDE2000 against the published test pairs, the
// protan and deutan simulations, and which groups of a composed character touch.
#include "editor/image/colour_vision.h"
#include "editor/image/touching_groups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/image/composer_state.h"

namespace {

// The 34 pairs that Sharma, Wu and Dalal (2005) publish with their CIEDE2000 differences, which
// try every branch of the mean hue and of the hue difference.
struct Ciede2000Case {
  const char* name;
  LabColour x, y;
  double expected;
};
const Ciede2000Case kSharmaPairs[] = {
    {"1 blue, a* change", {50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {"2 blue", {50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {"3 blue", {50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
    {"4 blue, unit", {50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
    {"5 blue, unit", {50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
    {"6 blue, unit", {50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
    {"7 neutral and near", {50, 0, 0}, {50, -1, 2}, 2.3669},
    {"8 the same reversed", {50, -1, 2}, {50, 0, 0}, 2.3669},
    {"9 hues across 0", {50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
    {"10 hues across 0", {50, 2.4900, -0.0010}, {50, -2.4900, 0.0010}, 7.1792},
    {"11 hues across 0", {50, 2.4900, -0.0010}, {50, -2.4900, 0.0011}, 7.2195},
    {"12 hues across 0", {50, 2.4900, -0.0010}, {50, -2.4900, 0.0012}, 7.2195},
    {"13 hues across 90", {50, -0.0010, 2.4900}, {50, 0.0009, -2.4900}, 4.8045},
    {"14 hues across 90", {50, -0.0010, 2.4900}, {50, 0.0010, -2.4900}, 4.8045},
    {"15 hues across 90", {50, -0.0010, 2.4900}, {50, 0.0011, -2.4900}, 4.7461},
    {"16 quarter turn", {50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
    {"17 large", {50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {"18 large", {50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {"19 large", {50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {"20 large", {50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {"21 unit", {50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
    {"22 unit", {50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
    {"23 unit", {50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
    {"24 unit", {50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
    {"25 RIT-DuPont", {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {"26 RIT-DuPont", {63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {"27 RIT-DuPont", {61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {"28 RIT-DuPont", {35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {"29 RIT-DuPont", {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {"30 RIT-DuPont", {36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {"31 RIT-DuPont", {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {"32 RIT-DuPont", {90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {"33 RIT-DuPont, dark", {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {"34 RIT-DuPont, dark", {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

}  // namespace

// Every published pair to the four decimals given, in both orders (the difference is
// symmetric).
TEST(Ciede2000Test, MatchesThePublishedTestPairs) {
  for (const Ciede2000Case& c : kSharmaPairs) {
    EXPECT_NEAR(Ciede2000(c.x, c.y), c.expected, 0.5e-4) << c.name;
    EXPECT_NEAR(Ciede2000(c.y, c.x), c.expected, 0.5e-4) << c.name << " reversed";
  }
  EXPECT_EQ(Ciede2000({40, 10, -20}, {40, 10, -20}), 0.0);
}

// The quick test agrees with the whole formula on every pair of a grid of colours, near the
// distance and far from it.
TEST(Ciede2000Test, QuickTestAgreesWithTheFormula) {
  std::vector<LabColour> colours;
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 51) colours.push_back(LabOf(MakeColor(r, g, b)));
  int below = 0;
  for (const LabColour& x : colours)
    for (const LabColour& y : colours)
      for (double d : {2.0, 10.0, 25.0}) {
        const bool plain = Ciede2000(x, y) < d;
        ASSERT_EQ(Ciede2000Below(x, y, d), plain) << x.l << " " << y.l << " " << d;
        below += plain;
      }
  EXPECT_GT(below, 1000);
}

// CIELAB of sRGB colours at the known points: white is L 100 with no colour, black L 0, and
// the sRGB primaries where the D65 tables put them.
TEST(ColourVisionTest, LabOfKnownColours) {
  struct {
    const char* name;
    Color colour;
    LabColour lab;
  } const cases[] = {
      {"white", MakeColor(255, 255, 255), {100, 0, 0}},
      {"black", MakeColor(0, 0, 0), {0, 0, 0}},
      {"red", MakeColor(255, 0, 0), {53.24, 80.09, 67.20}},
      {"green", MakeColor(0, 255, 0), {87.73, -86.18, 83.18}},
      {"blue", MakeColor(0, 0, 255), {32.30, 79.19, -107.86}},
      {"middle grey", MakeColor(119, 119, 119), {50.03, 0, 0}},
  };
  for (const auto& c : cases) {
    const LabColour got = LabOf(c.colour);
    EXPECT_NEAR(got.l, c.lab.l, 0.05) << c.name;
    EXPECT_NEAR(got.a, c.lab.a, 0.05) << c.name;
    EXPECT_NEAR(got.b, c.lab.b, 0.05) << c.name;
  }
}

// What the simulations are for: red against green, far apart for normal viewers, nearly one
// colour for protan and deutan viewers; greys stay greys (the matrices' rows sum to one); blue
// against yellow stays apart for both.
TEST(ColourVisionTest, ProtanAndDeutanViewersLoseRedAgainstGreen) {
  const Color red = MakeColor(180, 60, 50), green = MakeColor(90, 110, 40);
  const Color blue = MakeColor(50, 70, 190), yellow = MakeColor(230, 200, 60);
  const auto normal = [](Color a, Color b) {
    return Ciede2000(SeenLab(a, kVisionNormal), SeenLab(b, kVisionNormal));
  };
  EXPECT_GT(normal(red, green), 30.0);
  EXPECT_LT(ColourBlindDistance(red, green), kColourVisionDistance);
  EXPECT_GT(ColourBlindDistance(blue, yellow), 40.0);
  for (Color grey : {MakeColor(0, 0, 0), MakeColor(128, 128, 128), MakeColor(255, 255, 255)})
    for (ColourVision v : {kVisionProtan, kVisionDeutan}) {
      const LabColour seen = SeenLab(grey, v), plain = LabOf(grey);
      EXPECT_NEAR(seen.l, plain.l, 0.1) << grey << " vision " << v;
      EXPECT_NEAR(seen.a, 0.0, 0.2) << grey << " vision " << v;
      EXPECT_NEAR(seen.b, 0.0, 0.2) << grey << " vision " << v;
    }
  // Protan viewers see reds darker; deutan viewers keep their lightness better.
  EXPECT_LT(SeenLab(MakeColor(255, 0, 0), kVisionProtan).l,
            SeenLab(MakeColor(255, 0, 0), kVisionDeutan).l);
}

namespace {

// A layer whose palette entry 1 is group `group`, entry 2 a fixed colour, entry 3 a hole, with
// the given pixels set to the entries.
void PaintLayer(LayerRecord* layer, int group, BehindFlags behind) {
  std::memset(layer->pixels, 0, sizeof layer->pixels);
  std::memset(layer->groups, 0, sizeof layer->groups);
  layer->groups[1] = static_cast<ColorGroup>(group);
  layer->groups[2] = kGroupFixed;
  layer->groups[3] = kGroupDelete;
  layer->behind = behind;
}

void Fill(LayerRecord* layer, int x0, int y0, int x1, int y1, uint8_t entry) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) layer->pixels[y * kCellWidth + x] = entry;
}

}  // namespace

// Groups touch when their pixels are 4-neighbours in the composed frame: a fixed colour between
// them keeps them apart, diagonal contact is none, a frame's edge is none, a hole and an item
// behind the character are drawn as compose draws them.
TEST(TouchingGroupsTest, FollowsTheComposedPixels) {
  static LayerRecord layers[kLayerCount];
  for (LayerRecord& l : layers) PaintLayer(&l, 1, 0);
  // Body group 1: a block in frame (0, 0).
  Fill(&layers[0], 2, 2, 9, 9, 1);
  // Suit group 1: right of it, touching.
  Fill(&layers[3], 10, 2, 12, 4, 1);
  // Hair group 1: below the body block, separated by a fixed row.
  Fill(&layers[2], 2, 10, 9, 10, 2);
  Fill(&layers[2], 2, 11, 9, 12, 1);
  // Item 1 group 1: only diagonal to the body block.
  Fill(&layers[4], 10, 10, 11, 11, 1);
  // Item 2: at the right edge of frame (0, 0); the body continues it in frame (1, 0).
  Fill(&layers[5], 23, 20, 23, 22, 1);
  Fill(&layers[0], 24, 20, 25, 22, 1);
  // The head cuts a hole into the body block; item 3, behind in row 0, shows through the hole
  // and is covered by the body elsewhere.
  Fill(&layers[1], 3, 3, 3, 3, 3);
  layers[6].behind = 1;
  Fill(&layers[6], 3, 3, 5, 3, 1);
  TouchingGroups t;
  FindTouchingGroups(layers, &t);
  const int body = CharacterGroup(0, 1), suit = CharacterGroup(3, 1), hair = CharacterGroup(2, 1);
  const int item1 = CharacterGroup(4, 1), item2 = CharacterGroup(5, 1),
            item3 = CharacterGroup(6, 1);
  EXPECT_TRUE(t.touching[body] & (1u << suit));
  EXPECT_TRUE(t.touching[suit] & (1u << body)) << "symmetric";
  EXPECT_FALSE(t.touching[body] & (1u << hair)) << "a fixed outline keeps them apart";
  EXPECT_FALSE(t.touching[body] & (1u << item1)) << "diagonal only";
  EXPECT_FALSE(t.touching[body] & (1u << item2)) << "across the frame's edge";
  EXPECT_EQ(t.pixels[item3], 1) << "behind the body but in its hole";
  EXPECT_TRUE(t.touching[item3] & (1u << body));
  EXPECT_EQ(t.pixels[body], 64 - 1 + 6);
  EXPECT_EQ(t.pixels[item1], 4);
}
