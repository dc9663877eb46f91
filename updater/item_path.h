// Checks a path named by a package before anything is created, written, deleted or removed
// there: a package is outside input and must stay inside the installation directory.
#pragma once

#include <string>

// Returns 0 when the path is a plain relative path inside the installation directory: split at
// "\" and "/", not empty, not absolute, no drive ("C:"), no component that is empty, "." or ".."
// or holds control characters, and no existing component that is a symbolic link leading out of
// the directory. Returns -1 otherwise.
int CheckItemPath(const std::string& path);
// A directory item without its trailing "\" (the builder writes none, a hand-made script may).
std::string TrimTrailingSeparator(const std::string& path);
