// CharSet sheets that carry their characters: the sheet chunk names each character's cell and
// reads back all or nothing; the sheet's cells keep the character they were copied from, lose it
// when a picture refills them, and a saved sheet still reads as the 8-bit picture it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/shell_state.h"
#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "tests/support/hostile_blocks.h"
#include "tests/support/test_support.h"

namespace {

// The block of a character whose first layer is named after n and drawn with n.
std::vector<uint8_t> CharacterBlock(int n) {
  InitImageModel();
  g_composer->layers[0].name = "body" + std::to_string(n) + ".kfr";
  for (int i = 0; i < kCellPixels; ++i)
    g_composer->layers[0].pixels[i] = static_cast<uint8_t>((i + n) % 7);
  g_composer->layers[0].current[0] = MakeColor(n, 0, 0);
  LoadWorkingCopy();  // the working copy holds the current layer's colours, as in the composer
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
  return block;
}

// A PNG of a few bytes that carries the sheet chunk of the blocks.
std::vector<uint8_t> PngWithSheet(const std::vector<uint8_t>* blocks) {
  std::vector<uint8_t> chunk;
  EXPECT_EQ(MakeSheetChunk(blocks, &chunk), 0);
  return PngOfChunks({chunk});
}

// A PNG whose sheet chunk holds exactly the data given.
std::vector<uint8_t> PngWithSheetData(const std::vector<uint8_t>& data) {
  return PngOfChunks({MakePngChunk(kSheetChunkType, data.data(), data.size())});
}

// One cell's entry of the sheet chunk: its number, the length and the stored character.
void AppendEntry(std::vector<uint8_t>* data, int cell, const std::vector<uint8_t>& block,
                 int length_delta = 0) {
  const uint32_t n = static_cast<uint32_t>(block.size() + 1 + length_delta);
  data->push_back(static_cast<uint8_t>(cell));
  for (int shift = 24; shift >= 0; shift -= 8) data->push_back(static_cast<uint8_t>(n >> shift));
  data->push_back(2);  // stored as it is
  data->insert(data->end(), block.begin(), block.end());
}

}  // namespace

TEST(SheetChunk, CharactersComeBackInTheirCellsAndEmptyCellsStayAbsent) {
  std::vector<uint8_t> blocks[kSheetChunkCells];
  blocks[1] = CharacterBlock(1);
  blocks[6] = CharacterBlock(6);
  const std::vector<uint8_t> png = PngWithSheet(blocks);
  std::vector<uint8_t> read[kSheetChunkCells];
  read[3] = {1, 2, 3};  // left over from before: must go
  ASSERT_EQ(ReadSheetChunk(png.data(), png.size(), read), 0);
  for (int cell = 0; cell < kSheetChunkCells; ++cell)
    EXPECT_EQ(read[cell], blocks[cell]) << "cell " << cell;
  // Packed, two characters take far less than their blocks.
  EXPECT_LT(png.size(), kCharBlockSize / 4);

  std::vector<uint8_t> none[kSheetChunkCells], chunk;
  EXPECT_EQ(MakeSheetChunk(none, &chunk), -1) << "a sheet without characters gets no chunk";
}

