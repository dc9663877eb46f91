// The set and language folder names that the start-up scans find.
#pragma once

#include <string>

constexpr int kMaxSets = 100;
constexpr int kMaxLanguages = 100;

// Folder names of the sets, in listing order; entries from g_set_count on are "".
extern std::string SetNames[kMaxSets];
// Number of sets found, 0 to 100.
extern int g_set_count;
// Folder names inside "language\", in listing order; entries from g_language_count on are "".
extern std::string LanguageNames[kMaxLanguages];
// Number of languages found, 0 to 100.
extern int g_language_count;

// Adds a name to the next free slot. Returns 0, or -1 when all 100 slots are taken.
int AddSetName(const std::string& name);
int AddLanguageName(const std::string& name);
// Empties both lists.
void ClearNames();
// The name at an index, or "" for an index outside the names found.
const std::string& SetNameAt(int index);
const std::string& LanguageNameAt(int index);
