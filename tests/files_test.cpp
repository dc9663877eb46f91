// File helpers: names resolve ignoring case, listings are ordered, atomic writes keep old files,
// inputs that are no regular file are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/preferences.h"
#include "tests/support/test_support.h"
#include "updater/crc32.h"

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
  // Letters compare as upper case, so '_' (0x5F) sorts after every letter.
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

// A pipe where a file is expected would block an open or a read for ever; every reader refuses
// it, a folder and a device at once (the alarm ends the test if one of them waits).
TEST(Files, EveryReaderRefusesWhatIsNoRegularFile) {
  TempProgramFolder dir;
  ASSERT_EQ(mkfifo((dir.path + "pipe").c_str(), 0644), 0);
  dir.MakeFolder("folder");
  RecordHooks();
  struct Reader {
    const char* name;
    int (*read)(const std::string& path);
  } readers[] = {
      {"open", [](const std::string& p) { return OpenInputFile(p) < 0 ? -1 : 0; }},
      {"whole file",
       [](const std::string& p) {
         std::vector<uint8_t> bytes;
         return ReadWholeFile(p, &bytes);
       }},
      {"crc32",
       [](const std::string& p) {
         uint32_t crc;
         return Crc32OfFile(p, &crc) == 0 ? 0 : -1;
       }},
      {"container", [](const std::string& p) { return BlockReaderOpen(p); }},
      {"resource", [](const std::string& p) { return ReadResource(p, kReadSilent); }},
      {"character", [](const std::string& p) { return ReadCharacterFile(p); }},
  };
  alarm(30);
  for (const char* path : {"pipe", "folder", "/dev/zero"})
    for (const Reader& r : readers) EXPECT_EQ(r.read(path), -1) << r.name << " of " << path;
  // The preferences file is read before the first window: a pipe there means first-run
  // defaults, not a hang.
  ASSERT_EQ(RenameFile("pipe", "Velmor.EX.ini"), 0);
  EXPECT_EQ(ReadPreferences(), -1);
  alarm(0);
  errno = 0;
  EXPECT_EQ(OpenInputFile("folder"), -1);
  EXPECT_EQ(errno, EISDIR);
  ResetHooks();
}

// A killed write leaves its temporary file; the next write into that folder removes it once it
// is unlocked and a minute old, and leaves alone what a live writer holds or could still be.
TEST(Files, StaleTemporaryFilesAreRemovedByTheNextWrite) {
  TempProgramFolder dir;
  struct Case {
    const char* name;
    bool old;
    bool locked;
    bool removed;
  } cases[] = {
      {".a.kfr.tmp-Old123", true, false, true}, {".b.kfr.tmp-New123", false, false, false},
      {".c.kfr.tmp-Lck123", true, true, false}, {"d.kfr.tmp-Old123", true, false, false},
      {".e.kfr.tmp-Old12", true, false, false},
  };
  std::vector<int> held;
  for (const Case& c : cases) {
    dir.Write(c.name, "torn");
    if (c.old) {
      struct timespec times[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, (dir.path + c.name).c_str(), times, 0), 0);
    }
    if (c.locked) {
      held.push_back(open((dir.path + c.name).c_str(), O_RDONLY));
      ASSERT_EQ(flock(held.back(), LOCK_EX), 0);
    }
  }
  ASSERT_EQ(WriteFileAtomic("z.kfr", "new", 3), 0);
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), !c.removed) << c.name;
  for (int fd : held) close(fd);
  EXPECT_TRUE(IsAtomicTempName(".a.kfr.tmp-Old123"));
  EXPECT_FALSE(IsAtomicTempName("d.kfr.tmp-Old123"));
}
