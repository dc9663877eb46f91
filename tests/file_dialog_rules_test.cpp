// The window-free rules of the shared file dialogs: patterns, default paths, the save dialog's
// extension rule and the remembered file name's form.
#include <gtest/gtest.h>

#include "editor/shell/file_dialogs.h"

TEST(FileDialogRules, SaveExtensionRule) {
  const struct {
    const char* name;
    const char* typed;
    const char* pattern;
    int selected;
    const char* expected;
  } kCases[] = {
      {"first pair adds its extension", "/tmp/house", kPicturePattern, 0, "/tmp/house.png"},
      {"second pair adds its own", "/tmp/house", kPicturePattern, 1, "/tmp/house.bmp"},
      {"all keeps the name", "/tmp/house", kPicturePattern, 2, "/tmp/house"},
      {"an extension in any case stays", "/tmp/hero.PNG", kPicturePattern, 0, "/tmp/hero.PNG"},
      {"a point in a folder is no extension", "/tmp/my.pics/hero", kPicturePattern, 0,
       "/tmp/my.pics/hero.png"},
      {"backslash folders count too", "C:\\my.pics\\hero", kCharacterPattern, 0,
       "C:\\my.pics\\hero.char"},
      {"first wildcard of a list", "/tmp/a", "Pictures|*.jpg;*.jpeg|all|*.*", 0, "/tmp/a.jpg"},
      {"a pair that does not exist adds nothing", "/tmp/a", kCharacterPattern, 5, "/tmp/a"},
      {"a wildcard without extension adds nothing", "/tmp/a", "Any|*", 0, "/tmp/a"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ApplyPatternExtension(c.typed, c.pattern, c.selected), c.expected) << c.name;
}

TEST(FileDialogRules, WithoutExtension) {
  const struct {
    const char* name;
    const char* path;
    const char* expected;
  } kCases[] = {
      {"extension removed", "C:\\chars\\hero.char", "C:\\chars\\hero"},
      {"native path", "/home/u/hero.char", "/home/u/hero"},
      {"point only in a folder", "C:\\my.pics\\hero", "C:\\my.pics\\hero"},
      {"native point only in a folder", "/home/my.pics/hero", "/home/my.pics/hero"},
      {"only the last extension", "/a/b.tar.png", "/a/b.tar"},
      {"no folder, no extension", "hero", "hero"},
  };
  for (const auto& c : kCases) EXPECT_EQ(WithoutExtension(c.path), c.expected) << c.name;
}

TEST(FileDialogRules, DefaultPathSplitsAtTheLastSeparator) {
  const struct {
    const char* name;
    const char* path;
    const char* folder;
    const char* file;
  } kCases[] = {
      {"native path", "/home/u/chars/hero", "/home/u/chars", "hero"},
      {"backslash path", "C:\\chars\\hero", "C:\\chars", "hero"},
      {"mixed separators: the last one", "C:\\chars/x\\hero", "C:\\chars/x", "hero"},
      {"no separator: the dialog's own folder", "hero", "", "hero"},
      {"only a leading separator: the root", "/hero", "/", "hero"},
      {"a folder alone proposes no name", "/home/u/", "/home/u", ""},
      {"empty", "", "", ""},
  };
  for (const auto& c : kCases) {
    std::string folder = "x", file = "x";
    SplitDefaultPath(c.path, &folder, &file);
    EXPECT_EQ(folder, c.folder) << c.name;
    EXPECT_EQ(file, c.file) << c.name;
  }
}

TEST(FileDialogRules, PatternPairs) {
  std::vector<PatternPair> pairs = SplitPattern(kPicturePattern);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].description, "Portable Network Graphics");
  EXPECT_EQ(pairs[1].wildcards, std::vector<std::string>{"*.bmp"});
  EXPECT_EQ(pairs[2].wildcards, std::vector<std::string>{"*.*"});
  pairs = SplitPattern("Pictures|*.jpg;*.jpeg|Lonely");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].wildcards, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
  EXPECT_TRUE(pairs[1].wildcards.empty());
  EXPECT_TRUE(SplitPattern("").empty());
}
