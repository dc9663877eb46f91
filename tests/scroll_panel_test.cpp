// The rules of scrollable panels: which bars a layout needs and how far each request scrolls.
#include <gtest/gtest.h>

#include "editor/widgets/scroll_panel.h"

// Each row gives a panel and a content size, with bars 17 thick, and expects the bars, the visible
// frame and the resulting content size. One bar can call for the other: content of 200 x 101 in a
// panel of 200 x 100 needs the vertical bar, which leaves 183 of the 200 needed in width, so the
// horizontal bar follows and the frame ends at 183 x 83.
TEST(ScrollPanelRules, BarDecisions) {
  const struct {
    const char* name;
    int w, h, cw, ch;
    bool vbar, hbar;
    int frame_w, frame_h, content_w, content_h;
  } kCases[] = {
      {"content fitting exactly needs no bar", 200, 100, 200, 100, false, false, 200, 100, 200,
       100},
      {"one pixel higher: vertical bar, which takes the width the content needs", 200, 100, 200,
       101, true, true, 183, 83, 200, 101},
      {"taller but narrow enough beside the bar: vertical only", 200, 100, 183, 300, true, false,
       183, 100, 183, 300},
      {"wider only: horizontal bar", 200, 100, 300, 50, false, true, 200, 83, 300, 83},
      {"wider, and the horizontal bar leaves too little height", 200, 100, 300, 90, true, true, 183,
       83, 300, 90},
      {"smaller content fills the frame", 200, 100, 50, 50, false, false, 200, 100, 200, 100},
  };
  for (const auto& c : kCases) {
    PanelGeometry g = ComputePanelGeometry(10, 20, c.w, c.h, c.cw, c.ch, 17, 17);
    EXPECT_EQ(g.vertical_bar, c.vbar) << c.name;
    EXPECT_EQ(g.horizontal_bar, c.hbar) << c.name;
    EXPECT_EQ(g.frame_width, c.frame_w) << c.name;
    EXPECT_EQ(g.frame_height, c.frame_h) << c.name;
    EXPECT_EQ(g.content_width, c.content_w) << c.name;
    // Content smaller than the frame is raised to it: 300 x 50 above a horizontal bar becomes 300
    // x 83.
    EXPECT_EQ(g.content_height, c.content_h) << c.name;
  }
  // With both bars the corner stays free: the bars are as long as the frame.
  PanelGeometry g = ComputePanelGeometry(10, 20, 200, 100, 300, 300, 17, 17);
  EXPECT_EQ(g.vbar_x, 10 + 200 - 17);
  EXPECT_EQ(g.vbar_y, 20);
  EXPECT_EQ(g.vbar_height, 83);
  EXPECT_EQ(g.hbar_x, 10);
  EXPECT_EQ(g.hbar_y, 20 + 100 - 17);
  EXPECT_EQ(g.hbar_width, 183);
}

TEST(ScrollPanelRules, ScrollSteps) {
  // Content 500 high in a panel 220 high whose frame shows 200.
  const int panel = 220, content = 500, visible = 200;
  // Offsets run from 1 at the start down to visible - content, here 200 - 500 = -300, and a line
  // step is 10. A page takes the panel's 220, not the visible 200: -50 goes to -270, while -100
  // would reach -320 and is held at -300.
  const struct {
    const char* name;
    int offset;
    PanelScroll request;
    int thumb;
    int expected;
  } kCases[] = {
      {"a step down from the start", 1, kPanelLineOn, 0, -9},
      {"a step up returns to 1, not 11", -9, kPanelLineBack, 0, 1},
      {"a step up at the start stays at 1", 1, kPanelLineBack, 0, 1},
      {"a step down stops at the end", -295, kPanelLineOn, 0, -300},
      {"a page moves by the panel's whole height", -50, kPanelPageOn, 0, -270},
      {"a page down stops at the end", -100, kPanelPageOn, 0, -300},
      {"a page up stops at the start", -100, kPanelPageBack, 0, 1},
      {"thumb at 0 is offset 1", -120, kPanelThumb, 0, 1},
      {"thumb at 51", 1, kPanelThumb, 51, -50},
      {"other requests keep the offset", -40, kPanelOther, 99, -40},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ScrolledOffset(c.offset, c.request, c.thumb, panel, content, visible), c.expected)
        << c.name;
}

TEST(ScrollPanelRules, BarRangeEndsWhereTheContentEnds) {
  EXPECT_EQ(ScrollBarMaximum(500, 200), 301);  // thumb 301 is offset -300, the end
  // The maximum is content - visible + 1, because thumb t stands for offset 1 - t. Content that
  // just fits gives 0, not the 1 of that sum.
  EXPECT_EQ(ScrollBarMaximum(200, 200), 0);
  EXPECT_EQ(ScrollBarMaximum(100, 200), 0);
}
