// The "Export for engines..." dialog on the offscreen platform, from the composer and from the
// CharSet generator's cell menu: its choices, the names it refuses, the overwrite question, the
// empty sheet, and where it is offered. Its input comes from the event queue and scripted
// dialogs; what it writes is checked by file and size (the formats have their readers' tests).
#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/export/export_dialog.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "tests/support/charset_window_fixture.h"

namespace {

class EngineExportDialogTest : public CharsetWindowTest {
 protected:
  void SetUp() override {
    CharsetWindowTest::SetUp();
    // A character of two colours with a transparent margin.
    for (int i = 0; i < kCellPixels; ++i)
      g_composer->composite[i] =
          (i % kCellWidth) < 4 ? kNoColor : MakeColor(200, 10 * (i % 20), 40);
    g_composer->background_color = MakeColor(0, 0, 248);
    g_composer->background_used = false;
    g_prefs.export_engine = kEngineGodot;
    g_prefs.export_scale = 0;
    g_prefs.export_folder = folder.path;
    g_prefs.standard_file = folder.path + "hero";
  }
  static void Press(int id) { Post(kEventControl, kWindowEngineExport, id); }
  // The user picks an entry of a list; the event carries it.
  static void Pick(int id, int entry) {
    Event event;
    event.kind = kEventControl;
    event.window = kWindowEngineExport;
    event.id = id;
    event.sub = kSubChanged;
    event.value = entry;
    PostEvent(event);
  }
  std::string File(const std::string& name) const { return folder.path + name; }
  // The picture's width and height as the image library reads them.
  static std::pair<int, int> Size(const std::string& path) {
    if (LoadImageFile(kTestSlot, path) != 0) return {0, 0};
    return {g_slots[kTestSlot].width, g_slots[kTestSlot].height};
  }
};

}  // namespace

// The dialog opens with the remembered target, the target's scale and the remembered file's
// name; "Export" writes the target's files into the folder and remembers the choices.
TEST_F(EngineExportDialogTest, ExportWritesTheTargetsFilesAndRemembersTheChoices) {
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_EQ(Size(File("hero.png")), std::make_pair(72, 128));
  EXPECT_TRUE(FileExists(File("hero.tres")));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "File saved.");
  EXPECT_FALSE(WindowExists(kWindowEngineExport));
  EXPECT_EQ(g_prefs.export_engine, kEngineGodot);
  EXPECT_EQ(g_prefs.export_scale, 1);
}

// "Choose..." takes the folder and, without its extension, the name from the save dialog; a
// target picked in the list starts at its own scale (RPG Maker: 2).
TEST_F(EngineExportDialogTest, ChooseSetsNameAndFolderAndATargetStartsAtItsOwnScale) {
  ASSERT_EQ(CreateFolder(File("game")), 0);
  g_prefs.export_engine = kEngineRpgMaker;
  g_prefs.export_scale = 5;
  ScriptFileDialogs({File("game/knight.whatever")});
  Press(kExportChooseButton);
  Pick(kExportEngineList, kEngineRpgMaker);
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  ASSERT_EQ(ShownFileDialogs().size(), 1u);
  EXPECT_TRUE(ShownFileDialogs()[0].save);
  EXPECT_EQ(ShownFileDialogs()[0].name, "hero");
  EXPECT_EQ(Size(File("game/$knight.png")), std::make_pair(144, 256));
  EXPECT_EQ(g_prefs.export_folder, File("game"));
  EXPECT_EQ(g_prefs.export_scale, 2);
}

TEST_F(EngineExportDialogTest, NamesATargetCannotTakeAreRefusedAndNothingIsWritten) {
  const struct {
    const char* rule;
    int target;
    const char* chosen;
    int text;
  } kCases[] = {
      {"a space is outside the portable set", kEngineGodot, "my hero.png", kTextExportNameRefused},
      {"GameMaker names do not begin with a digit", kEngineGameMaker, "2hero.png",
       kTextExportGameMakerName},
      {"GameMaker names hold no hyphen", kEngineGameMaker, "my-hero.png", kTextExportGameMakerName},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    g_prefs.export_engine = c.target;
    ScriptMessageBoxes({});
    ScriptFileDialogs({File(c.chosen)});
    Press(kExportChooseButton);
    Press(kExportExportButton);
    Press(kExportCancelButton);
    EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
    std::string name = c.chosen;
    name.resize(name.size() - 4);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(c.text) + "\r" + name);
    std::vector<FolderEntry> entries;
    ASSERT_EQ(ListFolder(folder.path, "*", &entries), 0);
    EXPECT_TRUE(entries.empty());
  }
}

