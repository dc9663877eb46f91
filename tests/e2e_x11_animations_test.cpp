// The "Animations" window on a real X server, at Qt's scale factors 1, 1.5 and 2: opened from the
// composer's "File" menu and steered by clicks on its list, its four pictures read back from the
// screen show frames of the chosen animation exactly as `velmor render --animation` draws them,
// each frame pixel a square of whole screen pixels on the composer's background, and the frames
// move on while it plays; a thumbnail clicked in the composer shows in them at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_harness.h"
#include "tests/support/x11_large_screen_fixture.h"

namespace {

constexpr int kEntryAnimations = 8;  // the composer's "File" menu, right after "Preview"
constexpr char kTitle[] = "Velmor.EX - Animations";
// The window's layout in its own pixels: the list's options, the four pictures (the widest frame,
// 32 pixels, and two pixels of background around it, doubled), and the client width.
constexpr int kOptionLeft = 8, kOptionTop = 8, kOptionStep = 22, kOptionHeight = 20;
constexpr int kPicturesLeft = 124, kPicturesTop = 8, kPictureStep = 80, kPictureSide = 72;
constexpr int kClientWidth = 444;
constexpr int kGrid = 36;  // the picture in frame pixels

class X11Animations : public X11LargeScreenTest {
 protected:
  // One animation as the command line draws it: the rows as in the cell, a column per frame.
  struct Sheet {
    const char* name;
    int index;        // its place in the window's list
    int frame_width;  // 24, or 32 where it lies down
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    int frames() const { return width / frame_width; }
  };

  // The frame of the sheet that the picture at (x0, y0) shows in squares of `block` screen
  // pixels, centred in its border of background, or -1 when it shows none of them. The border
  // takes the colour of the sheet's own background, the pixel in its top-left corner.
  int FrameShown(const Sheet& sheet, int row, int x0, int y0, int block) const {
    const Rgb background = ScreenPixel(sheet.rgb, sheet.width, 0, 0);
    const int left = 2 + (32 - sheet.frame_width) / 2, top = 2;
    for (int f = 0; f < sheet.frames(); ++f) {
      bool same = true;
      for (int y = 0; y < kGrid * block && same; ++y)
        for (int x = 0; x < kGrid * block && same; ++x) {
          const int fx = x / block - left, fy = y / block - top;
          const Rgb want =
              fx >= 0 && fx < sheet.frame_width && fy >= 0 && fy < 32
                  ? ScreenPixel(sheet.rgb, sheet.width, f * sheet.frame_width + fx, 32 * row + fy)
                  : background;
          same = ScreenPixel(screen, sw, x0 + x, y0 + y) == want;
        }
      if (same) return f;
    }
    return -1;
  }

  // The sheet of the animation of the character file, as velmor renders it.
  void Render(const std::string& character, Sheet* sheet) {
    const std::string png = Path(std::string(sheet->name) + ".png");
    ASSERT_EQ(RunCommand(s.folder + "velmor render '" + character + "' '" + png + "' --animation " +
                         sheet->name),
              0);
    ASSERT_EQ(ReadPictureRgb(png, &sheet->rgb, &sheet->width, &sheet->height), 0);
    ASSERT_EQ(sheet->height, 128);
    ASSERT_GE(sheet->frames(), 2) << sheet->name;
  }
  // The frame the window's picture of the row shows in the last grab, at the scale factor f
  // (each frame pixel a square of as many whole screen pixels as the doubled picture's place
  // holds: two at 1, three at 1.5, four at 2), or -1.
  int PictureFrame(const Sheet& sheet, int row, const WindowBox& box, double f) const {
    const int block = static_cast<int>(std::floor(2 * f));
    const double margin = (std::lround(box.width / f) - kClientWidth) / 2.0;
    auto at = [&](double v) { return static_cast<int>(std::lround(v * f)); };
    const int place_x = box.x + at(margin + kPicturesLeft + row * kPictureStep),
              place_y = box.y + at(kPicturesTop);
    return FrameShown(sheet, row, place_x + (at(kPictureSide) - kGrid * block) / 2,
                      place_y + (at(kPictureSide) - kGrid * block) / 2, block);
  }

  std::vector<uint8_t> screen;
  int sw = 0, sh = 0;
};

}  // namespace

