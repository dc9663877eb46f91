// The set and language folder names found by the start-up scans.
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"

namespace {

int AddName(std::string* names, int* count, int limit, const std::string& name) {
  if (*count >= limit) return -1;
  names[(*count)++] = name;
  return 0;
}

}  // namespace

int AddSetName(const std::string& name) {
  return AddName(g_shell->set_names, &g_shell->set_count, kMaxSets, name);
}

int AddLanguageName(const std::string& name) {
  return AddName(g_shell->language_names, &g_shell->language_count, kMaxLanguages, name);
}

void ClearNames() {
  for (auto& name : g_shell->set_names) name.clear();
  for (auto& name : g_shell->language_names) name.clear();
  g_shell->set_count = 0;
  g_shell->language_count = 0;
}

std::string SetNameAt(int index) {
  return index >= 0 && index < g_shell->set_count ? g_shell->set_names[index] : std::string();
}

std::string LanguageNameAt(int index) {
  return index >= 0 && index < g_shell->language_count ? g_shell->language_names[index]
                                                       : std::string();
}
