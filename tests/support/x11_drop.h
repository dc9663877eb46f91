// A drag and drop of a file from outside onto a window of the session, as a file manager does
// it: a small X client of the test speaks the XDND protocol to the window's program.
#pragma once

#include <string>

#include "tests/support/x11_harness.h"

// Drags the file (a native absolute path) over the top-level window at the screen point and
// drops it there: XdndEnter with the type "text/uri-list", XdndPosition, and after the window's
// XdndStatus an XdndDrop; the file's URI is handed over through the XdndSelection when the
// program asks for it, and the drop ends with its XdndFinished. Returns 0 when the window took
// the drop, or -1 with the reason in *why (not aware of XDND, refused, no answer in time).
int DropFileOnWindow(const X11Session& s, unsigned long window, int x, int y,
                     const std::string& path, std::string* why);
