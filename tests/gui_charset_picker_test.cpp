// Filling cells and the whole sheet from image files and the clipboard through the background
// picker, which holds every other window until a click inside its picture.
#include "common/files.h"
#include "editor/shell/shell_state.h"
#include "tests/support/charset_window_fixture.h"

namespace {

const Color kKey = MakeColor(10, 200, 30);
const Color kInk = MakeColor(90, 60, 20);
const Color kSkin = MakeColor(250, 200, 160);

// A 72 x 128 character whose corner colour also lies inside it.
void DrawCharacter(int slot) {
  ASSERT_EQ(CreateSlot(slot, 72, 128), 0);
  FillSlotBox(slot, 0, 0, 72, 128, kKey);
  FillSlotBox(slot, 20, 20, 30, 90, kInk);
  FillSlotBox(slot, 30, 30, 5, 5, kKey);  // a hole of the key colour inside
  SetSlotPixel(slot, 40, 100, kSkin);
}

// A 288 x 256 sheet: the key colour everywhere, a figure in every cell but 5.
void DrawSheet(int slot) {
  ASSERT_EQ(CreateSlot(slot, 288, 256), 0);
  FillSlotBox(slot, 0, 0, 288, 256, kKey);
  for (int cell = 0; cell < 8; ++cell)
    if (cell != 5) FillSlotBox(slot, 72 * (cell % 4) + 10, 128 * (cell / 4) + 10, 20, 20, kInk);
}

}  // namespace

// A click on the corner keys that colour out wherever it lies; the path is remembered without
// its extension.
TEST_F(CharsetWindowTest, ImportImageKeysOutTheClickedColour) {
  DrawCharacter(kTestSlot);
  const std::string path = WritePicture("hero.png");
  ScriptFileDialogs({path});
  CellCommand(3, kCharsetMenuImportImage);
  PickAt(0, 0);
  Run();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_TRUE(g_charset->used[3]);
  EXPECT_EQ(FirstFreeCell(), 0);
  EXPECT_EQ(CellPixel(3, 0, 0), kNoColor);
  EXPECT_EQ(CellPixel(3, 31, 31), kNoColor);  // the hole inside the figure
  EXPECT_EQ(CellPixel(3, 25, 25), kInk);
  EXPECT_EQ(CellPixel(3, 40, 100), kSkin);
  EXPECT_EQ(g_shell->prefs.standard_file, folder.path + "hero");
  EXPECT_FALSE(WindowExists(kWindowCharsetImage));
  EXPECT_FALSE(SlotExists(kSlotCharsetPicture));  // the picture lives only until the fill
  // Its picture shows the background where the key colour was.
  EXPECT_EQ(GetSlotPixel(kSlotCharsetFirst + 3, 31, 31), g_shell->prefs.charset_background);
  EXPECT_EQ(GetSlotPixel(kSlotCharsetFirst + 3, 25, 25), kInk);
}

