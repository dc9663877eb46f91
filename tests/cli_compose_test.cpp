// velmor compose, render and charset against the same work done in-process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "editor/shell/shell_state.h"
#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/character_edits.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_state.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_harness.h"

namespace {

// Runs velmor in the folder; returns the exit code, its standard output and its error output.
int Velmor(const TempProgramFolder& dir, const std::string& args, std::string* out = nullptr,
           std::string* err = nullptr) {
  return RunVelmor(dir.path, args, out, err);
}
void SaveSample(int seed, const std::string& name) {
  MakeSampleResource(seed, &g_import->buffer);
  ASSERT_EQ(SaveResource(g_import->buffer, name), 0);
}

// The picture file loaded into the temporary slot equals the slot's pixels.
void ExpectSamePicture(const std::string& file, int slot) {
  ASSERT_EQ(LoadImageFile(kSlotTemp, file), 0) << file;
  ASSERT_EQ(g_slots[kSlotTemp].width, g_slots[slot].width);
  ASSERT_EQ(g_slots[kSlotTemp].height, g_slots[slot].height);
  const size_t bytes = static_cast<size_t>(g_slots[slot].width) * g_slots[slot].height * 3;
  EXPECT_EQ(0, memcmp(g_slots[kSlotTemp].rgb, g_slots[slot].rgb, bytes)) << file;
}

class CliComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    OpenImageLibrary();
    g_composer->background_color = MakeColor(255, 255, 255);
    InitImageModel();
    ResetImportState();
    g_composer->auto_background = true;
  }
  TempProgramFolder dir;
};

}  // namespace

TEST_F(CliComposeTest, ComposeAppliesStepsInOrderAsTheComposerDoes) {
  SaveSample(1, "body.kfr");
  SaveSample(2, "hat.kfr");
  std::string out;
  ASSERT_EQ(Velmor(dir,
                   "compose out.png --colour 1:2=000000 --layer 0=body.kfr --layer 1=hat.kfr "
                   "--colour 0:1=00FF00 --method 0=3 --char out.char",
                   &out),
            0);
  // The same steps in-process. Group 2 of layer 1 was set to black while its default was black:
  // that is no pick, so the resource's default replaces it.
  SelectLayer(1);
  g_composer->working_copy.current[1] = MakeColor(0, 0, 0);
  SelectLayer(0);
  ASSERT_EQ(AssignResource("body.kfr"), 0);
  SelectLayer(1);
  ASSERT_EQ(AssignResource("hat.kfr"), 0);
  SelectLayer(0);
  g_composer->working_copy.current[0] = MakeColor(0, 255, 0);
  g_composer->working_copy.method = 3;
  Compose();
  EXPECT_EQ(g_composer->layers[1].current[1], g_composer->layers[1].defaults[1]);
  ExpectSamePicture("out.png", kSlotCharacter);
  char expected[80];
  std::snprintf(expected, sizeof expected, "background: %02X%02X%02X (auto)\nbackground used: no\n",
                ColorRed(g_composer->background_color), ColorGreen(g_composer->background_color),
                ColorBlue(g_composer->background_color));
  EXPECT_EQ(out, expected);

  // Render of the character file gives the same picture; a manual background is reported.
  ASSERT_EQ(Velmor(dir, "render out.char again.bmp", &out), 0);
  ExpectSamePicture("again.bmp", kSlotCharacter);
  ASSERT_EQ(Velmor(dir, "render out.char manual.png --background 0A0B0C", &out), 0);
  EXPECT_EQ(out.substr(0, 19), "background: 0A0B0C\n");
}

// A rendered PNG carries its character: rendering the picture gives the same picture, and
// ImageMagick still reads it as the 8-bit palette picture of 72 x 128 it was, the chunk skipped.
TEST_F(CliComposeTest, RenderedPictureCarriesItsCharacter) {
  SaveSample(1, "body.kfr");
  ASSERT_EQ(Velmor(dir, "compose first.png --layer 0=body.kfr --colour 0:1=FF0000 --char a.char"),
            0);
  ASSERT_EQ(Velmor(dir, "render first.png second.png"), 0);
  EXPECT_EQ(ReadFileText(dir.path + "second.png"), ReadFileText(dir.path + "first.png"));
  std::string identify;
  ASSERT_EQ(RunCommand("identify -format '%w %h %z %r' '" + dir.path + "first.png'", &identify), 0);
  EXPECT_EQ(identify.substr(0, 15), "72 128 8 Pseudo") << identify;
  // A picture without a character is no character.
  ASSERT_EQ(Velmor(dir, "render a.char plain.bmp"), 0);
  std::string err;
  EXPECT_EQ(Velmor(dir, "render plain.bmp again.png", nullptr, &err), 1);
  EXPECT_NE(err.find("Can't open file. plain.bmp"), std::string::npos) << err;
}

