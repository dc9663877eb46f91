// The composer's menu bar and the menu commands that belong to the application shell (help,
// about, tips, the image library's notice, languages, the "Edit" menu). The event loop offers
// every composer menu command here first; the composer branch handles the file commands and the
// "Sets" entries.
#pragma once

#include "editor/shell/menu_ids.h"

// Builds the composer's menu bar anew from the current UI texts, g_shell->set_names,
// g_shell->language_names and the recent files, with the check marks of the current set and
// language. Returns 0, or -1.
int BuildMenuBar();
// Labels the image library's entry with the version the library itself gives, once it is open.
void RelabelImageLibraryEntry();
// Handles a menu command that belongs to the shell. Returns 0 when it was one, else -1.
int HandleShellMenuCommand(int id);
