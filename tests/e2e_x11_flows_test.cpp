// What a user does with the editor and sees on a real screen: the first start, building and
// saving a character, its picture and CharSet sheet, each checked against the files the
// project's own `velmor` tool makes of the same character.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "editor/charset/charset_ids.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/image/color_scheme.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr char kTipsTitle[] = "Velmor.EX - Did you know?";
constexpr char kCharsetTitle[] = "Velmor.EX - CharSet-Generator";
constexpr int kFileMenu = 0;
constexpr int kEntrySaveChar = 2;  // "Export to clipboard", "Load CHAR", "Save CHAR"
constexpr int kSchemeRed = 6;      // "Blue" ... "Pink", "Red"

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb PixelAt(const std::vector<uint8_t>& rgb, int width, int x, int y) {
  const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * width + x);
  return {p[0], p[1], p[2]};
}

class X11Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override {
    if (HasFailure()) SaveFailureScreenshot(s, FlowName() + "_end");
    StopX11Session(&s);
  }

  std::string FlowName() const {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  // Starts the editor with preferences that skip the tips, and finds the composer.
  void StartEditor(const std::string& more_preferences = "") {
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n" + more_preferences);
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
    ASSERT_EQ(FindComposer(s, &c), 0);
  }
  std::string EditorErrors() const { return ReadFileText(SessionRoot(s) + "Velmor.EX.exe.stderr"); }
  // Ends the editor through its shutdown and checks that it ended cleanly.
  void EndEditor() {
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    ASSERT_TRUE(WIFEXITED(status)) << EditorErrors();
    EXPECT_EQ(WEXITSTATUS(status), 0) << EditorErrors();
    EXPECT_EQ(EditorErrors().find("Sanitizer"), std::string::npos) << EditorErrors();
  }
  std::string Velmor(const std::string& args) {
    std::string out;
    EXPECT_EQ(RunCommand(s.folder + "velmor " + args, &out), 0) << args;
    return out;
  }
  std::string Path(const std::string& name) const { return SessionRoot(s) + name; }

  // Builds a character from the first resource of body, head, hair and suit.
  void PickFirstOfEachLayer() {
    for (int layer = 0; layer < 4; ++layer) {
      ClickTab(s, c, layer);
      ClickThumbnail(s, c, 1);
    }
  }
  void SaveCharacterAs(const std::string& path) {
    TakeMenuEntry(s, c, kFileMenu, kEntrySaveChar);
    WindowBox dialog;
    ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_save_char"), 0);
    AnswerFileDialog(s, path);
    ASSERT_EQ(WaitForFile(path), 0) << path;
  }
  int WaitForFile(const std::string& path) {
    for (int waited = 0; waited < kWindowWaitMs; waited += 100) {
      std::error_code ec;
      if (std::filesystem::file_size(path, ec) > 0 && !ec) {
        usleep(300000);  // the writer may still be at it
        return 0;
      }
      usleep(100000);
    }
    return -1;
  }
  // The front view on screen against the rendered character: the frame column the "Mid" option
  // shows, at twice its size. Returns the count of differing pixels.
  int FrontViewDifferences(const std::string& rendered_png) {
    std::vector<uint8_t> cell, screen;
    int cw = 0, ch = 0, sw = 0, sh = 0;
    EXPECT_EQ(ReadPictureRgb(rendered_png, &cell, &cw, &ch), 0);
    EXPECT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
    if (cw != 72 || ch != 128 || sw == 0) return -1;
    int x0 = 0, y0 = 0;
    ColumnPoint(c, kDirectionPictureFirst + 2, 0, 0, &x0, &y0);
    const int column = FrameColumn(2, 0);
    int differences = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 48; ++x)
        if (!(PixelAt(screen, sw, x0 + x, y0 + y) ==
              PixelAt(cell, cw, 24 * column + x / 2, 64 + y / 2)))
          ++differences;
    return differences;
  }

  X11Session s;
  ComposerScreen c;
};