// --set carries the character into another set as the editor's "Sets" menu does: a layer whose
// file name the set has takes the set's resource (the picked colour stays), a layer without a
// namesake stays; a set folder that is not there fails.
TEST_F(CliComposeTest, RenderWithSetCarriesTheCharacterOver) {
  SaveSample(1, "body.kfr");
  SaveSample(2, "hat.kfr");
  ASSERT_EQ(CreateFolder("winter"), 0);
  ASSERT_EQ(CreateFolder("winter\\body"), 0);
  SaveSample(5, "winter\\body\\body.kfr");
  const std::string picks = " --colour 0:1=FF0000 --layer 1=hat.kfr";
  ASSERT_EQ(Velmor(dir, "compose a.png --layer 0=body.kfr" + picks + " --char a.char"), 0);
  ASSERT_EQ(Velmor(dir, "compose b.png --layer 0='winter\\body\\body.kfr'" + picks), 0);
  ASSERT_EQ(Velmor(dir, "render a.char carried.png --set winter"), 0);
  ASSERT_EQ(LoadImageFile(kSlotCharacter, "b.png"), 0);
  ExpectSamePicture("carried.png", kSlotCharacter);
  ASSERT_EQ(LoadImageFile(kSlotCharacter, "a.png"), 0);
  ASSERT_NE(0, memcmp(g_slots[kSlotTemp].rgb, g_slots[kSlotCharacter].rgb, 72 * 128 * 3))
      << "the set's body must differ from the first";
  std::string err;
  EXPECT_EQ(Velmor(dir, "render a.char x.png --set spring", nullptr, &err), 1);
  EXPECT_NE(err.find("no set folder spring"), std::string::npos) << err;
  EXPECT_EQ(Velmor(dir, "render a.char x.png --set"), 2);
}

TEST_F(CliComposeTest, ColourPickedBeforeTheResourceSurvivesIt) {
  SaveSample(3, "suit.kfr");
  ASSERT_EQ(Velmor(dir, "compose a.png --colour 3:1=123456 --layer 3=suit.kfr --char a.char"), 0);
  InitImageModel();
  ResetImportState();
  ASSERT_EQ(ReadCharacterFile("a.char"), 0);
  EXPECT_EQ(g_composer->layers[3].current[0], MakeColor(0x12, 0x34, 0x56));
  EXPECT_NE(g_composer->layers[3].defaults[0], g_composer->layers[3].current[0]);
}

TEST_F(CliComposeTest, CharsetTakesEightAndReportsTheNinth) {
  SaveSample(4, "body.kfr");
  ASSERT_EQ(Velmor(dir, "compose c.png --layer 0=body.kfr --char c.char"), 0);
  std::string files;
  for (int i = 0; i < 9; ++i) files += " c.char";
  std::string out, err;
  EXPECT_EQ(Velmor(dir, "charset sheet.png --background FFFFFF" + files, &out, &err), 1);
  EXPECT_NE(err.find("CharSet is full!"), std::string::npos) << err;
  // The eight that fitted are saved: every cell holds the character.
  ASSERT_EQ(ReadCharacterFile("c.char"), 0);
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  Compose();
  InitCharsetSheet();
  g_shell->prefs.charset_auto_background = false;
  g_shell->prefs.charset_background = MakeColor(255, 255, 255);
  for (int i = 0; i < kCharsetCells; ++i) ASSERT_GE(CopyCharacterToCharset(), 0);
  ASSERT_EQ(RenderCharsetSheet(kSlotCharsetSheet), 0);
  ExpectSamePicture("sheet.png", kSlotCharsetSheet);
  EXPECT_EQ(Velmor(dir, "charset two.png c.char c.char", &out), 0);
  EXPECT_EQ(out.find("background: "), 0u) << out;
}

