// Owns the program's import state and the pointer everything reaches it through.
#include "editor/import/import_state.h"

namespace {

ImportState g_program_import;  // the one import window state of the program

}  // namespace

ImportState* g_import = &g_program_import;

void ResetImportState() {
  *g_import = ImportState{};
}
