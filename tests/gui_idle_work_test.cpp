// The loop's idle work: WaitEvent calls it only while no event waits, again and again until it
// says it is done, and then blocks for the next event as before.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

char g_arg0[] = "gui_idle_work_test";
constexpr int kWindow = 1;
constexpr int kTimer = 2;

int g_slices_left = 0;  // slices of work still to do
int g_slices_run = 0;   // slices run so far

bool Slice() {
  if (g_slices_left == 0) return false;
  --g_slices_left;
  ++g_slices_run;
  return g_slices_left > 0;
}

class IdleWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    ASSERT_EQ(OpenWindow(kWindow, "idle", 0, 0, 100, 100, kStyleCaption), 0);
    g_slices_left = g_slices_run = 0;
  }
  void TearDown() override { PlatformStop(); }
  static void Post(int id) {
    Event e;
    e.kind = kEventControl;
    e.window = kWindow;
    e.id = id;
    PostEvent(e);
  }
};

}  // namespace

TEST_F(IdleWorkTest, AWaitingEventComesFirstThenTheWorkRunsToItsEndBeforeTheWaitBlocks) {
  g_slices_left = 5;
  Post(7);
  EXPECT_EQ(WaitEvent(Slice).id, 7);
  EXPECT_EQ(g_slices_run, 0) << "no work while an event waits";
  // Nothing waits now: every slice runs, then the timer's tick ends the wait.
  ASSERT_EQ(StartTimer(kTimer, kWindow, 20), 0);
  const Event tick = WaitEvent(Slice);
  EXPECT_EQ(tick.kind, kEventTimer);
  EXPECT_EQ(g_slices_run, 5);
  StopTimer(kTimer);
}

TEST_F(IdleWorkTest, AWaitWithoutWorkBlocksAsBefore) {
  ASSERT_EQ(StartTimer(kTimer, kWindow, 10), 0);
  EXPECT_EQ(WaitEvent().kind, kEventTimer);
  StopTimer(kTimer);
}
