// Installing the editor's whole state and bringing it back to a fresh program's.
#include "editor/app/editor_state.h"

#include "editor/app/editor_app.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/library_panels.h"
#include "editor/image/color_scheme.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/import/picture_convert.h"
#include "editor/shell/preferences.h"

namespace {

// The subsystems' own instances, taken when the first state is installed, so that null can
// point the subsystems back at them.
struct OwnInstances {
  bool taken = false;
  ShellState* shell;
  LibraryState* library;
  ComposerState* composer;
  ComposerViewState* view;
  CharsetState* charset;
  ImportState* import;
};
OwnInstances g_own;  // fixed once taken: the addresses of the subsystems' own instances

}  // namespace

void InstallEditorState(EditorState* state) {
  if (!g_own.taken) g_own = {true, g_shell, g_library, g_composer, g_view, g_charset, g_import};
  g_shell = state ? &state->shell : g_own.shell;
  g_library = state ? &state->library : g_own.library;
  g_composer = state ? &state->composer : g_own.composer;
  g_view = state ? &state->view : g_own.view;
  g_charset = state ? &state->charset : g_own.charset;
  g_import = state ? &state->import : g_own.import;
}

void ResetEditorState() {
  FreeLibraryPanels();
  ResetLibraryState();
  ResetComposerViewState();
  ResetShellState();
  SetPreferenceDefaults();
  *g_composer = ComposerState{};
  InitImageModel();
  InitColorControls(g_shell->preset_colors);
  ResetCharsetState();
  InitCharsetSheet();
  ResetImportState();
  ResetImportBuffer();
  // The pictures the windows drew and the work that loaded or saved through a slot.
  for (int slot = 0; slot < kSlotCount; ++slot) FreeSlot(slot);
  InstallEditorWindows();
}
