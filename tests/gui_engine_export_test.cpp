// The "Export for engines..." dialog on the offscreen platform, from the composer and from the
// CharSet generator's cell menu: its choices, the names it refuses, the overwrite question, the
// empty sheet, the sheet's files named after each cell's character, and where it is offered. Its
// input comes from the event queue, scripted dialogs and a name typed once the dialog waits; what
// it writes is checked by file and size (the formats have their readers' tests).
#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/export/export_dialog.h"
#include "editor/image/compose.h"
#include "editor/composer/character_edits.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/layer_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/names.h"
#include "editor/shell/pictures_folder.h"
#include "editor/shell/shell_state.h"
#include "tests/support/charset_window_fixture.h"
#include "tests/support/resource_fixtures.h"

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
    g_shell->prefs.export_engine = kEngineGodot;
    g_shell->prefs.export_scale = 0;
    g_shell->prefs.export_folder = folder.path;
    g_shell->prefs.export_name.clear();
    g_shell->prefs.standard_file = folder.path + "hero";
    g_composer->character_name.clear();
  }
  void TearDown() override {
    CallWhenIdle(nullptr);
    for (std::string& name : g_charset->names) name.clear();
    CharsetWindowTest::TearDown();
  }
  static void Press(int id) { Post(kEventControl, kWindowEngineExport, id); }
  // Once the dialog waits, the user clears "All animations" and presses "Export": the walk alone.
  static void ExportWalkAlone() {
    CallWhenIdle([] {
      SetControlValue(kExportAnimationsBox, 0);
      Press(kExportExportButton);
    });
  }
  // Once the dialog waits, the user types the name into its field (replacing what it showed) and
  // presses the buttons.
  static void TypeName(const std::string& name, std::vector<int> presses) {
    g_typed = name;
    g_presses = std::move(presses);
    CallWhenIdle([] {
      SetControlText(kExportNameField, g_typed);
      for (int id : g_presses) Press(id);
    });
  }
  static inline std::string g_typed;
  static inline std::vector<int> g_presses;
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
// name; "Export" writes the target's files into the folder, lists them and remembers the choices.
TEST_F(EngineExportDialogTest, ExportWritesTheTargetsFilesListsThemAndRemembersTheChoices) {
  ExportWalkAlone();
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_EQ(Size(File("hero.png")), std::make_pair(72, 128));
  EXPECT_TRUE(FileExists(File("hero.tres")));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextFilesSaved) + "\rhero.png\rhero.tres");
  EXPECT_FALSE(WindowExists(kWindowEngineExport));
  EXPECT_EQ(g_shell->prefs.export_engine, kEngineGodot);
  EXPECT_EQ(g_shell->prefs.export_scale, 1);
  EXPECT_EQ(g_shell->prefs.export_name, "hero");

  // One file is named after the one-file text.
  g_shell->prefs.export_engine = kEngineGif;
  ScriptMessageBoxes({});
  ExportWalkAlone();
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextFileSaved) + "\rhero.gif");
}

// "All animations" starts checked: the files carry every animation, as velmor export writes them
// by default (a GIF for each, the SpriteFrames' picture the grid of them all).
TEST_F(EngineExportDialogTest, AllAnimationsStartsCheckedAndGoesIntoTheFiles) {
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  // Hurt's five frames across, four rows for each of the seven animations, places of 32 x 32
  // one pixel apart.
  EXPECT_EQ(Size(File("hero.png")), std::make_pair(5 * 33 - 1, 28 * 33 - 1));
  EXPECT_NE(ReadFileText(File("hero.tres")).find("&\"collapse_left\""), std::string::npos);
  g_shell->prefs.export_engine = kEngineGif;
  ScriptMessageBoxes({});
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  std::string listed = UiTextAt(kTextFilesSaved) + "\rhero.gif";
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a)
    listed += std::string("\rhero_") + kAnimations[a].name + ".gif";
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, listed);
}

