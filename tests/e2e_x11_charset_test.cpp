// The CharSet generator window on a real X server: where its preferences place it, its cell
// buttons at their places below its menu bar with the mark on the cell under the pointer, its
// place written back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/support/test_support.h"
#include "tests/support/x11_harness.h"

namespace {

TEST(X11Charset, CellsSitAtTheirPlacesAndTheHoveredOneIsMarked) {
  X11Session s;
  std::string why;
  ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  std::ofstream(s.folder + "Velmor.EX.ini", std::ios::binary)
      << "[global]\r\nopendidyouknow = 0\r\n[fenster]\r\nCharset-X = 900\r\n"
         "Charset-Y = 100\r\nCharset-Hide = 0\r\n";
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox box;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX - CharSet-Generator", &box, kWindowWaitMs, "charset"), 0);
  EXPECT_EQ(box.x, 900);
  EXPECT_EQ(box.y, 100);
  EXPECT_EQ(box.width, 298);
  EXPECT_GT(box.height, 316) << "the client area's 316 pixels below the \"Edit\" menu bar";
  // Cell 6 lies at (149, 133) of the client area; the pointer rests in its middle.
  const int cell6_x = box.x + 149, cell6_y = CharsetClientTop(box) + 133;
  RunX(s, "xdotool mousemove " + std::to_string(cell6_x + 36) + " " + std::to_string(cell6_y + 64));
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  bool marked = false;
  for (int i = 0; i < 250 && !marked; ++i) {
    if (i > 0) SleepMs(20);
    ASSERT_EQ(GrabScreen(s, &rgb, &width, &height), 0);
    // Free cells show the sheet background; the marked one has a frame in its inverse.
    const Rgb background = ScreenPixel(rgb, width, cell6_x - 72, cell6_y);  // cell 5's corner
    const Rgb corner = ScreenPixel(rgb, width, cell6_x, cell6_y);
    marked = corner == Rgb{static_cast<uint8_t>(255 - background.r),
                           static_cast<uint8_t>(255 - background.g),
                           static_cast<uint8_t>(255 - background.b)};
  }
  if (!marked) SaveScreenshot(s, s.failure_dir + "charset_mark.png");
  EXPECT_TRUE(marked);
  const Rgb background = ScreenPixel(rgb, width, cell6_x - 72, cell6_y);
  EXPECT_EQ(ScreenPixel(rgb, width, cell6_x + 36, cell6_y + 64), background);  // inside: as is
  EXPECT_EQ(ScreenPixel(rgb, width, cell6_x + 71, cell6_y + 127).r, 255 - background.r);
  EXPECT_EQ(ScreenPixel(rgb, width, cell6_x + 72, cell6_y + 127), background);  // cell 7

  kill(s.program, SIGTERM);
  const int status = WaitProgramEnd(&s, 10000);
  ASSERT_TRUE(WIFEXITED(status));
  const std::string ini = ReadFileText(s.folder + "Velmor.EX.ini");
  EXPECT_NE(ini.find("Charset-X = 900\r\nCharset-Y = 100\r\nCharset-Hide = 0\r\n"),
            std::string::npos)
      << ini;
  StopX11Session(&s);
}

}  // namespace
