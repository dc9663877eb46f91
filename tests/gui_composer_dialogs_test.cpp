// The shared file dialogs, colour dialog and clipboard transfer, with scripted dialogs on the
// offscreen platform.
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/shell/file_dialogs.h"
#include "editor/image/image_slots.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "Velmor.EX.exe";

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    ScriptMessageBoxes({});
    ScriptFileDialogs({});
    ScriptColorDialogs({});
  }
  void TearDown() override {
    PlatformStop();  // the next case starts on a stopped platform
    EndDialogScripts();
    ClearClipboard();
  }
  TempProgramFolder dir;
};

}  // namespace

TEST_F(Dialogs, OpenDialogOpensInTheDefaultFolderAndRemembersTheConfirmedPair) {
  ScriptFileDialogs({dir.path + "hero.char", ""});
  ScriptFileDialogFilters({1});
  EXPECT_EQ(OpenFileDialog("", "/home/u/chars/hero", kCharacterPattern, 0), dir.path + "hero.char");
  EXPECT_EQ(g_shell->selected_pattern, 1);
  ASSERT_EQ(ShownFileDialogs().size(), 1u);
  const ShownFileDialog& shown = ShownFileDialogs()[0];
  EXPECT_FALSE(shown.save);
  EXPECT_EQ(shown.folder, "/home/u/chars");
  EXPECT_EQ(shown.name, "hero");
  EXPECT_EQ(shown.selected, 0);
  ASSERT_EQ(shown.filters.size(), 2u);
  EXPECT_EQ(shown.filters[0].description, "Velmor.EX Char");
  EXPECT_EQ(shown.filters[0].wildcards, std::vector<std::string>{"*.char"});
  // Cancel gives "" and keeps the pair of the last confirmed dialog.
  EXPECT_EQ(OpenFileDialog("", "hero", kCharacterPattern, 0), "");
  EXPECT_EQ(g_shell->selected_pattern, 1);
  EXPECT_EQ(ShownFileDialogs()[1].folder, "");
  EXPECT_EQ(ShownFileDialogs()[1].name, "hero");
}

TEST_F(Dialogs, SaveDialogExtensionAndOverwriteQuestion) {
  dir.Write("hero.PNG", "x");
  dir.Write("villain.png", "x");
  dir.MakeFolder("taken.png");
  const struct {
    const char* name;
    const char* typed;
    int confirmed_pair;
    std::vector<int> answers;
    const char* expected;  // relative to the folder; "" for none
    const char* question;  // file name on the question's second line; "" for no question
  } kCases[] = {
      {"name without extension gets the pair's", "house", 0, {}, "house.png", ""},
      {"all keeps the typed name", "house", 2, {}, "house", ""},
      {"existing file, Yes", "hero.PNG", 0, {kAnswerYes}, "hero.PNG", "hero.PNG"},
      {"existing file, No cancels", "hero.PNG", 0, {kAnswerNo}, "", "hero.PNG"},
      {"the confirmed pair's extension", "hero", 1, {}, "hero.bmp", ""},
      {"existing file reached by the extension rule",
       "villain",
       0,
       {kAnswerYes},
       "villain.png",
       "villain.png"},
      {"a name differing in case only is another file: no question", "hero", 0, {}, "hero.png", ""},
      {"existing folder is asked about too", "taken", 0, {kAnswerNo}, "", "taken.png"},
  };
  for (const auto& c : kCases) {
    ScriptFileDialogs({dir.path + c.typed});
    ScriptFileDialogFilters({c.confirmed_pair});
    ScriptMessageBoxes(c.answers);
    std::string expected = *c.expected ? dir.path + c.expected : "";
    EXPECT_EQ(SaveFileDialog("", "", kPicturePattern, 0), expected) << c.name;
    if (*c.question) {
      ASSERT_EQ(ShownMessageBoxes().size(), 1u) << c.name;
      EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
      EXPECT_EQ(ShownMessageBoxes()[0].text, std::string("Overwrite file?\n") + c.question);
      EXPECT_EQ(ShownMessageBoxes()[0].buttons, kButtonsYesNo);
    } else {
      EXPECT_TRUE(ShownMessageBoxes().empty()) << c.name;
    }
  }
  ScriptFileDialogs({""});
  EXPECT_EQ(SaveFileDialog("", "", kPicturePattern, 0), "");
}

TEST_F(Dialogs, RememberedFileNameKeepsTheNativePathWithoutExtension) {
  RememberFileName("/home/u/my.pics/hero.char");
  EXPECT_EQ(g_shell->prefs.standard_file, "/home/u/my.pics/hero");
}

TEST_F(Dialogs, ColorDialogGivesTheColourOrMinusOne) {
  ScriptColorDialogs({MakeColor(10, 20, 30), -1});
  EXPECT_EQ(ColorDialog(), MakeColor(10, 20, 30));
  EXPECT_EQ(ColorDialog(), kNoColor);
}

TEST_F(Dialogs, ClipboardPictureIsCutToTheCellAndFilledBlack) {
  EXPECT_EQ(PictureFromClipboard(kSlotTemp), -1);  // nothing on the clipboard yet
  EXPECT_FALSE(SlotExists(kSlotTemp));
  ASSERT_EQ(CreateSlot(kSlotTemp, 100, 50), 0);
  FillSlotBox(kSlotTemp, 0, 0, 100, 50, MakeColor(200, 100, 50));
  SetSlotPixel(kSlotTemp, 71, 49, MakeColor(1, 2, 3));
  PictureToClipboard(kSlotTemp);
  FreeSlot(kSlotTemp);
  ASSERT_EQ(PictureFromClipboard(kSlotTemp), 0);
  EXPECT_EQ(g_slots[kSlotTemp].width, 72);
  EXPECT_EQ(g_slots[kSlotTemp].height, 128);
  EXPECT_EQ(GetSlotPixel(kSlotTemp, 0, 0), MakeColor(200, 100, 50));
  EXPECT_EQ(GetSlotPixel(kSlotTemp, 71, 49), MakeColor(1, 2, 3));
  EXPECT_EQ(GetSlotPixel(kSlotTemp, 0, 50), MakeColor(0, 0, 0));
  EXPECT_EQ(GetSlotPixel(kSlotTemp, 71, 127), MakeColor(0, 0, 0));
  // The clipboard keeps its content.
  ASSERT_EQ(PictureFromClipboard(kSlotCharacter), 0);
  EXPECT_EQ(GetSlotPixel(kSlotCharacter, 71, 49), MakeColor(1, 2, 3));
}
