// The editor's start-up, loop and shutdown driven in-process on the offscreen platform, and the
// real program ended by SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/language.h"
#include "editor/shell/progress_window.h"
#include "editor/shell/relabel.h"
#include "platform/platform.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "Velmor.EX.exe";

int RunWith(const TempProgramFolder& dir, const char* argument) {
  std::string arg1 = argument ? argument : "";
  char* argv[] = {g_arg0, arg1.data(), nullptr};
  ScriptMessageBoxes({});
  return RunEditorIn(dir.path, argument ? 2 : 1, argv);
}

void PostClose() {
  Event close;
  close.kind = kEventClose;
  close.window = kWindowComposer;
  PostEvent(close);
}

// A stand-in updater that records its arguments and working folder.
void WriteFakeUpdater(const TempProgramFolder& dir) {
  dir.Write("Velmor.Updater.exe", "#!/bin/sh\necho \"$@\" > started.txt\npwd >> started.txt\n");
  std::filesystem::permissions(dir.path + "Velmor.Updater.exe", std::filesystem::perms::owner_all);
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 400; ++i) {
    std::string text = ReadFileText(path);
    if (text.find('\n') != std::string::npos && text.back() == '\n' &&
        std::count(text.begin(), text.end(), '\n') >= 2)
      return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// True once the child runs the editor (not the forked test, whose handlers it inherits until
// exec) and catches SIGTERM.
bool CatchesSigterm(pid_t pid, const std::string& exe) {
  char target[4096];
  ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target);
  if (n <= 0 || std::string(target, static_cast<size_t>(n)) != exe) return false;
  std::string status = ReadFileText("/proc/" + std::to_string(pid) + "/status");
  size_t at = status.find("SigCgt:");
  if (at == std::string::npos) return false;
  unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
  return (mask >> (SIGTERM - 1)) & 1;
}

}  // namespace

TEST(EditorRun, CloseRequestEndsAfterTheEventAndWritesPreferences) {
  TempProgramFolder dir;
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_editor_run_end, kRunEndedNormally);
  EXPECT_TRUE(g_loop.quit);
  EXPECT_NE(ReadFileText(dir.path + "Velmor.EX.ini").find("[fenster]"), std::string::npos);
  EXPECT_FALSE(WindowExists(kWindowComposer));
}

TEST(EditorRun, TimerTicksAdvanceThePhaseBeforeTheClose) {
  TempProgramFolder dir;
  for (int i = 0; i < 5; ++i) {
    Event tick;
    tick.kind = kEventTimer;
    tick.window = kWindowComposer;
    tick.id = kTimerComposer;
    PostEvent(tick);
  }
  PostClose();
  RunWith(dir, nullptr);
  EXPECT_EQ(g_loop.animation_phase, 1);  // 0 -> 1 2 3 0 1
}

TEST(EditorRun, PackageHandsOverWithoutTouchingPreferences) {
  TempProgramFolder dir;
  WriteFakeUpdater(dir);
  dir.Write("04-12-24 1A2B3C4D.update", "package");
  dir.Write("Velmor.EX.ini", "[global]\r\nsprache = german\r\n");
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_editor_run_end, kRunHandedOver);
  std::string started = WaitForFile(dir.path + "started.txt");
  EXPECT_EQ(started.substr(0, started.find('\n')), "start Velmor.EX.exe");
  EXPECT_NE(started.find(dir.path.substr(0, dir.path.size() - 1)), std::string::npos);
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), "[global]\r\nsprache = german\r\n");
}

TEST(EditorRun, NoUpdateArgumentStartsNormallyDespitePackages) {
  TempProgramFolder dir;
  WriteFakeUpdater(dir);
  dir.Write("a.update", "package");
  PostClose();
  EXPECT_EQ(RunWith(dir, "NoUpdate"), 0);
  EXPECT_EQ(g_editor_run_end, kRunEndedNormally);
  EXPECT_FALSE(FileExists("started.txt"));
}

TEST(EditorRun, UpdaterThatCannotStartIsReportedAndTheEditorRuns) {
  TempProgramFolder dir;  // a package but no updater
  dir.Write("a.update", "package");
  dir.Write("Velmor.EX.ini", "");  // not the first run, which would open the help
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);  // nothing else to report
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_editor_run_end, kRunEndedNormally);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_NE(ShownMessageBoxes()[0].text.find(kUpdaterExe), std::string::npos);
}

