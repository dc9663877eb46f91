// The CharSet generator's undo and redo history, its own beside the composer's: each change of the
// sheet (a copy into a cell, a cell filled or emptied, "Reset", an import, the background) is one
// step holding the cells and background it changed, as they were on the other side of it.
//
// Use: after every event, whatever window it came from, RecordCharsetChange compares the sheet
// with the state recorded last and keeps what differs as one step; nobody names a change.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "editor/charset/charset_sheet.h"

// At most this many steps are kept; the oldest goes first. A step shares the cells' contents
// with the recorded state, so one holds at most eight cells of its own.
constexpr int kCharsetHistoryLimit = 100;

// A used cell's contents: they never change once made and are shared by steps and the state.
struct CharsetCellBody {
  Color pixels[kCellPixels];
  std::vector<uint8_t> character;  // the cell's character block; empty for none
};

struct CharsetCellState {
  bool used = false;
  std::shared_ptr<const CharsetCellBody> body;  // null for a free cell: its pixels are not shown
};

struct CharsetBackgroundState {
  bool automatic = true;
  Color colour = kNoColor;  // counts only when not automatic: the automatic one follows the cells
};

// The cells and background a change touched, on the side the sheet is not on now.
struct CharsetStep {
  std::vector<int> cells;  // cell numbers, alongside `states`
  std::vector<CharsetCellState> states;
  bool background_changed = false;
  CharsetBackgroundState background;
};

struct CharsetHistoryState {
  std::deque<CharsetStep> undo;              // oldest first
  std::vector<CharsetStep> redo;             // the step undone last at the back
  CharsetCellState recorded[kCharsetCells];  // the sheet as the last recorded change left it
  CharsetBackgroundState recorded_background;
};
extern CharsetHistoryState g_charset_history;

// Forgets every step and takes the present sheet as the state the next change starts from.
// Start-up calls it once the session's sheet is back.
void ResetCharsetHistory();
// The sheet's change since the state recorded last becomes one step, and the redo steps go.
// Returns 1 when something changed, else 0.
int RecordCharsetChange();
// Undo puts the cells and background of the newest step back as they were before it, Redo as
// they were after it; both refresh the sheet. A change not yet recorded is recorded first.
// Return 0, or -1 when there is nothing to undo or redo.
int UndoCharset();
int RedoCharset();
bool CanUndoCharset();
bool CanRedoCharset();
