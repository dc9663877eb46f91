// The hand-over with real processes: the editor, started in a folder with a package, starts the
// updater and ends; the updater waits for it, applies the package (the newer-file and delete
// questions answered through VELMOR_UPDATER_TEST by the stand-in updater) and starts the
// editor again with "NoUpdate".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"

namespace fs = std::filesystem;

namespace {

// The process running the executable with the argument, or 0.
pid_t FindProcess(const std::string& executable, const std::string& argument) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ec;
    fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
    if (ec || exe.string() != executable) continue;
    std::string cmdline = ReadFileText(entry.path().string() + "/cmdline");
    if (cmdline.find(std::string("\0", 1) + argument + std::string("\0", 1)) != std::string::npos)
      return static_cast<pid_t>(std::stoi(name));
  }
  return 0;
}

template <typename Condition>
bool WaitUntil(Condition condition, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

TEST(E2eUpdate, EditorHandsOverUpdaterAppliesAndRestartsTheEditor) {
  TempProgramFolder dir;
  fs::copy_file(std::string(VELMOR_PROGRAM_DIR) + "/Velmor.EX.exe", dir.path + "Velmor.EX.exe");
  fs::copy_file(VELMOR_SCRIPTED_UPDATER, dir.path + "Velmor.Updater.exe");
  fs::copy(std::string(VELMOR_PROGRAM_DIR) + "/language", dir.path + "language",
           fs::copy_options::recursive);
  dir.Write("a.txt", "newer on disk");
  SetFileDate("a.txt", 1104000000);
  std::string package =
      MakePackage("04-12-24",
                  "/CreateDirectory\r\nbody\r\n/UpdateFiles\r\na.txt/1103893200\r\n"
                  "body\\b.kfr/1103893200\r\n",
                  {"from package", "b"});

  pid_t editor = fork();
  if (editor == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VELMOR_UPDATER_TEST", "newer=1;box=6;exit", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the font library's caches at exit
    std::string exe = dir.path + "Velmor.EX.exe";
    execl(exe.c_str(), exe.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(editor, &status, 0), editor);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // handed over and ended
  EXPECT_FALSE(FileExists("Velmor.EX.ini"));                   // before its preferences

  // The updater applies, is answered "Yes" twice and ends; the editor comes back.
  std::string editor_exe = dir.path + "Velmor.EX.exe";
  pid_t again = 0;
  ASSERT_TRUE(WaitUntil([&] { return (again = FindProcess(editor_exe, "NoUpdate")) != 0; }, 60));
  EXPECT_EQ(ReadFileText(dir.path + "a.txt"), "from package");
  EXPECT_EQ(ReadFileText(dir.path + "body/b.kfr"), "b");
  EXPECT_EQ(LastWriteDateValue("body\\b.kfr"), 1103893200);
  EXPECT_FALSE(FileExists(package));
  EXPECT_NE(ReadFileText(dir.path + "updatelist.ini").find("body\\b.kfr/1/1103893200\r\n"),
            std::string::npos);
  EXPECT_TRUE(
      WaitUntil([&] { return FindProcess(dir.path + "Velmor.Updater.exe", "start") == 0; }, 30));

  // The editor started by the updater ends like after its close box.
  ASSERT_EQ(kill(again, SIGTERM), 0);
  EXPECT_TRUE(
      WaitUntil([&] { return !fs::exists("/proc/" + std::to_string(again) + "/exe"); }, 30));
}
