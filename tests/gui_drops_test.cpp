// Files dropped on the editor's windows, through the platform's own drag and drop events: the
// composer opens a character file or a picture that carries one as "Load CHAR" does (messages,
// recent files, one undo step), the import window imports a picture as "Import image" does, and
// a file dropped on the window of the other kind opens where it belongs; the direction pictures
// name their direction.
#include <cstring>

#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/shell/file_dialogs.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_window.h"
#include "editor/import/import_windows.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/app/menu_bar.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "tests/gui_composer_fixture.h"

namespace {

std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const ShownMessageBox& m : ShownMessageBoxes()) texts.push_back(m.text);
  return texts;
}

// The seven layers' names, which tell the characters of these tests apart.
std::vector<std::string> LayerNames() {
  std::vector<std::string> names;
  for (const LayerRecord& layer : g_composer->layers) names.push_back(layer.name);
  return names;
}

class Drops : public ComposerTest {
 protected:
  // Builds the character the drops load, saved as hero.char and as the picture hero.png, and a
  // picture of it without a character, then resets the composer.
  void MakeFiles() {
    Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
    SelectTab(2);
    Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
    hero = LayerNames();
    ScriptFileDialogs({dir.path + "hero.char", dir.path + "hero.png"});
    Menu(kCmdSaveChar);
    Click(kSavePictureButton);
    ASSERT_EQ(SaveImageFile(kSlotCharacter, dir.path + "plain.png"), 0);
    dir.Write("notes.txt", "no character");
    SelectTab(0);
    Click(kResetButton);
    for (std::string& f : g_shell->prefs.recent_files) f.clear();
    BuildMenuBar();
    ScriptMessageBoxes({});
  }
  void Drop(int window, const std::string& name) {
    ASSERT_EQ(DeliverFileDrop(window, dir.path + name, 40, 50), 0) << name;
    Run();
  }
  std::vector<std::string> hero;
};

}  // namespace

// [SECTION] Platform
TEST_F(Drops, DropBecomesAnEventWithThePathAndTheClientPoint) {
  ASSERT_EQ(DeliverFileDrop(kWindowComposer, dir.path + "any file.char", 12, 34), 0);
  Event e;
  ASSERT_TRUE(PollEvent(&e));
  EXPECT_EQ(e.kind, kEventDrop);
  EXPECT_EQ(e.window, kWindowComposer);
  EXPECT_EQ(e.x, 12);
  EXPECT_EQ(e.y, 34);
  EXPECT_EQ(DroppedFile(e.sub), dir.path + "any file.char");
  EXPECT_EQ(DroppedFile(e.sub + 1), "") << "no such drop";
  // A drag that carries no local file is refused, and a window that takes no drops refuses all.
  EXPECT_EQ(DeliverFileDrop(kWindowComposer, "", 12, 34), -1);
  EXPECT_EQ(DeliverFileDrop(kWindowPreview, dir.path + "hero.char", 10, 10), -1);
  EXPECT_FALSE(PollEvent(&e));
}

