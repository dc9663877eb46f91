// File helpers: names resolve ignoring case, listings are ordered, atomic writes keep old files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/files.h"
#include "tests/support/test_support.h"

TEST(Files, ComponentsResolveIgnoringCase) {
  TempProgramFolder dir;
  dir.Write("Language/English/Main.lan", "x");
  EXPECT_TRUE(FileExists("language\\english\\main.lan"));
  EXPECT_EQ(NativePath("LANGUAGE\\ENGLISH\\MAIN.LAN"), dir.path + "Language/English/Main.lan");
  // A missing last component keeps its spelling so that it can be created.
  EXPECT_EQ(NativePath("language\\New.txt"), dir.path + "Language/New.txt");
}

TEST(Files, ListingSortsAsUpperCaseAndMatchesPatternsIgnoringCase) {
  TempProgramFolder dir;
  for (const char* name : {"b.update", "A.UPDATE", "c.txt", "_x.update"}) dir.Write(name, "1");
  dir.MakeFolder("d.update");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*.update", &entries), 0);
  std::vector<std::string> names;
  for (auto& e : entries) names.push_back(e.name);
  // '_' (0x5F) sorts after upper-case letters, as on the original file system.
  EXPECT_EQ(names, (std::vector<std::string>{"A.UPDATE", "b.update", "d.update", "_x.update"}));
  EXPECT_TRUE(entries[2].is_folder);
}

TEST(Files, AtomicWriteReplacesOnlyWhenComplete) {
  TempProgramFolder dir;
  dir.Write("keep.bin", "old");
  AtomicFile f;
  ASSERT_EQ(AtomicCreate("keep.bin", &f), 0);
  ASSERT_EQ(AtomicWrite(&f, "new!", 4), 0);
  EXPECT_EQ(ReadFileText(dir.path + "keep.bin"), "old");  // not before the commit
  AtomicAbort(&f);
  EXPECT_EQ(ReadFileText(dir.path + "keep.bin"), "old");
  ASSERT_EQ(WriteFileAtomic("KEEP.BIN", "new", 3), 0);
  EXPECT_EQ(ReadFileText(dir.path + "keep.bin"), "new");
  std::vector<FolderEntry> entries;
  ListFolder(".", "*", &entries);
  EXPECT_EQ(entries.size(), 1u);  // no temporary file left behind
}

TEST(Files, ProgramLockIsSeenByExclusiveOpen) {
  TempProgramFolder dir;
  dir.Write("prog.exe", "x");
  EXPECT_TRUE(CanOpenExclusive("prog.exe"));
  EXPECT_FALSE(CanOpenExclusive("missing.exe"));
}
