// The updater's window run in-process on the offscreen platform: the choice between building
// and applying, the log newest first, "Exit" only after the job, the wait with its dots, the
// newer-file dialog, the closing question, the restart with "NoUpdate", and the end by a
// termination signal wherever it finds the run.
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
#include "platform/testing.h"
#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"
#include "updater/update_log.h"
#include "updater/updater_app.h"

namespace {

int RunIn(const TempProgramFolder& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "Velmor.Updater.exe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return RunUpdaterIn(dir.path, static_cast<int>(args.size()), argv.data());
}

// A stand-in editor that records its arguments and working folder.
void WriteFakeEditor(const TempProgramFolder& dir) {
  dir.Write("Velmor.EX.exe", "#!/bin/sh\necho \"$@\" > restarted.txt\npwd >> restarted.txt\n");
  std::filesystem::permissions(dir.path + "Velmor.EX.exe", std::filesystem::perms::owner_all);
}

std::string WaitForLines(const std::string& path, int lines) {
  for (int i = 0; i < 400; ++i) {
    std::string text = ReadFileText(path);
    if (std::count(text.begin(), text.end(), '\n') >= lines) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// The updater's runs script their message boxes; the next case finds the real ones again.
class GuiUpdater : public ::testing::Test {
 protected:
  void TearDown() override { EndDialogScripts(); }
};

}  // namespace

TEST_F(GuiUpdater, WithoutPackageBuildsOneAndRestartsNothing) {
  TempProgramFolder dir;
  dir.Write("a.txt", "a");
  WriteFakeEditor(dir);
  ScriptMessageBoxes({});
  SetUpdaterTestHooks({.press_exit = true});
  NoteStartedPrograms();
  ASSERT_EQ(RunIn(dir, {}), 0);
  const std::vector<std::string>& log = UpdaterClosingLog();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front(), "3 Delete: update_todo.ini");  // newest first
  EXPECT_EQ(log.back(), "1 File list readed.");
  EXPECT_TRUE(ShownMessageBoxes().empty());  // no delete question after a build
  EXPECT_FALSE(UpdaterExitEnabledDuringJob());
  EXPECT_EQ(UpdaterClosingStatus().substr(0, 7), "Update ");
  std::vector<FolderEntry> packages;
  ListFolder(".", "*.update", &packages);
  EXPECT_EQ(packages.size(), 1u);
  EXPECT_TRUE(StartedPrograms().empty()) << "nothing restarted after a build";
  EXPECT_FALSE(FileExists("restarted.txt"));
}

TEST_F(GuiUpdater, StartInCapitalsWaitsWithDotsAppliesAndRestartsWithNoUpdate) {
  TempProgramFolder dir;
  WriteFakeEditor(dir);
  dir.Write("a.txt", "on disk");
  SetFileDate("a.txt", 1104000000);
  MakePackage("04-12-24", "/UpdateFiles\r\na.txt/1103893200\r\nb.txt/1103893200\r\n",
              {"from package", "b"});
  // A running editor: a child holds the shared lock, says when it has it, and ends when the test
  // closes its end of a second pipe.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  if (child == 0) {
    close(release[1]);
    int fd = open((dir.path + "Velmor.EX.exe").c_str(), O_RDONLY);
    flock(fd, LOCK_SH);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(1);
    if (read(release[0], &c, 1) < 0) _exit(1);
    _exit(0);
  }
  close(release[0]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ScriptMessageBoxes({kAnswerNo});
  // The editor ends once the wait has shown its third status, two tries having failed.
  static int s_release = -1;
  s_release = release[1];
  SetUpdaterTestHooks(
      {.newer_answers = {kNewerNo}, .press_exit = true, .on_status = [](const std::string& text) {
         if (text == "Wait for end of Velmor.EX.exe .." && s_release >= 0) {
           close(s_release);
           s_release = -1;
         }
       }});
  NoteStartedPrograms();
  ASSERT_EQ(RunIn(dir, {"START", "Velmor.EX.exe"}), 0);
  if (s_release >= 0) close(s_release);  // a run that never waited twice still ends the child
  waitpid(child, nullptr, 0);
  ASSERT_EQ(StartedPrograms().size(), 1u) << "the editor restarted, once";
  EXPECT_EQ(FileNamePart(StartedPrograms()[0]), "Velmor.EX.exe");
  const std::vector<std::string>& status = UpdaterStatusHistory();
  ASSERT_GE(status.size(), 3u);
  EXPECT_EQ(status[0], "Wait for end of Velmor.EX.exe ");
  EXPECT_EQ(status[1], "Wait for end of Velmor.EX.exe .");
  EXPECT_EQ(status[2], "Wait for end of Velmor.EX.exe ..");
  EXPECT_EQ(UpdaterClosingStatus(), "Update done.");
  const std::vector<std::string>& log = UpdaterClosingLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "3 create: updatelist.ini");
  EXPECT_EQ(log[1], "1 Update file: b.txt");
  EXPECT_EQ(log[2], "0 Don't update file: a.txt");
  EXPECT_EQ(ReadFileText(dir.path + "a.txt"), "on disk");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Updater");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Delete old Updatefile(s)?");
  std::vector<FolderEntry> packages;
  ListFolder(".", "*.update", &packages);
  EXPECT_EQ(packages.size(), 1u);  // "No" keeps them
  EXPECT_EQ(WaitForLines(dir.path + "restarted.txt", 2),
            "NoUpdate\n" + dir.path.substr(0, dir.path.size() - 1) + "\n");
}

