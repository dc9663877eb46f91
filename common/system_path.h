// What makes a path the system's own from its root, the form the helpers of common/files.h
// join such a path in, and whether an entry has a name in exactly its case: the rules of paths
// that differ between systems (the Windows build
// takes its own from windows/system_path.cpp).
#pragma once

#include <string>

// Whether the path names a place from the file system's root ("/..." here), not one relative
// to the current or the program folder.
bool IsSystemAbsolute(const std::string& path);
// An absolute path in the form the helpers join and split with "/": as it is here.
std::string SystemPathForm(const std::string& path);
// Whether the folder (native, "" or ending in "/") holds an entry of exactly this name, letter
// case included, where a file system that ignores case would find it by any case.
bool EntryNamedExactly(const std::string& folder, const std::string& name);
