// Building packages: to-do lists and their orders, the script, the package name and blocks, the
// new list, every log text and result, and round trips through applying.
#include "updater/package_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"
#include "updater/package_apply.h"
#include "updater/update_run.h"

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kBuildTime = 1103889600;  // 2004-12-24 12:00 UTC
constexpr int64_t kDate = 1103893200;

struct BuildTest : ::testing::Test {
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    RecordHooks();
    InstallUpdateRecorder();
  }
  void TearDown() override { ResetUpdateLogHooks(); }
  const std::vector<std::string>& Log() { return TheUpdateRecord().log; }
  // Writes a file with a fixed date so that the records are predictable.
  void Put(const std::string& path, const std::string& bytes, int64_t date = kDate) {
    dir.Write(path, bytes);
    SetFileDate(path, date);
  }
  TempProgramFolder dir;
};

// The single "*.update" file of the folder, or "".
std::string OnlyPackage() {
  std::vector<FoundPackage> found;
  FindPackages(&found);
  return found.size() == 1 ? found[0].name : "";
}

// The blocks of a package, the script first.
std::vector<std::string> Blocks(const std::string& package) {
  std::vector<std::string> blocks;
  if (BlockReaderOpen(package) != 0) return blocks;
  while (const uint8_t* data = BlockReaderNext())
    blocks.emplace_back(reinterpret_cast<const char*>(data),
                        static_cast<size_t>(BlockReaderBlockSize()));
  BlockReaderClose();
  return blocks;
}

std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.size() > 7 && name.substr(name.size() - 7) == ".update") continue;
    if (name.rfind("updatelist.ini", 0) == 0) continue;
    entries[fs::relative(e.path(), folder).string()] =
        e.is_directory() ? "dir" : ReadFileText(e.path().string());
  }
  return entries;
}

}  // namespace

TEST_F(BuildTest, WithoutListEverythingIsNewAndPacked) {
  Put("Velmor.EX.exe", "editor");
  Put("body\\a.kfr", "body a");
  dir.MakeFolder("body\\sub");
  Put("Velmor.Updater.exe", "self");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::string script = "/CreateDirectory\r\nbody\r\nbody\\sub\r\n/UpdateFiles\r\nVelmor.EX.exe/" +
                       std::to_string(kDate) + "\r\nbody\\a.kfr/" + std::to_string(kDate) +
                       "\r\n/DeleteFiles\r\n/RemoveDirecctory\r\n/End\r\n";
  std::string package = OnlyPackage();
  ASSERT_EQ(package.substr(0, 9), "04-12-24 ");
  uint32_t crc = 0;
  ASSERT_EQ(Crc32OfFile(package, &crc), 0);
  EXPECT_EQ(package, PackageName("04-12-24", crc));
  EXPECT_EQ(Blocks(package), (std::vector<std::string>{script, "editor", "body a"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "1 File list readed.",
                       "4 Can't open updatelist.ini > update all",
                       "3 ToDo - Create directory: body",
                       "3 ToDo - Create file: Velmor.EX.exe",
                       "3 ToDo - Create file: body\\a.kfr",
                       "3 ToDo - Create directory: body\\sub",
                       "3 Create: update_todo.ini",
                       "3 Pack file: update_todo.ini",
                       "1 Pack file: Velmor.EX.exe",
                       "1 Pack file: body\\a.kfr",
                       "1 CRC-Checksum:" + HexUpper(crc),
                       "3 Create: updatelist.ini",
                       "3 Delete: update_todo.ini",
                   }));
  EXPECT_EQ(
      TheUpdateRecord().status,
      (std::vector<std::string>{"Read file list", "Search for new files..",
                                "Create: update_todo.ini", "Add to 04-12-24 update_todo.ini",
                                "Add to 04-12-24 Velmor.EX.exe", "Add to 04-12-24 body\\a.kfr",
                                "Create: updatelist.ini", "Update 04-12-24 is created!"}));
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"),
            "body/0/0\r\nVelmor.EX.exe/6/" + std::to_string(kDate) + "\r\nbody\\a.kfr/6/" +
                std::to_string(kDate) + "\r\nbody\\sub/0/0\r\n");
  EXPECT_FALSE(FileExists("update_todo.ini"));
}

