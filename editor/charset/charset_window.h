// The CharSet generator window. The composer reaches it through this call.
#pragma once

struct WindowRow;

// The window's row of the window table.
extern const WindowRow kCharsetWindowRow;

// Creates the CharSet generator window at start-up, hidden or shown and placed as the
// preferences say. Returns 0, or -1.
int CreateCharsetWindow();
// Shows the CharSet generator window and makes it the active window.
void ShowCharsetWindow();

// The cell the window marks on its buttons: the cell the open cell menu acts on, else the cell
// under the pointer; -1 for none.
int MarkedCharsetCell();
