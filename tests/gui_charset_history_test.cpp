// The CharSet generator's own undo history and its "Reset" question: every kind of change of the
// sheet undone and redone from the window's "Edit" menu, the composer's history untouched, the
// history bounded, and "Reset" asking before it empties filled cells.
#include <functional>
#include <vector>

#include "editor/shell/shell_state.h"
#include "editor/charset/charset_history.h"
#include "editor/composer/history.h"
#include "editor/image/composer_state.h"
#include "tests/support/charset_window_fixture.h"

namespace {

// What the user sees of the sheet: which cells are used, their pixels and characters, and the
// background settings.
struct SheetLook {
  std::vector<bool> used;
  std::vector<std::vector<Color>> pixels;  // of the used cells
  std::vector<std::vector<uint8_t>> characters;
  bool automatic;
  Color colour;  // when not automatic

  static SheetLook Now() {
    SheetLook look;
    for (int cell = 0; cell < kCharsetCells; ++cell) {
      look.used.push_back(g_charset->used[cell]);
      look.pixels.emplace_back();
      if (g_charset->used[cell])
        look.pixels.back().assign(g_charset->cells[cell], g_charset->cells[cell] + kCellPixels);
      look.characters.push_back(g_charset->used[cell] ? g_charset->characters[cell]
                                                      : std::vector<uint8_t>{});
    }
    look.automatic = g_shell->prefs.charset_auto_background;
    look.colour =
        g_shell->prefs.charset_auto_background ? kNoColor : g_shell->prefs.charset_background;
    return look;
  }
  bool operator==(const SheetLook&) const = default;
};

class CharsetHistoryTest : public CharsetWindowTest {
 protected:
  void SetUp() override {
    CharsetWindowTest::SetUp();
    InitImageModel();
    ResetHistory();
    ResetCharsetHistory();
  }
  void TearDown() override {
    InitCharsetSheet();
    ResetCharsetHistory();
    CharsetWindowTest::TearDown();
  }
  // Handles the queued events and what the loop does after each.
  static void RunAndRecord() {
    Run();
    CharsetAfterEvent();
  }
  static void Menu(int command) {
    Post(kEventMenu, kWindowCharset, command);
    RunAndRecord();
  }
  // The composite of a character of one colour, copied as "Copy to CharSet" copies it.
  static void CopyCharacter(Color colour) {
    for (Color& c : g_composer->composite) c = colour;
    g_composer->composite[5] = kNoColor;
    CopyCharacterToCharset();
    CharsetAfterEvent();
  }
  // A picture of one colour in the test slot, filled into the cell as an import fills it.
  static void FillFromPicture(int cell, Color colour) {
    ASSERT_EQ(CreateSlot(kTestSlot, kCellWidth, kCellHeight), 0);
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) SetSlotPixel(kTestSlot, x, y, colour);
    SetSlotPixel(kTestSlot, 3, 3, MakeColor(1, 1, 1));  // the key
    FillCharsetCell(cell, kTestSlot, MakeColor(1, 1, 1));
    CharsetAfterEvent();
  }
};

TEST_F(CharsetHistoryTest, TheWindowHasAnEditMenuWithTheComposersShortcuts) {
  const std::vector<MenuItemInfo> bar = MenuBarItems(kWindowCharset);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].text, "Edit");
  const std::vector<MenuItemInfo> items = MenuItems(kCharsetMenuEdit);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Undo");
  EXPECT_EQ(items[0].shortcut, "Ctrl+Z");
  EXPECT_EQ(items[1].text, "Redo");
  EXPECT_EQ(items[1].shortcut, "Ctrl+Shift+Z");
  // Nothing to undo or redo yet.
  EXPECT_FALSE(MenuCommandEnabled(kCharsetMenuUndo));
  EXPECT_FALSE(MenuCommandEnabled(kCharsetMenuRedo));
  CopyCharacter(MakeColor(10, 20, 30));
  EXPECT_TRUE(MenuCommandEnabled(kCharsetMenuUndo));
  Menu(kCharsetMenuUndo);
  EXPECT_FALSE(MenuCommandEnabled(kCharsetMenuUndo));
  EXPECT_TRUE(MenuCommandEnabled(kCharsetMenuRedo));
}

