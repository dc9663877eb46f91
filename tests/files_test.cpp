// File helpers: names resolve ignoring case, listings are ordered, atomic writes keep old files,
// inputs that are no regular file are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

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

// A path a user gives (command line, file dialog) is the system's own: nothing in it is matched
// ignoring case and "\\" stays part of a name; a program-named entry inside it still is matched.
TEST(Files, UserPathsAreTakenAsTheyAre) {
  TempProgramFolder dir;
  dir.Write("Language/English/Main.lan", "x");
  EXPECT_EQ(UserPath("language/english"), dir.path + "language/english");
  EXPECT_FALSE(FileExists(UserPath("language/english/main.lan")));
  EXPECT_EQ(NativePath(dir.path + "a\\b"), dir.path + "a\\b");
  EXPECT_EQ(ChildPath(UserPath("Language"), "english"), dir.path + "Language/English");
  EXPECT_EQ(ChildPath("language", "english"), "language\\english");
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

// The listing's order is that of a plain sort by the names in capitals, then by the names: over
// names that share eight and more letters, differ in case only, begin one another or hold bytes
// above 127, in random order.
TEST(Files, ListingOrderIsThePlainSortOfTheCapitals) {
  TempProgramFolder dir;
  std::vector<std::string> names = {"a",
                                    "A",
                                    "ab",
                                    "AB",
                                    "aB",
                                    "abcdefgh",
                                    "ABCDEFGH",
                                    "abcdefghi",
                                    "abcdefgha",
                                    "ABCDEFGHa",
                                    "abcdefghZ",
                                    "abcdefgh_",
                                    "abcdefg",
                                    "_",
                                    "~x",
                                    "\xc3\xa9t\xc3\xa9",
                                    "\xc3\x89t\xc3\xa9",
                                    "zz",
                                    "Zz",
                                    "0"};
  std::mt19937 random(7);
  // Numbered names as a large library holds them: their first letters alike, the numbers and
  // the letter case where they differ, some sharing all of their first eight.
  for (int k = 0; k < 300; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, k % 3 == 0 ? "R%05u.kfr" : "r%05u.KFR",
                  static_cast<unsigned>(random() % (k % 2 == 0 ? 100000 : 40)));
    names.push_back(name);
  }
  for (int k = 0; k < 200; ++k) {
    std::string name;
    for (int n = 6 + static_cast<int>(random() % 8); n > 0; --n) name += "aAbB_9\xc3"[random() % 7];
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<std::string> shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (const std::string& name : shuffled) dir.Write(name, "1");
  std::vector<std::string> plain = names;
  std::stable_sort(plain.begin(), plain.end(), [](const std::string& a, const std::string& b) {
    const std::string ka = UpperAscii(a), kb = UpperAscii(b);
    return ka != kb ? ka < kb : a < b;
  });
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  std::vector<std::string> listed;
  for (const FolderEntry& e : entries) listed.push_back(e.name);
  EXPECT_EQ(listed, plain);
}

TEST(Files, PatternsMatchIgnoringCase) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } kCases[] = {
      {"*.kfr", "hero.kfr", true},
      {"*.kfr", "HERO.KFR", true},
      {"*.KFR", "hero.kfr", true},
      {"*.kfr", "hero.kfrx", false},
      {"*.kfr", "kfr", false},
      {"h?ro.*", "Hero.kfr", true},
      {"*", "", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"_*", "_x", true},
      {"\xc3\xa9*", "\xc3\xa9t\xc3\xa9", true},
      {"*z", "Z", true},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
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

// Several files committed as one are all replaced or none. A failure in the middle of the batch
// (a write the disk refuses, found at the flush; a target that is a folder, found at its rename
// after earlier files are in place) leaves the replaced file as it was, none of the new files,
// and no temporary file or kept copy; the index and errno tell which file and why.
TEST(Files, BatchCommitIsAllOrNothing) {
  struct Case {
    const char* rule;
    bool too_long;      // the third file is longer than the process may write
    bool folder_third;  // the third target is a folder
    int result;
    int error;
  } cases[] = {
      {"all written: replaced and created", false, false, 0, 0},
      {"a write refused at the flush", true, false, -1, EFBIG},
      {"a rename refused after two files are in place", false, true, -1, EISDIR},
  };
  for (const Case& c : cases) {
    TempProgramFolder dir;
    dir.Write("old.png", "old");
    ASSERT_EQ(chmod((dir.path + "old.png").c_str(), 0640), 0);
    if (c.folder_third) dir.MakeFolder("third.png");
    const std::string third(c.too_long ? 4000 : 5, 't');  // within the stdio buffer until the flush
    const std::pair<const char*, std::string> batch[] = {
        {"old.png", "new"}, {"new.png", "new"}, {"third.png", third}, {"last.png", "last"}};
    AtomicFile files[4];
    {
      FileSizeLimit limit(c.too_long ? 1000 : 1 << 20);
      for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(AtomicCreate(batch[i].first, &files[i]), 0) << c.rule;
        ASSERT_EQ(AtomicWrite(&files[i], batch[i].second.data(), batch[i].second.size()), 0);
      }
      size_t failed = 99;
      errno = 0;
      EXPECT_EQ(AtomicCommitAll(files, 4, &failed), c.result) << c.rule;
      if (c.result != 0) {
        EXPECT_EQ(failed, 2u) << c.rule;
        EXPECT_EQ(errno, c.error) << c.rule;
      }
    }
    EXPECT_EQ(ReadFileText(dir.path + "old.png"), c.result == 0 ? "new" : "old") << c.rule;
    struct stat st;
    ASSERT_EQ(stat((dir.path + "old.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << c.rule << ": the replaced file's mode stays";
    for (const char* name : {"new.png", "last.png"})
      EXPECT_EQ(FileExists(name), c.result == 0) << c.rule << ": " << name;
    std::vector<FolderEntry> entries;
    ASSERT_EQ(ListFolder(".", "*", &entries), 0);
    for (const FolderEntry& e : entries)
      EXPECT_FALSE(IsAtomicTempName(e.name) || e.name[0] == '.') << c.rule << ": " << e.name;
  }
}

// The batch renames new files over the old ones, as a single atomic write does: another link to
// a replaced file keeps the old bytes, and the copy kept meanwhile is gone afterwards.
TEST(Files, BatchCommitLeavesOtherLinksToTheOldFile) {
  TempProgramFolder dir;
  dir.Write("a.png", "old");
  ASSERT_EQ(link((dir.path + "a.png").c_str(), (dir.path + "other.png").c_str()), 0);
  AtomicFile file;
  ASSERT_EQ(AtomicCreate("a.png", &file), 0);
  ASSERT_EQ(AtomicWrite(&file, "new", 3), 0);
  size_t failed = 0;
  ASSERT_EQ(AtomicCommitAll(&file, 1, &failed), 0);
  EXPECT_EQ(ReadFileText(dir.path + "a.png"), "new");
  EXPECT_EQ(ReadFileText(dir.path + "other.png"), "old");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 2u);
}
