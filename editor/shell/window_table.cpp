// Owns the editor's window table.
#include "editor/shell/window_table.h"

#include "editor/shell/shell_state.h"

namespace {

const WindowRow* const kNoRows[] = {nullptr};

bool Overlap(int a_first, int a_last, int b_first, int b_last) {
  if (a_first > a_last || b_first > b_last) return false;
  return a_first <= b_last && b_first <= a_last;
}

}  // namespace

void InstallWindowTable(const WindowRow* const* rows) {
  g_shell->window_rows = rows;
}

const WindowRow* const* WindowTable() {
  return g_shell->window_rows != nullptr ? g_shell->window_rows : kNoRows;
}

const WindowRow* WindowRowFor(int window) {
  for (const WindowRow* const* r = WindowTable(); *r != nullptr; ++r)
    if (window >= (*r)->first_id && window <= (*r)->last_id) return *r;
  return nullptr;
}

int CheckWindowTable(const WindowRow* const* rows, const char** first, const char** second) {
  for (const WindowRow* const* a = rows; *a != nullptr; ++a) {
    for (const WindowRow* const* b = a + 1; *b != nullptr; ++b) {
      if (Overlap((*a)->first_id, (*a)->last_id, (*b)->first_id, (*b)->last_id) ||
          Overlap((*a)->first_slot, (*a)->last_slot, (*b)->first_slot, (*b)->last_slot)) {
        *first = (*a)->name;
        *second = (*b)->name;
        return -1;
      }
    }
  }
  return 0;
}
