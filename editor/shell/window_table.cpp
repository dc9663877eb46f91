// Owns the editor's window table.
#include "editor/shell/window_table.h"

// Rows exported by the *_window.cpp files. Weak, so that the core links (and its tests run)
// without the windows; a row that is not linked in is simply not in the table.
extern const WindowRow kImportWindowRow __attribute__((weak));
extern const WindowRow kComposerWindowRow __attribute__((weak));
extern const WindowRow kCharsetWindowRow __attribute__((weak));
extern const WindowRow kAboutWindowRow __attribute__((weak));
extern const WindowRow kTipsWindowRow __attribute__((weak));

namespace {

// Candidate rows in table order; the import window comes first as it is relabelled and closed
// first.
const WindowRow* const kCandidates[] = {&kImportWindowRow, &kComposerWindowRow, &kCharsetWindowRow,
                                        &kAboutWindowRow, &kTipsWindowRow};
constexpr int kCandidateCount = sizeof(kCandidates) / sizeof(kCandidates[0]);

// The linked rows and the end marker; filled on first use, never during static initialisation.
const WindowRow* g_rows[kCandidateCount + 1];
bool g_rows_filled = false;

bool Overlap(int a_first, int a_last, int b_first, int b_last) {
  if (a_first > a_last || b_first > b_last) return false;
  return a_first <= b_last && b_first <= a_last;
}

}  // namespace

const WindowRow* const* WindowTable() {
  if (!g_rows_filled) {
    int n = 0;
    for (const WindowRow* row : kCandidates)
      if (row != nullptr) g_rows[n++] = row;
    g_rows[n] = nullptr;
    g_rows_filled = true;
  }
  return g_rows;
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