// The name typed in the field names the files; "Choose..." picks the folder in the folder
// dialog, opened where the files would go; both are what the dialog opens with next time. A
// target picked in the list starts at its own scale (RPG Maker: 2).
TEST_F(EngineExportDialogTest, TheTypedNameAndTheChosenFolderAreUsedAndRemembered) {
  ASSERT_EQ(CreateFolder(File("game")), 0);
  g_shell->prefs.export_engine = kEngineRpgMaker;
  g_shell->prefs.export_scale = 5;
  ScriptFileDialogs({File("game")});
  Press(kExportChooseButton);
  Pick(kExportEngineList, kEngineRpgMaker);
  TypeName("knight", {kExportExportButton});
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  ASSERT_EQ(ShownFileDialogs().size(), 1u);
  EXPECT_FALSE(ShownFileDialogs()[0].save);
  EXPECT_TRUE(ShownFileDialogs()[0].filters.empty()) << "a folder dialog";
  EXPECT_EQ(ShownFileDialogs()[0].folder, folder.path);
  EXPECT_EQ(Size(File("game/$knight.png")), std::make_pair(144, 256));
  EXPECT_EQ(g_shell->prefs.export_folder, File("game"));
  EXPECT_EQ(g_shell->prefs.export_name, "knight");
  EXPECT_EQ(g_shell->prefs.export_scale, 2);

  const ExportChoices next = InitialExportChoices(kExportSheet);
  EXPECT_EQ(next.name, "knight");
  EXPECT_EQ(next.folder, File("game"));
}

// Before the first export, or when the folder written last is gone, the files go to the user's
// pictures folder, not to the program folder the remembered file name lies in.
TEST_F(EngineExportDialogTest, TheFirstExportGoesToThePicturesFolder) {
  ASSERT_EQ(CreateFolder(File("Pictures")), 0);
  const char* before = std::getenv("XDG_PICTURES_DIR");
  const std::string kept = before ? before : "";
  setenv("XDG_PICTURES_DIR", File("Pictures").c_str(), 1);
  for (const char* last : {"", "/no/such/folder"}) {
    SCOPED_TRACE(last);
    g_shell->prefs.export_folder = last;
    EXPECT_EQ(InitialExportChoices(kExportCharacter).folder, File("Pictures"));
  }
  if (before)
    setenv("XDG_PICTURES_DIR", kept.c_str(), 1);
  else
    unsetenv("XDG_PICTURES_DIR");
}

TEST_F(EngineExportDialogTest, NamesATargetCannotTakeAreRefusedAndNothingIsWritten) {
  const struct {
    const char* rule;
    int target;
    const char* typed;
    int text;
  } kCases[] = {
      {"a space is outside the portable set", kEngineGodot, "my hero", kTextExportNameRefused},
      {"a trailing space is not taken away", kEngineGodot, "hero ", kTextExportNameRefused},
      {"an emptied field", kEngineGodot, "", kTextExportNameRefused},
      {"GameMaker names do not begin with a digit", kEngineGameMaker, "2hero",
       kTextExportGameMakerName},
      {"GameMaker names hold no hyphen", kEngineGameMaker, "my-hero", kTextExportGameMakerName},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    g_shell->prefs.export_engine = c.target;
    ScriptMessageBoxes({});
    TypeName(c.typed, {kExportExportButton, kExportCancelButton});
    EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(c.text) + "\r" + c.typed);
    std::vector<FolderEntry> entries;
    ASSERT_EQ(ListFolder(folder.path, "*", &entries), 0);
    EXPECT_TRUE(entries.empty());
  }
}

// Existing files are replaced only when the user agrees, asked once about all of them; "No" keeps
// them and the dialog open.
TEST_F(EngineExportDialogTest, ExistingFilesAreOverwrittenOnlyAfterYes) {
  folder.Write("hero.tres", "mine");
  ScriptMessageBoxes({kAnswerNo});
  Press(kExportExportButton);
  Press(kExportCancelButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextOverwriteFile) + "\rhero.tres");
  EXPECT_EQ(ReadFileText(File("hero.tres")), "mine");
  EXPECT_FALSE(FileExists(File("hero.png")));

  folder.Write("hero.png", "mine too");
  ScriptMessageBoxes({kAnswerNo});
  Press(kExportExportButton);
  Press(kExportCancelButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextOverwriteFiles) + "\rhero.png\rhero.tres");
  EXPECT_EQ(ReadFileText(File("hero.png")), "mine too");

  ScriptMessageBoxes({kAnswerYes});
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_NE(ReadFileText(File("hero.tres")), "mine");
}

// From the CharSet generator: a sheet target writes one picture of the used cells; a target of
// single characters one set per used cell, numbered by cell; an empty sheet is refused.
TEST_F(EngineExportDialogTest, TheCharsetGeneratorExportsItsUsedCells) {
  g_shell->prefs.standard_file = folder.path + "party";
  Press(kExportExportButton);
  Press(kExportCancelButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX - CharSet-Generator");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The CharSet is empty.");

  for (int cell : {0, 2}) {
    g_charset->used[cell] = true;
    std::copy(g_composer->composite, g_composer->composite + kCellPixels, g_charset->cells[cell]);
  }
  ScriptMessageBoxes({});
  g_shell->prefs.export_engine = kEngineRpgMaker;
  g_shell->prefs.export_scale = 1;
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), 0);
  EXPECT_EQ(Size(File("party.png")), std::make_pair(288, 256));
  EXPECT_FALSE(FileExists(File("$party.png")));

  g_shell->prefs.export_engine = kEngineTiled;
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), 0);
  for (const char* name : {"party_1.png", "party_1.tsx", "party_3.png", "party_3.tsx"})
    EXPECT_TRUE(FileExists(File(name))) << name;
  EXPECT_FALSE(FileExists(File("party_2.png")));
}

