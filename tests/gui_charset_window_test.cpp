// The CharSet generator window: its start, the cell menu's exports and reset, the four buttons,
// the close box, the mark on the cell the menu acts on, relabelling, and its place between runs.
#include <FreeImage.h>

#include "common/files.h"
#include "editor/shell/file_dialogs.h"
#include "editor/app/editor_app.h"
#include "editor/shell/relabel.h"
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"
#include "tests/support/charset_window_fixture.h"

namespace {

// Palette entry 0 of an 8-bit image file, which the engines take as transparent.
Color PaletteEntryZero(const std::string& native_path) {
  FIBITMAP* raw =
      FreeImage_Load(FreeImage_GetFileType(native_path.c_str(), 16), native_path.c_str(), 0);
  if (!raw) return kNoColor;
  Color c = kNoColor;
  if (FreeImage_GetBPP(raw) == 8) {
    const RGBQUAD& q = FreeImage_GetPalette(raw)[0];
    c = MakeColor(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  FreeImage_Unload(raw);
  return c;
}

// The four buttons' texts, then the cell menu's entries.
std::vector<std::string> WindowTexts() {
  std::vector<std::string> texts;
  for (int id : {kCharsetSave, kCharsetImport, kCharsetBackground, kCharsetReset})
    texts.push_back(ControlText(id));
  for (int id : {kCharsetMenuImportImage, kCharsetMenuImportClipboard, kCharsetMenuExportImage,
                 kCharsetMenuExportClipboard, kCharsetMenuExportEngines, kCharsetMenuReset})
    texts.push_back(MenuText(id));
  return texts;
}

// Cell 2 used, filled with one opaque colour and a white pixel.
void UseCellTwo(Color fill) {
  for (Color& c : g_charset->cells[2]) c = fill;
  g_charset->cells[2][RowMajorIndex(10, 10)] = 0xFFFFFF;
  g_charset->used[2] = true;
  RefreshCharset();
}

}  // namespace

TEST_F(CharsetWindowTest, OpensWithItsControlsAndTheirTexts) {
  EXPECT_EQ(WindowTitle(kWindowCharset), "Velmor.EX - CharSet-Generator");
  EXPECT_TRUE(WindowVisible(kWindowCharset));  // "Charset-Hide" 0
  int x = 0, y = 0, width = 0, height = 0;
  WindowPlacement(kWindowCharset, &x, &y, &width, &height);
  EXPECT_EQ(width, 298);
  EXPECT_EQ(height, 316);
  for (int id = kCharsetCellFirst; id <= kCharsetCellLast; ++id) EXPECT_TRUE(ControlExists(id));
  EXPECT_EQ(WindowTexts(), (std::vector<std::string>{
                               "Save picture", "Import image", "Auto background", "Reset",
                               "Import image", "Import from clipboard", "Export to image",
                               "Export to clipboard", "Export sheet for engines...", "Reset"}));
  // The cell pictures are drawn at once.
  for (int cell = 0; cell < kCharsetCells; ++cell)
    EXPECT_EQ(g_slots[kSlotCharsetFirst + cell].width, 72);

  // Hidden by default; the close box only hides; ShowCharsetWindow brings it back.
  kCharsetWindowRow.close();
  g_shell->prefs.charset_hide = 1;
  ASSERT_EQ(CreateCharsetWindow(), 0);
  EXPECT_FALSE(WindowVisible(kWindowCharset));
  ShowCharsetWindow();
  EXPECT_TRUE(WindowVisible(kWindowCharset));
  Post(kEventClose, kWindowCharset, 0);
  Run();
  EXPECT_TRUE(WindowExists(kWindowCharset));
  EXPECT_FALSE(WindowVisible(kWindowCharset));
}

TEST_F(CharsetWindowTest, CellResetFreesOnlyThatCell) {
  for (bool& used : g_charset->used) used = true;
  RefreshCharset();
  CellCommand(6, kCharsetMenuReset);
  Run();
  for (int cell = 0; cell < kCharsetCells; ++cell) EXPECT_EQ(g_charset->used[cell], cell != 6);
  // Its picture is the background colour alone.
  const ImageSlot& slot = g_slots[kSlotCharsetFirst + 6];
  for (int p = 0; p < 72 * 128; ++p)
    ASSERT_EQ(MakeColor(slot.rgb[3 * p], slot.rgb[3 * p + 1], slot.rgb[3 * p + 2]),
              g_shell->prefs.charset_background);
  // A command without a clicked cell acts on nothing.
  Post(kEventMenu, kWindowCharset, kCharsetMenuReset);
  Run();
  EXPECT_TRUE(g_charset->used[0]);
}

// Exported cells and the saved sheet show transparent pixels in the sheet background, which the
// file's palette holds first even when no pixel of the picture has it.
TEST_F(CharsetWindowTest, ExportsAndSaveCarryTheBackgroundAsPaletteEntryZero) {
  g_shell->prefs.charset_auto_background = false;
  g_shell->prefs.charset_background = MakeColor(255, 0, 255);
  for (Color& c : g_charset->cells[1]) c = MakeColor(20, 40, 60);  // fully opaque
  g_charset->used[1] = true;
  RefreshCharset();
  ScriptFileDialogs({folder.path + "cell", folder.path + "sheet.bmp"});
  CellCommand(1, kCharsetMenuExportImage);
  PressButton(kCharsetSave);
  Run();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(PaletteEntryZero(folder.path + "cell.png"), MakeColor(255, 0, 255));
  EXPECT_EQ(PaletteEntryZero(folder.path + "sheet.bmp"), MakeColor(255, 0, 255));
  ASSERT_EQ(LoadImageFile(kTestSlot, folder.path + "sheet.bmp"), 0);
  EXPECT_EQ(g_slots[kTestSlot].width, 288);
  EXPECT_EQ(g_slots[kTestSlot].height, 256);
  EXPECT_EQ(GetSlotPixel(kTestSlot, 72 + 5, 5), MakeColor(20, 40, 60));
  EXPECT_EQ(GetSlotPixel(kTestSlot, 5, 5), MakeColor(255, 0, 255));  // free cell 0
  EXPECT_FALSE(SlotExists(kSlotCharsetSheet));
  EXPECT_EQ(g_shell->prefs.standard_file, folder.path + "sheet");

  // To the clipboard goes the cell's picture as shown.
  CellCommand(1, kCharsetMenuExportClipboard);
  Run();
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  ASSERT_EQ(TakeClipboardImage(&rgb, &width, &height), 0);
  ASSERT_EQ(width, 72);
  ASSERT_EQ(height, 128);
  EXPECT_EQ(0, memcmp(rgb.data(), g_slots[kSlotCharsetFirst + 1].rgb, rgb.size()));
}

TEST_F(CharsetWindowTest, SaveButtonWarnsFirstAndLeavesNoSheetBehind) {
  const struct {
    const char* name;
    bool auto_background;
    std::string path;  // the save dialog's answer, "" cancels
    std::vector<std::string> texts;
    bool saved;
  } kCases[] = {
      {"background used, cancelled",
       false,
       "",
       {"Warning!\rBackground color is used in char"},
       false},
      {"background used, saved",
       false,
       "used.png",
       {"Warning!\rBackground color is used in char"},
       true},
      {"automatic background is never used", true, "auto.png", {}, true},
      {"a file the library cannot write", true, "sheet.xyz", {"Can't save file."}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_shell->prefs.charset_auto_background = c.auto_background;
    g_shell->prefs.charset_background = kWhite;
    UseCellTwo(MakeColor(1, 2, 3));
    g_shell->prefs.standard_file = "before";
    const std::string path = c.path.empty() ? "" : folder.path + c.path;
    ScriptFileDialogs({path});
    ScriptMessageBoxes({});
    PressButton(kCharsetSave);
    Run();
    EXPECT_EQ(ShownTexts(), c.texts);
    EXPECT_EQ(FileExists(path), c.saved);
    EXPECT_EQ(g_shell->prefs.standard_file, c.saved ? WithoutExtension(path) : "before");
    EXPECT_FALSE(SlotExists(kSlotCharsetSheet));
  }
}

// Presses of the background button in a row, over cells that use white.
TEST_F(CharsetWindowTest, BackgroundButton) {
  const Color kRed = MakeColor(255, 0, 0);
  UseCellTwo(MakeColor(1, 2, 3));
  const struct {
    const char* name;
    Color answer;  // what the colour dialog answers if it is asked; -1 cancels
    bool auto_after;
    Color background_after;  // -1: the automatic choice
    bool warned;
  } kSteps[] = {
      {"cancel keeps the automatic background", kNoColor, true, kNoColor, false},
      {"a colour the cells use warns", kWhite, false, kWhite, true},
      {"off switches it on without asking", kRed, true, kNoColor, false},
      {"a colour they do not use, though the previous one was used", kRed, false, kRed, false},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.name);
    ScriptColorDialogs({step.answer});
    ScriptMessageBoxes({});
    PressButton(kCharsetBackground);
    Run();
    EXPECT_EQ(g_shell->prefs.charset_auto_background, step.auto_after);
    if (step.background_after != kNoColor) {
      EXPECT_EQ(g_shell->prefs.charset_background, step.background_after);
    }
    EXPECT_EQ(ShownTexts().size(), step.warned ? 1u : 0u);
    EXPECT_EQ(ControlText(kCharsetBackground), step.auto_after ? "Auto background" : "Background");
    // The cell pictures show the new background.
    EXPECT_EQ(GetSlotPixel(kSlotCharsetFirst, 0, 0), g_shell->prefs.charset_background);
  }
}

TEST_F(CharsetWindowTest, ResetButtonFreesEveryCell) {
  for (bool& used : g_charset->used) used = true;
  PressButton(kCharsetReset);
  Run();
  EXPECT_EQ(FirstFreeCell(), 0);
  for (bool used : g_charset->used) EXPECT_FALSE(used);
}

// The mark shows the cell the menu will act on: the hovered cell, and from a click until the
// menu closed or its command is done, the clicked one.
TEST_F(CharsetWindowTest, MarkFollowsThePointerAndStaysOnTheClickedCell) {
  const struct {
    int kind;
    int id;
    int marked;
  } kSteps[] = {
      {kEventMouseMove, kCharsetCellFirst + 3, 3},
      {kEventMouseMove, 0, 3},  // the window's own report of the same move
      {kEventMouseLeave, kCharsetCellFirst + 3, -1},
      {kEventMouseMove, kCharsetCellFirst + 5, 5},
      {kEventControl, kCharsetCellFirst + 5, 5},
      {kEventMouseLeave, kCharsetCellFirst + 5, 5},  // the pointer goes to the menu
      {kEventMouseMove, kCharsetCellFirst + 2, 5},
      {kEventMenuClosed, kCharsetCellMenu, 2},
      {kEventControl, kCharsetCellFirst + 2, 2},
      {kEventMouseMove, kCharsetCellFirst + 7, 2},
      {kEventMenu, kCharsetMenuExportClipboard, 7},
  };
  for (const auto& step : kSteps) {
    Post(step.kind, kWindowCharset, step.id);
    Run();
    EXPECT_EQ(MarkedCharsetCell(), step.marked) << step.kind << " " << step.id;
  }
}

TEST_F(CharsetWindowTest, LanguageSwitchSetsEveryTextAgain) {
  g_shell->ui_text[kTextSavePicture] = "Bild speichern";
  g_shell->ui_text[kTextImportImage] = "Bild importieren";
  g_shell->ui_text[kTextAutoBackground] = "Auto-Hintergrund";
  g_shell->ui_text[kTextReset] = "Leeren";
  g_shell->ui_text[kTextImportFromClipboard] = "Aus Zwischenablage";
  g_shell->ui_text[kTextExportToImage] = "Als Bild";
  g_shell->ui_text[kTextExportToClipboard] = "In Zwischenablage";
  g_shell->ui_text[kTextExportSheetForEngines] = "Blatt f\xc3\xbcr Engines exportieren...";
  RelabelControls();
  EXPECT_EQ(WindowTexts(),
            (std::vector<std::string>{"Bild speichern", "Bild importieren", "Auto-Hintergrund",
                                      "Leeren", "Bild importieren", "Aus Zwischenablage",
                                      "Als Bild", "In Zwischenablage",
                                      "Blatt f\xc3\xbcr Engines exportieren...", "Leeren"}));
  // The background button says what the sheet does now.
  g_shell->prefs.charset_auto_background = true;
  ScriptColorDialogs({MakeColor(9, 9, 9)});
  PressButton(kCharsetBackground);
  Run();
  g_shell->ui_text[kTextBackground] = "Hintergrund";
  RelabelControls();
  EXPECT_EQ(ControlText(kCharsetBackground), "Hintergrund");
}

// The editor run from start to shutdown: the window opens where the preferences say and its place,
// visibility and background settings are written back.
// The editor's runs script their message boxes and find their sets; the next case starts
// without either.
class CharsetWindowRun : public ::testing::Test {
 protected:
  void TearDown() override {
    EndDialogScripts();
    ClearNames();
  }
};

TEST_F(CharsetWindowRun, KeepsItsPlaceBetweenRuns) {
  const struct {
    const char* name;
    const char* stored;
    bool close_box;
    const char* written;
  } kCases[] = {
      {"placed and shown", "Charset-X = 123\r\nCharset-Y = 77\r\nCharset-Hide = 0\r\n", false,
       "Charset-X = 123\r\nCharset-Y = 77\r\nCharset-Hide = 0\r\n"},
      {"closed by its close box", "Charset-X = 40\r\nCharset-Y = 50\r\nCharset-Hide = 0\r\n", true,
       "Charset-X = 40\r\nCharset-Y = 50\r\nCharset-Hide = 1\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder dir;
    dir.Write("Velmor.EX.ini", std::string("[global]\r\nopendidyouknow = 0\r\n[fenster]\r\n") +
                                   c.stored +
                                   "[farbe]\r\nCharset-Hintergrund = 255\r\n"
                                   "Charset-AutoHintergrund = 0\r\n");
    Event event;
    if (c.close_box) {
      event.kind = kEventClose;
      event.window = kWindowCharset;
      PostEvent(event);
    }
    event.kind = kEventClose;
    event.window = kWindowComposer;
    PostEvent(event);
    static char arg0[] = "Velmor.EX.exe";
    char* argv[] = {arg0, nullptr};
    ScriptMessageBoxes({});
    ASSERT_EQ(RunEditorIn(dir.path, 1, argv), 0);
    const std::string ini = ReadFileText(dir.path + "Velmor.EX.ini");
    EXPECT_NE(ini.find(c.written), std::string::npos) << ini;
    EXPECT_NE(ini.find("Charset-Hintergrund = 255\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Charset-AutoHintergrund = 0\r\n"), std::string::npos) << ini;
  }
}
