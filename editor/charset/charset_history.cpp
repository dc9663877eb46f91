// The CharSet generator's undo and redo history (g_charset->history): its steps and the recorded
// state of the sheet they are told against.
#include "editor/charset/charset_history.h"
#include "editor/shell/shell_state.h"

#include <cstring>
#include <utility>

namespace {

CharsetHistoryState& History() {
  return g_charset->history;
}

bool SameCell(const CharsetCellState& state, int cell) {
  if (state.used != g_charset->used[cell]) return false;
  if (!state.used) return true;  // a free cell's pixels are never shown
  return std::memcmp(state.body->pixels, g_charset->cells[cell], sizeof state.body->pixels) == 0 &&
         state.body->character == g_charset->characters[cell];
}

bool SameBackground(const CharsetBackgroundState& state) {
  if (state.automatic != g_shell->prefs.charset_auto_background) return false;
  return state.automatic || state.colour == g_shell->prefs.charset_background;
}

// The cell as it is; the body is taken over from `like` when it still matches.
CharsetCellState Capture(int cell, const CharsetCellState& like) {
  CharsetCellState state;
  state.used = g_charset->used[cell];
  if (!state.used) return state;
  if (like.used && SameCell(like, cell)) {
    state.body = like.body;
    return state;
  }
  auto body = std::make_shared<CharsetCellBody>();
  std::memcpy(body->pixels, g_charset->cells[cell], sizeof body->pixels);
  body->character = g_charset->characters[cell];
  state.body = std::move(body);
  return state;
}

CharsetBackgroundState CaptureBackground() {
  return {g_shell->prefs.charset_auto_background,
          g_shell->prefs.charset_auto_background ? kNoColor : g_shell->prefs.charset_background};
}

void Apply(int cell, const CharsetCellState& state) {
  if (state.used)
    RestoreCharsetCell(cell, true, state.body->pixels, state.body->character);
  else
    RestoreCharsetCell(cell, false, nullptr, {});
}

// Swaps the step's cells and background with the present ones, so that it then holds the other
// side, and shows the sheet.
void SwapIn(CharsetStep* step) {
  for (size_t i = 0; i < step->cells.size(); ++i) {
    const int cell = step->cells[i];
    CharsetCellState present = Capture(cell, History().recorded[cell]);
    Apply(cell, step->states[i]);
    History().recorded[cell] = step->states[i];
    step->states[i] = std::move(present);
  }
  if (step->background_changed) {
    const CharsetBackgroundState present = CaptureBackground();
    SetCharsetBackground(step->background.automatic, step->background.colour);
    History().recorded_background = step->background;
    step->background = present;
  }
  RefreshCharset();
}

}  // namespace

void ResetCharsetHistory() {
  History().undo.clear();
  History().redo.clear();
  for (int cell = 0; cell < kCharsetCells; ++cell)
    History().recorded[cell] = Capture(cell, CharsetCellState{});
  History().recorded_background = CaptureBackground();
}

int RecordCharsetChange() {
  CharsetStep step;
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    if (SameCell(History().recorded[cell], cell)) continue;
    step.cells.push_back(cell);
    step.states.push_back(History().recorded[cell]);
    History().recorded[cell] = Capture(cell, History().recorded[cell]);
  }
  if (!SameBackground(History().recorded_background)) {
    step.background_changed = true;
    step.background = History().recorded_background;
    History().recorded_background = CaptureBackground();
  }
  if (step.cells.empty() && !step.background_changed) return 0;
  History().redo.clear();
  if (static_cast<int>(History().undo.size()) >= kCharsetHistoryLimit) History().undo.pop_front();
  History().undo.push_back(std::move(step));
  return 1;
}

int UndoCharset() {
  RecordCharsetChange();
  if (History().undo.empty()) return -1;
  History().redo.push_back(std::move(History().undo.back()));
  History().undo.pop_back();
  SwapIn(&History().redo.back());
  return 0;
}

int RedoCharset() {
  RecordCharsetChange();
  if (History().redo.empty()) return -1;
  History().undo.push_back(std::move(History().redo.back()));
  History().redo.pop_back();
  SwapIn(&History().undo.back());
  return 0;
}

bool CanUndoCharset() {
  return !History().undo.empty();
}

bool CanRedoCharset() {
  return !History().redo.empty();
}
