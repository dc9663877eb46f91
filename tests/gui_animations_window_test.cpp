// The "Animations" window in the composer built offscreen: opened from the "File" menu, it shows
// the chosen animation's frame in the four directions at twice the size on the composer's
// background, moves through the frames at their durations, follows every change of the character
// after the event that made it, and is relabelled and closed as the other windows are.
#include "editor/composer/animations_window.h"

#include <functional>

#include "editor/image/animations.h"
#include "editor/shell/window_table.h"
#include "tests/gui_composer_fixture.h"

namespace {

constexpr int kSide = 72;  // the pictures: the widest frame doubled, two frame pixels around

class AnimationsWindowTest : public ComposerTest {
 protected:
  void SetUp() override {
    ComposerTest::SetUp();
    // The test posts the ticks itself, so that no real tick moves a frame on meanwhile.
    g_view->animations.own_ticks = true;
    Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
    SelectTab(2);
    Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  }

  void Tick() {
    Post(kEventTimer, kAnimationsTimer, 0, 0, 0, kWindowAnimations);
    Run();
  }
  void Choose(int animation) {
    Post(kEventControl, AnimationsOption(animation), kSubClicked, 0, 0, kWindowAnimations);
    Run();
  }

  // What a picture must show, made pixel by pixel: the frame's pixel under each screen pixel
  // of the doubled frame, centred in the picture, and the composer's background elsewhere.
  static std::vector<uint8_t> Expected(const std::vector<Color>& frame, int width) {
    std::vector<uint8_t> rgb;
    const Color background = g_composer->background_color;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int fx = x / 2 - 2 - (kAnimationMaxFrameWidth - width) / 2, fy = y / 2 - 2;
        Color c = background;
        if (fx >= 0 && fx < width && fy >= 0 && fy < kFrameHeight &&
            frame[fy * width + fx] != kNoColor)
          c = frame[fy * width + fx];
        rgb.push_back(static_cast<uint8_t>(ColorRed(c)));
        rgb.push_back(static_cast<uint8_t>(ColorGreen(c)));
        rgb.push_back(static_cast<uint8_t>(ColorBlue(c)));
      }
    return rgb;
  }
  static std::vector<uint8_t> ExpectedFrame(int animation, int row, int frame) {
    std::vector<Color> pixels(kAnimationMaxFrameWidth * kFrameHeight);
    EXPECT_EQ(DeriveAnimationFrame(g_composer->composite, animation, row, frame, pixels.data()), 0);
    return Expected(pixels, kAnimations[animation].frame_width);
  }
  static std::vector<uint8_t> Shown(int row) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_EQ(PictureImage(kAnimationsPictureFirst + row, &rgb, &w, &h), 0);
    EXPECT_EQ(w, kSide);
    EXPECT_EQ(h, kSide);
    return rgb;
  }
  // The four pictures show the frame of the animation.
  static void ExpectFrameShown(int animation, int frame) {
    for (int row = 0; row < 4; ++row)
      EXPECT_TRUE(Shown(row) == ExpectedFrame(animation, row, frame))
          << kAnimations[animation].name << " frame " << frame << " row " << row;
  }
};

}  // namespace

// The walk is the cell's own frames: picture r shows row r of the cell, columns 0, 1, 2, 1, which
// pins the order of the pictures to the composer's rows.
TEST_F(AnimationsWindowTest, TheMenuOpensItOnIdleAndTheWalkShowsTheCellsOwnFramesInRowOrder) {
  ASSERT_FALSE(WindowExists(kWindowAnimations));
  Menu(kCmdAnimations);
  ASSERT_TRUE(WindowVisible(kWindowAnimations));
  EXPECT_EQ(WindowTitle(kWindowAnimations), "Velmor.EX - Animations");
  EXPECT_EQ(ActiveWindow(), kWindowAnimations);
  EXPECT_EQ(ControlValue(AnimationsOption(kAnimationIdle)), 1);
  EXPECT_EQ(ControlText(AnimationsOption(kAnimationCollapse)), "Collapse");
  EXPECT_EQ(ControlText(kAnimationsTiming), "[500]  500");
  EXPECT_EQ(ControlText(kAnimationsLoop), "looping");
  ExpectFrameShown(kAnimationIdle, 0);

  Choose(kAnimationWalk);
  const int columns[] = {0, 1, 2, 1};
  for (int frame = 0; frame < 4; ++frame) {
    for (int row = 0; row < 4; ++row) {
      std::vector<Color> cell_frame;
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
          cell_frame.push_back(g_composer->composite[RowMajorIndex(kFrameWidth * columns[frame] + x,
                                                                   kFrameHeight * row + y)]);
      EXPECT_TRUE(Shown(row) == Expected(cell_frame, kFrameWidth))
          << "frame " << frame << " row " << row;
    }
    Tick();
  }
  // The character drawn has pixels: the comparisons above compared something.
  EXPECT_NE(Shown(2), Expected(std::vector<Color>(kFrameWidth * kFrameHeight, kNoColor), 24));
}

