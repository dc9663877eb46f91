// Tests of random characters: the generator, locks, the choice of resources and colours.
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/randomize.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "editor/resources/assign_resource.h"
#include "editor/resources/piece_kinds.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

const Color kSkinDefault = MakeColor(230, 180, 140);

// A set folder "set" with two resources in every category but "suit", which is empty. Group 1
// of every resource has a skin-coloured default, group 2 a blue one, group 3 is never used.
class RandomizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    InitImageModel();
    ResetImportState();
    for (const char* category : {"body", "head", "hair", "suit", "item"}) {
      folder.MakeFolder(std::string("set/") + category);
      if (std::string(category) == "suit") continue;
      for (int i = 0; i < 2; ++i) {
        MakeSampleResource(i * 5 + 1, &g_import->buffer);
        for (ColorGroup& g : g_import->buffer.groups)
          if (g == 3) g = -1;
        g_import->buffer.defaults[0] = kSkinDefault;
        g_import->buffer.defaults[1] = MakeColor(20, 40, 200);
        const std::string name = std::string(category) + std::to_string(i) + ".kfr";
        ASSERT_EQ(SaveResource(g_import->buffer, std::string("set\\") + category + "\\" + name), 0);
      }
    }
    folder.Write("set/body/notes.txt", "not a resource");
  }
  TempProgramFolder folder;
};

std::vector<LayerRecord> Layers() {
  return std::vector<LayerRecord>(g_composer->layers, g_composer->layers + kLayerCount);
}

}  // namespace

