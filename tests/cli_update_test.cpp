// velmor update and velmor crc32, run as the built program: log lines on stdout, answers,
// deleting packages, the checksum message on stderr and the exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"

namespace {

struct VelmorRun {
  int code;
  std::string out, err;
};

// Runs velmor with the arguments in the folder.
VelmorRun Velmor(const TempProgramFolder& dir, const std::string& args) {
  VelmorRun run{-1, "", ""};
  run.code = RunVelmor(dir.path, args, &run.out, &run.err);
  return run;
}
std::string OnlyPackageName() {
  std::vector<FolderEntry> entries;
  ListFolder(".", "*.update", &entries);
  return entries.size() == 1 ? entries[0].name : "";
}

}  // namespace

TEST(CliCrc32, PrintsUpperCaseHexAndFailsOnMissingFiles) {
  TempProgramFolder dir;
  dir.Write("check.txt", "123456789");
  dir.Write("lead.bin", std::string("\x01\x02", 2));
  VelmorRun run = Velmor(dir, "crc32 check.txt");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "CBF43926\n");
  EXPECT_EQ(Velmor(dir, "crc32 " + dir.path + "check.txt").out, "CBF43926\n");
  EXPECT_EQ(Velmor(dir, "crc32 missing.txt").code, 1);
  EXPECT_EQ(Velmor(dir, "crc32").code, 2);
}

TEST(CliUpdate, BuildThenApplyWithAnswersAndDeletion) {
  TempProgramFolder users;
  users.Write("a.txt", "users a");  // written now: newer than the package's a.txt
  TempProgramFolder maintainer;
  maintainer.Write("a.txt", "new a");
  maintainer.Write("b\\c.txt", "new c");
  SetFileDate("a.txt", 1103893200);
  VelmorRun build = Velmor(maintainer, "update build .");
  EXPECT_EQ(build.code, 0);
  EXPECT_EQ(build.out.substr(0, 23), "1 File list readed.\n4 C");
  EXPECT_NE(build.out.find("\n3 ToDo - Create file: b\\c.txt\n"), std::string::npos);
  EXPECT_NE(build.out.find("\n3 Delete: update_todo.ini\n"), std::string::npos);
  std::string package = OnlyPackageName();
  ASSERT_NE(package, "");
  ASSERT_EQ(RenameFile(package, users.path + package), 0);

  SetProgramFolder(users.path);
  VelmorRun apply = Velmor(users, "update apply '" + users.path + "' --delete-packages");
  EXPECT_EQ(apply.code, 0);
  EXPECT_EQ(apply.out.substr(0, 14 + package.size() + 1), "2 Updatefile: " + package + "\n");
  EXPECT_NE(apply.out.find("\n0 Don't update file: a.txt\n1 Update file: b\\c.txt\n"),
            std::string::npos);
  EXPECT_EQ(apply.out.substr(apply.out.size() - 25), "3 create: updatelist.ini\n");
  EXPECT_EQ(ReadFileText(users.path + "a.txt"), "users a");
  EXPECT_EQ(ReadFileText(users.path + "b/c.txt"), "new c");
  EXPECT_FALSE(FileExists(package));
  EXPECT_TRUE(FileExists("updatelist.ini"));
}

TEST(CliUpdate, YesAnswerInstallsAndMismatchGoesToStderr) {
  TempProgramFolder maintainer;
  maintainer.Write("a.txt", "new a");
  SetFileDate("a.txt", 1103893200);
  ASSERT_EQ(Velmor(maintainer, "update build .").code, 0);
  std::string package = OnlyPackageName();
  maintainer.Write("a.txt", "changed on disk");
  VelmorRun yes = Velmor(maintainer, "update apply . --answer yes-all");
  EXPECT_NE(yes.out.find("\n1 Update file: a.txt\n"), std::string::npos);
  EXPECT_EQ(ReadFileText(maintainer.path + "a.txt"), "new a");
  EXPECT_TRUE(FileExists(package));  // kept without --delete-packages

  std::string bytes = ReadFileText(maintainer.path + package);
  bytes[bytes.size() / 2] ^= 1;
  maintainer.Write(package, bytes);
  VelmorRun bad = Velmor(maintainer, "update apply .");
  EXPECT_EQ(bad.code, 1);  // nothing of it was applied
  EXPECT_NE(bad.out.find("\n0 CRC-Checksum-error:"), std::string::npos);
  EXPECT_EQ(bad.err.substr(0, 20), "CRC-Checksum-Error!\n");
  EXPECT_NE(bad.err.find("\nNo Update!\n"), std::string::npos);
}

