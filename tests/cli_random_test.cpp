// velmor random against itself and against its own character files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/shell/shell_state.h"
#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/resources/layer_credits.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_state.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadWholeFile(path, &bytes), 0) << path;
  return bytes;
}

// A set "tiny" with two resources per category.
class CliRandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    OpenImageLibrary();
    int seed = 1;
    for (const char* category : {"body", "head", "hair", "suit", "item"}) {
      dir.MakeFolder(std::string("tiny/") + category);
      for (int i = 0; i < 2; ++i) {
        MakeSampleResource(seed++, &g_import->buffer);
        g_import->buffer.defaults[0] = MakeColor(230, 180, 140);
        ASSERT_EQ(SaveResource(g_import->buffer, "tiny\\" + std::string(category) + "\\r" +
                                                     std::to_string(i) + ".kfr"),
                  0);
      }
    }
  }
  TempProgramFolder dir;
};

}  // namespace

// The same seed gives byte-identical sheets and character files; another seed gives others.
// Ten characters fill two sheets, and the character files composed and collected again give
// the same sheets.
TEST_F(CliRandomTest, SameSeedSameFilesAndTheCharactersMakeTheSheets) {
  std::string out;
  ASSERT_EQ(RunVelmor(dir.path, "random a.png --set tiny --count 10 --seed 7 --char-dir ca", &out),
            0);
  EXPECT_EQ(out.rfind("seed: 7\nsheet: a.png\n", 0), 0u) << out;
  ASSERT_EQ(RunVelmor(dir.path, "random b.png --set tiny --count 10 --seed 7 --char-dir cb"), 0);
  ASSERT_EQ(RunVelmor(dir.path, "random c.png --set tiny --count 10 --seed 8"), 0);
  EXPECT_EQ(FileBytes("a.png"), FileBytes("b.png"));
  EXPECT_EQ(FileBytes("a-2.png"), FileBytes("b-2.png"));
  EXPECT_FALSE(FileExists("a-3.png"));
  EXPECT_NE(FileBytes("a.png"), FileBytes("c.png"));
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "\\a-" + std::to_string(i) + ".char";
    EXPECT_EQ(FileBytes("ca" + name), FileBytes("cb\\b-" + std::to_string(i) + ".char")) << i;
  }
  EXPECT_FALSE(FileExists("ca\\a-11.char"));

  for (int sheet = 0; sheet < 2; ++sheet) {
    InitCharsetSheet();
    g_shell->prefs.charset_auto_background = true;
    for (int i = sheet * 8 + 1; i <= 10 && i <= sheet * 8 + 8; ++i) {
      g_composer->background_color = MakeColor(255, 255, 255);
      InitImageModel();
      ResetImportState();
      g_composer->auto_background = true;
      ASSERT_EQ(ReadCharacterFile("ca\\a-" + std::to_string(i) + ".char"), 0);
      g_composer->current_layer = 0;
      LoadWorkingCopy();
      Compose();
      ASSERT_GE(CopyCharacterToCharset(), 0);
    }
    ASSERT_EQ(RenderCharsetSheet(kSlotCharsetSheet), 0);
    // A sheet carries its characters, as the CharSet generator's does, and their pieces'
    // credits (none here: every piece is named without).
    std::vector<uint8_t> chunk;
    ASSERT_EQ(MakeCharsetSheetChunk(&chunk), 0);
    AddCreditsChunk(MergedCreditsText("again", CharsetCredits(-1, {})), &chunk);
    ASSERT_EQ(
        SaveImageFile(kSlotCharsetSheet, "again.png", g_shell->prefs.charset_background, &chunk),
        0);
    EXPECT_EQ(FileBytes("again.png"), FileBytes(sheet == 0 ? "a.png" : "a-2.png")) << sheet;
  }
}

TEST_F(CliRandomTest, WrongUsageAndMissingSet) {
  const char* const wrong[] = {
      "random out.png",
      "random --set tiny",
      "random out.png --set tiny --count 0",
      "random out.png --set tiny --count 10001",
      "random out.png --set tiny --seed -1",
      "random out.png --set tiny --seed 18446744073709551616",
      "random out.png --set tiny --background white",
      "random out.png other.png --set tiny",
      "random out.png --set tiny --colour 1",
  };
  for (const char* args : wrong) EXPECT_EQ(RunVelmor(dir.path, args), 2) << args;
  std::string err;
  EXPECT_EQ(RunVelmor(dir.path, "random out.png --set nothing --seed 1", nullptr, &err), 1);
  EXPECT_NE(err.find("nothing"), std::string::npos) << err;
  EXPECT_FALSE(FileExists("out.png"));
}