TEST(RandomGeneratorTest, SeedGivesTheSameNumbersAndRangesHold) {
  RandomGenerator a, b;
  SeedRandom(&a, 42);
  SeedRandom(&b, 42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(NextRandom(&a), NextRandom(&b));
  // SplitMix64's first output for seed 0, so that the numbers never depend on the library.
  SeedRandom(&a, 0);
  EXPECT_EQ(NextRandom(&a), 0xE220A8397B1DCDAFull);
  int seen[5] = {};
  for (int i = 0; i < 1000; ++i) {
    const int v = RandomBelow(&a, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[v];
    const double u = RandomUnit(&a);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  for (int count : seen) EXPECT_GT(count, 150);
  EXPECT_EQ(RandomBelow(&a, 0), 0);
}

TEST(SkinToneTest, TellsSkinFromOtherColours) {
  struct {
    const char* name;
    Color colour;
    bool skin;
  } const cases[] = {
      {"light peach", MakeColor(255, 224, 196), true},
      {"tan", MakeColor(224, 172, 138), true},
      {"dark brown skin", MakeColor(104, 66, 48), true},
      {"pale pink", MakeColor(250, 215, 205), true},
      {"pure red", MakeColor(255, 0, 0), false},
      {"blue", MakeColor(20, 40, 200), false},
      {"green", MakeColor(60, 160, 60), false},
      {"grey", MakeColor(128, 128, 128), false},
      {"white", MakeColor(255, 255, 255), false},
      {"near black", MakeColor(30, 20, 15), false},
      {"yellow", MakeColor(230, 220, 40), false},
      {"transparent", kNoColor, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSkinTone(c.colour), c.skin) << c.name;
}

TEST_F(RandomizeTest, ListsTheResourcesOfEachCategory) {
  SetResources set;
  ASSERT_EQ(ListSetResources("set", &set), 0);
  EXPECT_EQ(set.paths[0],
            (std::vector<std::string>{"set\\body\\body0.kfr", "set\\body\\body1.kfr"}));
  EXPECT_TRUE(set.paths[3].empty());
  EXPECT_EQ(set.paths[4].size(), 2u);
  EXPECT_EQ(ListSetResources("missing", &set), -1);
  EXPECT_EQ(ListSetResources("", &set), -1);  // never the root of the drive
  EXPECT_TRUE(set.paths[0].empty());
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_STREQ(CategoryFolder(CategoryOfLayer(l)), l < 4 ? CategoryFolder(l) : "item");
}

// The same seed gives the same character; every unlocked layer holds a resource of its category
// or is empty where that is allowed; the skin groups share one skin tone, groups the resource
// does not use keep their default.
TEST_F(RandomizeTest, SeedDecidesTheCharacter) {
  ASSERT_EQ(RandomizeCharacter("set", 0, 99), 0);
  const std::vector<LayerRecord> first = Layers();
  InitImageModel();
  ResetImportState();
  ASSERT_EQ(RandomizeCharacter("set", 0, 99), 0);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(g_composer->layers[l], first[l])) << l;

  std::set<Color> skins;
  int empty_items = 0, filled_items = 0;
  bool differs = false;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    ASSERT_EQ(RandomizeCharacter("set", 0, seed), 0);
    differs = differs || !SameLayer(g_composer->layers[0], first[0]) ||
              !SameLayer(g_composer->layers[1], first[1]);
    Color skin = kNoColor;
    for (int l = 0; l < kLayerCount; ++l) {
      const LayerRecord& layer = g_composer->layers[l];
      const std::string prefix = CategoryFolder(CategoryOfLayer(l));
      if (l == 3 || (l >= 4 && layer.name.empty())) {
        EXPECT_EQ(layer.name, "") << "layer " << l;  // no suit in the set; an empty item
        empty_items += l >= 4;
        continue;
      }
      filled_items += l >= 4;
      ASSERT_EQ(layer.name.rfind(prefix, 0), 0u) << layer.name << " on layer " << l;
      EXPECT_TRUE(IsSkinTone(layer.current[0])) << "layer " << l;
      if (skin == kNoColor) skin = layer.current[0];
      EXPECT_EQ(layer.current[0], skin) << "one skin tone for the character, layer " << l;
      EXPECT_EQ(layer.current[2], layer.defaults[2]) << "unused group, layer " << l;
    }
    skins.insert(skin);
  }
  EXPECT_TRUE(differs);
  EXPECT_GT(skins.size(), 3u);
  // Each item layer stays empty about half the time: 120 item layers.
  EXPECT_GT(empty_items, 35);
  EXPECT_GT(filled_items, 35);
}

// Through a cache of the resources read, the same seeds give the same characters; a file that
// cannot be read is reported each time it is chosen, as without the cache.
TEST_F(RandomizeTest, ACacheOfResourcesGivesTheSameCharacters) {
  SetResources set;
  ASSERT_EQ(ListSetResources("set", &set), 0);
  ResourceCache cache;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    InitImageModel();
    ResetImportState();
    RandomGenerator plain, cached;
    SeedRandom(&plain, seed);
    SeedRandom(&cached, seed);
    RandomizeLayers(set, 0, &plain);
    const std::vector<LayerRecord> expected = Layers();
    InitImageModel();
    ResetImportState();
    RandomizeLayers(set, 0, &cached, &cache);
    for (int l = 0; l < kLayerCount; ++l)
      EXPECT_TRUE(SameLayer(g_composer->layers[l], expected[l]))
          << "seed " << seed << " layer " << l;
  }
  EXPECT_FALSE(cache.files.empty());
  folder.Write("set/hair/hair0.kfr", "damaged");
  folder.Write("set/hair/hair1.kfr", "damaged");
  cache.files.clear();
  RecordedMessages().clear();
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    RandomGenerator rng;
    SeedRandom(&rng, seed);
    RandomizeLayers(set, 0, &rng, &cache);
    EXPECT_EQ(g_composer->layers[2].name, "") << "the damaged hair leaves its layer empty";
  }
  EXPECT_EQ(RecordedMessages().size(), 3u) << "reported at every choice";
}

// A locked layer is never changed, whatever the seed, and keeps its working copy; unlocked
// layers keep their method.
TEST_F(RandomizeTest, LockedLayersAreNeverChanged) {
  const uint32_t masks[] = {0x01, 0x7F, 0x50, 0x2A, 0x0E};
  for (uint32_t mask : masks) {
    for (uint64_t seed = 0; seed < 6; ++seed) {
      for (int l = 0; l < kLayerCount; ++l)
        MakeSampleLayer(l + 9, "kept.kfr", &g_composer->layers[l]);
      g_composer->current_layer = 2;
      LoadWorkingCopy();
      const std::vector<LayerRecord> before = Layers();
      ASSERT_EQ(RandomizeCharacter("set", mask, seed), 0);
      for (int l = 0; l < kLayerCount; ++l) {
        if (mask & (1u << l)) {
          EXPECT_TRUE(SameLayer(g_composer->layers[l], before[l]))
              << "mask " << mask << " layer " << l;
        } else {
          EXPECT_NE(g_composer->layers[l].name, "kept.kfr") << "mask " << mask << " layer " << l;
          EXPECT_EQ(g_composer->layers[l].method, before[l].method);
        }
      }
      EXPECT_EQ(0, std::memcmp(g_composer->working_copy.current, g_composer->layers[2].current,
                               sizeof g_composer->working_copy.current));
    }
  }
  const std::vector<LayerRecord> before = Layers();
  EXPECT_EQ(RandomizeCharacter("missing", 0, 1), -1);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(g_composer->layers[l], before[l])) << l;
}