TEST_F(BuildTest, UnchangedTreeNeedsNoUpdate) {
  Put("a.txt", "a");
  dir.MakeFolder("d");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  DeleteFile(OnlyPackage());
  std::string list = ReadFileText(dir.path + "updatelist.ini");
  InstallUpdateRecorder();
  EXPECT_EQ(BuildPackage(kBuildTime), kBuildNothingToDo);
  EXPECT_EQ(Log(), (std::vector<std::string>{"1 File list readed.", "4 No Update needed!"}));
  EXPECT_EQ(TheUpdateRecord().status.back(), "No Update needed!");
  EXPECT_EQ(OnlyPackage(), "");
  EXPECT_FALSE(FileExists("update_todo.ini"));
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"), list);
  EXPECT_FALSE(FileExists("updatelist.ini.bak"));  // the list was not rewritten
}

TEST_F(BuildTest, ChangesDeletionsAndRemovalsInTheirOrders) {
  Put("Keep.txt", "same");
  Put("Dated.txt", "same size");
  Put("Grown.txt", "longer now");
  Put("new.txt", "new");
  // Written by an earlier build: names in other letter cases, a removed folder tree.
  dir.Write("updatelist.ini", "gone/0/0\r\nkeep.txt/4/" + std::to_string(kDate) +
                                  "\r\nDATED.TXT/9/" + std::to_string(kDate - 1) +
                                  "\r\nold1.txt/1/1\r\ngone\\sub/0/0\r\ngrown.txt/3/" +
                                  std::to_string(kDate) + "\r\nold2.txt/1/1\r\n");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::string d = std::to_string(kDate);
  std::string script =
      "/CreateDirectory\r\n/UpdateFiles\r\nDated.txt/" + d + "\r\nGrown.txt/" + d + "\r\nnew.txt/" +
      d +
      "\r\n/DeleteFiles\r\nold1.txt\r\nold2.txt\r\n/RemoveDirecctory\r\ngone\\sub\r\n"
      "gone\r\n/End\r\n";
  EXPECT_EQ(Blocks(OnlyPackage()),
            (std::vector<std::string>{script, "same size", "longer now", "new"}));
  EXPECT_TRUE(Logged("-1 ToDo - Update file: Dated.txt"));
  EXPECT_TRUE(Logged("5 ToDo - Delete file: old1.txt"));
  EXPECT_TRUE(Logged("5 ToDo - Remove directory: gone\\sub"));
  EXPECT_EQ(TheUpdateRecord().status[1], "Check old files..");
  EXPECT_TRUE(FileExists("updatelist.ini.bak"));
}

TEST_F(BuildTest, OnlyDeletionsGiveAScriptAsTheOnlyBlock) {
  dir.Write("updatelist.ini", "old.txt/1/1\r\n");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  EXPECT_EQ(
      Blocks(OnlyPackage()),
      (std::vector<std::string>{"/CreateDirectory\r\n/UpdateFiles\r\n/DeleteFiles\r\nold.txt\r\n"
                                "/RemoveDirecctory\r\n/End\r\n"}));
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"), "");
}

TEST_F(BuildTest, NewUpdaterIsPackedByEveryBuildAndSameDayBuildsDifferByChecksum) {
  Put("Velmor.Updater.exe.NEW", "next updater");
  Put("a.txt", "a");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::string first = OnlyPackage();
  RenameFile(first, "first.bak");  // out of every scan
  InstallUpdateRecorder();
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::string second = OnlyPackage();
  EXPECT_TRUE(Logged("3 ToDo - Create file: Velmor.Updater.exe.NEW"));
  std::vector<std::string> blocks = Blocks(second);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1], "next updater");
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini").find("NEW"), std::string::npos);
  EXPECT_EQ(second.substr(0, 9), "04-12-24 ");
  EXPECT_NE(ChecksumField(second), ChecksumField(PackageName("04-12-24", 0)));
  RenameFile("first.bak", first);
  EXPECT_NE(first, second);
}

