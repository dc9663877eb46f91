// The CharSet generator keeps its cells' characters through its files: a saved sheet imported
// again gives every cell its character back, so a cell exported afterwards opens as that
// character and the sheet saves again with them; a sheet without characters imports as before.
#include "common/files.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "tests/support/charset_window_fixture.h"

namespace {

// The block of a character whose first layer is drawn and named after n, composed into the
// composite.
std::vector<uint8_t> ComposeCharacter(int n) {
  InitImageModel();
  g_composer->layers[0].name = "body" + std::to_string(n) + ".kfr";
  for (int i = 0; i < kCellPixels; ++i)
    g_composer->layers[0].pixels[i] = static_cast<uint8_t>(i % 5 == 0 ? 1 : 0);
  g_composer->layers[0].palette[1] = MakeColor(10 * n, 20, 30);
  g_composer->layers[0].groups[1] = kGroupFixed;
  Compose();
  LoadWorkingCopy();  // the working copy holds the current layer's colours, as in the composer
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
  return block;
}

// The character block a picture carries, or nothing.
std::vector<uint8_t> CarriedCharacter(const std::string& path) {
  InitImageModel();
  if (ReadCharacterOrPicture(path) != 0) return {};
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
  return block;
}

}  // namespace

TEST_F(CharsetWindowTest, AnImportedSheetGivesItsCellsTheirCharactersBack) {
  const std::vector<uint8_t> first = ComposeCharacter(1);
  ASSERT_EQ(CopyCharacterToCharset(), 0);
  ComposeCharacter(2);
  ASSERT_EQ(CopyCharacterToCharset(), 1);
  const std::vector<uint8_t> third = ComposeCharacter(3);
  ClearCharsetCell(0);
  ASSERT_EQ(CopyCharacterToCharset(), 0);  // the third replaces the first
  ClearCharsetCell(1);                     // a free cell carries nothing
  ScriptFileDialogs({folder.path + "party.png"});
  PressButton(kCharsetSave);
  Run();
  ASSERT_TRUE(FileExists(folder.path + "party.png"));

  ClearCharset();
  InitCharsetSheet();
  ScriptFileDialogs(
      {folder.path + "party.png", folder.path + "cell0.png", folder.path + "again.png"});
  PressButton(kCharsetImport);
  Post(kEventLeftDown, kWindowCharsetImage, 0, 200, 200);  // the background of a free cell
  Run();
  EXPECT_EQ(g_charset->characters[0], third);
  for (int cell = 1; cell < kCharsetCells; ++cell)
    EXPECT_TRUE(g_charset->characters[cell].empty()) << cell;
  CellCommand(0, kCharsetMenuExportImage);
  PressButton(kCharsetSave);
  Run();
  EXPECT_EQ(CarriedCharacter(folder.path + "cell0.png"), third);
  std::vector<uint8_t> again[kSheetChunkCells];
  ASSERT_EQ(ReadSheetCharacters(folder.path + "again.png", again), 0);
  EXPECT_EQ(again[0], third);
  EXPECT_NE(again[0], first);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(CharsetWindowTest, ACellImportedFromACharactersPictureKeepsTheCharacter) {
  const std::vector<uint8_t> hero = ComposeCharacter(4);
  ASSERT_EQ(CreateSlot(kTestSlot, kCellWidth, kCellHeight), 0);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const Color c = g_composer->composite[RowMajorIndex(x, y)];
      SetSlotPixel(kTestSlot, x, y, c == kNoColor ? kWhite : c);
    }
  std::vector<uint8_t> chunk;
  ASSERT_EQ(MakeCharacterChunk(g_composer->layers, &chunk), 0);
  ASSERT_EQ(SaveImageFile(kTestSlot, folder.path + "hero.png", kWhite, &chunk), 0);
  ASSERT_EQ(SaveImageFile(kTestSlot, folder.path + "plain.png", kWhite), 0);
  ScriptFileDialogs({folder.path + "hero.png", folder.path + "plain.png"});
  CellCommand(5, kCharsetMenuImportImage);
  PickAt(0, 0);
  Run();
  EXPECT_EQ(g_charset->characters[5], hero);
  // A picture without a character takes the cell's character away with its pixels.
  CellCommand(5, kCharsetMenuImportImage);
  PickAt(0, 0);
  Run();
  EXPECT_TRUE(g_charset->used[5]);
  EXPECT_TRUE(g_charset->characters[5].empty());
}
