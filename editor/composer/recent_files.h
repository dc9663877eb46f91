// The recent files: the character files the user loaded or saved last, newest first, kept in
// the preferences and offered at the end of the composer's "File" menu.
#pragma once

#include <string>

constexpr int kRecentFileCount = 5;

// Puts the file first; the same path further down goes, and the oldest falls off the end. A path
// holding a line break is not kept.
void NoteRecentFile(const std::string& path);
// Recent file i (0 newest), "" where there is none.
std::string RecentFile(int index);
// The menu entry of recent file i: its number as the key to press, then the file's name
// without its folder ("&1 hero.char"), an "&" of the name doubled so that it shows.
std::string RecentFileEntryText(int index);
