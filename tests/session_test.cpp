// The session file: what is written comes back whole, the CharSet sheet and the title's file
// with it, anything damaged comes back as nothing, the file opens as a character file too, and
// the reader of the two blocks before the sheet was kept still reads a file of today.
#include "editor/composer/session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitImageModel();
    RecordHooks();
    MakeSampleLayer(1, "body.kfr", &g_composer->layers[0]);
    MakeSampleLayer(2, "hair.kfr", &g_composer->layers[2]);
    g_composer->layers[2].current[1] = MakeColor(200, 10, 10);
    g_composer->layers[2].method = 2;
  }
  void TearDown() override { ResetHooks(); }
  int Write(const std::string& set, int tab, const SessionSheet& sheet = SessionSheet{}) {
    std::vector<uint8_t> block, sheet_block;
    std::string text;
    EncodeSession(g_composer->layers, set, tab, &block, &text);
    EncodeSessionSheet(sheet, &sheet_block);
    return WriteSessionFile(kSessionFile, block, text, sheet_block);
  }
  // A container with these blocks as the session file; an empty second or third is left out.
  void WriteBlocks(const std::vector<uint8_t>& first, const std::string& second,
                   const std::vector<uint8_t>& third = {}) {
    ASSERT_EQ(BlockWriterCreate(kSessionFile), 0);
    ASSERT_EQ(BlockWriterAddBlock(first.data(), first.size(), 1), 0);
    const auto* text = reinterpret_cast<const uint8_t*>(second.data());
    if (!second.empty()) {
      ASSERT_EQ(BlockWriterAddBlock(text, second.size(), 1), 0);
    }
    if (!third.empty()) {
      ASSERT_EQ(BlockWriterAddBlock(third.data(), third.size(), 1), 0);
    }
    ASSERT_EQ(BlockWriterClose(), 0);
  }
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
  // The reader into a state of its own gives the same session.
  const std::unique_ptr<SessionState> fresh = ReadSessionFileToNew(kSessionFile);
  ASSERT_NE(fresh, nullptr);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(fresh->layers[l], read.layers[l])) << l;
  EXPECT_EQ(fresh->set_name, read.set_name);
  EXPECT_EQ(fresh->tab, read.tab);
  EXPECT_EQ(fresh->sheet.character_name, read.sheet.character_name);
  EXPECT_EQ(fresh->sheet.unsaved, read.sheet.unsaved);
  // "Load CHAR" of the session file gives the same character.
  LayerRecord kept[kLayerCount];
  for (int l = 0; l < kLayerCount; ++l) kept[l] = g_composer->layers[l];
  InitImageModel();
  ASSERT_EQ(ReadCharacterFile(kSessionFile), 0);
  for (int l = 0; l < kLayerCount; ++l) EXPECT_TRUE(SameLayer(kept[l], g_composer->layers[l])) << l;
}

// Each damaged session is no session: the state passed in is left as it was.
TEST_F(SessionTest, DamagedSessionsReadAsNone) {
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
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
    state.set_name = "untouched";
    state.tab = 5;
    EXPECT_EQ(ReadSessionFile(kSessionFile, &state), -1);
    EXPECT_EQ(state.set_name, "untouched");
    EXPECT_EQ(state.tab, 5);
    EXPECT_EQ(ReadSessionFileToNew(kSessionFile), nullptr);
  }
  static SessionState state;
  EXPECT_EQ(ReadSessionFile("missing.session", &state), -1);
  EXPECT_EQ(ReadSessionFileToNew("missing.session"), nullptr);
  ASSERT_EQ(WriteFileAtomic(kSessionFile, "not a container", 15), 0);
  EXPECT_EQ(ReadSessionFile(kSessionFile, &state), -1);
  EXPECT_EQ(ReadSessionFileToNew(kSessionFile), nullptr);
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

// A sheet as the generator holds one: cell 0 copied from the character (with its block), cell 5
// filled from a picture (no character, a transparent pixel), the others free; the character
// "hero" with unsaved changes.
SessionSheet& SampleSheet() {
  static SessionSheet sheet;
  sheet = SessionSheet{};
  sheet.used[0] = sheet.used[5] = true;
  for (int p = 0; p < kCellPixels; ++p) {
    sheet.cells[0][p] = MakeColor(p % 251, 3, 7);
    sheet.cells[5][p] = MakeColor(9, p % 113, 200);
  }
  sheet.cells[5][17] = kNoColor;
  sheet.characters[0].assign(kCharBlockSize, 0);
  EncodeCharacterBlock(g_composer->layers, sheet.characters[0].data());
  sheet.character_name = "hero";
  sheet.unsaved = true;
  return sheet;
}

TEST_F(SessionTest, TheSheetAndTheTitlesFileComeBack) {
  const SessionSheet& sheet = SampleSheet();
  ASSERT_EQ(Write("normal", 1, sheet), 0);
  static SessionState read;
  ASSERT_EQ(ReadSessionFile(kSessionFile, &read), 0);
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(read.sheet.used[cell], sheet.used[cell]);
    EXPECT_EQ(read.sheet.characters[cell], sheet.characters[cell]);
    if (sheet.used[cell]) {
      EXPECT_EQ(std::memcmp(read.sheet.cells[cell], sheet.cells[cell], sizeof sheet.cells[cell]),
                0);
    }
  }
  EXPECT_EQ(read.sheet.character_name, "hero");
  EXPECT_TRUE(read.sheet.unsaved);
  EXPECT_EQ(read.set_name, "normal");
  EXPECT_EQ(read.tab, 1);
}