// Existing files are replaced only when the user agrees; "No" keeps them and the dialog open.
TEST_F(EngineExportDialogTest, ExistingFilesAreOverwrittenOnlyAfterYes) {
  folder.Write("hero.tres", "mine");
  ScriptMessageBoxes({kAnswerNo});
  Press(kExportExportButton);
  Press(kExportCancelButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Overwrite file?\rhero.tres");
  EXPECT_EQ(ReadFileText(File("hero.tres")), "mine");
  EXPECT_FALSE(FileExists(File("hero.png")));

  ScriptMessageBoxes({kAnswerYes});
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_NE(ReadFileText(File("hero.tres")), "mine");
}

// From the CharSet generator: a sheet target writes one picture of the used cells; a target of
// single characters one set per used cell, numbered by cell; an empty sheet is refused.
TEST_F(EngineExportDialogTest, TheCharsetGeneratorExportsItsUsedCells) {
  g_prefs.standard_file = folder.path + "party";
  Press(kExportExportButton);
  Press(kExportCancelButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX - CharSet-Generator");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The CharSet is empty.");

  for (int cell : {0, 2}) {
    g_charset_used[cell] = true;
    std::copy(g_composer->composite, g_composer->composite + kCellPixels, g_charset_cells[cell]);
  }
  ScriptMessageBoxes({});
  g_prefs.export_engine = kEngineRpgMaker;
  g_prefs.export_scale = 1;
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), 0);
  EXPECT_EQ(Size(File("party.png")), std::make_pair(288, 256));
  EXPECT_FALSE(FileExists(File("$party.png")));

  g_prefs.export_engine = kEngineTiled;
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), 0);
  for (const char* name : {"party_1.png", "party_1.tsx", "party_3.png", "party_3.tsx"})
    EXPECT_TRUE(FileExists(File(name))) << name;
  EXPECT_FALSE(FileExists(File("party_2.png")));
}

// The CharSet keys the background out: a character that uses it is warned about first.
TEST_F(EngineExportDialogTest, TheCharsetWarnsWhenTheCharacterUsesTheBackground) {
  g_prefs.export_engine = kEngineCharset;
  g_composer->background_used = true;
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextBackgroundUsedWarning));
  EXPECT_EQ(Size(File("hero.png")), std::make_pair(288, 256));
}

// The CharSet generator offers it in its cell menu after its "Export to clipboard".
TEST_F(EngineExportDialogTest, OfferedInTheCellMenuForTheWholeSheet) {
  bool found = false;
  const std::vector<MenuItemInfo> cell_menu = MenuItems(kCharsetCellMenu);
  for (size_t i = 1; i < cell_menu.size(); ++i)
    if (cell_menu[i].id == kCharsetMenuExportEngines) {
      found = true;
      EXPECT_EQ(cell_menu[i - 1].id, kCharsetMenuExportClipboard);
      EXPECT_EQ(cell_menu[i].text, "Export for engines...");
    }
  EXPECT_TRUE(found);
  // The cell menu's entry exports the whole sheet, whichever cell was clicked.
  g_charset_used[5] = true;
  g_prefs.export_engine = kEngineGif;
  CellCommand(1, kCharsetMenuExportEngines);
  Press(kExportExportButton);
  Run();
  EXPECT_TRUE(FileExists(File("hero_6.gif")));
}

// The list's Defold entry writes the picture and the tile source that names it.
TEST_F(EngineExportDialogTest, TheDefoldEntryWritesThePictureAndItsTileSource) {
  Pick(kExportEngineList, kEngineDefold);
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_EQ(Size(File("hero.png")), std::make_pair(72, 128));
  EXPECT_EQ(ReadFileText(File("hero.tilesource")).rfind("image: \"/hero.png\"\n", 0), 0u);
  EXPECT_EQ(g_prefs.export_engine, kEngineDefold);
}
