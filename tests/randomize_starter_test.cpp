// Random characters of the starter sets in the program folder, measured in bulk: how many fail
// the colour-vision check and how many wear pieces that clash, and the example characters and
// the rules of the colour tables against the same check.
#include "editor/image/composer_state.h"
#include "editor/resources/randomize.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/resources/character_file.h"
#include "editor/image/colour_vision.h"
#include "editor/image/touching_groups.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/piece_kinds.h"
#include "editor/resources/resource_library.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

const std::string kProgram = std::string(VELMOR_PROGRAM_DIR) + "/";
const char* const kStarterSets[] = {"normal", "chibi"};

class RandomStarterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenImageLibrary();
    InitImageModel();
    RecordHooks();
  }
  void TearDown() override { ResetHooks(); }
};

struct Tally {
  int characters = 0, vision_failures = 0, incoherent = 0, other_folk = 0;
  const char* last_clash = nullptr;
};

// The clashes of the pieces on the seven layers.
bool WearsClashingPieces(const char** why) {
  PieceKind kinds[kLayerCount];
  for (int l = 0; l < kLayerCount; ++l) {
    if (g_composer->layers[l].name.empty()) continue;
    kinds[l] = KindOfPiece(CategoryOfLayer(l), g_composer->layers[l].name);
    for (int m = 0; m < l; ++m)
      if (!g_composer->layers[m].name.empty() && PiecesClash(kinds[m], kinds[l], why)) return true;
  }
  return false;
}

int VisionClashes() {
  TouchingGroups touching;
  FindTouchingGroups(g_composer->layers, &touching);
  return FindColourVisionClashes(g_composer->layers, touching, nullptr, 0);
}

}  // namespace

// 10,000 characters of each starter set, made as velmor random makes them: at most one in a
// hundred with two touching colour groups that protan or deutan viewers cannot tell apart,
// none with pieces that clash; mostly people, with other folk among them. The figures are
// printed.
TEST_F(RandomStarterTest, TenThousandCharactersPassTheChecks) {
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(kStarterSets[s]);
    SetResources set;
    ASSERT_EQ(ListSetResources(kProgram + kStarterSets[s], &set), 0);
    ResourceCache cache;
    RandomGenerator seeds;
    SeedRandom(&seeds, 2027);
    Tally tally;
    for (int i = 0; i < 10000; ++i) {
      InitImageModel();
      RandomGenerator rng;
      SeedRandom(&rng, NextRandom(&seeds));
      RandomizeLayers(set, 0, &rng, &cache);
      ++tally.characters;
      if (VisionClashes() > 0) ++tally.vision_failures;
      if (WearsClashingPieces(&tally.last_clash)) ++tally.incoherent;
      for (int l : {0, 1})
        if (KindOfPiece(CategoryOfLayer(l), g_composer->layers[l].name).folk != kFolkHuman) {
          ++tally.other_folk;
          break;
        }
    }
    std::printf(
        "set %s: %d random characters, %d (%.2f %%) fail the colour-vision check, %d (%.2f %%) "
        "wear an incoherent pair of pieces\n",
        kStarterSets[s], tally.characters, tally.vision_failures,
        100.0 * tally.vision_failures / tally.characters, tally.incoherent,
        100.0 * tally.incoherent / tally.characters);
    std::printf("set %s: %.1f %% of them are of a folk other than human\n", kStarterSets[s],
                100.0 * tally.other_folk / tally.characters);
    EXPECT_LE(tally.vision_failures * 100, tally.characters);
    EXPECT_EQ(tally.incoherent, 0) << (tally.last_clash ? tally.last_clash : "");
    // A town is mostly people, but its other folk are there to be seen.
    EXPECT_GT(tally.other_folk * 20, tally.characters);
    EXPECT_LT(tally.other_folk * 2, tally.characters);
  }
}

// The characters the program ships as examples, the presets of whole characters, pass the
// colour-vision check as they are.
TEST_F(RandomStarterTest, ExampleCharactersPassTheColourVisionCheck) {
  std::vector<FolderEntry> examples;
  ASSERT_EQ(ListFolder(kProgram + "examples", "*.char", &examples), 0);
  ASSERT_FALSE(examples.empty());
  for (const FolderEntry& example : examples) {
    InitImageModel();
    ASSERT_EQ(ReadCharacterFile(kProgram + "examples/" + example.name), 0) << example.name;
    TouchingGroups touching;
    FindTouchingGroups(g_composer->layers, &touching);
    GroupClash clashes[8];
    const int count = FindColourVisionClashes(g_composer->layers, touching, clashes, 8);
    for (int i = 0; i < std::min(count, 8); ++i)
      ADD_FAILURE() << example.name << ": groups " << clashes[i].first << " and "
                    << clashes[i].second;
  }
}

// A seed gives the same character from the starter set, through a cache or without, and with
// the same colours after the colour-vision repairs.
TEST_F(RandomStarterTest, ASeedGivesTheSameStarterCharacter) {
  SetResources set;
  ASSERT_EQ(ListSetResources(kProgram + "normal", &set), 0);
  ResourceCache cache;
  for (uint64_t seed : {1ull, 77ull, 123456789ull}) {
    InitImageModel();
    RandomGenerator a;
    SeedRandom(&a, seed);
    RandomizeLayers(set, 0, &a);
    std::vector<LayerRecord> first(g_composer->layers, g_composer->layers + kLayerCount);
    InitImageModel();
    RandomGenerator b;
    SeedRandom(&b, seed);
    RandomizeLayers(set, 0, &b, &cache);
    for (int l = 0; l < kLayerCount; ++l)
      EXPECT_TRUE(SameLayer(g_composer->layers[l], first[l])) << "seed " << seed << " layer " << l;
  }
}
