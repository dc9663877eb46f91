// The CharSet generator's state in one structure, reached through one pointer: the eight cells
// with their characters, names and used flags, the sheet's background, the sheet's drawing
// cache, the window's marked cell and the generator's own undo history.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/image/compose.h"
#include "editor/image/layers.h"

constexpr int kCharsetCells = 8;

// [SECTION] History records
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

// The generator's undo and redo history (editor/charset/charset_history.h works on it).
struct CharsetHistoryState {
  std::deque<CharsetStep> undo;              // oldest first
  std::vector<CharsetStep> redo;             // the step undone last at the back
  CharsetCellState recorded[kCharsetCells];  // the sheet as the last recorded change left it
  CharsetBackgroundState recorded_background;
};

// [SECTION] Sheet drawing
// Cache: what the sheet's drawing last found and drew, so that a copy into a free cell adds
// only its own colours and draws only its own cell; dropping it only costs a full refresh.
struct CharsetSheetCache {
  // The colours of the used cells, for the automatic background: a table of the sheet's own
  // (the composer's table and background stay as they are).
  UsedColorTable colors = {};
  // The table holds exactly the used cells' colours: a copy into a free cell only adds its own;
  // anything else rebuilds it.
  bool colors_valid = false;
  Color drawn_background = kNoColor;  // the background every cell picture was last drawn with
  bool cells_drawn = false;  // every cell picture was drawn since the sheet was last emptied
};

// [SECTION] CharSet state
struct CharsetState {
  // Cell pixels, row-major as the composite; -1 transparent. Kept when a cell is cleared.
  Color cells[kCharsetCells][kCellPixels] = {};
  // Cell-used flags: a free cell is neither shown, exported nor saved.
  bool used[kCharsetCells] = {};
  // The character each cell was made from, as a character block; empty when the cell's pixels
  // came from a picture without one. Saved sheets and exported cells carry it.
  std::vector<uint8_t> characters[kCharsetCells];
  // The name of each cell's character, for the files it is exported to: the composer's
  // character name at the copy, the file name of a picture imported into the one cell; "" for
  // none (a filled sheet, the clipboard).
  std::string names[kCharsetCells];
  // The sheet's background colour and automatic flag are settings: g_shell->prefs's
  // charset_background and charset_auto_background, independent of the composer's.
  // Set when an opaque pixel of a used cell has exactly the sheet background colour.
  bool background_used = false;
  CharsetSheetCache sheet_cache;  // Cache: the sheet's last drawing (see the struct)
  // The cell whose button was clicked last, -1 for none; the cell menu acts on it and sets it
  // back.
  int selected_cell = -1;
  int hovered_cell = -1;  // the cell under the pointer, -1 for none
  // From a click on a cell until its menu closed or its command is done: the mark stays on the
  // selected cell.
  bool menu_pending = false;
  CharsetHistoryState history;  // the generator's own undo and redo
};

// The CharSet generator's state: the program's one instance from before main on. Tests may
// point it at a state of their own.
extern CharsetState* g_charset;

// Brings the pointed-at state back to that of a fresh program: every cell free and black, no
// mark, no history, nothing cached (the background settings are the preferences').
void ResetCharsetState();
