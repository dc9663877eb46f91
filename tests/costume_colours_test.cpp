// Tests of the costume rules: which material a group is, and the colours each material and the
// cloth schemes give.
#include "editor/resources/costume_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editor/image/colour_vision.h"
#include "editor/resources/resource_library.h"

namespace {

GroupFacts Facts(int category, const char* name, int group, Color fallback, bool main = false,
                 bool small = false, bool tiny = false) {
  GroupFacts f;
  f.kind = KindOfPiece(category, name);
  f.group = group;
  f.fallback = fallback;
  f.main = main;
  f.small = small;
  f.tiny = tiny;
  return f;
}

double Saturation(Color c) {
  const int high = std::max({ColorRed(c), ColorGreen(c), ColorBlue(c)});
  const int low = std::min({ColorRed(c), ColorGreen(c), ColorBlue(c)});
  return high > 0 ? static_cast<double>(high - low) / high : 0.0;
}

}  // namespace

// Each row of the material table by a group it decides, and the rows before it that the group
// passes by.
TEST(CostumeColoursTest, MaterialsFollowThePieceAndTheDefault) {
  const Color steel = MakeColor(176, 184, 196), gold = MakeColor(232, 186, 56);
  const Color brown = MakeColor(120, 78, 50), linen = MakeColor(226, 222, 206);
  const Color blue = MakeColor(60, 90, 170), red = MakeColor(200, 50, 50);
  struct {
    const char* name;
    GroupFacts facts;
    Material material;
  } const cases[] = {
      {"eyes", Facts(kCategoryHead, "round", 2, blue, false, true, true), kMaterialEyes},
      {"a beard drawn on a head", Facts(kCategoryHead, "dwarf", 3, brown, false, false),
       kMaterialHair},
      {"hair", Facts(kCategoryHair, "long", 1, brown, true), kMaterialHair},
      {"a ribbon in the hair", Facts(kCategoryHair, "bun", 2, red, false, true), kMaterialCloth},
      {"gold buttons", Facts(kCategorySuit, "noble", 4, gold, false, true), kMaterialTrimMetal},
      {"a sword's blade", Facts(kCategoryItem, "sword", 1, steel), kMaterialArmourMetal},
      {"plate armour", Facts(kCategorySuit, "plate_knight", 1, steel, true), kMaterialArmourMetal},
      {"a grey wool coat", Facts(kCategorySuit, "coat", 1, steel, true), kMaterialClothNeutral},
      {"a leather jerkin", Facts(kCategorySuit, "leather", 1, brown, true), kMaterialLeather},
      {"a brown robe is cloth", Facts(kCategorySuit, "monk", 1, brown, true), kMaterialClothMain},
      {"a dyed dress", Facts(kCategorySuit, "dress", 1, red, true), kMaterialClothMain},
      {"a staff's wood", Facts(kCategoryItem, "staff", 1, brown, true), kMaterialWood},
      {"a shield's wood", Facts(kCategoryItem, "shield", 4, brown), kMaterialWood},
      {"boots", Facts(kCategoryBody, "slim", 3, brown, false, true), kMaterialLeather},
      {"a staff's orb", Facts(kCategoryItem, "staff", 2, MakeColor(90, 180, 220), false, true),
       kMaterialGem},
      {"a helmet's horns",
       Facts(kCategoryItem, "horned_helmet", 2, MakeColor(226, 214, 180), false, true),
       kMaterialBone},
      {"a shirt", Facts(kCategorySuit, "tunic", 2, linen), kMaterialClothNeutral},
      {"a cape", Facts(kCategoryItem, "cape", 1, red, true), kMaterialCloth},
  };
  for (const auto& c : cases) EXPECT_EQ(MaterialOfGroup(c.facts), c.material) << c.name;
}

// Over many characters: a human skin is a skin tone and a goblin's green, hair stands apart
// from the skin; shared materials give
// one colour for the whole character; cloth keeps the brightness of its default within its
// jitter and stays in one mood: muted, or saturated with its light colours as tints.
TEST(CostumeColoursTest, CostumesKeepTheirRules) {
  int hair_like_skin = 0;
  for (uint64_t seed = 0; seed < 400; ++seed) {
    RandomGenerator rng;
    SeedRandom(&rng, seed);
    Costume human;
    DrawCostume(kFolkHuman, 0, &rng, &human);
    EXPECT_TRUE(IsSkinTone(human.skin)) << seed;
    hair_like_skin += Ciede2000(LabOf(human.hair), LabOf(human.skin)) < 15.0;
    EXPECT_EQ(MaterialColour(&human, kMaterialLeather, 0, &rng), human.leather);
    EXPECT_EQ(MaterialColour(&human, kMaterialTrimMetal, 0, &rng), human.trim_metal);
    for (int i = 0; i < 6; ++i) {
      const Color fallback = MakeColor(60 + 30 * i, 50 + 25 * i, 40 + 20 * i);
      const Color c =
          MaterialColour(&human, i == 0 ? kMaterialClothMain : kMaterialCloth, fallback, &rng);
      const int wanted = ColorBrightness(fallback), got = ColorBrightness(c);
      EXPECT_NEAR(got, wanted, wanted * 0.13 + 6) << "seed " << seed << " cloth " << i;
      const double s = Saturation(c);
      if (s < 0.2) continue;  // a neutral accent
      if (!human.saturated) {
        EXPECT_LE(s, 0.45) << "muted, seed " << seed << " cloth " << i;
      } else if (got <= 430) {  // clear of the tints' threshold and its rounding
        EXPECT_GE(s, 0.42) << "saturated, seed " << seed << " cloth " << i;
      } else if (got > 530) {
        EXPECT_LE(s, 0.47) << "a tint, seed " << seed << " cloth " << i;
      }
    }
    Costume goblin;
    DrawCostume(kFolkGoblin, 0, &rng, &goblin);
    EXPECT_GT(ColorGreen(goblin.skin), ColorRed(goblin.skin)) << seed;
  }
  // Hair about the skin's colour, which reads as a bald head, only when every draw gave one.
  EXPECT_LE(hair_like_skin, 4);
}

// The same seed gives the same costume and colours.
TEST(CostumeColoursTest, ASeedGivesTheSameCostume) {
  for (uint64_t seed : {0ull, 5ull, 99ull}) {
    RandomGenerator a, b;
    SeedRandom(&a, seed);
    SeedRandom(&b, seed);
    Costume x, y;
    DrawCostume(kFolkBeast, kTraitAged, &a, &x);
    DrawCostume(kFolkBeast, kTraitAged, &b, &y);
    EXPECT_EQ(x.skin, y.skin);
    EXPECT_EQ(x.hair, y.hair);
    EXPECT_EQ(MaterialColour(&x, kMaterialCloth, MakeColor(100, 80, 60), &a),
              MaterialColour(&y, kMaterialCloth, MakeColor(100, 80, 60), &b));
  }
}
