// Owns the order of the recent files; they live in the preferences.
#include "editor/composer/recent_files.h"

#include "common/files.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"

void NoteRecentFile(const std::string& path) {
  // The preferences keep one path a line: one holding a line break would come back cut there,
  // naming another file.
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  std::string* list = g_shell->prefs.recent_files;
  int at = kRecentFileCount - 1;  // where it stood, or the oldest
  for (int i = 0; i < kRecentFileCount; ++i)
    if (list[i] == path) at = i;
  for (int i = at; i > 0; --i) list[i] = list[i - 1];
  list[0] = path;
}

std::string RecentFile(int index) {
  return index >= 0 && index < kRecentFileCount ? g_shell->prefs.recent_files[index]
                                                : std::string();
}

std::string RecentFileEntryText(int index) {
  const std::string name = FileNamePart(RecentFile(index));
  std::string text = "&";
  text.append(std::to_string(index + 1)).append(" ");
  for (char c : name) text += c == '&' ? std::string("&&") : std::string(1, c);
  return text;
}
