// The set and language folder names found by the start-up scans.
#include "editor/shell/names.h"

// Set folder names in listing order; filled by the set scan at start-up.
std::string SetNames[kMaxSets];
// How many of SetNames hold a set.
int g_set_count = 0;
// Language folder names in listing order; filled by the language scan at start-up.
std::string LanguageNames[kMaxLanguages];
// How many of LanguageNames hold a language.
int g_language_count = 0;

namespace {

const std::string kNoName;

int AddName(std::string* names, int* count, int limit, const std::string& name) {
  if (*count >= limit) return -1;
  names[(*count)++] = name;
  return 0;
}

}  // namespace

int AddSetName(const std::string& name) {
  return AddName(SetNames, &g_set_count, kMaxSets, name);
}

int AddLanguageName(const std::string& name) {
  return AddName(LanguageNames, &g_language_count, kMaxLanguages, name);
}

void ClearNames() {
  for (auto& name : SetNames) name.clear();
  for (auto& name : LanguageNames) name.clear();
  g_set_count = 0;
  g_language_count = 0;
}

const std::string& SetNameAt(int index) {
  return index >= 0 && index < g_set_count ? SetNames[index] : kNoName;
}

const std::string& LanguageNameAt(int index) {
  return index >= 0 && index < g_language_count ? LanguageNames[index] : kNoName;
}
