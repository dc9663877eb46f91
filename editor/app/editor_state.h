// The editor's whole state: one member per subsystem, gathered where the program is put
// together, and the two calls that point every subsystem at it and bring it back to the state
// of a fresh program.
#pragma once

#include "editor/charset/charset_state.h"
#include "editor/composer/composer_view_state.h"
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/library_state.h"
#include "editor/shell/shell_state.h"

// Every subsystem reaches its own member through its pointer (g_shell, g_library, g_composer,
// g_view, g_charset, g_import); until a state is installed those point at the subsystems' own
// instances, which programs without the editor's windows (velmor) use as they are. The image
// slots (g_slots), the image library's entry table (g_freeimage) and the platform's state
// (g_platform) are the program's and its windows', not a character's, and stay apart.
struct EditorState {
  ShellState shell;        // preferences, names, texts, the loop, progress, dialog memory
  LibraryState library;    // the resource lists, their checks, the transfer buffer, panels
  ComposerState composer;  // the character: layers, colour controls, background, history
  ComposerViewState view;  // the composer's windows: panel buttons, shown controls, session
  CharsetState charset;    // the CharSet sheet's cells, their characters, its history
  ImportState import;      // the import buffer and the window's grouping by mouse
};

// Points every subsystem's pointer at the members of `state`; null points them back at the
// subsystems' own instances. Nothing is reset: see ResetEditorState.
void InstallEditorState(EditorState* state);

// Brings the installed state back to that of a fresh program, in the order the subsystems need:
// the library panels and the resource lists are freed (the background work waited for), then
// every member is made anew, the preferences take their defaults, the composer's colour
// controls their start, every image slot is freed, the window table holds the editor's windows. Windows already made are not
// touched: a test stops the platform first.
void ResetEditorState();
