// Start-up decisions over files: hand-over, set and language scans, the updater's pending
// replacement; choosing the current layer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "common/files.h"
#include "editor/composer/character_edits.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "tests/support/test_support.h"

struct HandOverCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  const char* argument;
  bool wanted;
};

TEST(Startup, HandOverDecision) {
  const HandOverCase cases[] = {
      {"no_package", {{"readme.txt", "x"}}, "", false},
      {"package_hands_over", {{"04-12-24 1A2B.update", "data"}}, "", true},
      {"noupdate_in_any_case_ignores_packages", {{"a.update", "data"}}, "NoUpdate", false},
      {"noupdate_upper_case", {{"a.update", "data"}}, "NOUPDATE", false},
      {"other_argument_still_hands_over", {{"a.update", "data"}}, "update", true},
      // A character file to open is no "noupdate".
      {"file_argument_still_hands_over", {{"a.update", "data"}}, "hero.char", true},
      // Only the first package in listing order counts, even if a later one has bytes.
      {"empty_first_package_prevents", {{"a.update", ""}, {"b.update", "data"}}, "", false},
      {"extension_matched_ignoring_case", {{"A.UPDATE", "data"}}, "", true},
      // A record of another file under the package's name (written anew since) is no record
      // of it.
      {"record_of_another_file_of_that_name_hands_over",
       {{"a.update", "data"}, {"updatelist.done", "a.update/4/0.000000000\r\n"}},
       "",
       true},
  };
  for (const HandOverCase& c : cases) {
    TempProgramFolder dir;
    for (auto& [name, content] : c.files) dir.Write(name, content);
    EXPECT_EQ(HandOverWanted(c.argument), c.wanted) << c.name;
  }
}

TEST(Startup, FileToOpenFromTheCommandLine) {
  struct Case {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    const char* file;
  } cases[] = {
      {"no_argument", {}, ""},
      {"relative_file_against_start_folder", {"hero.char"}, "/start/hero.char"},
      {"absolute_file_as_given", {"/home/a/hero.char"}, "/home/a/hero.char"},
      {"file_after_noupdate", {"NoUpdate", "sub/hero.char"}, "/start/sub/hero.char"},
      {"noupdate_alone_is_no_file", {"noupdate"}, ""},
      {"option_is_no_file", {"-platform", "offscreen"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("Velmor.EX.exe")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(FileToOpen(static_cast<int>(argv.size()), argv.data(), "/start/"), c.file) << c.name;
  }
}

TEST(Startup, SetScanTakesFoldersWithHeadInListingOrderUpToHundred) {
  TempProgramFolder dir;
  for (int i = 0; i < 101; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "set%03d", i);
    dir.MakeFolder(std::string(name) + "/head");
  }
  dir.MakeFolder(".hidden/head");     // a dot-folder is never a set
  dir.Write("plain/head", "a file");  // "head" must be a folder
  dir.MakeFolder("nohead/body");
  dir.MakeFolder("Caps/HEAD");  // found ignoring case
  ClearNames();
  ScanSets();
  ASSERT_EQ(g_shell->set_count, 100);
  EXPECT_EQ(g_shell->set_names[0], "Caps");
  EXPECT_EQ(g_shell->set_names[1], "set000");
  EXPECT_EQ(g_shell->set_names[99], "set098");
}

TEST(Startup, LanguageScanSkipsDotFoldersAndFiles) {
  {
    TempProgramFolder dir;
    dir.MakeFolder("language/german");
    dir.MakeFolder("language/.svn");
    dir.MakeFolder("language/english");
    dir.Write("language/notes.txt", "x");
    ClearNames();
    ScanLanguages();
    ASSERT_EQ(g_shell->language_count, 2);
    EXPECT_EQ(g_shell->language_names[0], "english");
    EXPECT_EQ(g_shell->language_names[1], "german");
  }
  TempProgramFolder empty;
  ClearNames();
  ScanLanguages();
  EXPECT_EQ(g_shell->language_count, 0);  // no "language" folder
}

struct ReplacementCase {
  const char* rule;
  const char* old_updater;  // null: missing
  const char* new_updater;
  bool held;  // a running updater holds the old one for longer than the wait
  int expected;
  const char* updater_after;
  const char* new_after;  // null: gone
};

TEST(Startup, PendingUpdaterReplacement) {
  const ReplacementCase cases[] = {
      {"a free old updater is replaced", "old", "new", false, kReplacementDone, "new", nullptr},
      {"a missing old updater is renamed into place at once", nullptr, "new", false,
       kReplacementDone, "new", nullptr},
      {"an empty .NEW file is no replacement", "old", "", false, kReplacementNone, "old", ""},
      {"a held updater: the start gives up and keeps .NEW for next time", "old", "new", true,
       kReplacementGaveUp, "old", "new"},
  };
  for (const ReplacementCase& c : cases) {
    TempProgramFolder dir;
    if (c.old_updater) dir.Write("Velmor.Updater.exe", c.old_updater);
    dir.Write("Velmor.Updater.exe.NEW", c.new_updater);
    int fd = -1;
    if (c.held) {
      fd = open((dir.path + "Velmor.Updater.exe").c_str(), O_RDONLY);
      ASSERT_EQ(flock(fd, LOCK_SH), 0) << c.rule;
    }
    EXPECT_EQ(FinishUpdaterReplacement(c.held ? 300 : 1000), c.expected) << c.rule;
    if (fd >= 0) close(fd);
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe"), c.updater_after) << c.rule;
    EXPECT_EQ(FileExists("Velmor.Updater.exe.NEW"), c.new_after != nullptr) << c.rule;
    if (c.new_after) {
      EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe.NEW"), c.new_after) << c.rule;
    }
  }
}

// Choosing a layer puts the edited colours back into the layer left and takes the chosen one's.
TEST(Layers, SelectLayerMovesTheWorkingCopy) {
  InitImageModel();
  g_composer->layers[2].current[0] = MakeColor(10, 20, 30);
  g_composer->layers[2].method = 2;
  ASSERT_EQ(SelectLayer(2), 0);
  EXPECT_EQ(g_composer->current_layer, 2);
  EXPECT_EQ(g_composer->working_copy.current[0], MakeColor(10, 20, 30));
  EXPECT_EQ(g_composer->working_copy.method, 2);
  g_composer->working_copy.defaults[3] = 77;
  ASSERT_EQ(SelectLayer(0), 0);
  EXPECT_EQ(g_composer->layers[2].defaults[3], 77);
  EXPECT_EQ(g_composer->working_copy.defaults[3], 0);
  EXPECT_EQ(g_composer->layers[0].defaults[3], 0);
  EXPECT_EQ(SelectLayer(kLayerCount), -1) << "no such layer";
  EXPECT_EQ(g_composer->current_layer, 0);
}