// Each tick comes once the shown frame has stood for its duration: a looping animation goes round
// to its first frame, one played once holds its last frame for a pause and then starts again.
TEST_F(AnimationsWindowTest, EveryAnimationPlaysEachFrameForItsDurationAndLoopsOrHolds) {
  Menu(kCmdAnimations);
  for (int a = 0; a < kAnimationCount; ++a) {
    const AnimationInfo& info = kAnimations[a];
    SCOPED_TRACE(info.name);
    Choose(a);
    EXPECT_EQ(ControlValue(AnimationsOption(a)), 1);
    EXPECT_EQ(ControlText(kAnimationsLoop), info.loop ? "looping" : "once, the last frame held");
    // The frames through twice, with the hold where there is one.
    std::vector<int> order;
    for (int round = 0; round < 2; ++round) {
      for (int f = 0; f < info.frame_count; ++f) order.push_back(f);
      if (!info.loop) order.push_back(-1);  // the last frame held
    }
    for (size_t step = 0; step < order.size(); ++step) {
      const bool held = order[step] == -1;
      const int frame = held ? info.frame_count - 1 : order[step];
      SCOPED_TRACE("step " + std::to_string(step));
      EXPECT_EQ(g_view->animations.frame, frame);
      EXPECT_EQ(g_view->animations.timer_ms,
                held ? kAnimationsHoldMs : info.poses[frame].duration_ms);
      EXPECT_EQ(ControlText(kAnimationsTiming), AnimationTimingText(a, frame));
      ExpectFrameShown(a, frame);
      Tick();
    }
  }
}

TEST(AnimationTiming, EveryFramesDurationTheShownOneInBrackets) {
  const struct {
    const char* name;
    int animation, frame;
    const char* text;
  } kCases[] = {
      {"first frame", kAnimationIdle, 0, "[500]  500"},
      {"last frame", kAnimationIdle, 1, "500  [500]"},
      {"uneven durations", kAnimationHurt, 3, "80  80  80  [160]  150"},
      {"a frame beyond the last marks none", kAnimationWalk, 9, "300  300  300  300"},
      {"no such animation", kAnimationCount, 0, ""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(AnimationTimingText(c.animation, c.frame), c.text) << c.name;
}

// A recolouring, another resource and a background of the user's choice show in the pictures
// after the event that made them, whatever frame stands.
TEST_F(AnimationsWindowTest, EveryChangeOfTheCharacterShowsAfterItsEvent) {
  Menu(kCmdAnimations);
  Choose(kAnimationRun);
  Tick();
  const std::vector<uint8_t> before = Shown(1);
  const struct {
    const char* name;
    std::function<void()> change;
  } kChanges[] = {
      {"red of the group", [this] { Change(ComponentControl(0, kComponentTrack), 3); }},
      {"another body",
       [this] {
         SelectTab(0);
         Click(Button(kCategoryBody, "normal\\body\\b.kfr"));
       }},
      {"a background picked",
       [this] {
         ScriptColorDialogs({MakeColor(1, 2, 3)});
         Click(kBackgroundButton);
       }},
  };
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    const uint64_t composes = g_composer->compose_count;
    c.change();
    ASSERT_GT(g_composer->compose_count, composes);
    EXPECT_EQ(g_view->animations.frame, 1);
    ExpectFrameShown(kAnimationRun, 1);
  }
  EXPECT_NE(Shown(1), before);
  const std::vector<uint8_t> corner = Shown(0);
  EXPECT_EQ(std::vector<uint8_t>(corner.begin(), corner.begin() + 3),
            (std::vector<uint8_t>{1, 2, 3}))
      << "the composer's background around the frame";
}

// The close button, the close box and Escape's close request close it; it opens again on the
// animation chosen last, from its first frame. A language switch relabels it.
TEST_F(AnimationsWindowTest, ClosedByButtonOrRequestItOpensAgainOnTheLastChoice) {
  const struct {
    const char* name;
    int kind, id;
  } kCases[] = {{"the close button", kEventControl, kAnimationsClose},
                {"a close request", kEventClose, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Menu(kCmdAnimations);
    Choose(kAnimationSpin);
    Tick();
    Post(c.kind, c.id, kSubClicked, 0, 0, kWindowAnimations);
    Run();
    EXPECT_FALSE(WindowExists(kWindowAnimations));
    EXPECT_EQ(ActiveWindow(), kWindowComposer);
    Menu(kCmdAnimations);
    EXPECT_EQ(ControlValue(AnimationsOption(kAnimationSpin)), 1);
    EXPECT_EQ(g_view->animations.frame, 0);
    ExpectFrameShown(kAnimationSpin, 0);
    kAnimationsWindowRow.close();
    EXPECT_FALSE(WindowExists(kWindowAnimations));
  }
  Menu(kCmdAnimations);
  Menu(kCmdAnimations);  // a second opening brings the same window forward
  EXPECT_EQ(ActiveWindow(), kWindowAnimations);
  g_shell->ui_text[kTextAnimations] = "Animationen";
  g_shell->ui_text[kTextAnimationRun] = "Rennen";
  g_shell->ui_text[kTextFrameTiming] = "Bildfolge (ms):";
  g_shell->ui_text[kTextLooping] = "in Schleife";
  RelabelControls();
  EXPECT_EQ(WindowTitle(kWindowAnimations), "Velmor.EX - Animationen");
  EXPECT_EQ(ControlText(AnimationsOption(kAnimationRun)), "Rennen");
  EXPECT_EQ(ControlText(kAnimationsTimingLabel), "Bildfolge (ms):");
  EXPECT_EQ(ControlText(kAnimationsLoop), "in Schleife");
}
