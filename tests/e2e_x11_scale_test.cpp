// The editor on a real X server at the display scales of laptops (Qt's scale factor 1.5 and 2):
// the direction pictures and the preview read back from the screen hold only the character's own
// colours, each of its pixels a square of whole screen pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "editor/composer/composer_layout.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_harness.h"
#include "tests/support/x11_large_screen_fixture.h"

namespace {

constexpr int kEntryPreview = 7;  // the composer's "File" menu
// The offsets of the direction pictures from the client area's right edge, left to right (back,
// right, front, left), and the preview's picture in its window.
constexpr int kPictureRights[4] = {255, 188, 121, 54};
constexpr int kPreviewLeft = 44, kPreviewTop = 4;

uint32_t Packed(const Rgb& p) {
  return p.r | p.g << 8 | p.b << 16;
}

class X11Scale : public X11LargeScreenTest {
 protected:
  // Compares a rectangle of the screen with a part of the character cell shown in squares of
  // block pixels: the number of screen pixels that differ, and in *foreign those whose colour
  // the cell has nowhere.
  int Differences(int x0, int y0, int cx, int cy, int w, int h, int block, int* foreign) {
    *foreign = 0;
    int differences = 0;
    for (int y = 0; y < h * block; ++y)
      for (int x = 0; x < w * block; ++x) {
        const Rgb p = ScreenPixel(screen, sw, x0 + x, y0 + y);
        if (!own.count(Packed(p))) ++*foreign;
        if (!(p == ScreenPixel(cell, 72, cx + x / block, cy + y / block))) ++differences;
      }
    return differences;
  }
  // The first run of rows, downwards from y, at least min_length long, in which column x shows
  // colours of the cell: its first row and length (0 when there is none).
  void RunOfOwnColours(int x, int y, int min_length, int* first, int* length) {
    *first = *length = 0;
    int start = y;
    for (; y <= sh; ++y) {
      if (y < sh && own.count(Packed(ScreenPixel(screen, sw, x, y)))) continue;
      if (y - start >= min_length) {
        *first = start;
        *length = y - start;
        return;
      }
      start = y + 1;
    }
  }

  std::vector<uint8_t> cell, screen;
  std::set<uint32_t> own;  // the colours of the character cell, its background among them
  int sw = 0, sh = 0;
};

TEST_F(X11Scale, DirectionPicturesAndPreviewShowOnlyTheCharactersColoursInWholeSquares) {
  const std::string hero = s.folder + "examples/hero.char";
  ASSERT_EQ(RunCommand(s.folder + "velmor render '" + hero + "' '" + Path("hero.png") + "'"), 0);
  int cw = 0, ch = 0;
  ASSERT_EQ(ReadPictureRgb(Path("hero.png"), &cell, &cw, &ch), 0);
  ASSERT_EQ(cw, 72);
  ASSERT_EQ(ch, 128);
  for (int i = 0; i < cw * ch; ++i) own.insert(Packed(ScreenPixel(cell, cw, i % cw, i / cw)));
  for (const char* factor : {"1.5", "2"}) {
    SCOPED_TRACE(std::string("scale factor ") + factor);
    const double f = std::atof(factor);
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
    setenv("QT_SCALE_FACTOR", factor, 1);
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate", hero}), 0);
    unsetenv("QT_SCALE_FACTOR");
    WindowBox composer;
    ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 700), 0);
    ASSERT_EQ(WaitIdle(s), 0);
    ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
    // The frames of the middle column ("Mid", the first start's mode), drawn at twice their
    // size: at 1.5 each frame pixel a square of three screen pixels, at 2 of four.
    const int block = static_cast<int>(std::floor(2 * f));
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE("direction picture " + std::to_string(row));
      // Found by its column of the character's colours below the menu bar.
      const int middle = composer.x + composer.width -
                         static_cast<int>(std::lround((kPictureRights[row] - 24) * f));
      int top = 0, height = 0;
      RunOfOwnColours(middle, composer.y, 32 * block, &top, &height);
      ASSERT_EQ(height, 32 * block) << "at x " << middle;
      int left = middle;
      while (own.count(Packed(ScreenPixel(screen, sw, left - 1, top + height / 2)))) --left;
      int foreign = 0;
      EXPECT_EQ(Differences(left, top, 24, 32 * row, 24, 32, block, &foreign), 0)
          << "at " << left << "," << top;
      EXPECT_EQ(foreign, 0) << "blended colours";
    }
    // The preview: the whole cell at its own size, each pixel a square of as many whole screen
    // pixels as its place holds (one at 1.5, two at 2), centred in that place.
    ComposerScreen c;
    c.menu_x = {composer.x + static_cast<int>(std::lround(15 * f))};
    c.menu_y = composer.y + static_cast<int>(std::lround(10 * f));
    TakeMenuEntry(s, c, 0, kEntryPreview);
    WindowBox preview;
    ASSERT_EQ(WaitWindow(s, "Velmor.EX - Preview", &preview), 0);
    ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
    const int shown = static_cast<int>(std::floor(f));
    const int place_w = static_cast<int>(std::lround(72 * f)),
              place_h = static_cast<int>(std::lround(128 * f));
    // The preview's client area is centred in a window made wide enough for its title.
    const double margin = (std::lround(preview.width / f) - 161) / 2.0;
    const int x0 = preview.x + static_cast<int>(std::lround((margin + kPreviewLeft) * f)) +
                   (place_w - 72 * shown) / 2,
              y0 = preview.y + static_cast<int>(std::lround(kPreviewTop * f)) +
                   (place_h - 128 * shown) / 2;
    int foreign = 0;
    EXPECT_EQ(Differences(x0, y0, 0, 0, 72, 128, shown, &foreign), 0) << "at " << x0 << "," << y0;
    EXPECT_EQ(foreign, 0) << "blended colours";
    if (HasFailure()) SaveFailureScreenshot(s, std::string("scale_") + factor);
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

}  // namespace
