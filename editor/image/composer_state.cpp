// Owns the program's composer state and the pointer everything reaches it through.
#include "editor/image/composer_state.h"

namespace {

ComposerState g_program_composer;  // the one composer of the program

}  // namespace

ComposerState* g_composer = &g_program_composer;