TEST(CliUpdate, ExitCodesWhenTheJobCannotRun) {
  TempProgramFolder dir;
  EXPECT_EQ(Velmor(dir, "update apply .").code, 1);  // no package
  EXPECT_EQ(Velmor(dir, "update build /nonexistent/velmor-folder").code, 1);
  EXPECT_EQ(Velmor(dir, "update apply . --answer maybe").code, 2);
  EXPECT_EQ(Velmor(dir, "update build . --delete-packages").code, 2);
  EXPECT_EQ(Velmor(dir, "update fly .").code, 2);
  EXPECT_EQ(Velmor(dir, "update").code, 2);
}

// Work that failed is exit 1, whatever part of it failed; the log lines stay as they were and
// the failing ones are repeated on stderr.
TEST(CliUpdate, FailedWorkExitsOne) {
  struct Case {
    const char* name;
    void (*prepare)(const TempProgramFolder& dir);
    const char* args;
    const char* err_holds;
  } cases[] = {
      {"item_that_cannot_be_carried_out",
       [](const TempProgramFolder&) {
         MakePackage("04-12-24", "/DeleteFiles\r\nmissing.txt\r\n", {});
       },
       "update apply .", "velmor: Can't delete file: missing.txt"},
      {"package_without_a_script",
       [](const TempProgramFolder& dir) { dir.Write("04-12-24.update", "no container"); },
       "update apply .", "velmor: Can't open: update_todo.ini"},
      {"script_that_cannot_be_created",
       [](const TempProgramFolder& dir) {
         dir.Write("a.txt", "a");
         dir.MakeFolder("update_todo.ini");
       },
       "update build .", "velmor: Can't create: update_todo.ini"},
      {"package_that_cannot_be_created",
       [](const TempProgramFolder& dir) {
         dir.Write("a.txt", "a");
         dir.MakeFolder(BuildDateText(std::time(nullptr)) + ".update");
       },
       "update build .", "velmor: Can't create: "},
  };
  for (const Case& c : cases) {
    TempProgramFolder dir;
    c.prepare(dir);
    VelmorRun run = Velmor(dir, c.args);
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find(c.err_holds), std::string::npos) << c.name << ": " << run.err;
  }
}

// An applied update leaves the programs runnable: the executables by name (a new updater too),
// any other program or script by its content, get or keep the execute permission; a replaced
// file keeps its mode, a new plain file gets the default mode less the umask.
TEST(CliUpdate, AppliedProgramsStayRunnableAndReplacedFilesKeepTheirMode) {
  struct Case {
    const char* rule;
    const char* name;
    std::string bytes;
    int before;  // mode in the user's folder before, -1 for no file
    bool executable;
    int mode;  // expected mode without the execute bits, -1 for 0666 less the umask
  } cases[] = {
      {"the editor by its name", "Velmor.EX.exe", "editor", 0700, true, 0600},
      {"a new updater by its name", "Velmor.Updater.exe.NEW", "updater", -1, true, -1},
      {"a program by its content", "velmor",
       std::string("\x7f"
                   "ELF\x02\x01\x01",
                   7),
       -1, true, -1},
      {"a script by its content", "tools\\run.sh", "#!/bin/sh\necho run\n", -1, true, -1},
      {"a private file keeps its mode", "private.dat", "new data", 0600, false, 0600},
      {"a new plain file", "readme.txt", "text", -1, false, -1},
  };
  const mode_t mask = umask(022);
  umask(mask);
  TempProgramFolder users;
  for (const Case& c : cases) {
    if (c.before < 0) continue;
    users.Write(c.name, "old");
    SetFileDate(c.name, 1000000000);  // older than the package's
    ASSERT_EQ(chmod(NativePath(c.name).c_str(), static_cast<mode_t>(c.before)), 0);
  }
  TempProgramFolder maintainer;
  for (const Case& c : cases) maintainer.Write(c.name, c.bytes);
  ASSERT_EQ(Velmor(maintainer, "update build .").code, 0);
  std::string package = OnlyPackageName();
  ASSERT_NE(package, "");
  ASSERT_EQ(RenameFile(package, users.path + package), 0);
  SetProgramFolder(users.path);
  VelmorRun apply = Velmor(users, "update apply . --answer yes-all");
  EXPECT_EQ(apply.code, 0) << apply.err;
  for (const Case& c : cases) {
    std::string native = NativePath(c.name);
    EXPECT_EQ(ReadFileText(native), c.bytes) << c.rule;
    struct stat st;
    ASSERT_EQ(stat(native.c_str(), &st), 0) << c.rule;
    const mode_t plain = c.mode < 0 ? 0666 & ~mask : static_cast<mode_t>(c.mode);
    EXPECT_EQ(st.st_mode & 0666, plain) << c.rule;
    // Whoever may read a program may run it, and nobody else.
    EXPECT_EQ(st.st_mode & 0111, c.executable ? (plain & 0444) >> 2 : 0) << c.rule;
  }
  // The script runs.
  std::string out;
  FILE* pipe = popen(("'" + NativePath("tools\\run.sh") + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[32] = {};
  out.assign(line, fread(line, 1, sizeof line - 1, pipe));
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out, "run\n");
}