TEST(SheetChunk, DamagedChunksGiveNoCharacterAtAll) {
  const std::vector<uint8_t> good = CharacterBlock(2);
  std::vector<uint8_t> short_block(good.begin(), good.begin() + 1000);
  struct Case {
    const char* rule;
    std::vector<uint8_t> data;
  };
  std::vector<Case> cases;
  cases.push_back({"only the version: a chunk of no cell", {1}});
  cases.push_back({"an unknown version", {9}});
  {
    Case c{"a cell past the eighth", {1}};
    AppendEntry(&c.data, 8, good);
    cases.push_back(c);
  }
  {
    Case c{"the same cell twice", {1}};
    AppendEntry(&c.data, 3, good);
    AppendEntry(&c.data, 3, good);
    cases.push_back(c);
  }
  {
    Case c{"cells out of order", {1}};
    AppendEntry(&c.data, 4, good);
    AppendEntry(&c.data, 2, good);
    cases.push_back(c);
  }
  {
    Case c{"a length past the chunk's end", {1}};
    AppendEntry(&c.data, 0, good, 1);
    cases.push_back(c);
  }
  {
    Case c{"a cut entry head after a good cell", {1}};
    AppendEntry(&c.data, 0, good);
    c.data.insert(c.data.end(), {5, 0, 0});
    cases.push_back(c);
  }
  {
    Case c{"a block that is no character", {1}};
    AppendEntry(&c.data, 0, short_block);
    cases.push_back(c);
  }
  {
    Case c{"an unknown kind byte", {1}};
    AppendEntry(&c.data, 0, good);
    c.data[6] = 7;
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = PngWithSheetData(c.data);
    std::vector<uint8_t> read[kSheetChunkCells];
    EXPECT_EQ(ReadSheetChunk(png.data(), png.size(), read), -1) << c.rule;
    for (const auto& block : read) EXPECT_TRUE(block.empty()) << c.rule;
  }
  // The good entry alone reads.
  std::vector<uint8_t> data = {1};
  AppendEntry(&data, 5, good);
  const std::vector<uint8_t> png = PngWithSheetData(data);
  std::vector<uint8_t> read[kSheetChunkCells];
  ASSERT_EQ(ReadSheetChunk(png.data(), png.size(), read), 0);
  EXPECT_EQ(read[5], good);
}

// A packed character whose few bytes claim, and really unpack to, far more than a character block
// is refused from its claim, in a picture of one character as in a sheet's cell: nothing of the
// claim is reserved. A quarter of a gigabyte shows it; the hostile files claim 4 GiB.
TEST(CharacterChunks, PackedBlockClaimingMoreThanACharacterIsRefusedUnpacked) {
  TempProgramFolder dir;
  constexpr uint32_t kClaim = 256u << 20;
  struct Case {
    const char* chunk;
    std::vector<uint8_t> png;
  } cases[] = {
      {"vlCH", PngOfChunks({MakePngChunk(kCharacterChunkType, PackedCharacterBomb(kClaim).data(),
                                         PackedCharacterBomb(kClaim).size())})},
      {"vlCS", PngOfChunks({MakePngChunk(kSheetChunkType, SheetCellBomb(kClaim).data(),
                                         SheetCellBomb(kClaim).size())})},
  };
  ASSERT_EQ(cases[0].png.size(), 55u);
  const long peak = PeakMemoryKilobytes();
  for (const Case& c : cases) {
    ASSERT_EQ(WriteFileAtomic("bomb.png", c.png.data(), c.png.size()), 0);
    std::vector<uint8_t> block, cells[kSheetChunkCells];
    EXPECT_EQ(ReadPictureCharacterBlock("bomb.png", &block), -1) << c.chunk;
    EXPECT_EQ(ReadSheetCharacters("bomb.png", cells), -1) << c.chunk;
    EXPECT_TRUE(block.empty()) << c.chunk;
  }
  EXPECT_LT(PeakMemoryKilobytes() - peak, 64 * 1024);
}

class SheetCharactersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    OpenImageLibrary();
    InitImageModel();
    InitCharsetSheet();
    SetCharsetBackground(false, MakeColor(255, 255, 255));
  }
  void TearDown() override { SetCharsetBackground(true, MakeColor(255, 255, 255)); }
  // Makes the character of n the composer's and copies it into the sheet; its block.
  static std::vector<uint8_t> CopyCharacter(int n) {
    std::vector<uint8_t> block = CharacterBlock(n);
    Compose();
    EXPECT_GE(CopyCharacterToCharset(), 0);
    return block;
  }
  TempProgramFolder dir;
};

