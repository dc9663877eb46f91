// The editor's windows without a window manager, on a real screen: the menu keys work again at
// once after a file dialog, Escape closes the about and the tips window, and the close request a
// window manager sends for the preview's close box hides it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr int kFileMenu = 0;
constexpr int kEntryPreview = 7;  // "File": ... "Import new resource", two pack entries, "Preview"
constexpr int kHelpEntryAbout = 3, kHelpEntryTips = 4;
constexpr char kPreviewTitle[] = "Velmor.EX - Preview";

class X11Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
    ASSERT_EQ(FindComposer(s, &c), 0);
  }
  void TearDown() override {
    if (HasFailure())
      SaveFailureScreenshot(s, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    StopX11Session(&s);
  }
  // Whether a dialog window shows.
  bool DialogShown() {
    for (const ScreenWindow& w : ListScreenWindows(s))
      if (w.kind == "DIALOG") return true;
    return false;
  }
  // Ends the editor through its shutdown and checks that it ended cleanly.
  void EndEditor() {
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    const std::string errors = ReadFileText(SessionRoot(s) + "Velmor.EX.exe.stderr");
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
  }

  X11Session s;
  ComposerScreen c;
};

}  // namespace

TEST_F(X11Windows, CtrlOOpensTheFileDialogAgainRightAfterItWasCancelled) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first Ctrl+O" : "Ctrl+O after Escape");
    Keys(s, "ctrl+o");
    WindowBox dialog;
    ASSERT_EQ(WaitDialog(s, &dialog, "open_dialog"), 0);
    Keys(s, "Escape");
    ASSERT_EQ(WaitIdle(s), 0);
    EXPECT_FALSE(DialogShown()) << "Escape cancels the dialog";
  }
  EndEditor();
}

TEST_F(X11Windows, EscapeClosesTheAboutAndTheTipsWindow) {
  const int help_menu = static_cast<int>(c.menu_x.size()) - 1;
  const struct {
    const char* name;
    const char* title;
    int entry;
  } kCases[] = {{"about", "Velmor.EX - About", kHelpEntryAbout},
                {"tips", "Velmor.EX - Did you know?", kHelpEntryTips}};
  for (const auto& w : kCases) {
    SCOPED_TRACE(w.name);
    TakeMenuEntry(s, c, help_menu, w.entry);
    WindowBox box;
    ASSERT_EQ(WaitWindow(s, w.title, &box, kWindowWaitMs, std::string("escape_") + w.name), 0);
    Keys(s, "Escape");
    EXPECT_EQ(WaitWindowGone(s, w.title, 5000), 0) << "Escape closes it";
    WindowBox composer;
    EXPECT_EQ(WaitWindow(s, "Velmor.EX", &composer, 5000), 0) << "the composer stays";
  }
  EndEditor();
}

TEST_F(X11Windows, ThePreviewsCloseRequestHidesItAndTheMenuShowsItAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first" : "shown again");
    TakeMenuEntry(s, c, kFileMenu, kEntryPreview);
    WindowBox preview;
    ASSERT_EQ(WaitWindow(s, kPreviewTitle, &preview, kWindowWaitMs, "preview"), 0);
    ASSERT_EQ(SendCloseRequest(s, preview.id), 0);
    ASSERT_EQ(WaitIdle(s), 0);
    EXPECT_EQ(WaitWindowGone(s, kPreviewTitle, 5000), 0) << "the close request hides it";
    WindowBox composer;
    EXPECT_EQ(WaitWindow(s, "Velmor.EX", &composer, 5000), 0) << "the editor goes on";
  }
  EndEditor();
}