TEST_F(BuildTest, ZeroByteFileIsAnEmptyBlockAndUnreadableFileIsLeftOut) {
  Put("empty.txt", "");
  Put("z.txt", "z");
  // A pipe is listed as a file but cannot be read, whoever runs the test.
  ASSERT_EQ(mkfifo((dir.path + "locked.txt").c_str(), 0644), 0);
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::vector<std::string> blocks = Blocks(OnlyPackage());
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].find("locked"), std::string::npos);
  EXPECT_EQ(blocks[1], "");
  EXPECT_EQ(blocks[2], "z");
  EXPECT_TRUE(Logged("0 Can't read file: locked.txt"));
  // Left out of the list too, so that the next build packs it once it can be read.
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini").find("locked"), std::string::npos);
  std::string package = dir.path + OnlyPackage();
  TempProgramFolder target;
  ASSERT_EQ(RenameFile(package, target.path + "p.update"), 0);
  target.Write("empty.txt", "was full");
  SetFileDate("empty.txt", kDate);
  ApplyPackage("p.update", 0);
  EXPECT_EQ(FileSize("empty.txt"), 0);
  EXPECT_EQ(ReadFileText(target.path + "z.txt"), "z");
}

TEST_F(BuildTest, ScriptOrPackageThatCannotBeCreated) {
  Put("a.txt", "a");
  dir.MakeFolder("update_todo.ini");  // a folder where the script should go
  EXPECT_EQ(BuildPackage(kBuildTime), kBuildNoScript);
  EXPECT_EQ(Log().back(), "0 Can't create: update_todo.ini");
  EXPECT_EQ(TheUpdateRecord().status.back(), "Can't create: update_todo.ini");
  EXPECT_FALSE(FileExists("updatelist.ini"));
  RemoveFolder("update_todo.ini");

  InstallUpdateRecorder();
  dir.MakeFolder("04-12-24.update");  // the package cannot take its name
  EXPECT_EQ(BuildPackage(kBuildTime), kBuildNoPackage);
  EXPECT_TRUE(Logged("0 Can't create: 04-12-24"));
  EXPECT_EQ(Log().back(), "3 Delete: update_todo.ini");
  EXPECT_EQ(TheUpdateRecord().status.back(), "ERROR: Can't create: 04-12-24");
  EXPECT_FALSE(FileExists("updatelist.ini"));  // the list still says what the users have
  EXPECT_FALSE(FileExists("update_todo.ini"));
}

TEST_F(BuildTest, BuiltPackageBringsAnOldTreeToTheNewState) {
  // The users' tree: the state of the last build.
  TempProgramFolder users;
  users.Write("Velmor.EX.exe", "editor 1");
  users.Write("body\\old.kfr", "old");
  users.Write("gone\\deep\\x.kfr", "x");
  users.Write("Velmor.Updater.exe", "updater 1");
  for (const char* f : {"Velmor.EX.exe", "body\\old.kfr", "gone\\deep\\x.kfr"})
    SetFileDate(f, kDate);
  // The maintainer's tree starts as a copy and its list is built from it.
  SetProgramFolder(dir.path);
  for (const auto& [path, bytes] : Tree(users.path))
    if (bytes == "dir")
      dir.MakeFolder(path);
    else {
      dir.Write(path, bytes);
      SetFileDate(path, kDate);
    }
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  DeleteFile(OnlyPackage());
  // The maintainer changes the tree.
  dir.Write("Velmor.EX.exe", "editor 2");
  dir.Write("body\\new\\n.kfr", "new");
  dir.Write("Velmor.Updater.exe.NEW", "updater 2");
  SetFileDate("Velmor.EX.exe", kDate + 100);  // same size: only the date tells the change
  DeleteFile("body\\old.kfr");
  DeleteFile("gone\\deep\\x.kfr");
  RemoveFolder("gone\\deep");
  RemoveFolder("gone");
  InstallUpdateRecorder();
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::string package = OnlyPackage();
  ASSERT_EQ(RenameFile(package, users.path + package), 0);
  SetProgramFolder(users.path);
  ResetAnswerForAll();
  ASSERT_EQ(ApplyPackage(package, PackageDateKey(package)), 0);
  std::map<std::string, std::string> expected = Tree(dir.path);
  expected["Velmor.Updater.exe"] = "updater 1";  // the running updater is never replaced
  EXPECT_EQ(Tree(users.path), expected);
  EXPECT_EQ(LastWriteDateValue("Velmor.EX.exe"), [&] {
    SetProgramFolder(dir.path);
    int64_t d = LastWriteDateValue("Velmor.EX.exe");
    SetProgramFolder(users.path);
    return d;
  }());
  SetProgramFolder(dir.path);
}