TEST_F(SheetCharactersTest, CellsKeepTheCopiedCharacterUntilAPictureRefillsThem) {
  const std::vector<uint8_t> first = CopyCharacter(1);
  // The colour the user is changing lives in the working copy: the cell takes it too.
  CharacterBlock(2);
  g_composer->working_copy.current[0] = MakeColor(9, 9, 9);
  Compose();
  ASSERT_EQ(CopyCharacterToCharset(), 1);
  LayerRecord copied[kLayerCount];
  ASSERT_EQ(DecodeCharacterBlock(g_charset->characters[1].data(), g_charset->characters[1].size(),
                                 copied),
            0);
  EXPECT_EQ(copied[0].current[0], MakeColor(9, 9, 9));
  EXPECT_EQ(g_charset->characters[0], first);

  ASSERT_EQ(CreateSlot(kSlotTemp, 72, 128), 0);
  ASSERT_EQ(FillCharsetCell(0, kSlotTemp, kNoColor), 0);
  EXPECT_TRUE(g_charset->characters[0].empty()) << "a picture's pixels are no character";
  // A cleared cell's character is kept with its pixels but no longer goes into a saved sheet.
  ClearCharsetCell(1);
  std::vector<uint8_t> chunk;
  EXPECT_EQ(MakeCharsetSheetChunk(&chunk), -1);
  EXPECT_EQ(MakeCharsetCellChunk(1, &chunk), -1);
  FreeSlot(kSlotTemp);
}

TEST_F(SheetCharactersTest, SavedSheetCarriesItsCharactersAndLoadsAsBefore) {
  const std::vector<uint8_t> first = CopyCharacter(3), second = CopyCharacter(4);
  ClearCharsetCell(0);
  ASSERT_EQ(CopyCharacterToCharset(), 0);  // character 4 again, into the freed cell
  const std::vector<uint8_t> third = CopyCharacter(5);
  ASSERT_EQ(RenderCharsetSheet(kSlotCharsetSheet), 0);
  std::vector<uint8_t> chunk;
  ASSERT_EQ(MakeCharsetSheetChunk(&chunk), 0);
  const std::string with = dir.path + "sheet.png", without = dir.path + "plain.png";
  ASSERT_EQ(SaveImageFile(kSlotCharsetSheet, with, g_shell->prefs.charset_background, &chunk), 0);
  ASSERT_EQ(SaveImageFile(kSlotCharsetSheet, without, g_shell->prefs.charset_background), 0);

  std::vector<uint8_t> read[kSheetChunkCells];
  ASSERT_EQ(ReadSheetCharacters(with, read), 0);
  EXPECT_EQ(read[0], second);
  EXPECT_EQ(read[1], second);
  EXPECT_EQ(read[2], third);
  for (int cell = 3; cell < kSheetChunkCells; ++cell) EXPECT_TRUE(read[cell].empty());
  EXPECT_EQ(ReadSheetCharacters(without, read), -1) << "a sheet without the chunk";
  EXPECT_EQ(ReadSheetCharacters(dir.path + "missing.png", read), -1);
  EXPECT_EQ(ReadCharacterPicture(with), -1) << "a sheet is no picture of one character";

  // The picture is the same with and without the chunk, bit for bit once the chunk is gone.
  const std::string a = ReadFileText(with), b = ReadFileText(without);
  ASSERT_EQ(a.size(), b.size() + chunk.size());
  const size_t at = b.size() - 12;  // the chunk sits in front of IEND
  EXPECT_EQ(a.substr(0, at), b.substr(0, at));
  EXPECT_EQ(a.substr(at + chunk.size()), b.substr(at));
  ASSERT_EQ(LoadImageFile(kSlotTemp, with), 0);
  EXPECT_EQ(0, std::memcmp(g_slots[kSlotTemp].rgb, g_slots[kSlotCharsetSheet].rgb, 288 * 256 * 3));
  FreeSlot(kSlotTemp);
  FreeSlot(kSlotCharsetSheet);
}

TEST_F(SheetCharactersTest, ExportedCellOpensAsItsCharacter) {
  const std::vector<uint8_t> block = CopyCharacter(6);
  std::vector<uint8_t> chunk;
  ASSERT_EQ(MakeCharsetCellChunk(0, &chunk), 0);
  const std::string path = dir.path + "cell.png";
  ASSERT_EQ(SaveImageFile(kSlotCharsetFirst, path, g_shell->prefs.charset_background, &chunk), 0);
  InitImageModel();
  ASSERT_EQ(ReadCharacterOrPicture(path), 0);
  std::vector<uint8_t> again(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, again.data());
  EXPECT_EQ(again, block);
  EXPECT_EQ(SetCharsetCellCharacter(2, std::vector<uint8_t>(100)), -1) << "no character";
  EXPECT_EQ(SetCharsetCellCharacter(8, block), -1) << "no cell";
}
