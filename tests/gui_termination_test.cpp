// Termination signals on the offscreen platform: a signal that comes before the event loop waits
// for it, is remembered, and ends a dialog's own modal loop.
#include <gtest/gtest.h>

#include <csignal>

#include "common/hooks.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "gui_termination_test";
constexpr int kWindow = 1;

struct TerminationTest : ::testing::Test {
  void SetUp() override { ClearTerminationRequest(); }
  void TearDown() override { ClearTerminationRequest(); }
};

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
  CallWhenIdle(SendTermination);  // once the box waits for its answer
  answer = ShowMessageBox("Updater", "Delete old Updatefile(s)?", kButtonsYesNo);
  EXPECT_EQ(answer, kAnswerNo);
  EXPECT_TRUE(TerminationRequested());
  PlatformStop();
}