TEST_F(X11Animations, ThePicturesShowTheDerivedFramesPlayingAtEveryScale) {
  const std::string hero = s.folder + "examples/hero.char";
  Sheet sheets[] = {{"idle", 1, 24, {}}, {"collapse", 5, 32, {}}, {"spin", 6, 24, {}}};
  for (Sheet& sheet : sheets) ASSERT_NO_FATAL_FAILURE(Render(hero, &sheet));
  const std::string screens = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
  std::filesystem::create_directories(screens);
  for (const char* factor : {"1", "1.5", "2"}) {
    SCOPED_TRACE(std::string("scale factor ") + factor);
    const double f = std::atof(factor);
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
    setenv("QT_SCALE_FACTOR", factor, 1);
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate", hero}), 0);
    unsetenv("QT_SCALE_FACTOR");
    WindowBox composer;
    ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 700), 0);
    ASSERT_EQ(WaitIdle(s), 0);
    ComposerScreen c;
    c.menu_x = {composer.x + static_cast<int>(std::lround(15 * f))};
    c.menu_y = composer.y + static_cast<int>(std::lround(10 * f));
    TakeMenuEntry(s, c, 0, kEntryAnimations);
    WindowBox box;
    ASSERT_EQ(WaitWindow(s, kTitle, &box, kWindowWaitMs, "animations"), 0);
    const double margin = (std::lround(box.width / f) - kClientWidth) / 2.0;
    auto at = [&](double v) { return static_cast<int>(std::lround(v * f)); };
    for (const Sheet& sheet : sheets) {
      SCOPED_TRACE(sheet.name);
      if (sheet.index != 1) {  // idle is the first choice
        Click(s, box.x + at(margin + kOptionLeft + 30),
              box.y + at(kOptionTop + sheet.index * kOptionStep + kOptionHeight / 2));
      }
      // Grabs while it plays, until every picture showed a frame of the animation and the
      // pictures showed at least two different frames.
      std::set<int> seen;
      int unmatched = 0;
      for (int grab = 0; grab < 40 && seen.size() < 2; ++grab) {
        ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
        for (int row = 0; row < 4; ++row) {
          const int frame = PictureFrame(sheet, row, box, f);
          if (frame < 0) {
            ++unmatched;
          } else if (row == 2) {
            seen.insert(frame);
          }
        }
        SleepMs(120);
      }
      EXPECT_EQ(unmatched, 0) << "pictures that showed no frame of the animation";
      EXPECT_GE(seen.size(), 2u) << "the animation plays";
      SaveScreenshot(s, screens + "animations_" + sheet.name + "_" + factor + ".png");
    }
    if (HasFailure()) SaveFailureScreenshot(s, std::string("animations_") + factor);
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// A thumbnail clicked in the composer shows in the playing animation after its click: the
// pictures grabbed at once are frames of the changed character, which the user then saves.
TEST_F(X11Animations, AThumbnailClickShowsInThePlayingAnimationAtOnce) {
  const std::string hero = s.folder + "examples/hero.char";
  SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate", hero}), 0);
  ComposerScreen c;
  ASSERT_EQ(FindComposer(s, &c), 0);
  TakeMenuEntry(s, c, 0, kEntryAnimations);
  WindowBox box;
  ASSERT_EQ(WaitWindow(s, kTitle, &box, kWindowWaitMs, "animations"), 0);
  Sheet before = {"idle", 1, 24, {}};
  ASSERT_NO_FATAL_FAILURE(Render(hero, &before));
  ClickTab(s, c, 2);
  ClickThumbnail(s, c, 1);  // another hair, which every direction shows
  ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
  Keys(s, "ctrl+s");
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "save_dialog"), 0);
  AnswerFileDialog(s, Path("changed.char"));
  ASSERT_EQ(WaitIdle(s), 0);
  Sheet after = {"idle", 1, 24, {}};
  ASSERT_NO_FATAL_FAILURE(Render(Path("changed.char"), &after));
  ASSERT_NE(after.rgb, before.rgb) << "the click changed the character";
  int changed_rows = 0;
  for (int row = 0; row < 4; ++row) {
    EXPECT_GE(PictureFrame(after, row, box, 1), 0) << "row " << row;
    // A row the change reaches no longer shows the character before it.
    bool changed = false;
    for (int y = 32 * row; y < 32 * row + 32 && !changed; ++y)
      for (int x = 0; x < before.width && !changed; ++x)
        changed = !(ScreenPixel(before.rgb, before.width, x, y) ==
                    ScreenPixel(after.rgb, after.width, x, y));
    if (!changed) continue;
    ++changed_rows;
    EXPECT_LT(PictureFrame(before, row, box, 1), 0) << "row " << row;
  }
  EXPECT_GE(changed_rows, 1);
  if (HasFailure()) SaveFailureScreenshot(s, "animations_follow");
}
