// The derived animations: each pose against a pixel-by-pixel statement of its rule on a cell
// whose every pixel names where it lies, and the colours of every pose against its walk frame.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "editor/image/animations.h"

namespace {

// Pixel (x, y) of the cell is coloured (x, y, 1): a derived pixel names the cell pixel it came
// from. Only a figure 12 wide from row 4 to the bottom is opaque, so that moves show.
constexpr int kFigureLeft = 6, kFigureRight = 17, kFigureTop = 4;
std::vector<Color> NamedCell() {
  std::vector<Color> cell(kCellPixels, kNoColor);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int fx = x % kFrameWidth, fy = y % kFrameHeight;
      if (fx >= kFigureLeft && fx <= kFigureRight && fy >= kFigureTop)
        cell[RowMajorIndex(x, y)] = MakeColor(x, y, 1);
    }
  return cell;
}

// The colour the cell has at (x, y) of frame (column, row), -1 outside the frame.
Color At(const std::vector<Color>& cell, int column, int row, int x, int y) {
  if (x < 0 || x >= kFrameWidth || y < 0 || y >= kFrameHeight) return kNoColor;
  return cell[RowMajorIndex(kFrameWidth * column + x, kFrameHeight * row + y)];
}

Color Flash(Color c) {
  return c == kNoColor ? kNoColor : kAnimationFlashColor;
}

// The expected colour of pixel (x, y) of the pose, from the cell.
using Rule = std::function<Color(const std::vector<Color>& cell, int x, int y)>;

struct PoseCase {
  const char* name;
  int animation, row, frame;
  Rule rule;
};

constexpr int W = kAnimationWaistRow;

// The upper body moved by (dx, dy) over the legs, which stay; frame (column, row).
Color Upper(const std::vector<Color>& cell, int column, int row, int dx, int dy, int x, int y) {
  const Color moved = y - dy < W ? At(cell, column, row, x - dx, y - dy) : kNoColor;
  if (moved != kNoColor) return moved;
  return y >= W ? At(cell, column, row, x, y) : kNoColor;
}

const PoseCase kPoseCases[] = {
    {"walk_third_step_is_column_2", kAnimationWalk, 1, 2,
     [](const auto& c, int x, int y) { return At(c, 2, 1, x, y); }},
    {"walk_fourth_step_stands", kAnimationWalk, 3, 3,
     [](const auto& c, int x, int y) { return At(c, 1, 3, x, y); }},
    {"idle_first_frame_stands", kAnimationIdle, 0, 0,
     [](const auto& c, int x, int y) { return At(c, 1, 0, x, y); }},
    {"idle_breath_lowers_the_upper_body", kAnimationIdle, 2, 1,
     [](const auto& c, int x, int y) { return Upper(c, 1, 2, 0, 1, x, y); }},
    {"run_right_leans_right_and_lifts_on_passing", kAnimationRun, 1, 1,
     [](const auto& c, int x, int y) { return Upper(c, 1, 1, 1, 0, x, y + 1); }},
    {"run_left_leans_left_on_a_step", kAnimationRun, 3, 0,
     [](const auto& c, int x, int y) { return Upper(c, 0, 3, -1, 0, x, y); }},
    {"run_front_does_not_lean", kAnimationRun, 2, 2,
     [](const auto& c, int x, int y) { return At(c, 2, 2, x, y); }},
    {"jump_crouches_first", kAnimationJump, 2, 0,
     [](const auto& c, int x, int y) { return Upper(c, 1, 2, 0, 1, x, y); }},
    {"jump_stretches_a_pixel_up", kAnimationJump, 2, 1,
     [](const auto& c, int x, int y) { return At(c, 1, 2, x, y + 1); }},
    {"hurt_left_flashes_knocked_right", kAnimationHurt, 3, 0,
     [](const auto& c, int x, int y) { return Flash(At(c, 1, 3, x - 1, y)); }},
    {"hurt_right_own_colours_knocked_left", kAnimationHurt, 1, 1,
     [](const auto& c, int x, int y) { return At(c, 1, 1, x + 1, y); }},
    {"hurt_front_knocked_up", kAnimationHurt, 2, 1,
     [](const auto& c, int x, int y) { return At(c, 1, 2, x, y + 1); }},
    {"hurt_back_knocked_down", kAnimationHurt, 0, 2,
     [](const auto& c, int x, int y) { return Flash(At(c, 1, 0, x, y - 1)); }},
    {"hurt_ends_standing", kAnimationHurt, 0, 4,
     [](const auto& c, int x, int y) { return At(c, 1, 0, x, y); }},
    {"collapse_sinks_centred_in_32", kAnimationCollapse, 2, 1,
     [](const auto& c, int x, int y) { return Upper(c, 1, 2, 0, 3, x - 4, y); }},
    // Lying, head left: frame pixel (x, y) goes to (y, 23 - x), the figure's lowest pixel
    // (x = 6) down on the ground row 31: out (X, Y) is frame (37 - Y, X).
    {"collapse_right_lies_head_left", kAnimationCollapse, 1, 2,
     [](const auto& c, int x, int y) {
       return At(c, 1, 1,
                 kFrameWidth - 1 + (kFrameHeight - 1 - (kFrameWidth - 1 - kFigureLeft)) - y, x);
     }},
    // Head right: (x, y) goes to (31 - y, x); the lowest pixel (x = 17) down to row 31.
    {"collapse_left_lies_head_right", kAnimationCollapse, 3, 2,
     [](const auto& c, int x, int y) {
       return At(c, 1, 3, y - (kFrameHeight - 1 - kFigureRight), kFrameHeight - 1 - x);
     }},
    {"spin_front_starts_front", kAnimationSpin, 2, 0,
     [](const auto& c, int x, int y) { return At(c, 1, 2, x, y); }},
    {"spin_front_turns_left", kAnimationSpin, 2, 1,
     [](const auto& c, int x, int y) { return At(c, 1, 3, x, y); }},
    {"spin_front_turns_back", kAnimationSpin, 2, 2,
     [](const auto& c, int x, int y) { return At(c, 1, 0, x, y); }},
    {"spin_front_ends_right", kAnimationSpin, 2, 3,
     [](const auto& c, int x, int y) { return At(c, 1, 1, x, y); }},
    {"spin_right_wraps_to_front", kAnimationSpin, 1, 1,
     [](const auto& c, int x, int y) { return At(c, 1, 2, x, y); }},
};

class PoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseTest, EveryPixelFollowsTheRule) {
  const PoseCase& p = GetParam();
  const std::vector<Color> cell = NamedCell();
  const int width = kAnimations[p.animation].frame_width;
  std::vector<Color> out(kAnimationMaxFrameWidth * kFrameHeight, 12345);
  ASSERT_EQ(DeriveAnimationFrame(cell.data(), p.animation, p.row, p.frame, out.data()), 0);
  int wrong = 0;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const Color expected = p.rule(cell, x, y), got = out[y * width + x];
      if (got != expected && wrong++ < 5)
        ADD_FAILURE() << "(" << x << ", " << y << "): " << got << ", expected " << expected;
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Animations, PoseTest, ::testing::ValuesIn(kPoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Seven bands, one colour each, like seven layers from the hair down to the feet and an item
// beside them: every band that shows in the walk frame a pose is made from shows in the pose.
TEST(Animations, EveryPoseKeepsEveryColourOfItsWalkFrameAndNoOther) {
  const int bands[8] = {2, 6, 10, 14, 20, 26, 32};
  std::vector<Color> cell(kCellPixels, kNoColor);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int fx = x % kFrameWidth, fy = y % kFrameHeight;
      int band = -1;
      for (int b = 0; b < 6; ++b)
        if (fy >= bands[b] && fy < bands[b + 1]) band = b;
      if (fx == 3 && fy >= 12)
        band = 6;  // the item held at the side
      else if (fx < 6 || fx > 17)
        band = -1;
      if (band >= 0) cell[RowMajorIndex(x, y)] = MakeColor(30 * band + 10, 200 - 20 * band, 7);
    }
  std::vector<Color> out(kAnimationMaxFrameWidth * kFrameHeight);
  for (int a = 0; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row)
      for (int f = 0; f < kAnimations[a].frame_count; ++f) {
        const AnimationPose& pose = kAnimations[a].poses[f];
        ASSERT_EQ(DeriveAnimationFrame(cell.data(), a, row, f, out.data()), 0);
        std::set<Color> want, got;
        for (int y = 0; y < kFrameHeight; ++y)
          for (int x = 0; x < kFrameWidth; ++x) {
            const Color c = At(cell, pose.column, (row + pose.turn) % 4, x, y);
            if (c != kNoColor) want.insert(pose.flash ? kAnimationFlashColor : c);
          }
        for (int i = 0; i < kAnimations[a].frame_width * kFrameHeight; ++i)
          if (out[i] != kNoColor) got.insert(out[i]);
        EXPECT_EQ(got, want) << kAnimations[a].name << " row " << row << " frame " << f;
      }
}

TEST(Animations, RefusesWhatIsOutOfRange) {
  const std::vector<Color> cell = NamedCell();
  std::vector<Color> out(kAnimationMaxFrameWidth * kFrameHeight);
  EXPECT_EQ(DeriveAnimationFrame(cell.data(), kAnimationCount, 0, 0, out.data()), -1);
  EXPECT_EQ(DeriveAnimationFrame(cell.data(), kAnimationIdle, 4, 0, out.data()), -1);
  EXPECT_EQ(DeriveAnimationFrame(cell.data(), kAnimationIdle, 0, 2, out.data()), -1);
  EXPECT_EQ(AnimationByName("dance"), -1);
  EXPECT_EQ(AnimationByName("collapse"), kAnimationCollapse);
}

// The sheet holds each frame at its place: rows as in the cell, one column per frame.
TEST(Animations, SheetPlacesEachFrameByRowAndColumn) {
  const std::vector<Color> cell = NamedCell();
  std::vector<Color> sheet, frame(kAnimationMaxFrameWidth * kFrameHeight);
  int width = 0;
  ASSERT_EQ(DeriveAnimationSheet(cell.data(), kAnimationCollapse, &sheet, &width), 0);
  ASSERT_EQ(width, 3 * 32);
  for (int row = 0; row < 4; ++row)
    for (int f = 0; f < 3; ++f) {
      ASSERT_EQ(DeriveAnimationFrame(cell.data(), kAnimationCollapse, row, f, frame.data()), 0);
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < 32; ++x)
          ASSERT_EQ(sheet[(32 * row + y) * width + 32 * f + x], frame[y * 32 + x])
              << row << " " << f << " " << x << " " << y;
    }
}

}  // namespace
