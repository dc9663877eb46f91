// The library on a real X server: a set whose files are checked after the editor is open still
// reports its damaged files, in one message box over the open composer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"
#include "tests/support/x11_harness.h"

namespace {

class X11Library : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override { StopX11Session(&s); }

  // The visible windows titled like the composer (the composer itself, its message boxes).
  int EditorTitledWindows() {
    std::istringstream ids(RunX(s, "xdotool search --onlyvisible --name '^Velmor\\.EX$'"));
    int count = 0;
    for (std::string id; ids >> id;) ++count;
    return count;
  }
  // Waits until that count is `count`. Returns whether it was reached in time.
  bool WaitEditorTitledWindows(int count, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (EditorTitledWindows() != count) {
      if (std::chrono::steady_clock::now() > end) return false;
      SleepMs(50);
    }
    return true;
  }

  X11Session s;
};

TEST_F(X11Library, DamagedFilesAreReportedOverTheOpenComposerInOneMessage) {
  SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
  // Far down the Hair list, where no thumbnail of the first screen would reach it.
  for (int i = 0; i < 150; ++i)
    std::filesystem::copy_file(s.folder + "leer.kfr",
                               s.folder + "normal/hair/zz-copy-" + std::to_string(i) + ".kfr");
  // Forty of them take one press of Return, not forty.
  for (int i = 0; i < 40; ++i)
    std::ofstream(s.folder + "normal/hair/zzz-damaged-" + std::to_string(i) + ".kfr") << "JCxx";
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  ASSERT_TRUE(WaitEditorTitledWindows(2, kWindowWaitMs))
      << "the composer and the message box about the damaged files";
  SaveScreenshot(s, SessionRoot(s) + "damaged-file.png");
  Keys(s, "Return");
  ASSERT_TRUE(WaitEditorTitledWindows(1, kWindowWaitMs)) << "the message box closed";
  ASSERT_EQ(WaitIdle(s), 0);
  EXPECT_EQ(EditorTitledWindows(), 1) << "no second message once the checks are done";
  kill(s.program, SIGTERM);
  const int status = WaitProgramEnd(&s, 10000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
