// The recent files: newest first, each path once, five at the most, and menu entries that show
// the file's name with its number as the key.
#include "editor/composer/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"

namespace {

// Fills the list in the global g_prefs through NoteRecentFile and reads it back by index, stopping
// at the first empty entry, so a gap would hide whatever follows it.
std::vector<std::string> List() {
  std::vector<std::string> out;
  for (int i = 0; i < kRecentFileCount && !RecentFile(i).empty(); ++i) out.push_back(RecentFile(i));
  return out;
}

TEST(RecentFiles, NewestFirstEachOnceFiveAtMost) {
  struct Case {
    const char* rule;
    std::vector<std::string> noted;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"newest first", {"a.char", "b.char"}, {"b.char", "a.char"}},
      {"a file noted again moves to the front",
       {"a.char", "b.char", "a.char"},
       {"a.char", "b.char"}},
      {"the oldest falls off after five",
       {"1", "2", "3", "4", "5", "6"},
       {"6", "5", "4", "3", "2"}},
      {"a full list keeps the others when one moves up",
       {"1", "2", "3", "4", "5", "3"},
       {"3", "5", "4", "2", "1"}},
      {"an empty path is no file", {"a.char", ""}, {"a.char"}},
      // Kept in the preferences one to a line, it would come back cut, naming another file.
      {"a path holding a line feed is left out", {"a.char", "b\n/etc/c.char"}, {"a.char"}},
      {"a path holding a carriage return is left out", {"a.char", "b\r.char"}, {"a.char"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    for (std::string& f : g_shell->prefs.recent_files) f.clear();
    for (const std::string& path : c.noted) NoteRecentFile(path);
    EXPECT_EQ(List(), c.expected);
  }
  EXPECT_EQ(RecentFile(-1), "");
  EXPECT_EQ(RecentFile(kRecentFileCount), "");
}

TEST(RecentFiles, EntryTextNamesTheFileWithItsKey) {
  for (std::string& f : g_shell->prefs.recent_files) f.clear();
  NoteRecentFile("/home/ann/chars/R&D team.char");
  NoteRecentFile("C:\\old\\hero.char");
  EXPECT_EQ(RecentFileEntryText(0), "&1 hero.char");
  EXPECT_EQ(RecentFileEntryText(1), "&2 R&&D team.char");
}

}  // namespace
