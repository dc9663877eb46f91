// Tests of character files: layout, round trip, the older layout without names, refusals.
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "tests/support/hostile_blocks.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class CharacterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitImageModel();
    RecordHooks();
  }
  void TearDown() override { ResetHooks(); }
  // Layers 0, 2 and 5 filled, the others cleared (empty layers).
  void FillSome() {
    InitImageModel();
    MakeSampleLayer(1, "body.kfr", &g_composer->layers[0]);
    MakeSampleLayer(2, "hair x.kfr", &g_composer->layers[2]);
    MakeSampleLayer(3, "sword.kfr", &g_composer->layers[5]);
  }
  void Snapshot(LayerRecord* out) {
    for (int l = 0; l < kLayerCount; ++l) out[l] = g_composer->layers[l];
  }
  void ExpectLayers(const LayerRecord* expected) {
    for (int l = 0; l < kLayerCount; ++l)
      EXPECT_TRUE(SameLayer(expected[l], g_composer->layers[l])) << l;
  }
  std::vector<uint8_t> Block() {
    std::vector<uint8_t> b(kCharBlockSize);
    EncodeCharacterBlock(g_composer->layers, b.data());
    return b;
  }
  TempProgramFolder folder;
  LayerRecord saved[kLayerCount];
};

// Record l starts at 10788*l; method at 32, pixel (x, y) at 34 + 72y + x, palette at 9250,
// groups at 10274, behind at 10530, name at 10532, zero-padded.
TEST_F(CharacterFileTest, BlockLayout) {
  FillSome();
  g_composer->layers[2].method = 3;
  g_composer->layers[2].pixels[RowMajorIndex(5, 7)] = 0xC3;
  g_composer->layers[2].groups[1] = kGroupDelete;
  g_composer->layers[2].behind = 0x0009;
  std::vector<uint8_t> b = Block();
  const uint8_t* rec = b.data() + 2 * 10788;
  EXPECT_EQ(3, rec[32]);
  EXPECT_EQ(0xC3, rec[34 + 72 * 7 + 5]);
  EXPECT_EQ(254, rec[10274 + 1]);
  EXPECT_EQ(9, rec[10530]);
  EXPECT_EQ(std::string("hair x.kfr"), reinterpret_cast<const char*>(rec + 10532));
  for (int i = 10532 + 10; i < 10788; ++i) ASSERT_EQ(0, rec[i]) << i;
  EXPECT_EQ(ColorRed(g_composer->layers[2].palette[4]), rec[9250 + 16]);
}

// Writing and reading back restores all seven records byte for byte, empty layers included;
// the progress window shows "save..." and the full path.
TEST_F(CharacterFileTest, RoundTrip) {
  folder.MakeFolder("chars");
  FillSome();
  Snapshot(saved);
  ASSERT_EQ(0, WriteCharacterFile("chars\\hero.char"));
  EXPECT_EQ((std::vector<std::string>{"show:save...|chars\\hero.char", "hide"}),
            RecordedProgress());
  for (int l = 0; l < kLayerCount; ++l) MakeSampleLayer(9, "other", &g_composer->layers[l]);
  ASSERT_EQ(0, ReadCharacterFile("chars\\hero.char"));
  ExpectLayers(saved);
  EXPECT_EQ("", g_composer->layers[1].name);
  EXPECT_TRUE(RecordedMessages().empty());
}

// A name of 300 characters is stored as its first 255, followed by a zero byte.
TEST_F(CharacterFileTest, LongNameIsCut) {
  FillSome();
  g_composer->layers[4].name = std::string(300, 'n');
  std::vector<uint8_t> b = Block();
  EXPECT_EQ('n', b[4 * 10788 + 10532 + 254]);
  EXPECT_EQ(0, b[4 * 10788 + 10532 + 255]);
  ASSERT_EQ(0, WriteContainer("long.char", {b}));
  ASSERT_EQ(0, ReadCharacterFile("long.char"));
  EXPECT_EQ(std::string(255, 'n'), g_composer->layers[4].name);
}

// The older layout without names loads every field and leaves every layer's name as it was.
TEST_F(CharacterFileTest, OlderLayoutKeepsNames) {
  FillSome();
  Snapshot(saved);
  std::vector<uint8_t> with = Block(), without;
  for (int l = 0; l < kLayerCount; ++l)
    without.insert(without.end(), with.begin() + l * 10788, with.begin() + l * 10788 + 10532);
  ASSERT_EQ(73724u, without.size());
  ASSERT_EQ(0, WriteContainer("old.char", {without}));
  for (int l = 0; l < kLayerCount; ++l) {
    ClearLayer(&g_composer->layers[l]);
    g_composer->layers[l].name = "kept" + std::to_string(l);
  }
  ASSERT_EQ(0, ReadCharacterFile("old.char"));
  for (int l = 0; l < kLayerCount; ++l) saved[l].name = "kept" + std::to_string(l);
  ExpectLayers(saved);
}

// Every other size, no block, a damaged block or a missing file is refused with no layer
// changed; a second block after a good first one is ignored.
TEST_F(CharacterFileTest, RefusalsTouchNoLayer) {
  FillSome();
  std::vector<uint8_t> good = Block();
  std::vector<uint8_t> short_block(good.begin(), good.end() - 1);
  ASSERT_EQ(0, WriteContainer("short.char", {short_block}));
  ASSERT_EQ(0, WriteContainer("none.char", {}));
  folder.Write("empty.char", "");
  std::vector<uint8_t> packed;
  ASSERT_EQ(0, WriteContainer("good.char", {good}));
  ASSERT_EQ(0, ReadWholeFile("good.char", &packed));
  ASSERT_LT(packed.size(), good.size());
  packed[30] ^= 0x33;
  ASSERT_EQ(0, WriteFileAtomic("damaged.char", packed.data(), packed.size()));
  std::vector<uint8_t> names_only_short(73725, 0);
  ASSERT_EQ(0, WriteContainer("between.char", {names_only_short}));
  // 30 bytes whose stream really unpacks to almost 4 GiB.
  std::vector<uint8_t> bomb = ContainerBombBlock(kBombClaim);
  ASSERT_EQ(0, WriteFileAtomic("bomb.char", bomb.data(), bomb.size()));

  for (int l = 0; l < kLayerCount; ++l) MakeSampleLayer(20 + l, "before", &g_composer->layers[l]);
  Snapshot(saved);
  long peak = PeakMemoryKilobytes();
  for (const char* file : {"short.char", "none.char", "empty.char", "damaged.char", "between.char",
                           "gone.char", "bomb.char"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(-1, ReadCharacterFile(file));
    ExpectLayers(saved);
  }
  EXPECT_LT(PeakMemoryKilobytes() - peak, 64 * 1024);  // no claim was decoded
  EXPECT_TRUE(RecordedMessages().empty());             // the composer shows "Can't open file."

  FillSome();
  Snapshot(saved);
  ASSERT_EQ(0, WriteContainer("two.char", {good, std::vector<uint8_t>(10, 1)}));
  for (int l = 0; l < kLayerCount; ++l) ClearLayer(&g_composer->layers[l]);
  ASSERT_EQ(0, ReadCharacterFile("two.char"));
  ExpectLayers(saved);
}

// A file that cannot be created fails, hides the progress window and leaves no file.
TEST_F(CharacterFileTest, WriteFailure) {
  FillSome();
  EXPECT_EQ(-1, WriteCharacterFile("missing\\hero.char"));
  EXPECT_EQ("hide", RecordedProgress().back());
  EXPECT_FALSE(FolderExists("missing"));
}

}  // namespace
