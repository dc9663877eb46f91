// The CharSet generator's undo and redo history, its own beside the composer's: each change of the
// sheet (a copy into a cell, a cell filled or emptied, "Reset", an import, the background) is one
// step holding the cells and background it changed, as they were on the other side of it.
//
// Use: after every event, whatever window it came from, RecordCharsetChange compares the sheet
// with the state recorded last and keeps what differs as one step; nobody names a change.
#pragma once

#include "editor/charset/charset_sheet.h"

// At most this many steps are kept; the oldest goes first. A step shares the cells' contents
// with the recorded state, so one holds at most eight cells of its own.
constexpr int kCharsetHistoryLimit = 100;

// The history lives in g_charset->history (charset_state.h).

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
