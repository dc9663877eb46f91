// Owns the program's shell state and the pointer everything reaches it through.
#include "editor/shell/shell_state.h"

namespace {

ShellState g_program_shell;  // the one shell of the program

}  // namespace

ShellState* g_shell = &g_program_shell;

namespace {

// Fills the texts before any other code can ask for one; defined after the instance, so that it
// runs once the instance is built.
[[maybe_unused]] const bool g_texts_ready = (ResetUiTexts(), true);

}  // namespace

void ResetShellState() {
  *g_shell = ShellState{};
  ResetUiTexts();
}
