// The per-user program folder: where the editor works when its installed program folder cannot
// be written (an installed package), filled at first start from the installed one.
#pragma once

#include <string>

// Whether the editor works from the per-user folder is g_shell->per_user_folder (shell_state.h).

// The per-user folder (native, ending in "/") for the environment's XDG_DATA_HOME and HOME:
// "$XDG_DATA_HOME/velmor/" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/velmor/"; "" when neither gives an absolute path.
std::string UserFolderPath(const char* xdg_data_home, const char* home);

// Brings the per-user folder up to date with the installed one (both native paths ending in
// "/"), making it when missing: folders that hold a "head" folder (sets) and "examples" are
// copied, with their files, when `fresh` (ChooseProgramFolder: no preferences written there
// yet); of the rest, only what the installation ships for reading (the "language" folder, the
// help files "manual" and "credits", "leer.kfr") becomes a link to the installed one when
// missing, read-only being fine for them. Files the editor writes (preferences, session,
// characters), executables and names beginning with "." stay out; nothing that exists is
// replaced, and no link met on either side is followed. Returns 0, or -1 when the user folder
// cannot be made.
int FillUserFolder(const std::string& installed, const std::string& user, bool fresh);

// The folder the editor works from: the installed folder when it can be written (as it always
// has), else the per-user folder, made and filled as above; the installed folder again when that
// fails. Sets g_shell->per_user_folder.
std::string ChooseProgramFolder(const std::string& installed);