// Each change is one step: undo gives the sheet back as it was before, and the cell pictures
// show it; redo as it was after. The composer's history takes none of them.
TEST_F(CharsetHistoryTest, EveryChangeOfTheSheetIsUndoneAndRedone) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } const cases[] = {
      {"copy into a cell", [] { CopyCharacter(MakeColor(200, 0, 0)); }},
      {"another copy", [] { CopyCharacter(MakeColor(0, 200, 0)); }},
      {"a cell filled from a picture", [] { FillFromPicture(6, MakeColor(0, 0, 200)); }},
      {"a cell emptied from its menu",
       [] {
         CellCommand(1, kCharsetMenuReset);
         RunAndRecord();
       }},
      {"a background chosen",
       [] {
         ScriptColorDialogs({MakeColor(9, 9, 9)});
         PressButton(kCharsetBackground);
         RunAndRecord();
       }},
      {"the automatic background again",
       [] {
         PressButton(kCharsetBackground);
         RunAndRecord();
       }},
      {"\"Reset\" answered Yes",
       [] {
         ScriptMessageBoxes({kAnswerYes});
         PressButton(kCharsetReset);
         RunAndRecord();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetLook before = SheetLook::Now();
    c.change();
    const SheetLook after = SheetLook::Now();
    ASSERT_FALSE(after == before) << "the change changed nothing";
    Menu(kCharsetMenuUndo);
    EXPECT_TRUE(SheetLook::Now() == before);
    EXPECT_EQ(ControlText(kCharsetBackground), before.automatic ? "Auto background" : "Background");
    for (int cell = 0; cell < kCharsetCells; ++cell) {
      const Color shown = GetSlotPixel(kSlotCharsetFirst + cell, 10, 10);
      EXPECT_EQ(shown, before.used[cell] ? before.pixels[cell][RowMajorIndex(10, 10)]
                                         : g_shell->prefs.charset_background)
          << "cell " << cell;
    }
    Menu(kCharsetMenuRedo);
    EXPECT_TRUE(SheetLook::Now() == after);
  }
  EXPECT_EQ(UndoStepCount(), 0) << "the composer's history took a change of the sheet";
  // All of it undone, step by step, back to the empty sheet.
  for (size_t i = 0; i < std::size(cases); ++i) Menu(kCharsetMenuUndo);
  for (bool used : g_charset->used) EXPECT_FALSE(used);
  EXPECT_FALSE(MenuCommandEnabled(kCharsetMenuUndo));
}

TEST_F(CharsetHistoryTest, TheHistoryIsBoundedAndANewChangeDropsRedo) {
  for (int i = 0; i < kCharsetHistoryLimit + 5; ++i) {
    CopyCharacter(MakeColor(i % 250, 1, 2));
    CellCommand(0, kCharsetMenuReset);
    RunAndRecord();
  }
  EXPECT_EQ(static_cast<int>(g_charset->history.undo.size()), kCharsetHistoryLimit);
  Menu(kCharsetMenuUndo);
  EXPECT_TRUE(g_charset->used[0]);
  CopyCharacter(MakeColor(3, 3, 3));  // into cell 1
  EXPECT_TRUE(g_charset->history.redo.empty());
  EXPECT_FALSE(MenuCommandEnabled(kCharsetMenuRedo));
}

// "Reset" empties every cell at once: it asks first when a cell is filled.
TEST_F(CharsetHistoryTest, ResetAsksBeforeItEmptiesFilledCells) {
  const struct {
    const char* name;
    bool filled;
    int answer;
    bool asked;
    bool emptied;
  } kCases[] = {
      {"Yes empties the cells", true, kAnswerYes, true, true},
      {"No keeps them", true, kAnswerNo, true, false},
      {"an empty sheet is not asked about", false, kAnswerNo, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    InitCharsetSheet();
    if (c.filled) CopyCharacter(MakeColor(50, 60, 70));
    ScriptMessageBoxes({c.answer});
    PressButton(kCharsetReset);
    RunAndRecord();
    if (c.asked) {
      ASSERT_EQ(ShownMessageBoxes().size(), 1u);
      EXPECT_EQ(ShownMessageBoxes()[0].buttons, kButtonsYesNo);
      EXPECT_EQ(ShownTexts()[0], UiTextAt(kTextResetSheetQuestion));
    } else {
      EXPECT_TRUE(ShownMessageBoxes().empty());
    }
    EXPECT_EQ(FirstFreeCell(), c.emptied ? 0 : 1);
  }
}

}  // namespace