// Cloth colours keep about the brightness of the default they replace; only the colour-vision
// check moves one further, lighter or darker, to set it apart from a neighbour it touches.
TEST_F(RandomizeTest, SchemeColoursKeepTheDefaultsBrightness) {
  int groups = 0, near = 0;
  for (uint64_t seed = 0; seed < 60; ++seed) {
    ASSERT_EQ(RandomizeCharacter("set", 0, seed), 0);
    for (int l = 0; l < kLayerCount; ++l) {
      const LayerRecord& layer = g_composer->layers[l];
      // Hair takes a hair colour, the head's other groups are its eyes.
      if (layer.name.empty() || l == 1 || l == 2) continue;
      const int wanted = ColorBrightness(layer.defaults[1]);
      const int got = ColorBrightness(layer.current[1]);
      ++groups;
      near += std::abs(got - wanted) <= wanted / 4 + 12;
    }
  }
  EXPECT_GE(near * 10, groups * 9) << near << " of " << groups;
}

// Skin is what lies near the body's and head's skin defaults: a brown hair that looks like skin
// by itself keeps a hair colour, a near-skin default of an item takes the skin tone; a locked
// body gives the character its skin.
TEST_F(RandomizeTest, SkinFollowsTheBodyAndHead) {
  for (int i = 0; i < 2; ++i) {
    MakeSampleResource(i + 20, &g_import->buffer);
    // A brown and a blonde that look like skin by themselves.
    g_import->buffer.defaults[0] = i == 0 ? MakeColor(132, 82, 44) : MakeColor(226, 190, 104);
    ASSERT_EQ(SaveResource(g_import->buffer, "set\\hair\\hair" + std::to_string(i) + ".kfr"), 0);
    g_import->buffer.defaults[0] = MakeColor(240, 170, 150);
    ASSERT_EQ(SaveResource(g_import->buffer, "set\\item\\item" + std::to_string(i) + ".kfr"), 0);
  }
  ASSERT_TRUE(IsSkinTone(MakeColor(132, 82, 44)));
  ASSERT_TRUE(IsSkinTone(MakeColor(226, 190, 104)));
  for (uint64_t seed = 0; seed < 20; ++seed) {
    ASSERT_EQ(RandomizeCharacter("set", 0, seed), 0);
    const Color skin = g_composer->layers[0].current[0];
    EXPECT_NE(g_composer->layers[2].current[0], skin) << "seed " << seed;
    for (int l = 4; l < kLayerCount; ++l) {
      if (g_composer->layers[l].name.empty()) continue;
      EXPECT_EQ(g_composer->layers[l].current[0], skin) << "seed " << seed << " layer " << l;
    }
  }
  const Color chosen = MakeColor(100, 60, 40);
  g_composer->layers[0].current[0] = chosen;
  LoadWorkingCopy();  // the composer's working copy of the current layer, the body
  for (uint64_t seed = 0; seed < 5; ++seed) {
    ASSERT_EQ(RandomizeCharacter("set", 0x01, seed), 0);
    EXPECT_EQ(g_composer->layers[1].current[0], chosen) << "seed " << seed;
  }
}

namespace {

// A set "kinds" whose pieces are named by kind tokens: human and goblin bodies and heads, a
// skeleton body and skull, hair and a beard, and items of most slots. Group 1 of bodies and
// heads is their skin (human skin or goblin green), group 2 blue.
class RandomPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    InitImageModel();
    ResetImportState();
    const struct {
      const char* category;
      std::vector<const char*> names;
    } pieces[] = {
        {"body", {"slim", "goblin", "skeleton"}},
        {"head", {"round", "goblin_grin", "skeleton"}},
        {"hair", {"long", "short_beard"}},
        {"suit", {"tunic", "plate_knight"}},
        {"item",
         {"helmet", "wizard_hat", "hood", "mask_fox", "glasses", "cape", "backpack", "sword", "bow",
          "shield", "pet_cat", "satchel", "scarf"}},
    };
    int seed = 3;
    for (const auto& p : pieces) {
      folder.MakeFolder(std::string("kinds/") + p.category);
      for (const char* name : p.names) {
        MakeSampleResource(seed++, &g_import->buffer);
        const bool goblin = std::string(name).rfind("goblin", 0) == 0;
        g_import->buffer.defaults[0] = goblin ? MakeColor(120, 160, 80) : kSkinDefault;
        g_import->buffer.defaults[1] = MakeColor(20, 40, 200);
        ASSERT_EQ(SaveResource(g_import->buffer,
                               std::string("kinds\\") + p.category + "\\" + name + ".kfr"),
                  0);
      }
    }
  }
  TempProgramFolder folder;
};