// Links are never descended into, and a linked file is packed only when it lies inside the
// installation: loops end, "/" is not walked and no outside file enters a package. Each link
// left out has its line; the list rewrite after applying follows the same rules.
TEST_F(BuildTest, LinksAreNeverFollowedOutOfTheTree) {
  std::string outside = dir.path.substr(0, dir.path.size() - 1) + "-outside/";
  fs::create_directories(outside);
  std::ofstream(outside + "secret.txt") << "outside";
  Put("sub\\in.txt", "inside");
  struct Link {
    const char* name;
    std::string target;
    bool followed;
  } links[] = {
      {"infile", "sub/in.txt", true}, {"indir", "sub", false},
      {"self", ".", false},           {"sub/up", "..", false},
      {"loop", "loop", false},        {"root", "/", false},
      {"outdir", outside, false},     {"outfile", outside + "secret.txt", false},
      {"dangling", "nowhere", false},
  };
  for (const Link& l : links)
    ASSERT_EQ(symlink(l.target.c_str(), (dir.path + l.name).c_str()), 0) << l.name;
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::vector<std::string> blocks = Blocks(OnlyPackage());
  std::string list = ReadFileText(dir.path + "updatelist.ini");
  for (const Link& l : links) {
    std::string path = l.name;
    std::replace(path.begin(), path.end(), '/', '\\');
    EXPECT_EQ(Logged("0 Don't follow link: " + path), !l.followed) << l.name;
    EXPECT_EQ(blocks[0].find("\n" + path + "/") != std::string::npos, l.followed) << l.name;
    EXPECT_EQ(list.find(path + "/") != std::string::npos, l.followed) << l.name;
  }
  EXPECT_EQ(blocks.size(), 3u);  // the script, infile and sub\in.txt
  for (const std::string& b : blocks) EXPECT_EQ(b.find("outside"), std::string::npos);

  // Applying a package rewrites the list by the same scan, which ends as well.
  InstallUpdateRecorder();
  MakePackage("04-12-25", "/CreateDirectory\r\nnew\r\n", {});
  std::vector<FoundPackage> found;
  RunUpdateJob(kBuildTime, &found);
  EXPECT_TRUE(Logged("0 Don't follow link: root"));
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini").find("root"), std::string::npos);
  fs::remove_all(outside);
}

// A temporary file that a killed write left behind is never recorded or packed.
TEST_F(BuildTest, TemporaryFilesOfInterruptedWritesStayOut) {
  Put("set\\head\\a.kfr", "a");
  Put("set\\head\\.new.kfr.tmp-Ab3xYz", "torn");
  Put(".tmp-123456", "a file of that name only");
  ASSERT_EQ(BuildPackage(kBuildTime), kBuildDone);
  std::vector<std::string> blocks = Blocks(OnlyPackage());
  EXPECT_EQ(blocks[0].find("tmp-Ab3xYz"), std::string::npos);
  EXPECT_NE(blocks[0].find(".tmp-123456/"), std::string::npos);
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini").find("tmp-Ab3xYz"), std::string::npos);
}
