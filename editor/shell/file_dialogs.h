// The file dialogs, the colour dialog and the picture transfer to and from the clipboard that the
// composer, the CharSet generator and the import window share. Paths shown in and taken from the
// dialogs are native paths. Every caller passes an empty title and selects the first pair.
#pragma once

#include <string>

#include "editor/shell/file_patterns.h"
#include "editor/image/layers.h"

// The character and picture patterns of the composer's dialogs.
constexpr char kCharacterPattern[] = "Velmor.EX Char|*.char|all|*.*";
// "Load CHAR" also opens the pictures that carry their character.
constexpr char kCharacterOpenPattern[] =
    "Velmor.EX Char|*.char|Portable Network Graphics|*.png|all|*.*";
// Packs of resources, which "Install pack..." opens.
constexpr char kPackPattern[] = "Velmor.EX Pack|*.pack|all|*.*";
constexpr char kPicturePattern[] = "Portable Network Graphics|*.png|Windows Bitmap|*.bmp|all|*.*";

// The pair the user confirmed in the last dialog is g_shell->selected_pattern (shell_state.h).

// The open dialog: opens in the folder of default_path with its file name proposed (see
// SplitDefaultPath), the given pair of the pattern selected. Returns the chosen path, or "" when
// cancelled.
std::string OpenFileDialog(const std::string& title, const std::string& default_path,
                           const std::string& pattern, int selected_pattern);
// The save dialog: as the open dialog, then the extension rule (ApplyPatternExtension with the
// pair the user confirmed), then for an existing file or folder the question "Overwrite file?"
// with the file name on a second line, titled "Velmor.EX", Yes/No. Returns the path, or "" when
// cancelled or when the user answers No.
std::string SaveFileDialog(const std::string& title, const std::string& default_path,
                           const std::string& pattern, int selected_pattern);

// Makes the path the remembered file name (g_shell->prefs.standard_file) without its extension:
// every successful load or save of the composer and the CharSet generator calls it.
void RememberFileName(const std::string& path);

// The colour dialog, opened with red 1, green 0, blue 0 and the custom colours kept for the run
// (black at start). Returns the chosen colour, or -1 when cancelled.
Color ColorDialog();

// Replaces the clipboard's content with a copy of the picture in the slot; nothing is reported.
void PictureToClipboard(int slot);
// Makes the slot a 72 x 128 black picture with the clipboard's picture drawn at (0, 0) at its own
// size, cut off at the edges; a picture with transparency gives the slot its alpha plane (opaque
// beyond the picture). Returns 0, or -1 (the slot unchanged) when the clipboard holds no picture.
// The clipboard keeps its content.
int PictureFromClipboard(int slot);