// The sheet carries its characters in their cells and still reads as the 8-bit sheet the older
// engines take, the background its first palette entry.
TEST_F(CliComposeTest, CharsetSheetCarriesItsCharactersAndReadsAsBefore) {
  SaveSample(4, "body.kfr");
  SaveSample(5, "hair.kfr");
  ASSERT_EQ(Velmor(dir, "compose a.png --layer 0=body.kfr --char a.char"), 0);
  ASSERT_EQ(Velmor(dir, "compose b.png --layer 0=body.kfr --layer 2=hair.kfr --char b.char"), 0);
  std::string out;
  ASSERT_EQ(Velmor(dir, "charset sheet.png a.char b.png", &out), 0);
  std::vector<uint8_t> blocks[kSheetChunkCells];
  ASSERT_EQ(ReadSheetCharacters(dir.path + "sheet.png", blocks), 0);
  for (const char* file : {"a.char", "b.char"}) {
    ASSERT_EQ(ReadCharacterFile(file), 0);
    std::vector<uint8_t> block(kCharBlockSize);
    EncodeCharacterBlock(g_composer->layers, block.data());
    EXPECT_EQ(blocks[file[0] - 'a'], block) << file;
  }
  for (int cell = 2; cell < kSheetChunkCells; ++cell) EXPECT_TRUE(blocks[cell].empty()) << cell;

  std::string identify, verbose;
  ASSERT_EQ(RunCommand("identify -format '%w %h %z %r' '" + dir.path + "sheet.png'", &identify), 0);
  EXPECT_EQ(identify.substr(0, 15), "288 256 8 Pseud") << identify;
  ASSERT_EQ(RunCommand("identify -verbose '" + dir.path + "sheet.png'", &verbose), 0);
  const size_t colormap = verbose.find("Colormap:");
  ASSERT_NE(colormap, std::string::npos) << verbose.substr(0, 600);
  int r = -1, g = -1, b = -1;
  ASSERT_EQ(
      std::sscanf(verbose.c_str() + verbose.find("0: (", colormap), "0: (%d,%d,%d)", &r, &g, &b),
      3);
  char background[16];
  std::snprintf(background, sizeof background, "%02X%02X%02X", r, g, b);
  EXPECT_NE(out.find(std::string("background: ") + background), std::string::npos) << out;
}

TEST_F(CliComposeTest, WrongUsageAndUnreadableFiles) {
  const struct {
    const char* args;
    int code;
  } cases[] = {
      {"compose", 2},
      {"compose a.png --layer 7=x.kfr", 2},
      {"compose a.png --colour 0:5=FF0000", 2},
      {"compose a.png --colour 0:1=FF00", 2},
      {"compose a.png --method 0=4", 2},
      {"compose a.png --background blue", 2},
      {"compose a.png b.png", 2},
      {"compose a.png --layer 0=missing.kfr", 1},
      {"compose a.noformat", 1},
      {"render missing.char a.png", 1},
      {"render a.png", 2},
      {"charset a.png", 2},
      {"charset a.png missing.char", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Velmor(dir, c.args), c.code) << c.args;
  EXPECT_FALSE(FileExists("a.png")) << "nothing written by a failed command";
}

// render --animation writes one animation's frames, the rows as in the cell and one column per
// frame: the very frames derived here from the picture of the same character.
TEST_F(CliComposeTest, RenderAnimationWritesItsFramesByRowAndColumn) {
  SaveSample(1, "body.kfr");
  SaveSample(2, "hat.kfr");
  ASSERT_EQ(Velmor(dir, "compose a.png --layer 0=body.kfr --layer 1=hat.kfr --char a.char"), 0);
  const Color background = MakeColor(10, 11, 12);
  ASSERT_EQ(Velmor(dir, "render a.char cell.png --background 0A0B0C"), 0);
  ASSERT_EQ(LoadImageFile(kSlotCharacter, "cell.png"), 0);
  std::vector<Color> cell(kCellPixels);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const Color c = GetSlotPixel(kSlotCharacter, x, y);
      cell[RowMajorIndex(x, y)] = c == background ? kNoColor : c;
    }
  for (const char* name : {"idle", "collapse", "spin"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(
        Velmor(dir, std::string("render a.char anim.png --background 0A0B0C --animation ") + name),
        0);
    std::vector<Color> sheet;
    int width = 0;
    ASSERT_EQ(DeriveAnimationSheet(cell.data(), AnimationByName(name), &sheet, &width), 0);
    ASSERT_EQ(LoadImageFile(kSlotTemp, "anim.png"), 0);
    ASSERT_EQ(g_slots[kSlotTemp].width, width);
    ASSERT_EQ(g_slots[kSlotTemp].height, kCellHeight);
    int wrong = 0;
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < width; ++x) {
        const Color c = sheet[static_cast<size_t>(y) * width + x];
        wrong += GetSlotPixel(kSlotTemp, x, y) != (c == kNoColor ? background : c);
      }
    EXPECT_EQ(wrong, 0);
  }
  std::string err;
  EXPECT_EQ(Velmor(dir, "render a.char x.png --animation dance", nullptr, &err), 2);
  EXPECT_NE(err.find("--animation takes walk"), std::string::npos) << err;
  EXPECT_EQ(Velmor(dir, "render a.char x.png --animation"), 2);
}
