// Names resolved through the cache of folder listings are the names the plain resolution finds,
// whatever changed the folder between two lookups, and a run of new files reads its folder once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/folder_names.h"
#include "tests/support/test_support.h"

namespace {

// A file made as another program makes it: by the system calls themselves.
void CreateRaw(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0) << path;
  close(fd);
}

struct ResolveCase {
  const char* name;
  std::vector<std::string> entries;  // made before the first lookups
  // Changes the folder (native, ending in "/") between the two rounds of lookups.
  std::function<void(const std::string&)> between;
  std::vector<std::string> queries;
  std::vector<std::string> after;  // what the queries resolve to in the second round
};

const ResolveCase kResolveCases[] = {
    {"exact name", {"Hero.kfr"}, nullptr, {"Hero.kfr"}, {"Hero.kfr"}},
    {"differs only in case",
     {"Hero.kfr"},
     nullptr,
     {"hero.KFR", "HERO.KFR"},
     {"Hero.kfr", "Hero.kfr"}},
    {"least of several case variants",
     {"hero.kfr", "HERO.kfr", "Hero.KFR"},
     nullptr,
     {"hERO.kfr"},
     {"HERO.kfr"}},
    {"bytes above 127 match only themselves",
     {"\xC3\x84rmel.kfr", "caf\xC3\xA9.kfr"},
     nullptr,
     {"\xC3\x84RMEL.KFR", "\xC3\xA4rmel.kfr", "CAF\xC3\xA9.kfr", "CAF\xC3\x89.kfr"},
     {"\xC3\x84rmel.kfr", "\xC3\xA4rmel.kfr", "caf\xC3\xA9.kfr", "CAF\xC3\x89.kfr"}},
    {"missing name kept as written", {"a.kfr"}, nullptr, {"New.kfr"}, {"New.kfr"}},
    {"created by another program between two files",
     {"a.kfr"},
     [](const std::string& f) {
       CreateRaw(f + "Hero.kfr");
       CreateRaw(f + "b.KFR");
       CreateRaw(f + "\xC3\x84rmel.kfr");
     },
     {"hero.kfr", "B.kfr", "\xC3\x84RMEL.kfr", "a.KFR"},
     {"Hero.kfr", "b.KFR", "\xC3\x84rmel.kfr", "a.kfr"}},
    {"removed by another program between two files",
     {"Hero.kfr"},
     [](const std::string& f) { unlink((f + "Hero.kfr").c_str()); },
     {"hero.kfr"},
     {"hero.kfr"}},
    {"renamed by another program between two files",
     {"Hero.kfr"},
     [](const std::string& f) { rename((f + "Hero.kfr").c_str(), (f + "HERO.kfr").c_str()); },
     {"hero.kfr"},
     {"HERO.kfr"}},
    {"one of two case variants removed",
     {"hero.kfr", "HERO.kfr"},
     [](const std::string& f) { unlink((f + "HERO.kfr").c_str()); },
     {"Hero.kfr"},
     {"hero.kfr"}},
    {"folder replaced by another program",
     {"Hero.kfr"},
     [](const std::string& f) {
       const std::string folder = f.substr(0, f.size() - 1);
       rename(folder.c_str(), (folder + "-old").c_str());
       mkdir(folder.c_str(), 0755);
       CreateRaw(f + "HERO.kfr");
     },
     {"hero.kfr"},
     {"HERO.kfr"}},
    {"written by the program itself",
     {"a.kfr"},
     [](const std::string& f) {
       EXPECT_EQ(WriteFileAtomic(f + "Mage.kfr", "x", 1), 0);
       EXPECT_EQ(RenameFile(f + "a.kfr", f + "A.KFR"), 0);
     },
     {"mage.kfr", "a.kfr"},
     {"Mage.kfr", "A.KFR"}},
    {"a folder among the entries",
     {},
     [](const std::string& f) { mkdir((f + "Hair").c_str(), 0755); },
     {"hair"},
     {"Hair"}},
};

}  // namespace

TEST(FolderNames, CachedResolutionIsThePlainOne) {
  TempProgramFolder dir;
  int index = 0;
  for (const ResolveCase& c : kResolveCases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.path + "case" + std::to_string(index++) + "/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (const std::string& entry : c.entries) CreateRaw(folder + entry);
    for (const std::string& query : c.queries)
      EXPECT_EQ(ResolveFolderEntry(folder, query), ResolveFolderEntryPlain(folder, query)) << query;
    if (c.between) c.between(folder);
    for (size_t i = 0; i < c.queries.size(); ++i) {
      EXPECT_EQ(ResolveFolderEntry(folder, c.queries[i]), c.after[i]) << c.queries[i];
      EXPECT_EQ(ResolveFolderEntryPlain(folder, c.queries[i]), c.after[i]) << c.queries[i];
    }
  }
}

// A run of new files under program-named paths reads their folder once, not once a file, while
// a file another program makes between two of them is still found under its own spelling.
TEST(FolderNames, NewFilesReadTheirFolderOnce) {
  TempProgramFolder dir;
  dir.MakeFolder("Sheets");
  const uint64_t before = FolderListingsRead();
  for (int i = 0; i < 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "sheets\\s%03d.png", i);
    ASSERT_EQ(WriteFileAtomic(name, "x", 1), 0);
    if (i == 100) CreateRaw(dir.path + "Sheets/Other.PNG");
    if (i == 150) {
      EXPECT_EQ(NativePath("sheets\\other.png"), dir.path + "Sheets/Other.PNG");
    }
  }
  // "sheets" is missed in the program folder as well: two folders, each read once.
  EXPECT_LE(FolderListingsRead() - before, 2u);
  EXPECT_EQ(NativePath("SHEETS\\S007.PNG"), dir.path + "Sheets/s007.png");
}
