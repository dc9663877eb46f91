// The fixture of the real-display flows that need room for the composer at twice its size: a
// session on an 1800 x 1400 screen, and no scale factor left behind by a test that set one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/x11_harness.h"

class X11LargeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.screen_width = 1800;
    s.screen_height = 1400;
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override {
    unsetenv("QT_SCALE_FACTOR");
    StopX11Session(&s);
  }
  std::string Path(const std::string& name) const { return SessionRoot(s) + name; }

  X11Session s;
};
