// The per-user program folder of a read-only installation: where it lies, and what its first
// filling copies, links and leaves out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "editor/shell/shell_state.h"
#include "editor/shell/user_folder.h"
#include "tests/support/test_support.h"

namespace {

enum Kind { kMissing, kFile, kFolder, kLink };

Kind KindOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return kMissing;
  if (S_ISLNK(st.st_mode)) return kLink;
  return S_ISDIR(st.st_mode) ? kFolder : kFile;
}

}  // namespace

TEST(UserFolder, PathFollowsXdgDataHomeElseHome) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    const char* path;
  } cases[] = {
      {"xdg_data_home_wins", "/data", "/home/a", "/data/velmor/"},
      {"no_xdg_uses_home", nullptr, "/home/a", "/home/a/.local/share/velmor/"},
      // The base folder rules ignore a relative XDG_DATA_HOME.
      {"relative_xdg_is_ignored", "data", "/home/a", "/home/a/.local/share/velmor/"},
      {"nothing_absolute_gives_none", "", "relative", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UserFolderPath(c.xdg, c.home), c.path) << c.name;
}

TEST(UserFolder, FirstFillCopiesSetsAndExamplesAndLinksTheRest) {
  TempProgramFolder root;
  root.Write("inst/normal/head/h.kfr", "head");
  root.Write("inst/normal/body/b.kfr", "body");
  root.Write("inst/examples/hero.char", "hero");
  root.Write("inst/language/english/main.lan", "texts");
  root.Write("inst/leer.kfr", "empty");
  root.Write("inst/manual-English.html", "help");
  root.Write("inst/Velmor.EX.exe", "program");
  chmod((root.path + "inst/Velmor.EX.exe").c_str(), 0755);
  root.Write("inst/.hidden", "x");
  // A link in the installed folder is never followed into the copy.
  root.Write("outside/secret", "s");
  symlink((root.path + "outside").c_str(), (root.path + "inst/normal/head/away").c_str());
  const std::string inst = root.path + "inst/", user = root.path + "home/share/velmor/";

  ASSERT_EQ(FillUserFolder(inst, user, true), 0);
  struct Expect {
    const char* entry;
    Kind kind;
  } expected[] = {
      {"normal/head/h.kfr", kFile},  // sets are the user's to write into: copies
      {"normal/body/b.kfr", kFile},
      {"examples/hero.char", kFile},
      {"normal/head/away", kMissing},
      {"language", kLink},  // read-only is fine: links follow the installation
      {"leer.kfr", kLink},
      {"manual-English.html", kLink},
      {"Velmor.EX.exe", kMissing},  // the programs stay where they are installed
      {".hidden", kMissing},
  };
  for (const Expect& e : expected) EXPECT_EQ(KindOf(user + e.entry), e.kind) << e.entry;
  EXPECT_EQ(ReadFileText(user + "normal/head/h.kfr"), "head");
  EXPECT_EQ(ReadFileText(user + "language/english/main.lan"), "texts");
}

// Once root has run the editor in the installed folder (which root can write), that folder holds
// files the editor writes: none of them reaches a user's folder, where they would be root's
// preferences and session read in place of the user's own and never written.
TEST(UserFolder, OnlyWhatTheInstallationShipsIsLinked) {
  TempProgramFolder root;
  struct Entry {
    const char* name;
    Kind kind;  // in the user's folder after the fill
  } entries[] = {
      {"Velmor.EX.ini", kMissing},
      {"Velmor.EX.session", kMissing},
      {"saved.char", kMissing},
      {"exported.png", kMissing},
      {"updatelist.ini", kMissing},
      {"manual.html", kLink},
      {"credits-german.html", kLink},
      {"Manual-French.chm", kLink},
      {"credits.hlp", kLink},
      {"LEER.KFR", kLink},  // named by the program: matched ignoring case
  };
  for (const Entry& e : entries) root.Write(std::string("inst/") + e.name, "x");
  root.Write("inst/language/german/main.lan", "texts");
  root.Write("inst/screenshots/shot.png", "a folder of root's own");
  const std::string inst = root.path + "inst/", user = root.path + "user/";

  ASSERT_EQ(FillUserFolder(inst, user, true), 0);
  for (const Entry& e : entries) EXPECT_EQ(KindOf(user + e.name), e.kind) << e.name;
  EXPECT_EQ(KindOf(user + "language"), kLink);
  EXPECT_EQ(KindOf(user + "screenshots"), kMissing);
}

TEST(UserFolder, LaterFillKeepsTheUsersFilesAndAddsOnlyLinks) {
  TempProgramFolder root;
  root.Write("inst/normal/head/h.kfr", "head");
  root.Write("inst/chibi/head/c.kfr", "chibi");
  root.Write("inst/language/english/main.lan", "texts");
  const std::string inst = root.path + "inst/", user = root.path + "user/";
  root.Write("user/normal/head/mine.kfr", "mine");
  root.Write("user/Velmor.EX.ini", "prefs");

  ASSERT_EQ(FillUserFolder(inst, user, false), 0);
  // A set the user already has is left as it is; a set added later is not forced on them.
  EXPECT_EQ(KindOf(user + "normal/head/h.kfr"), kMissing);
  EXPECT_EQ(ReadFileText(user + "normal/head/mine.kfr"), "mine");
  EXPECT_EQ(KindOf(user + "chibi"), kMissing);
  EXPECT_EQ(ReadFileText(user + "Velmor.EX.ini"), "prefs");
  EXPECT_EQ(KindOf(user + "language"), kLink);
}

TEST(UserFolder, WritableProgramFolderIsUsedAsBefore) {
  TempProgramFolder root;
  root.Write("program/leer.kfr", "empty");
  const std::string program = root.path + "program/";
  setenv("XDG_DATA_HOME", (root.path + "data").c_str(), 1);
  EXPECT_EQ(ChooseProgramFolder(program), program);
  EXPECT_FALSE(g_shell->per_user_folder);
  EXPECT_EQ(KindOf(root.path + "data"), kMissing);  // no per-user folder made
  unsetenv("XDG_DATA_HOME");
}
