// Owns the program's composer view state and the pointer everything reaches it through.
#include "editor/composer/composer_view_state.h"

namespace {

ComposerViewState g_program_view;  // the one view state of the program

}  // namespace

ComposerViewState* g_view = &g_program_view;

void ResetComposerViewState() {
  *g_view = ComposerViewState{};
}
