// The session file: what is written comes back whole, anything damaged comes back as nothing, and
// the file opens as a character file too.
#include "editor/composer/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Two filled layers stand for the character under test. Write goes through the real encoder, while
// WriteBlocks builds the container by hand, so that a test can store blocks the encoder would not
// be asked for.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitImageModel();
    RecordHooks();
    MakeSampleLayer(1, "body.kfr", &g_composer->layers[0]);
    MakeSampleLayer(2, "hair.kfr", &g_composer->layers[2]);
    // A changed colour and method make this layer differ from a plain sample, so losing either one
    // shows in the comparison.
    g_composer->layers[2].current[1] = MakeColor(200, 10, 10);
    g_composer->layers[2].method = 2;
  }
  void TearDown() override { ResetHooks(); }
  int Write(const std::string& set, int tab) {
    std::vector<uint8_t> block;
    std::string text;
    EncodeSession(g_composer->layers, set, tab, &block, &text);
    return WriteSessionFile(kSessionFile, block, text);
  }
  // A container with these two blocks as the session file.
  void WriteBlocks(const std::vector<uint8_t>& first, const std::string& second) {
    ASSERT_EQ(BlockWriterCreate(kSessionFile), 0);
    ASSERT_EQ(BlockWriterAddBlock(first.data(), first.size(), 1), 0);
    const auto* text = reinterpret_cast<const uint8_t*>(second.data());
    // An empty text adds no second block at all, which leaves a container with the character block
    // alone.
    if (!second.empty()) {
      ASSERT_EQ(BlockWriterAddBlock(text, second.size(), 1), 0);
    }
    ASSERT_EQ(BlockWriterClose(), 0);
  }
  // As a member it is built before SetUp and removed after TearDown, so each test has its own
  // folder.
  TempProgramFolder folder;
};

TEST_F(SessionTest, WhatIsWrittenComesBackWithSetAndTab) {
  ASSERT_EQ(Write("chibi", 2), 0);
  static SessionState read;
  ASSERT_EQ(ReadSessionFile(kSessionFile, &read), 0);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(read.layers[l], g_composer->layers[l])) << l;
  EXPECT_EQ(read.set_name, "chibi");
  EXPECT_EQ(read.tab, 2);
  // "Load CHAR" of the session file gives the same character.
  LayerRecord kept[kLayerCount];
  // ReadCharacterFile fills the composer's own layers, so the expected ones are copied out and the
  // model is reset first; otherwise the comparison would pass on what was already there.
  for (int l = 0; l < kLayerCount; ++l) kept[l] = g_composer->layers[l];
  InitImageModel();
  ASSERT_EQ(ReadCharacterFile(kSessionFile), 0);
  for (int l = 0; l < kLayerCount; ++l) EXPECT_TRUE(SameLayer(kept[l], g_composer->layers[l])) << l;
}

// Each damaged session is no session: the state passed in is left as it was.
TEST_F(SessionTest, DamagedSessionsReadAsNone) {
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
  // Zero-filled and paired with valid text below, so the refusal has to come from the block.
  const std::vector<uint8_t> short_block(kCharBlockSizeNoName);
  struct Case {
    const char* name;
    std::vector<uint8_t> first;
    std::string second;
  };
  const Case cases[] = {
      {"character block only", block, ""},
      {"block of the older size", short_block, "normal\r\n0\r\n"},
      {"tab beyond the seven layers", block, "normal\r\n7\r\n"},
      {"tab not a number", block, "normal\r\nx\r\n"},
      {"no line end", block, "normal 0"},
      {"set name reaching outside", block, "..\\normal\r\n0\r\n"},
      {"set name with a separator", block, "a/b\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBlocks(c.first, c.second);
    static SessionState state;
    // The static state is one object for all the cases, so the marks are set again each time; a
    // read that stored the name or tab before failing would overwrite them.
    state.set_name = "untouched";
    state.tab = 5;
    EXPECT_EQ(ReadSessionFile(kSessionFile, &state), -1);
    EXPECT_EQ(state.set_name, "untouched");
    EXPECT_EQ(state.tab, 5);
  }
  static SessionState state;
  EXPECT_EQ(ReadSessionFile("missing.session", &state), -1);
  // 15 is the length of the text without its closing null.
  ASSERT_EQ(WriteFileAtomic(kSessionFile, "not a container", 15), 0);
  EXPECT_EQ(ReadSessionFile(kSessionFile, &state), -1);
}

// An empty set name is valid, unlike the names with separators above. Tab 6 is the last one
// accepted, as 7 is refused.
TEST_F(SessionTest, NoSetIsAnEmptyName) {
  ASSERT_EQ(Write("", 6), 0);
  static SessionState read;
  ASSERT_EQ(ReadSessionFile(kSessionFile, &read), 0);
  EXPECT_EQ(read.set_name, "");
  EXPECT_EQ(read.tab, 6);
}

}  // namespace