TEST_F(GuiUpdater, EditorAlreadyEndedMeansNoDotAndYesDeletesThePackages) {
  TempProgramFolder dir;
  WriteFakeEditor(dir);
  MakePackage("04-12-24", "/CreateDirectory\r\nnew\r\n", {});
  ScriptMessageBoxes({kAnswerYes});
  SetUpdaterTestHooks({.press_exit = true});
  ASSERT_EQ(RunIn(dir, {"start", "Velmor.EX.exe"}), 0);
  EXPECT_EQ(UpdaterStatusHistory()[0], "Wait for end of Velmor.EX.exe ");
  EXPECT_NE(UpdaterStatusHistory()[1].substr(0, 15), "Wait for end of");
  EXPECT_TRUE(FolderExists("new"));
  std::vector<FolderEntry> packages;
  ListFolder(".", "*.update", &packages);
  EXPECT_TRUE(packages.empty());
  EXPECT_NE(WaitForLines(dir.path + "restarted.txt", 2), "");
}

TEST_F(GuiUpdater, CloseRequestDuringTheJobIsDiscardedAndTheDialogAnswers) {
  TempProgramFolder dir;
  for (const char* f : {"a.txt", "b.txt"}) {
    dir.Write(f, "disk");
    SetFileDate(f, 1104000000);
  }
  MakePackage("04-12-24", "/UpdateFiles\r\na.txt/1103893200\r\nb.txt/1103893200\r\n",
              {"pkg", "pkg"});
  Event close;
  close.kind = kEventClose;
  close.window = 100;  // the updater's window
  PostEvent(close);
  ScriptMessageBoxes({kAnswerNo});
  SetUpdaterTestHooks({.newer_answers = {kNewerYesAll}, .press_exit = true});
  ASSERT_EQ(RunIn(dir, {}), 0);
  EXPECT_EQ(ReadFileText(dir.path + "a.txt"), "pkg");
  EXPECT_EQ(ReadFileText(dir.path + "b.txt"), "pkg");  // "Yes, all" asked once
  EXPECT_EQ(UpdaterClosingStatus(), "Update done.");
}

// The signal comes while the newer-file question waits: the question answers "No", the run
// waits for no "Exit", asks nothing about the packages and keeps them.
TEST_F(GuiUpdater, TerminationDuringTheNewerFileQuestionEndsTheRunAndKeepsThePackages) {
  TempProgramFolder dir;
  dir.Write("a.txt", "on disk");
  SetFileDate("a.txt", 1104000000);
  std::string package =
      MakePackage("04-12-24", "/UpdateFiles\r\na.txt/1103893200\r\n", {"from package"});
  ClearTerminationRequest();
  ScriptMessageBoxes({});
  SetUpdaterTestHooks({});
  CallWhenIdle(SendTermination);  // the run's first wait for the user is the question's
  ASSERT_EQ(RunIn(dir, {}), 0);
  EXPECT_TRUE(TerminationRequested());
  EXPECT_EQ(ReadFileText(dir.path + "a.txt"), "on disk");
  EXPECT_EQ(UpdaterClosingLog().at(1), "0 Don't update file: a.txt");
  EXPECT_EQ(UpdaterClosingStatus(), "Update done.");
  EXPECT_TRUE(ShownMessageBoxes().empty());  // no "Delete old Updatefile(s)?"
  EXPECT_TRUE(FileExists(package));
  ClearTerminationRequest();
}

// The signal comes while the updater waits for the editor to end: the wait gives up, nothing is
// applied and the editor, still running, is not started a second time.
TEST_F(GuiUpdater, TerminationDuringTheWaitForTheEditorGivesUp) {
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
  ClearTerminationRequest();
  ScriptMessageBoxes({});
  // At the wait's second try.
  SetUpdaterTestHooks({.on_status = [](const std::string& text) {
    if (text == "Wait for end of Velmor.EX.exe .") SendTermination();
  }});
  NoteStartedPrograms();
  ASSERT_EQ(RunIn(dir, {"start", "Velmor.EX.exe"}), 0);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(UpdaterStatusHistory().back().substr(0, 31), "Wait for end of Velmor.EX.exe .");
  EXPECT_FALSE(FolderExists("new"));
  EXPECT_TRUE(FileExists(package));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(StartedPrograms().empty()) << "the editor, still running, is not started again";
  EXPECT_FALSE(FileExists("restarted.txt"));
  ClearTerminationRequest();
}

// Under a file-size limit with the signal at its default (as a user's "ulimit -f" leaves it) a
// package that runs over fails with a log line instead of ending the updater. Run in a child,
// which takes the limit; a child forked after the platform started hangs, so the case runs in
// a process of its own (the suites named *Forked stay out of the one-process run).
TEST(GuiUpdaterForked, FileSizeLimitFailsThePackageInsteadOfEndingTheRun) {
  TempProgramFolder dir;
  std::string noise(16384, '\0');
  uint32_t x = 5;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  dir.Write("a.bin", noise);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileSizeLimit limit(4096, false);
    ScriptMessageBoxes({});
    SetUpdaterTestHooks({.press_exit = true});
    int code = RunIn(dir, {});
    bool logged = false;
    for (const std::string& line : UpdaterClosingLog())
      logged = logged || line.find("Can't write: ") != std::string::npos;
    _exit(code == 0 && logged ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  for (const FolderEntry& e : entries) EXPECT_FALSE(IsAtomicTempName(e.name)) << e.name;
}
