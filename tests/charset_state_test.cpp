// The CharSet generator's state lives behind g_charset: a reset brings back a fresh program's,
// and pointed at another state, the sheet and its history work on that one alone.
#include <gtest/gtest.h>

#include <memory>

#include "editor/charset/charset_history.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_state.h"
#include "editor/image/composer_state.h"
#include "tests/support/test_support.h"

namespace {

// Everything of the state a fresh program starts with, as a test reads it.
void ExpectFresh(const CharsetState& s) {
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    for (Color c : s.cells[cell]) ASSERT_EQ(c, 0) << "cell " << cell;
    EXPECT_FALSE(s.used[cell]);
    EXPECT_TRUE(s.characters[cell].empty());
    EXPECT_TRUE(s.names[cell].empty());
    EXPECT_FALSE(s.history.recorded[cell].used);
    EXPECT_EQ(s.history.recorded[cell].body, nullptr);
  }
  EXPECT_FALSE(s.background_used);
  EXPECT_FALSE(s.sheet_cache.colors_valid);
  EXPECT_FALSE(s.sheet_cache.cells_drawn);
  EXPECT_EQ(s.sheet_cache.drawn_background, kNoColor);
  EXPECT_EQ(s.selected_cell, -1);
  EXPECT_EQ(s.hovered_cell, -1);
  EXPECT_FALSE(s.menu_pending);
  EXPECT_TRUE(s.history.undo.empty());
  EXPECT_TRUE(s.history.redo.empty());
  EXPECT_TRUE(s.history.recorded_background.automatic);
  EXPECT_EQ(s.history.recorded_background.colour, kNoColor);
}

TEST(CharsetStateTest, ResetLeavesNothingOfTheLastUseBehind) {
  CharsetState* program = g_charset;
  auto own = std::make_unique<CharsetState>();
  g_charset = own.get();
  RecordHooks();
  InitImageModel();
  InitCharsetSheet();
  ResetCharsetHistory();
  g_composer->composite[0] = MakeColor(10, 20, 30);
  g_composer->character_name = "hero";
  ASSERT_EQ(CopyCharacterToCharset(), 0);
  SetCharsetBackground(false, MakeColor(1, 2, 3));
  RecordCharsetChange();
  ASSERT_EQ(UndoCharset(), 0);
  own->selected_cell = 2;
  own->hovered_cell = 3;
  own->menu_pending = true;
  own->background_used = true;
  ASSERT_FALSE(own->history.redo.empty());

  ResetCharsetState();
  g_charset = program;
  g_composer->character_name.clear();

  ExpectFresh(*own);
}

TEST(CharsetStateTest, TheSheetWorksOnTheStateThePointerNames) {
  CharsetState* program = g_charset;
  const bool program_used = program->used[0];
  const size_t program_steps = program->history.undo.size();
  auto own = std::make_unique<CharsetState>();
  g_charset = own.get();
  RecordHooks();
  InitImageModel();
  InitCharsetSheet();
  ResetCharsetHistory();
  g_composer->composite[5] = MakeColor(40, 50, 60);
  const int cell = CopyCharacterToCharset();
  const int recorded = RecordCharsetChange();
  g_charset = program;

  EXPECT_EQ(cell, 0);
  EXPECT_EQ(recorded, 1) << "the history compares the cells of the state pointed at";
  EXPECT_TRUE(own->used[0]);
  EXPECT_EQ(own->cells[0][5], MakeColor(40, 50, 60));
  EXPECT_EQ(own->history.undo.size(), 1u);
  EXPECT_EQ(program->used[0], program_used);
  EXPECT_EQ(program->history.undo.size(), program_steps);
}

}  // namespace
