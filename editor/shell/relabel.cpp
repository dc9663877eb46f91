// Relabelling after a language switch: every row of the window table relabels its own windows.
#include "editor/shell/relabel.h"

#include "editor/shell/window_table.h"

void RelabelControls() {
  for (const WindowRow* const* r = WindowTable(); *r != nullptr; ++r)
    if ((*r)->relabel != nullptr) (*r)->relabel();
}