PieceKind KindOn(int layer) {
  return KindOfPiece(CategoryOfLayer(layer), g_composer->layers[layer].name);
}

}  // namespace

// Whatever the seed, no two pieces clash; the items lie on the item layers from the body
// outwards; a skeleton wears its skull and no hair, a goblin body a goblin head; the skin is
// human only where both body and head are human, goblin green where either is a goblin.
TEST_F(RandomPiecesTest, PiecesFitTogetherAndTheSkinFollowsTheFolk) {
  int skeletons = 0, goblins = 0, items = 0, headgear = 0;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    ASSERT_EQ(RandomizeCharacter("kinds", 0, seed), 0);
    for (int l = 0; l < kLayerCount; ++l)
      for (int m = 0; m < l; ++m) {
        if (g_composer->layers[l].name.empty() || g_composer->layers[m].name.empty()) continue;
        const char* why = nullptr;
        EXPECT_FALSE(PiecesClash(KindOn(m), KindOn(l), &why))
            << "seed " << seed << ": " << g_composer->layers[m].name << " and "
            << g_composer->layers[l].name << " (" << why << ")";
      }
    int rank = -1;
    for (int l = 4; l < kLayerCount; ++l) {
      if (g_composer->layers[l].name.empty()) continue;
      ++items;
      headgear += KindOn(l).slot == kWornHeadgear;
      EXPECT_GE(SlotDrawRank(KindOn(l).slot), rank) << "seed " << seed << " layer " << l;
      rank = SlotDrawRank(KindOn(l).slot);
    }
    const PieceFolk body = KindOn(0).folk, head = KindOn(1).folk;
    const Color skin = g_composer->layers[0].current[0];
    if (body == kFolkSkeleton) {
      ++skeletons;
      EXPECT_EQ(head, kFolkSkeleton) << "seed " << seed;
      EXPECT_EQ(g_composer->layers[2].name, "") << "seed " << seed;
    }
    if (body == kFolkGoblin || head == kFolkGoblin) {
      ++goblins;
      EXPECT_GT(ColorGreen(skin), ColorRed(skin)) << "seed " << seed;
    } else if (body == kFolkHuman && head == kFolkHuman) {
      EXPECT_TRUE(IsSkinTone(skin)) << "seed " << seed;
    }
    EXPECT_EQ(g_composer->layers[1].current[0], skin) << "one skin, seed " << seed;
  }
  EXPECT_GT(skeletons, 15);
  EXPECT_GT(goblins, 30);
  EXPECT_GT(items, 300);
  EXPECT_GT(headgear, 40);
}

// Locked pieces count: under a locked helmet no other headgear is chosen, beside a locked bow
// no shield; a locked goblin body gets a goblin head.
TEST_F(RandomPiecesTest, LockedPiecesRuleOutWhatClashesWithThem) {
  struct {
    const char* name;
    int layer;
    const char* path;
    ItemSlot ruled_out;
  } const cases[] = {
      {"helmet", 6, "kinds\\item\\helmet.kfr", kWornHeadgear},
      {"bow", 4, "kinds\\item\\bow.kfr", kWornLeftHand},
      {"cape", 5, "kinds\\item\\cape.kfr", kWornBack},
      {"goblin body", 0, "kinds\\body\\goblin.kfr", kWornNone},
  };
  for (const auto& c : cases) {
    for (uint64_t seed = 0; seed < 60; ++seed) {
      InitImageModel();
      ASSERT_EQ(ReadResourceIntoLayer(c.path, &g_composer->layers[c.layer]), 0) << c.name;
      ASSERT_EQ(RandomizeCharacter("kinds", 1u << c.layer, seed), 0);
      if (c.layer == 0) {
        EXPECT_EQ(KindOn(1).folk, kFolkGoblin) << c.name << " seed " << seed;
        continue;
      }
      for (int l = 4; l < kLayerCount; ++l) {
        if (l == c.layer || g_composer->layers[l].name.empty()) continue;
        EXPECT_NE(KindOn(l).slot, c.ruled_out)
            << c.name << " seed " << seed << ": " << g_composer->layers[l].name;
      }
    }
  }
}