TEST_F(CharsetWindowTest, FailedImportsReportAndChangeNothing) {
  folder.Write("broken.png", "not a picture");
  const struct {
    const char* name;
    int command;
    std::vector<std::string> dialog;
    std::string text;
    std::string remembered;
  } kCases[] = {
      {"unreadable file",
       kCharsetMenuImportImage,
       {folder.path + "broken.png"},
       "Can't open file.\rbroken.png",
       folder.path + "broken"},
      {"cancelled dialog", kCharsetMenuImportImage, {""}, "", "before"},
      {"empty clipboard",
       kCharsetMenuImportClipboard,
       {},
       "Can't import from clipboard.",
       "before"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_shell->prefs.standard_file = "before";
    ScriptFileDialogs(c.dialog);
    ScriptMessageBoxes({});
    CellCommand(4, c.command);
    Run();
    const std::vector<std::string> texts = ShownTexts();
    EXPECT_EQ(texts,
              c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    EXPECT_FALSE(g_charset->used[4]);
    EXPECT_EQ(g_shell->prefs.standard_file, c.remembered);
    EXPECT_FALSE(WindowExists(kWindowCharsetImage));
  }
  // The whole-sheet import reports the same way.
  ScriptFileDialogs({folder.path + "broken.png"});
  ScriptMessageBoxes({});
  PressButton(kCharsetImport);
  Run();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Can't open file.\rbroken.png"});
  EXPECT_EQ(FirstFreeCell(), 0);
}

// The clipboard's picture comes in at 72 x 128; while the picker waits, other windows' events are
// dropped (the save button does not save), and clicks outside the picture do not count.
TEST_F(CharsetWindowTest, ClipboardImportWaitsForAClickInThePicture) {
  DrawCharacter(kTestSlot);
  ASSERT_EQ(PutClipboardImage(g_slots[kTestSlot].rgb, 72, 128), 0);
  ScriptFileDialogs({folder.path + "never.png"});
  CellCommand(7, kCharsetMenuImportClipboard);
  PressButton(kCharsetSave);
  Post(kEventLeftDown, kWindowComposer, 0, 10, 10);
  Post(kEventLeftDown, kWindowCharsetImage, 0, 100, 140);  // the text line below the picture
  Post(kEventRightDown, kWindowCharsetImage, kCharsetPickerPicture, 25, 25);
  PickAt(25, 25);  // the figure's colour this time
  Run();
  EXPECT_FALSE(FileExists(folder.path + "never.png"));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_TRUE(g_charset->used[7]);
  EXPECT_EQ(CellPixel(7, 25, 25), kNoColor);
  EXPECT_EQ(CellPixel(7, 0, 0), kKey);
  EXPECT_EQ(CellPixel(7, 40, 100), kSkin);
}

// The sheet picker counts clicks only on the sheet: the strip below it (y 256 to 260) does not.
// Every cell becomes used, the one that holds only background too.
TEST_F(CharsetWindowTest, SheetImportFillsAllEightCells) {
  DrawSheet(kTestSlot);
  ScriptFileDialogs({WritePicture("sheet.png")});
  PressButton(kCharsetImport);
  Post(kEventLeftDown, kWindowCharsetImage, 0, 100, 256);
  Post(kEventLeftDown, kWindowCharsetImage, 0, 100, 260);
  Post(kEventLeftDown, kWindowCharsetImage, 0, 100, 255);  // the sheet's last row, in the window
  Run();
  for (int cell = 0; cell < 8; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(g_charset->used[cell]);
    EXPECT_EQ(CellPixel(cell, 0, 0), kNoColor);
    EXPECT_EQ(CellPixel(cell, 15, 15), cell == 5 ? kNoColor : kInk);
  }
  EXPECT_EQ(g_shell->prefs.standard_file, folder.path + "sheet");
}

// A picture smaller than the sheet: every cell becomes used, pixels outside it transparent; a
// click beside the picture but on the sheet's area keys out -1, which changes nothing more.
TEST_F(CharsetWindowTest, SmallPictureForTheSheet) {
  ASSERT_EQ(CreateSlot(kTestSlot, 100, 100), 0);
  FillSlotBox(kTestSlot, 0, 0, 100, 100, kInk);
  ScriptFileDialogs({WritePicture("small.bmp")});
  PressButton(kCharsetImport);
  PickAt(200, 200);
  Run();
  for (int cell = 0; cell < 8; ++cell) EXPECT_TRUE(g_charset->used[cell]);
  EXPECT_EQ(CellPixel(0, 50, 50), kInk);
  EXPECT_EQ(CellPixel(1, 27, 99), kInk);  // x 99 of the picture
  EXPECT_EQ(CellPixel(1, 28, 99), kNoColor);
  EXPECT_EQ(CellPixel(0, 50, 100), kNoColor);
  EXPECT_EQ(CellPixel(6, 0, 0), kNoColor);
}

// A close request of the program while the picker waits ends the picker without a fill and stays
// queued, so the main loop ends the program.
TEST_F(CharsetWindowTest, TerminationEndsThePicker) {
  DrawCharacter(kTestSlot);
  ScriptFileDialogs({WritePicture("hero.png")});
  CellCommand(2, kCharsetMenuImportImage);
  Post(kEventClose, kWindowComposer, 0);
  PickAt(0, 0);  // too late: the program is ending
  Run();
  EXPECT_FALSE(g_charset->used[2]);
  EXPECT_TRUE(g_shell->loop.quit);
  EXPECT_FALSE(WindowExists(kWindowCharsetImage));
  EXPECT_FALSE(SlotExists(kSlotCharsetPicture));
}
