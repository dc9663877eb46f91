// Termination signals on the offscreen platform: a signal that comes before the event loop waits
// for it, modal waits leave, and the updater ends through its shutdown wherever the signal finds
// it (the newer-file question, the wait for the editor, the wait for "Exit"), keeping the
// packages without asking.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "common/files.h"
#include "common/hooks.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"
#include "updater/updater_app.h"

namespace {

char g_arg0[] = "gui_termination_test";
constexpr int kWindow = 1;

// Sends SIGTERM to this process after the delay, from a thread of its own, while the test's
// thread is inside the wait under test.
struct LateSigterm {
  explicit LateSigterm(int milliseconds)
      : thread([milliseconds] {
          std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
          kill(getpid(), SIGTERM);
        }) {}
  ~LateSigterm() { thread.join(); }
  std::thread thread;
};

struct TerminationTest : ::testing::Test {
  void SetUp() override { ClearTerminationRequest(); }
  void TearDown() override { ClearTerminationRequest(); }
};

int RunUpdater(const TempProgramFolder& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "Velmor.Updater.exe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return RunUpdaterIn(dir.path, static_cast<int>(args.size()), argv.data());
}

void WriteFakeEditor(const TempProgramFolder& dir) {
  dir.Write("Velmor.EX.exe", "#!/bin/sh\necho \"$@\" > restarted.txt\n");
  std::filesystem::permissions(dir.path + "Velmor.EX.exe", std::filesystem::perms::owner_all);
}

}  // namespace

// Handled from the very start: a signal before the platform exists waits for the first event
// loop as a close request, and the platform remembers it.
TEST_F(TerminationTest, SignalBeforeThePlatformStartsWaitsForTheLoop) {
  TempProgramFolder dir;
  CloseOnTermination(kWindow);
  EXPECT_FALSE(TerminationRequested());
  raise(SIGTERM);
  EXPECT_TRUE(TerminationRequested());
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  Event event = WaitEvent();
  EXPECT_EQ(event.kind, kEventClose);
  EXPECT_EQ(event.window, kWindow);
  PlatformStop();
}

// A message box runs a modal loop of its own; the signal ends it as its close box would (a
// yes/no question answers "No").
TEST_F(TerminationTest, SignalEndsAModalMessageBox) {
  TempProgramFolder dir;
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  CloseOnTermination(kWindow);
  DiscardEvents();
  int answer = 0;
  {
    LateSigterm signal(300);
    answer = ShowMessageBox("Updater", "Delete old Updatefile(s)?", kButtonsYesNo);
  }
  EXPECT_EQ(answer, kAnswerNo);
  EXPECT_TRUE(TerminationRequested());
  PlatformStop();
}

// The signal comes while the newer-file question waits: the question answers "No", the run
// waits for no "Exit", asks nothing about the packages and keeps them.
TEST_F(TerminationTest, UpdaterEndsFromTheNewerFileQuestionAndKeepsThePackages) {
  TempProgramFolder dir;
  dir.Write("a.txt", "on disk");
  SetFileDate("a.txt", 1104000000);
  std::string package =
      MakePackage("04-12-24", "/UpdateFiles\r\na.txt/1103893200\r\n", {"from package"});
  ScriptUpdaterRun({}, {}, false);
  {
    LateSigterm signal(500);
    ASSERT_EQ(RunUpdater(dir, {}), 0);
  }
  EXPECT_TRUE(TerminationRequested());
  EXPECT_EQ(ReadFileText(dir.path + "a.txt"), "on disk");
  EXPECT_EQ(UpdaterClosingLog().at(1), "0 Don't update file: a.txt");
  EXPECT_EQ(UpdaterClosingStatus(), "Update done.");
  EXPECT_TRUE(ShownMessageBoxes().empty());  // no "Delete old Updatefile(s)?"
  EXPECT_TRUE(FileExists(package));
}

// The signal comes while the updater waits for the editor to end: the wait gives up, nothing is
// applied and the editor, still running, is not started a second time.
TEST_F(TerminationTest, UpdaterGivesUpWaitingForTheEditor) {
  TempProgramFolder dir;
  WriteFakeEditor(dir);
  std::string package = MakePackage("04-12-24", "/CreateDirectory\r\nnew\r\n", {});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    int fd = open((dir.path + "Velmor.EX.exe").c_str(), O_RDONLY);
    flock(fd, LOCK_SH);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(1);
    sleep(30);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ScriptUpdaterRun({}, {}, false);
  {
    LateSigterm signal(500);
    ASSERT_EQ(RunUpdater(dir, {"start", "Velmor.EX.exe"}), 0);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(UpdaterStatusHistory().back().substr(0, 31), "Wait for end of Velmor.EX.exe .");
  EXPECT_FALSE(FolderExists("new"));
  EXPECT_TRUE(FileExists(package));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(FileExists("restarted.txt"));
}
