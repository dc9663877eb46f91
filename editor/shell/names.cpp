// The set and language folder names found by the start-up scans.
#include "editor/shell/names.h"

// Set folder names in listing order; filled by the set scan at start-up.
std::string SetNames[kMaxSets];
// How many of SetNames hold a set.
int SetCount = 0;
// Language folder names in listing order; filled by the language scan at start-up.
std::string LanguageNames[kMaxLanguages];
// How many of LanguageNames hold a language.
int LanguageCount = 0;

namespace {

const std::string kNoName;

int AddName(std::string* names, int* count, int limit, const std::string& name) {
  if (*count >= limit) return -1;
  names[(*count)++] = name;
  return 0;
}

}  // namespace

int AddSetName(const std::string& name) {
  return AddName(SetNames, &SetCount, kMaxSets, name);
}

int AddLanguageName(const std::string& name) {
  return AddName(LanguageNames, &LanguageCount, kMaxLanguages, name);
}

void ClearNames() {
  for (auto& name : SetNames) name.clear();
  for (auto& name : LanguageNames) name.clear();
  SetCount = 0;
  LanguageCount = 0;
}

const std::string& SetNameAt(int index) {
  return index >= 0 && index < SetCount ? SetNames[index] : kNoName;
}

const std::string& LanguageNameAt(int index) {
  return index >= 0 && index < LanguageCount ? LanguageNames[index] : kNoName;
}
