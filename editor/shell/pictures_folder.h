// The user's pictures folder, where the files a user exports go until the user picks another:
// the pictures folder of the XDG user dirs when it exists, else the home folder.
#pragma once

#include <string>

// The folder for the environment's values (each may be null): XDG_PICTURES_DIR when it names an
// existing folder, else the "XDG_PICTURES_DIR" line of "user-dirs.dirs" in XDG_CONFIG_HOME (an
// absolute path) or "$HOME/.config" when it names one ("$HOME" expanded), else HOME; "" when
// neither is an absolute path. Native paths, as the system gives them, without a final "/".
std::string PicturesFolderFor(const char* xdg_pictures_dir, const char* xdg_config_home,
                              const char* home);
// The same for this process's environment.
std::string PicturesFolder();
