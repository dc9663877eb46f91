// The library search on a real X server, at Qt's scale factors 1, 1.5 and 2: typing an author's
// name into the search field leaves that author's piece alone among the hair thumbnails on the
// screen, in the first cell after the empty piece; Escape brings every thumbnail back to its
// place. The thumbnails are found on the screen as the velmor command draws them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_harness.h"
#include "tests/support/x11_large_screen_fixture.h"

namespace {

struct Picture {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
};

class X11Search : public X11LargeScreenTest {
 protected:
  void Velmor(const std::string& args) {
    ASSERT_EQ(RunCommand(s.folder + "velmor " + args), 0) << args;
  }
  // The file's thumbnail as velmor draws it.
  Picture Thumbnail(const std::string& file) {
    Picture p;
    const std::string png = Path("thumb-" + file + ".png");
    Velmor("kfr thumbnail '" + s.folder + "normal/hair/" + file + ".kfr' '" + png + "'");
    EXPECT_EQ(ReadPictureRgb(png, &p.rgb, &p.width, &p.height), 0) << file;
    return p;
  }
  // Where the thumbnail shows on the screen within the box; false when it shows nowhere there.
  // A thumbnail draws each frame pixel as a 2 x 2 square, which the screen shows as a square of
  // `step` screen pixels (2 at scale 1, 3 at 1.5, 4 at 2): one sample a square is compared.
  bool Find(const Picture& screen, const Picture& t, int step, const WindowBox& box, int* at_x,
            int* at_y) {
    const int w = t.width / 2 * step, h = t.height / 2 * step;
    for (int y = box.y; y + h <= box.y + box.height && y + h <= screen.height; ++y)
      for (int x = box.x; x + w <= box.x + box.width && x + w <= screen.width; ++x) {
        bool same = true;
        for (int ty = 0; ty < t.height / 2 && same; ++ty)
          for (int tx = 0; tx < t.width / 2 && same; ++tx)
            same = ScreenPixel(screen.rgb, screen.width, x + tx * step, y + ty * step) ==
                   ScreenPixel(t.rgb, t.width, 2 * tx, 2 * ty);
        if (same) {
          *at_x = x;
          *at_y = y;
          return true;
        }
      }
    return false;
  }
  Picture Grab() {
    Picture p;
    EXPECT_EQ(GrabScreen(s, &p.rgb, &p.width, &p.height), 0);
    return p;
  }
  // Polls the screen until the condition on it holds; whether it did within ms.
  template <typename Condition>
  bool Eventually(Condition condition, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      if (condition(Grab())) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      SleepMs(100);
    }
  }
};

TEST_F(X11Search, TypingAnAuthorLeavesTheirPieceAloneAndEscapeBringsTheOthersBack) {
  // One hair piece of the starter library gets an author of its own.
  Velmor("kfr credits '" + s.folder +
         "normal/hair/curly.kfr' --author 'Zed Quill' --licence "
         "OGA-BY-3.0");
  // The first hair of the list, in the byte order the lists keep.
  std::vector<std::string> hair;
  for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/hair"))
    if (e.path().extension() == ".kfr") hair.push_back(e.path().stem().string());
  std::sort(hair.begin(), hair.end());
  ASSERT_GT(hair.size(), 3u);
  ASSERT_NE(hair[0], "curly");
  const Picture curly = Thumbnail("curly"), first = Thumbnail(hair[0]), other = Thumbnail("long");
  for (const char* factor : {"1", "1.5", "2"}) {
    SCOPED_TRACE(std::string("scale factor ") + factor);
    const double f = std::atof(factor);
    const int block = static_cast<int>(std::lround(2 * f));
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
    // Each start from the first tab: no session of the run before brings its tab back.
    std::remove((s.folder + "Velmor.EX.session").c_str());
    setenv("QT_SCALE_FACTOR", factor, 1);
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
    unsetenv("QT_SCALE_FACTOR");
    WindowBox composer;
    ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 700), 0);
    ASSERT_EQ(WaitIdle(s), 0);
    // The library's part of the window: left of the right column.
    WindowBox library = composer;
    library.width -= static_cast<int>(std::lround(262 * f));
    // The search field sits above the name fields, its distance kept from the bottom right.
    const int right = composer.x + composer.width, bottom = composer.y + composer.height;
    const int field_x = right - static_cast<int>(std::lround(200 * f)),
              field_y = bottom - static_cast<int>(std::lround(34 * f));
    Click(s, field_x, field_y);
    // Ctrl+Tab twice: the hair tab, the keyboard staying in the field.
    Keys(s, "ctrl+Tab ctrl+Tab");
    int curly_x = 0, curly_y = 0, first_x = 0, first_y = 0, x = 0, y = 0;
    const bool shown = Eventually([&](const Picture& screen) {
      return Find(screen, curly, block, library, &curly_x, &curly_y) &&
             Find(screen, first, block, library, &first_x, &first_y);
    });
    if (!shown) SaveFailureScreenshot(s, std::string("search_start_") + factor);
    ASSERT_TRUE(shown) << "the hair thumbnails on the screen";
    EXPECT_TRUE(curly_x != first_x || curly_y != first_y) << "curly lies in a cell of its own";
    Type(s, "quill");
    EXPECT_TRUE(Eventually([&](const Picture& screen) {
      return Find(screen, curly, block, library, &x, &y) && (x != curly_x || y != curly_y) &&
             !Find(screen, first, block, library, &x, &y) &&
             !Find(screen, other, block, library, &x, &y);
    })) << "curly alone, moved to the front";
    // The first cell after the empty piece, where the first hair was.
    EXPECT_EQ(x, first_x);
    EXPECT_EQ(y, first_y);
    SaveScreenshot(s, Path(std::string("search-") + factor + ".png"));
    Keys(s, "Escape");
    EXPECT_TRUE(Eventually([&](const Picture& screen) {
      int cx = 0, cy = 0;
      return Find(screen, curly, block, library, &cx, &cy) && cx == curly_x && cy == curly_y &&
             Find(screen, first, block, library, &x, &y) && x == first_x;
    })) << "every thumbnail back in its cell";
    if (HasFailure()) SaveFailureScreenshot(s, std::string("search_") + factor);
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

}  // namespace