TEST(ProgressWindow, TwoOperationsInARowLeaveItHidden) {
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  ASSERT_EQ(CreateProgressWindow(), 0);
  EXPECT_TRUE(WindowVisible(kWindowProgress));  // visible from creation (start-up)
  InstallHooks({nullptr, ProgressWindowShow, ProgressWindowSetLine, ProgressWindowHide, nullptr});
  ShowProgress("open...", "hair.kfr");
  EXPECT_TRUE(WindowVisible(kWindowProgress));
  EXPECT_EQ(ControlText(kProgressLine1), "open...");
  EXPECT_EQ(ControlText(kProgressLine2), "hair.kfr");
  HideProgress();
  ShowProgress("Create pictures", "(1/7)");
  SetProgressLine("(2/7)");
  EXPECT_EQ(ControlText(kProgressLine1), "Create pictures");
  EXPECT_EQ(ControlText(kProgressLine2), "(2/7)");
  HideProgress();
  EXPECT_FALSE(WindowVisible(kWindowProgress));
  ResetHooks();
  PlatformStop();
}

TEST(Relabel, LanguageSwitchRelabelsThePreviewClose) {
  TempProgramFolder dir;
  dir.Write("language/german/main.lan", std::string(59, '\n') + "Schliessen\n");
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  ASSERT_EQ(OpenWindow(kWindowPreview, "Velmor.EX - Preview", 0, 0, 161, 161, 0), 0);
  AddPushButton(kPreviewClose, kWindowPreview, 44, 136, 72, 20, "Close");
  LoadLanguage("german");
  RelabelControls();
  EXPECT_EQ(ControlText(kPreviewClose), "Schliessen");
  LoadLanguage("");
  RelabelControls();
  EXPECT_EQ(ControlText(kPreviewClose), "Close");
  PlatformStop();
}

TEST(EditorProcess, SigtermClosesLikeTheCloseBox) {
  TempProgramFolder dir;
  std::filesystem::copy_file(std::string(VELMOR_PROGRAM_DIR) + "/Velmor.EX.exe",
                             dir.path + "Velmor.EX.exe");
  // A missing empty resource would stop the start-up at its message.
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the font library's caches at exit
    execl((dir.path + "Velmor.EX.exe").c_str(), "Velmor.EX.exe", nullptr);
    _exit(127);
  }
  // Wait until the editor catches SIGTERM (bit 15 of SigCgt in its status).
  for (int i = 0; i < 600 && !CatchesSigterm(pid, dir.path + "Velmor.EX.exe"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the editor did not end on SIGTERM";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(FileExists("Velmor.EX.ini"));
}

// Under a file-size limit with the signal at its default (as a user's "ulimit -f" leaves it) a
// write that runs over fails instead of ending the editor: the run ends normally, the
// preferences are not written and no temporary file is left. Run in a child, which takes the
// limit.
TEST(EditorRun, FileSizeLimitFailsTheWriteInsteadOfEndingTheEditor) {
  TempProgramFolder dir;
  dir.Write("Velmor.EX.ini", "");  // not the first run, which would open the help
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileSizeLimit limit(16, false);
    PostClose();
    int code = RunWith(dir, nullptr);
    _exit(code == 0 && ReadFileText(dir.path + "Velmor.EX.ini").empty() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  for (const FolderEntry& e : entries) EXPECT_FALSE(IsAtomicTempName(e.name)) << e.name;
}

// A second editor on a program folder whose first editor still runs leaves the preferences to
// the first: it reads them but does not overwrite them at its shutdown.
TEST(EditorRun, SecondEditorOnTheFolderLeavesThePreferencesToTheFirst) {
  TempProgramFolder dir;
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
  dir.Write(kEditorExe, "editor");
  dir.Write("Velmor.EX.ini", "[global]\r\nsprache = german\r\n");
  // The first editor's lock, as it holds it while it runs.
  int first = open((dir.path + kEditorExe).c_str(), O_RDONLY);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_SH), 0);
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), "[global]\r\nsprache = german\r\n");
  close(first);
}
