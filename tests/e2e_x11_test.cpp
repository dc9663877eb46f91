// The editor as a user meets it: the built program folder on a real X server, driven by real
// pointer and keyboard input, checked by files and by pixels read back from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

class X11Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override { StopX11Session(&s); }

  // The sanitizer's report, if the editor wrote one.
  std::string EditorErrors() const {
    return ReadFileText(std::filesystem::path(s.folder).parent_path().parent_path().string() +
                        "/Velmor.EX.exe.stderr");
  }

  X11Session s;
};

TEST_F(X11Editor, EditorOpensAndATerminationSignalEndsItThroughItsShutdown) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  kill(s.program, SIGTERM);
  int status = WaitProgramEnd(&s, 10000);
  ASSERT_TRUE(WIFEXITED(status)) << EditorErrors();
  EXPECT_EQ(WEXITSTATUS(status), 0) << EditorErrors();
  EXPECT_FALSE(ReadFileText(s.folder + "Velmor.EX.ini").empty()) << "preferences written";
  EXPECT_EQ(EditorErrors().find("ERROR: AddressSanitizer"), std::string::npos) << EditorErrors();
}

// The flows' inputs wait for the program instead of a fixed time: the wait must end only on the
// program's own answer. A stopped editor cannot answer and the wait fails; once it goes on, it
// answers; a process without windows has nothing input could reach and is not waited for.
TEST_F(X11Editor, TheWaitForTheProgramEndsOnlyOnItsAnswer) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  EXPECT_EQ(ProgramAt(s, composer.x + 10, composer.y + 10), s.program);
  EXPECT_EQ(WaitIdle(s), 0) << "the running editor";
  ASSERT_EQ(kill(s.program, SIGSTOP), 0);
  EXPECT_EQ(WaitIdle(s, 300), -1) << "the stopped editor";
  ASSERT_EQ(kill(s.program, SIGCONT), 0);
  EXPECT_EQ(WaitIdle(s), 0) << "the editor going on";
  EXPECT_EQ(WaitProgramIdle(s, getpid(), 300), 0) << "a process without windows";
}

}  // namespace