TEST_F(X11Flow, FirstStartShowsTheTipsWhoseButtonsWorkAndTheStarterThumbnails) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox tips;
  ASSERT_EQ(WaitWindow(s, kTipsTitle, &tips, kWindowWaitMs, "tips"), 0);
  // The tip's text area changes with "Next".
  auto text_area = [&] {
    std::vector<uint8_t> rgb, area;
    int w = 0, h = 0;
    EXPECT_EQ(GrabScreen(s, &rgb, &w, &h), 0);
    for (int y = tips.y + 5; y < tips.y + 205; ++y)
      area.insert(area.end(), rgb.begin() + 3 * (y * w + tips.x + 25),
                  rgb.begin() + 3 * (y * w + tips.x + 375));
    return area;
  };
  const std::vector<uint8_t> first = text_area();
  Click(s, tips.x + 150, tips.y + 240);
  usleep(300000);
  EXPECT_NE(text_area(), first) << "\"Next\" shows another tip";
  Click(s, tips.x + 350, tips.y + 240);
  EXPECT_EQ(WaitWindowGone(s, kTipsTitle, 5000), 0) << "\"Close\" closes the tips";
  // The first start also opened the manual's first-run page in the browser.
  EXPECT_NE(ReadFileText(Path("browser.log")).find("manual"), std::string::npos);

  ASSERT_EQ(FindComposer(s, &c), 0);
  // Each body of the starter set is on screen as its file's thumbnail, drawn somewhere inside its
  // button.
  std::vector<std::string> bodies;
  for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/body"))
    bodies.push_back(e.path().string());
  std::sort(bodies.begin(), bodies.end());
  ASSERT_FALSE(bodies.empty());
  std::vector<uint8_t> screen;
  int sw = 0, sh = 0;
  ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
  for (size_t k = 0; k < bodies.size(); ++k) {
    const std::string png = Path("thumb.png");
    Velmor("kfr thumbnail '" + bodies[k] + "' '" + png + "'");
    std::vector<uint8_t> thumb;
    int tw = 0, th = 0;
    ASSERT_EQ(ReadPictureRgb(png, &thumb, &tw, &th), 0);
    int bx = 0, by = 0;
    ThumbnailPoint(c, static_cast<int>(k) + 1, &bx, &by);
    bool found = false;
    for (int oy = by - 40; oy < by + 10 && !found; ++oy)
      for (int ox = bx - 35; ox < bx + 10 && !found; ++ox) {
        bool same = true;
        for (int y = 0; y < th && same; y += 2)
          for (int x = 0; x < tw && same; x += 2)
            same = PixelAt(screen, sw, ox + x, oy + y) == PixelAt(thumb, tw, x, y);
        found = same;
      }
    EXPECT_TRUE(found) << bodies[k];
  }
  EndEditor();
}

TEST_F(X11Flow, ABuiltCharacterIsSavedAndRendersAsTheFrontViewShowsIt) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  // The suit tab is current: group 1 becomes "Red" from its list, then the red trackbar moves.
  ClickColumn(s, c, kSchemeListFirst);
  std::string keys;
  for (int i = kSchemeRed; i < kSchemeEntryCount - 1; ++i) keys += "Up ";  // from "Default"
  Keys(s, keys + "Return");
  int tx = 0, ty = 0;
  ColumnPoint(c, ComponentControl(0, kComponentTrack), 0, 10, &tx, &ty);
  Drag(s, tx + 250, ty, tx + 120, ty);
  const std::string char_path = Path("hero.char");
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(char_path));
  Velmor("render '" + char_path + "' '" + Path("hero.png") + "'");
  usleep(400000);
  EXPECT_EQ(FrontViewDifferences(Path("hero.png")), 0);
  // Group 1 of the suit: red from the list, then less red from the trackbar.
  const std::string info = Velmor("char info '" + char_path + "'");
  const size_t suit = info.find("current: ", info.find("3 Suit: \""));
  ASSERT_NE(suit, std::string::npos) << info;
  const std::string group1 = info.substr(suit + 9, 6);
  EXPECT_EQ(group1.substr(2), "0000") << info;
  EXPECT_NE(group1.substr(0, 2), "FF") << info;
  EXPECT_NE(group1.substr(0, 2), "00") << info;
  EndEditor();
}

}  // namespace