// [SECTION] Composer
TEST_F(Drops, ComposerOpensWhatLoadCharOpens) {
  MakeFiles();
  struct Case {
    const char* rule;
    const char* file;
    bool loads;
    int message;  // the text of the one message, -1 for none
  };
  const Case cases[] = {
      {"a character file loads", "hero.char", true, -1},
      {"a picture that carries its character loads", "hero.png", true, -1},
      {"a picture without a character asks whether to import it", "plain.png", false,
       kTextPictureHoldsNoCharacter},
      {"a file of another kind is no character", "notes.txt", false, kTextCantOpenFile},
      {"a file that is gone", "gone.char", false, kTextCantOpenFile},
  };
  for (const Case& c : cases) {
    Click(kResetButton);
    for (std::string& f : g_shell->prefs.recent_files) f.clear();
    g_shell->prefs.standard_file = dir.path + "before";
    ScriptMessageBoxes({kAnswerNo});
    const std::vector<std::string> before = LayerNames();
    Drop(kWindowComposer, c.file);
    if (c.loads) {
      EXPECT_EQ(LayerNames(), hero) << c.rule;
      EXPECT_TRUE(ShownMessageBoxes().empty()) << c.rule;
      EXPECT_EQ(g_shell->prefs.recent_files[0], dir.path + c.file) << c.rule;
      EXPECT_EQ(g_shell->prefs.standard_file, WithoutExtension(dir.path + c.file)) << c.rule;
      EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1)) << c.rule;
    } else {
      EXPECT_EQ(LayerNames(), before) << c.rule;
      EXPECT_EQ(MessageTexts(),
                std::vector<std::string>{UiTextAt(c.message) + "\r" + std::string(c.file)})
          << c.rule;
      EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX") << c.rule;
      EXPECT_EQ(ShownMessageBoxes()[0].buttons,
                c.message == kTextCantOpenFile ? kButtonsOk : kButtonsYesNo)
          << c.rule;
      EXPECT_EQ(g_shell->prefs.recent_files[0], "") << c.rule;
      EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "before") << c.rule;
      EXPECT_FALSE(WindowExists(kWindowImport)) << c.rule << ": \"No\" imports nothing";
    }
  }
}

// Each window opens the kind of file it opens by its own menu, whichever it was dropped on.
TEST_F(Drops, AFileDroppedOnTheOtherWindowOpensWhereItBelongs) {
  MakeFiles();
  // The picture without a character, imported on "Yes" as "Import image" imports it.
  ASSERT_EQ(OpenImportWindow(), 0);
  StopTimer(kTimerImport);
  ScriptFileDialogs({dir.path + "plain.png"});
  Post(kEventMenu, kImportCmdImportImage, 0, 0, 0, kWindowImport);
  Run();
  const ResourceBuffer by_menu = g_import->buffer;
  kImportWindowRow.close();
  ScriptMessageBoxes({kAnswerYes});
  Drop(kWindowComposer, "plain.png");
  ASSERT_TRUE(WindowExists(kWindowImport));
  StopTimer(kTimerImport);
  EXPECT_EQ(0, std::memcmp(by_menu.pixels, g_import->buffer.pixels, sizeof by_menu.pixels));
  EXPECT_EQ(LayerNames(), std::vector<std::string>(kLayerCount)) << "the composer is untouched";

  // A layer resource dropped on the composer loads in the import window as "Load resource".
  ScriptFileDialogs({dir.path + "normal/hair/long.kfr"});
  Post(kEventMenu, kImportCmdLoadResource, 0, 0, 0, kWindowImport);
  Run();
  const ResourceBuffer loaded = g_import->buffer;
  kImportWindowRow.close();
  ScriptMessageBoxes({});
  Drop(kWindowComposer, "normal/hair/long.kfr");
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_TRUE(WindowExists(kWindowImport));
  StopTimer(kTimerImport);
  EXPECT_EQ(0, std::memcmp(loaded.pixels, g_import->buffer.pixels, sizeof loaded.pixels));
  EXPECT_EQ(0, std::memcmp(loaded.groups, g_import->buffer.groups, sizeof loaded.groups));

  // A character file dropped on the import window opens in the composer on "Yes".
  ScriptMessageBoxes({kAnswerYes});
  Drop(kWindowImport, "hero.char");
  ASSERT_EQ(MessageTexts(),
            std::vector<std::string>{UiTextAt(kTextOpenCharacterInComposer) + "\rhero.char"});
  EXPECT_EQ(ShownMessageBoxes()[0].title, kImportWindowTitle);
  EXPECT_EQ(LayerNames(), hero);
  kImportWindowRow.close();
}