// The reader as it was before the sheet was kept: the character block and the text block, the
// rest of the file not looked at.
int ReadTwoBlockSession(const std::string& path, LayerRecord* layers, std::string* text) {
  if (BlockReaderOpen(path) != 0) return -1;
  const int64_t claim = BlockReaderNextSize();
  const uint8_t* data = claim == static_cast<int64_t>(kCharBlockSize) ? BlockReaderNext() : nullptr;
  bool ok = data != nullptr && BlockReaderBlockSize() == claim &&
            DecodeCharacterBlock(data, kCharBlockSize, layers) == 0;
  if (ok) {
    const int64_t text_claim = BlockReaderNextSize();
    const uint8_t* bytes = text_claim > 0 && text_claim <= 4096 ? BlockReaderNext() : nullptr;
    ok = bytes != nullptr && BlockReaderBlockSize() == text_claim;
    if (ok) text->assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(text_claim));
  }
  BlockReaderClose();
  return ok ? 0 : -1;
}

// A session of today opens in the editor of yesterday with its character, set and tab; a
// session of yesterday (two blocks) opens today with an empty sheet and no file named.
TEST_F(SessionTest, SessionsOfTodayAndYesterdayOpenInBothReaders) {
  ASSERT_EQ(Write("chibi", 3, SampleSheet()), 0);
  static LayerRecord layers[kLayerCount];
  std::string text;
  ASSERT_EQ(ReadTwoBlockSession(kSessionFile, layers, &text), 0);
  EXPECT_EQ(text, "chibi\r\n3\r\n");
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(layers[l], g_composer->layers[l])) << l;

  std::vector<uint8_t> block;
  EncodeSession(g_composer->layers, "chibi", 3, &block, &text);
  WriteBlocks(block, text);
  static SessionState read;
  read.sheet.used[2] = true;
  read.sheet.character_name = "before";
  ASSERT_EQ(ReadSessionFile(kSessionFile, &read), 0);
  EXPECT_EQ(read.set_name, "chibi");
  for (bool used : read.sheet.used) EXPECT_FALSE(used);
  EXPECT_EQ(read.sheet.character_name, "");
  EXPECT_FALSE(read.sheet.unsaved);
}

// A third block the writer never makes is no session: the state passed in stays.
TEST_F(SessionTest, DamagedSheetBlocksReadAsNone) {
  std::vector<uint8_t> block, good;
  std::string text;
  EncodeSession(g_composer->layers, "normal", 0, &block, &text);
  EncodeSessionSheet(SampleSheet(), &good);
  // Offsets in the sample: name length at 6, the name from 8, cell 0's flags at 12.
  constexpr size_t kFlags0 = 12;
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> slashed = good;
  slashed[9] = '/';
  std::vector<uint8_t> not_a_character = good;
  not_a_character[kFlags0 + 1 + 4 * kCellPixels] = 10;  // a block length of ten bytes
  not_a_character[kFlags0 + 1 + 4 * kCellPixels + 1] = 0;
  std::vector<uint8_t> huge_claim = good;
  huge_claim[kFlags0 + 1 + 4 * kCellPixels + 3] = 0x7F;  // a block length of two gigabytes
  struct Case {
    const char* name;
    std::vector<uint8_t> third;
  };
  const Case cases[] = {
      {"another head", changed(0, 'X')},
      {"another version", changed(4, 2)},
      {"unsaved neither 0 nor 1", changed(5, 2)},
      {"a name longer than the block", changed(6, 0xFF)},
      {"a name with a separator", slashed},
      {"unknown cell flags", changed(kFlags0, 4)},
      {"a character in a free cell",
       changed(kFlags0 + 1 + 4 * kCellPixels + 4 + kCharBlockSize + 1, 2)},
      {"a character block that is none", not_a_character},
      {"a block length beyond the block", huge_claim},
      {"a byte left over", longer},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBlocks(block, text, c.third);
    static SessionState state;
    state.set_name = "untouched";
    state.sheet.character_name = "untouched";
    EXPECT_EQ(ReadSessionFile(kSessionFile, &state), -1);
    EXPECT_EQ(state.set_name, "untouched");
    EXPECT_EQ(state.sheet.character_name, "untouched");
  }
}

// A name the reader would refuse is written as none, so the session is not lost for it.
TEST_F(SessionTest, ANameTheReaderRefusesIsWrittenAsNone) {
  SessionSheet& sheet = SampleSheet();
  sheet.character_name = "..";
  ASSERT_EQ(Write("normal", 0, sheet), 0);
  static SessionState read;
  ASSERT_EQ(ReadSessionFile(kSessionFile, &read), 0);
  EXPECT_EQ(read.sheet.character_name, "");
  EXPECT_TRUE(read.sheet.used[5]);
}

}  // namespace
