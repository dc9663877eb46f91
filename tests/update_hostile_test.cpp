// Hostile packages: no item may reach outside the installation directory. Each case runs with a
// sentinel folder beside the installation that must come through untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/item_path.h"
#include "updater/package_apply.h"

namespace fs = std::filesystem;

namespace {

// Every entry below the folder with its kind and content.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string key = fs::relative(e.path(), folder).string();
    if (e.is_symlink())
      entries[key] = "link";
    else if (e.is_directory())
      entries[key] = "dir";
    else
      entries[key] = ReadFileText(e.path().string());
  }
  return entries;
}

// The installation is a folder "install" inside the temporary folder; "sentinel" lies beside it.
struct HostileTest : ::testing::Test {
  void SetUp() override {
    RecordHooks();
    InstallUpdateRecorder();
    ResetAnswerForAll();
    outer.Write("sentinel\\keep.txt", "sentinel");
    outer.Write("sentinel\\dir\\.dot", "dot");
    outer.MakeFolder("sentinel\\empty");
    outer.MakeFolder("install\\sub");
    install = outer.path + "install/";
    ASSERT_EQ(symlink("../sentinel", (install + "out").c_str()), 0);
    ASSERT_EQ(symlink((outer.path + "sentinel/keep.txt").c_str(), (install + "outfile").c_str()),
              0);
    ASSERT_EQ(symlink("sub", (install + "in").c_str()), 0);
    ASSERT_EQ(SetProgramFolder(install), 0);
    before = Snapshot(outer.path + "sentinel");
  }
  void TearDown() override {
    EXPECT_EQ(Snapshot(outer.path + "sentinel"), before);
    ResetUpdateLogHooks();
  }
  TempProgramFolder outer;
  std::string install;
  std::map<std::string, std::string> before;
};

}  // namespace

TEST(ItemPath, RefusesEverythingButPlainRelativePaths) {
  TempProgramFolder dir;
  struct Case {
    const char* path;
    int result;
  } cases[] = {
      {"body\\a.kfr", 0},  {"body/a.kfr", 0}, {"a", 0},       {"", -1},      {"\\etc\\passwd", -1},
      {"/etc/passwd", -1}, {"C:\\x", -1},     {"c:x", -1},    {"..\\x", -1}, {"a\\..\\..\\x", -1},
      {"a\\.\\b", -1},     {"a\\\\b", -1},    {"a\\", -1},    {".", -1},     {"a\x01z", -1},
      {"tab\there", -1},   {"a\x7F", -1},     {".hidden", 0}, {"...", 0},    {"a b\\c d.txt", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckItemPath(c.path), c.result) << c.path;
  EXPECT_EQ(TrimTrailingSeparator("a\\"), "a");
  EXPECT_EQ(TrimTrailingSeparator("\\"), "\\");
}

TEST_F(HostileTest, EveryItemAimedOutsideIsRefused) {
  struct Case {
    const char* section;
    const char* item;
    const char* log;  // the refusal
  } cases[] = {
      {"/UpdateFiles", "..\\sentinel\\keep.txt", "0 Can't update file: ..\\sentinel\\keep.txt"},
      {"/UpdateFiles", "..\\..\\..\\..\\tmp\\velmor-escape",
       "0 Can't update file: ..\\..\\..\\..\\tmp\\velmor-escape"},
      {"/UpdateFiles", "sub\\..\\..\\sentinel\\new.txt",
       "0 Can't update file: sub\\..\\..\\sentinel\\new.txt"},
      {"/UpdateFiles", "out\\keep.txt", "0 Can't update file: out\\keep.txt"},
      {"/UpdateFiles", "out\\dir\\new.txt", "0 Can't update file: out\\dir\\new.txt"},
      {"/UpdateFiles", "outfile", "0 Can't update file: outfile"},
      {"/UpdateFiles", "OUT\\KEEP.TXT", "0 Can't update file: OUT\\KEEP.TXT"},
      {"/CreateDirectory", "..\\sentinel\\made", "0 Can't create directory: ..\\sentinel\\made"},
      {"/CreateDirectory", "out\\made", "0 Can't create directory: out\\made"},
      {"/DeleteFiles", "..\\sentinel\\keep.txt", "0 Can't delete file: ..\\sentinel\\keep.txt"},
      {"/DeleteFiles", "out\\keep.txt", "0 Can't delete file: out\\keep.txt"},
      {"/RemoveDirecctory", "..\\sentinel\\dir", "0 Can't remove directory: ..\\sentinel\\dir"},
      {"/RemoveDirecctory", "out\\empty", "0 Can't remove directory: out\\empty"},
      {"/RemoveDirecctory", "out\\dir", "0 Can't remove directory: out\\dir"},
      {"/RemoveDirecctory", "out", "0 Can't remove directory: out"},
      {"/RemoveDirecctory", "..", "0 Can't remove directory: .."},
  };
  for (const Case& c : cases) {
    InstallUpdateRecorder();
    std::string name =
        MakePackage("04-12-24", std::string(c.section) + "\r\n" + c.item + "\r\n", {"hostile"});
    ASSERT_EQ(ApplyPackage(name, 0), 0) << c.item;
    EXPECT_TRUE(Logged(c.log)) << c.item;
    DeleteFile(name);
  }
  // Absolute and drive paths in every section (a line that begins with "/" is a header).
  for (const char* section :
       {"/CreateDirectory", "/UpdateFiles", "/DeleteFiles", "/RemoveDirecctory"}) {
    std::string absolute = outer.path + "sentinel/keep.txt";
    for (char& ch : absolute)
      if (ch == '/') ch = '\\';
    std::string script = std::string(section) + "\r\n" + absolute +
                         "\r\nC:\\sentinel\\keep.txt\r\n" + "C:keep.txt\r\n";
    InstallUpdateRecorder();
    std::string name = MakePackage("04-12-24", script, {"h", "h", "h"});
    ASSERT_EQ(ApplyPackage(name, 0), 0);
    int refused = 0;
    for (const std::string& line : TheUpdateRecord().log) refused += line.rfind("0 Can't ", 0) == 0;
    EXPECT_EQ(refused, 3) << section;
    DeleteFile(name);
  }
}

TEST_F(HostileTest, RefusedUpdateLineStillTakesItsBlock) {
  std::string name = MakePackage(
      "04-12-24", "/UpdateFiles\r\n..\\sentinel\\keep.txt\r\nout\\keep.txt\r\ninside.txt\r\n",
      {"bad 1", "bad 2", "good"});
  ASSERT_EQ(ApplyPackage(name, 0), 0);
  EXPECT_EQ(ReadFileText(install + "inside.txt"), "good");
}

TEST_F(HostileTest, LinksThatStayInsideAreFollowed) {
  std::string name = MakePackage("04-12-24", "/UpdateFiles\r\nin\\a.txt\r\n", {"through"});
  ASSERT_EQ(ApplyPackage(name, 0), 0);
  EXPECT_TRUE(Logged("1 Update file: in\\a.txt"));
  EXPECT_EQ(ReadFileText(install + "sub/a.txt"), "through");
}