// Each cell's files are named after its own character: the file the composer last opened or
// saved it as, or the picture imported into the cell. Cells without a name the target takes are
// numbered after the dialog's name; a name an earlier cell took gets its cell's number, so no
// cell's files replace another's.
TEST_F(EngineExportDialogTest, SheetFilesAreNamedAfterEachCellsCharacter) {
  ASSERT_EQ(SaveCharacter(File("mage.char")), 0);
  ASSERT_EQ(SaveCharacter(File("hero.char")), 0);
  ASSERT_EQ(LoadCharacter(File("mage.char")), 0);
  ASSERT_EQ(CopyCharacterToCharset(), 0);
  ASSERT_EQ(LoadCharacter(File("hero.char")), 0);
  ASSERT_EQ(CopyCharacterToCharset(), 1);
  ASSERT_EQ(CopyCharacterToCharset(), 2);
  ResetCharacter();
  ASSERT_EQ(CopyCharacterToCharset(), 3);
  // A picture imported into cell 4 by the cell menu, its background clicked in the picker.
  ASSERT_EQ(CreateSlot(kTestSlot, kCellWidth, kCellHeight), 0);
  WritePicture("my knight.png");
  ScriptFileDialogs({File("my knight.png")});
  CellCommand(4, kCharsetMenuImportImage);
  PickAt(0, 0);
  Run();
  ASSERT_TRUE(g_charset->used[4]);
  g_charset->used[5] = true;
  g_charset->names[5] = "MAGE";

  TypeName("party", {kExportExportButton});
  EXPECT_EQ(RunEngineExportDialog(kExportSheet), 0);
  const struct {
    const char* file;
    const char* why;
  } kFiles[] = {
      {"mage.png", "opened from mage.char"},
      {"hero.png", "opened from hero.char"},
      {"hero_3.png", "the same character again"},
      {"party_4.png", "reset: a character without a name"},
      {"party_5.png", "\"my knight\" is no name the target takes"},
      {"MAGE_6.png", "a name an earlier cell took, in other letter case"},
  };
  for (const auto& f : kFiles) EXPECT_TRUE(FileExists(File(f.file))) << f.file << ": " << f.why;
  // A description names its own picture: the pair stays together.
  EXPECT_NE(ReadFileText(File("hero_3.tres")).find("\"hero_3.png\""), std::string::npos);
  EXPECT_FALSE(FileExists(File("party_1.png")));
}

// The CharSet keys the background out: a character that uses it is warned about first.
TEST_F(EngineExportDialogTest, TheCharsetWarnsWhenTheCharacterUsesTheBackground) {
  g_shell->prefs.export_engine = kEngineCharset;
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
      EXPECT_EQ(cell_menu[i].text, UiTextAt(kTextExportSheetForEngines));
    }
  EXPECT_TRUE(found);
  // The cell menu's entry exports the whole sheet, whichever cell was clicked.
  g_charset->used[5] = true;
  g_shell->prefs.export_engine = kEngineGif;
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
  EXPECT_EQ(g_shell->prefs.export_engine, kEngineDefold);
}

