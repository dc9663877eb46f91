// Owns the program's CharSet generator state and the pointer everything reaches it through.
#include "editor/charset/charset_state.h"

namespace {

CharsetState g_program_charset;  // the one CharSet generator of the program

}  // namespace

CharsetState* g_charset = &g_program_charset;

void ResetCharsetState() {
  *g_charset = CharsetState{};
}
