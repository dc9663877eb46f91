// What makes a path the system's own from its root, and the form the helpers of common/files.h
// join such a path in: the one rule of paths that differs between systems (the Windows build
// takes its own from windows/system_path.cpp).
#pragma once

#include <string>

// Whether the path names a place from the file system's root ("/..." here), not one relative
// to the current or the program folder.
bool IsSystemAbsolute(const std::string& path);
// An absolute path in the form the helpers join and split with "/": as it is here.
std::string SystemPathForm(const std::string& path);
