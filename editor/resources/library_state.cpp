// Owns the program's library state and the pointer everything reaches it through.
#include "editor/resources/library_state.h"

namespace {

LibraryState g_program_library;  // the one library of the program

}  // namespace

LibraryState* g_library = &g_program_library;

void ResetLibraryState() {
  ClearResourceLists();
  DropChecksAhead();
  AwaitBackground(g_library->listing_ahead.ticket);
  g_library->listing_ahead.ticket = 0;
  *g_library = LibraryState{};
}
