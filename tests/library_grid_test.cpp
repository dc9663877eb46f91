// The window-free rules of the library panels: which cells get buttons at a scroll offset, where
// the keyboard focus moves, and how far a panel scrolls to show the focused thumbnail.
#include <gtest/gtest.h>

#include "editor/composer/composer_layout.h"
#include "editor/composer/library_panels.h"
#include "platform/testing.h"

// Checks three pure functions of the library grid with tables of cases, without opening a window.
// VisibleEntries turns a scroll offset into a range of entries, MovedFocus turns a key into a new
// focused entry, and OffsetShowingEntry turns that entry into the scroll offset. The offset is 1
// at the start of a list and falls as the panel scrolls down.
TEST(LibraryGridRules, CellsSeenWithTheirMarginRows) {
  // The end index is exclusive. At offset 1 - 10 * 76 row 10 is at the top, so two rows above
  // start at 80; a 380 high frame can touch six rows, and two more below end at 180.
  const struct {
    const char* rule;
    int count, columns, offset_y, visible_height;
    int first, last;
  } kCases[] = {
      {"at the start: the rows seen and two more below", 1000, 10, 1, 380, 0, 80},
      {"a short list ends where it ends", 13, 5, 1, 380, 0, 13},
      {"scrolled by a step: the row partly seen counts", 1000, 10, -9, 380, 0, 80},
      {"scrolled into row 10: two rows above are kept", 1000, 10, 1 - 10 * kGridCellHeight, 380, 80,
       180},
      {"at the end of the list", 1000, 10, 1 - 95 * kGridCellHeight, 380, 930, 1000},
      {"a panel of no height still holds the rows around its top", 100, 4, 1, 0, 0, 12},
      {"no columns counts as one", 10, 0, 1, 76, 0, 4},
      {"an empty list", 0, 7, 1, 380, 0, 0},
  };
  for (const auto& c : kCases) {
    // Starting from -1 shows that both results are written even for an empty list, which expects 0
    // and 0.
    int first = -1, last = -1;
    VisibleEntries(c.count, c.columns, c.offset_y, c.visible_height, &first, &last);
    EXPECT_EQ(first, c.first) << c.rule;
    EXPECT_EQ(last, c.last) << c.rule;
  }
}

TEST(LibraryGridRules, FocusMovesThroughTheGrid) {
  // 23 entries in 5 columns: rows of 5, the last row holds 20 to 22.
  const struct {
    // Page down from 16, which is row 3 and column 1, aims at row 5, is held at row 4 and gives
    // 21. From 13 the column is 3, which the last row lacks, so the focus stops at 22.
    const char* rule;
    int focus, key, expected;
  } kCases[] = {
      {"no focus yet: any key starts at the first", -1, kKeyDown, 0},
      {"right", 6, kKeyRight, 7},
      {"right at a row's end goes on to the next row", 4, kKeyRight, 5},
      {"left at the very start stays", 0, kKeyLeft, 0},
      {"right at the very end stays", 22, kKeyRight, 22},
      {"down by a row", 2, kKeyDown, 7},
      {"up by a row", 7, kKeyUp, 2},
      {"up from the first row stays", 3, kKeyUp, 3},
      {"down into the short last row stops at its end", 18, kKeyDown, 22},
      {"down from the last row stays", 21, kKeyDown, 21},
      {"home", 17, kKeyHome, 0},
      {"end", 3, kKeyEnd, 22},
      {"page down by two rows", 1, kKeyPageDown, 11},
      {"page down past the end: the last row, same column when it has one", 13, kKeyPageDown, 22},
      {"page down past the end in a column the last row has", 16, kKeyPageDown, 21},
      {"page up by two rows", 17, kKeyPageUp, 7},
      {"page up past the start: the first row, same column", 7, kKeyPageUp, 2},
      {"a focus beyond the list starts again at the first", 40, kKeyLeft, 0},
      {"another key keeps it", 9, kKeyEnter, 9},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(MovedFocus(c.focus, c.key, 23, 5, 2), c.expected) << c.rule;
  // The value -1 means no focus both as input and as result.
  EXPECT_EQ(MovedFocus(-1, kKeyDown, 0, 5, 2), -1) << "an empty list has nothing to focus";
  EXPECT_EQ(MovedFocus(0, kKeyDown, 3, 0, 2), 1) << "no columns counts as one";
}

TEST(LibraryGridRules, ScrollingShowsTheFocusedRowWhole) {
  // A frame 380 high (five rows of 76) over a content of 40 rows.
  const int content = 40 * kGridCellHeight;
  // Entry 50 is in row 5, whose lower edge is six cells down, so the offset becomes 1 + 380 - 456
  // = -75.
  const struct {
    const char* rule;
    int offset_y, entry;
    int expected;
  } kCases[] = {
      {"seen already: no scroll", 1, 12, 1},
      {"the sixth row is below the frame: scrolled just enough", 1, 50, 1 + 380 - 6 * 76},
      {"a row above the frame comes to the top", 1 - 20 * 76, 10 * 10 + 3, 1 - 10 * 76},
      {"the first row scrolls back to the start, not beyond", -50, 4, 1},
      {"the last row: scrolled until it is seen", 1, 399, 1 + 380 - content},
      {"scrolled to the very end already: stays", -(content - 380), 399, -(content - 380)},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(OffsetShowingEntry(c.offset_y, c.entry, 10, 380, content), c.expected) << c.rule;
}
