// The CharSet generator window. The composer reaches it through this call.
#pragma once

struct WindowRow;

// The window's row of the window table.
extern const WindowRow kCharsetWindowRow;

// Creates the CharSet generator window, hidden or shown and placed as the preferences say: at
// start-up when the last session left it open, else when it is first shown. Returns 0, or -1.
int CreateCharsetWindow();
// Shows the CharSet generator window (made now if need be) and makes it the active window.
void ShowCharsetWindow();

// After every event, from whatever window: the sheet's change becomes an undo step of the
// window's own history, and its "Undo" and "Redo" are greyed when there is nothing to undo or
// redo.
void CharsetAfterEvent();

// The cell the window marks on its buttons: the cell the open cell menu acts on, else the cell
// under the pointer; -1 for none.
int MarkedCharsetCell();