// With every animation, Defold's atlas and its frame pictures come beside the tile source; the
// message names the first files and counts the rest, so that it fits on the screen, and asking
// before replacing them does the same.
TEST_F(EngineExportDialogTest, TheDefoldAtlasFilesAreListedUpToTheMostAMessageHolds) {
  Pick(kExportEngineList, kEngineDefold);
  Press(kExportExportButton);
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
  EXPECT_TRUE(FileExists(File("hero.atlas")));
  EXPECT_EQ(Size(File("hero_collapse_left_2.png")), std::make_pair(32, 32));
  std::vector<ExportFile> files;
  ExportSource source;
  source.count = 1;
  source.cells[0] = g_composer->composite;
  source.name = "hero";
  source.animations = kExportAllAnimations;
  ASSERT_EQ(BuildEngineExport(kEngineDefold, source, &files), 0);
  ASSERT_GT(files.size(), kListedFiles);
  // The credits of the layers go last, where there are any.
  const size_t written = files.size() + (FileExists(File("hero.credits.txt")) ? 1 : 0);
  std::string more = UiTextAt(kTextAndMore);
  more.replace(more.find("%1"), 2, std::to_string(written - kListedFiles + 1));
  for (int text : {kTextFilesSaved, kTextOverwriteFiles}) {
    std::string listed = UiTextAt(text);
    for (size_t i = 0; i + 1 < kListedFiles; ++i) listed += "\r" + files[i].name;
    listed += "\r" + more;
    ASSERT_EQ(ShownMessageBoxes().size(), 1u) << text;
    EXPECT_EQ(ShownMessageBoxes()[0].text, listed) << text;
    if (text == kTextOverwriteFiles) break;
    ScriptMessageBoxes({kAnswerNo});
    Press(kExportExportButton);
    Press(kExportCancelButton);
    EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
  }
}

// Escape cancels the dialog, as its "Cancel" does: nothing is written.
TEST_F(EngineExportDialogTest, EscapeCancelsTheDialog) {
  CallWhenIdle([] { SendKeyPress("Escape"); });
  EXPECT_EQ(RunEngineExportDialog(kExportCharacter), -1);
  EXPECT_FALSE(WindowExists(kWindowEngineExport));
  EXPECT_FALSE(FileExists(File("hero.tres")));
  EXPECT_FALSE(FileExists(File("hero.png")));
}

// Pieces whose licences ask for attribution or share-alike: the dialog says so, naming the
// credits file, before it writes; the pictures it writes carry the credits in their text chunk,
// the credits file lies beside them. Pieces that ask nothing make it say nothing of the kind.
TEST_F(EngineExportDialogTest, TheLicencesAsksAreSaidBeforeWritingAndThePicturesCarryTheCredits) {
  // The set and the layer's piece are the case's own: gone again at its end, however it ends.
  struct Restore {
    ~Restore() {
      g_shell->set_names[0].clear();
      g_shell->set_count = 0;
      g_composer->layers[0].name.clear();
    }
  } restore;
  ASSERT_EQ(g_shell->set_count, 0);
  ASSERT_EQ(AddSetName("normal"), 0);
  g_shell->prefs.set_index = 0;
  folder.MakeFolder("normal/body");
  ResourceBuffer buffer;
  MakeSampleResource(3, &buffer);
  const ResourceCredits shared = {"Ada", "CC-BY-SA-4.0", "", ""};
  const ResourceCredits free = {"Bo", "CC0-1.0", "", ""};
  ASSERT_EQ(SaveResource(buffer, "normal\\body\\shared.kfr", &shared), 0);
  ASSERT_EQ(SaveResource(buffer, "normal\\body\\free.kfr", &free), 0);
  const struct {
    const char* name;
    const char* piece;
    bool said;
  } kCases[] = {{"share-alike", "shared.kfr", true}, {"no conditions", "free.kfr", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_composer->layers[0].name = c.piece;
    ScriptMessageBoxes({});
    ExportWalkAlone();
    EXPECT_EQ(RunEngineExportDialog(kExportCharacter), 0);
    const std::vector<ShownMessageBox>& shown = ShownMessageBoxes();
    ASSERT_EQ(shown.size(), c.said ? 2u : 1u);
    if (c.said) {
      EXPECT_EQ(shown[0].text, CreditsNotice(kAsksAttribution | kAsksShareAlike, "hero"));
    }
    EXPECT_EQ(shown.back().text,
              UiTextAt(kTextFilesSaved) + "\rhero.png\rhero.tres\rhero.credits.txt");
    const std::string png = ReadFileText(File("hero.png"));
    std::vector<uint8_t> data;
    ASSERT_EQ(FindPngChunk(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "tEXt", &data),
              0);
    EXPECT_EQ(std::string(data.begin(), data.end()),
              std::string("Credits\0", 8) +
                  (c.said ? "Ada\n  licence: CC-BY-SA-4.0\n  pieces: body/shared.kfr\n"
                          : "Bo\n  licence: CC0-1.0\n  pieces: body/free.kfr\n"));
    EXPECT_EQ(ReadFileText(File("hero.credits.txt")),
              "Credits of hero\n\n" + std::string(data.begin() + 8, data.end()));
    ASSERT_EQ(DeleteFile(File("hero.png")), 0);
    ASSERT_EQ(DeleteFile(File("hero.tres")), 0);
    ASSERT_EQ(DeleteFile(File("hero.credits.txt")), 0);
  }
}
