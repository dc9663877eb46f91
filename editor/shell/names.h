// The set and language folder names that the start-up scans find.
#pragma once

#include <string>

constexpr int kMaxSets = 100;
constexpr int kMaxLanguages = 100;

// The names live in the shell's state (shell_state.h: set_names, set_count, language_names,
// language_count).

// Adds a name to the next free slot. Returns 0, or -1 when all 100 slots are taken.
int AddSetName(const std::string& name);
int AddLanguageName(const std::string& name);
// Empties both lists.
void ClearNames();
// The name at an index, or "" for an index outside the names found.
std::string SetNameAt(int index);
std::string LanguageNameAt(int index);