TEST_F(Drops, ADroppedCharacterIsUndoneAsOneStep) {
  MakeFiles();
  Click(Button(kCategoryBody, "normal\\body\\b.kfr"));
  const std::vector<std::string> before = LayerNames();
  Drop(kWindowComposer, "hero.png");
  ASSERT_EQ(LayerNames(), hero);
  Menu(kCmdUndo);
  EXPECT_EQ(LayerNames(), before);
  Menu(kCmdRedo);
  EXPECT_EQ(LayerNames(), hero);
}

// [SECTION] Import window
TEST_F(Drops, ImportWindowImportsAPictureAsImportImageDoes) {
  MakeFiles();
  ASSERT_EQ(OpenImportWindow(), 0);
  StopTimer(kTimerImport);
  Run();
  ScriptFileDialogs({dir.path + "plain.png"});
  Post(kEventMenu, kImportCmdImportImage, 0, 0, 0, kWindowImport);
  Run();
  const ResourceBuffer by_menu = g_import->buffer;
  ASSERT_EQ(OpenImportWindow(), 0);  // afresh
  StopTimer(kTimerImport);
  g_shell->prefs.import_standard_file.clear();
  Drop(kWindowImport, "plain.png");
  EXPECT_EQ(0, std::memcmp(by_menu.pixels, g_import->buffer.pixels, sizeof by_menu.pixels));
  EXPECT_EQ(0, std::memcmp(by_menu.palette, g_import->buffer.palette, sizeof by_menu.palette));
  EXPECT_EQ(g_shell->prefs.import_standard_file, dir.path + "plain");
  EXPECT_EQ(LayerNames(), std::vector<std::string>(kLayerCount)) << "the composer is untouched";
  // A file that is no picture: the message of "Import image".
  ScriptMessageBoxes({});
  Drop(kWindowImport, "notes.txt");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't open file.\rnotes.txt"});
  // A layer resource opens as "Load resource" opens it, whatever the case of its extension.
  std::vector<uint8_t> resource;
  ASSERT_EQ(ReadWholeFile("normal\\hair\\long.kfr", &resource), 0);
  ASSERT_EQ(WriteFileAtomic(dir.path + "LONG.KFR", resource.data(), resource.size()), 0);
  ScriptFileDialogs({dir.path + "LONG.KFR"});
  Post(kEventMenu, kImportCmdLoadResource, 0, 0, 0, kWindowImport);
  Run();
  const ResourceBuffer loaded = g_import->buffer;
  ASSERT_EQ(OpenImportWindow(), 0);
  StopTimer(kTimerImport);
  Drop(kWindowImport, "LONG.KFR");
  EXPECT_EQ(0, std::memcmp(loaded.pixels, g_import->buffer.pixels, sizeof loaded.pixels));
  EXPECT_EQ(0, std::memcmp(loaded.groups, g_import->buffer.groups, sizeof loaded.groups));
  EXPECT_NE(0, std::memcmp(by_menu.pixels, g_import->buffer.pixels, sizeof by_menu.pixels));
  EXPECT_EQ(g_shell->prefs.import_standard_file, dir.path + "LONG");
  kImportWindowRow.close();
}

// [SECTION] Direction pictures
TEST_F(Drops, DirectionPicturesNameTheirDirectionInTheLanguage) {
  const char* const english[4] = {"Facing back (walking away)", "Facing right",
                                  "Facing front (walking towards you)", "Facing left"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(ControlToolTip(kDirectionPictureFirst + row), english[row]) << row;
  // Empty lines keep the English texts.
  std::string lan(kTextDirectionTipBack, '\n');
  lan += "Blick nach hinten\n";
  dir.Write("language/german/main.lan", lan);
  LoadLanguage("german");
  ASSERT_EQ(UiTextAt(kTextDirectionTipBack), "Blick nach hinten");
  RelabelControls();
  EXPECT_EQ(ControlToolTip(kDirectionPictureFirst), "Blick nach hinten");
  EXPECT_EQ(ControlToolTip(kDirectionPictureFirst + 3), "Facing left") << "not in the file";
}
