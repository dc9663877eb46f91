// The editor as a user meets it: the built program folder on a real X server, driven by real
// pointer and keyboard input, checked by files and by pixels read back from the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "tests/support/test_support.h"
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

}  // namespace
