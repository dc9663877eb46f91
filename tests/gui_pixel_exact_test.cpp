// Pictures and picture buttons painted at the display scales of desktops (100 % to 300 %): every
// picture pixel a square of whole device pixels in the picture's own colour, nothing blended,
// the picture as large as whole squares allow in its place and centred there.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "gui_pixel_exact_test";
constexpr int kWindow = 1, kControl = 2;  // the parts of a picture: kControl onwards

struct PictureCase {
  const char* name;
  bool button;             // a picture button (thumbnails), else a picture control
  int x, y, w, h;          // the control in the client area
  int source_w, source_h;  // the picture's own pixels before it is enlarged
  int grain;               // shown at this many times its size, as the views show frames
  int parts = 1;           // side by side in this many adjoining pictures of equal width
};

// Odd places put the controls' edges between device pixels at the fractional ratios.
const PictureCase kCases[] = {
    {"direction picture: a frame at twice its size", false, 13, 7, 48, 64, 24, 32, 2},
    {"preview: the character at its own size", false, 44, 4, 72, 128, 72, 128, 1},
    {"import view: the resource at twice its size", false, 11, 9, 144, 256, 72, 128, 2},
    {"thumbnail: a picture button's centred image", true, 5, 9, 52, 68, 48, 64, 1},
    {"CharSet cells: a sheet in adjoining pictures", false, 5, 5, 288, 128, 288, 128, 1, 4},
    {"about title: a doubled picture in two halves", false, 33, 1, 96, 64, 48, 32, 2, 2},
};
const double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 3};

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

class PixelExactTest : public ::testing::Test {
 protected:
  TempProgramFolder dir_;  // also links the support library's leak suppressions
  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
  }
  void TearDown() override { PlatformStop(); }
};

TEST_F(PixelExactTest, EveryPicturePixelIsAWholeSquareOfItsOwnColourAtEveryScale) {
  std::mt19937 random(7);
  for (const PictureCase& c : kCases) {
    // Distinct random colours: a blend of two neighbours is none of them.
    std::vector<uint32_t> source(static_cast<size_t>(c.source_w) * c.source_h);
    for (uint32_t& colour : source) colour = random() & 0xFFFFFF;
    const std::set<uint32_t> own(source.begin(), source.end());
    const int iw = c.source_w * c.grain, ih = c.source_h * c.grain;
    std::vector<uint8_t> picture(static_cast<size_t>(iw) * ih * 3);
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const uint32_t colour = source[(y / c.grain) * c.source_w + x / c.grain];
        uint8_t* p = &picture[(static_cast<size_t>(y) * iw + x) * 3];
        p[0] = colour & 0xFF, p[1] = (colour >> 8) & 0xFF, p[2] = colour >> 16;
      }
    ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 300, 0), 0);
    if (c.button) {
      ASSERT_EQ(AddPictureButton(kControl, kWindow, 0, c.x, c.y, c.w, c.h), 0);
      SetPictureButtonImage(kControl, picture.data(), iw, ih);
    } else {
      // Each part its columns of the picture, the parts joined into one.
      const int pw = iw / c.parts;
      for (int part = 0; part < c.parts; ++part) {
        std::vector<uint8_t> piece;
        for (int y = 0; y < ih; ++y) {
          const auto line = picture.begin() + (static_cast<size_t>(y) * iw + part * pw) * 3;
          piece.insert(piece.end(), line, line + pw * 3);
        }
        ASSERT_EQ(AddPicture(kControl + part, kWindow, c.x + part * c.w / c.parts, c.y,
                             c.w / c.parts, c.h),
                  0);
        SetPictureImage(kControl + part, piece.data(), pw, ih);
      }
    }
    // Where the picture lies at 100 %: the control's top-left corner, a button's middle.
    const int ax = c.button ? c.x + (c.w - iw) / 2 : c.x,
              ay = c.button ? c.y + (c.h - ih) / 2 : c.y;
    for (double ratio : kRatios) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
      std::vector<uint8_t> rgb;
      int width = 0, height = 0;
      ASSERT_EQ(RenderClientArea(kWindow, ratio, &rgb, &width, &height), 0);
      auto at = [&](int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
      };
      const int left = Round(ax * ratio), top = Round(ay * ratio);
      const int right = Round((ax + iw) * ratio), bottom = Round((ay + ih) * ratio);
      // The surroundings inside that place take at most the colours of its corners (the
      // window's or the button's face); the picture's pixels lie in one rectangle.
      const std::set<uint32_t> around = {at(left, top), at(right - 1, bottom - 1)};
      int x0 = right, y0 = bottom, x1 = left, y1 = top;
      int strangers = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const uint32_t p = at(x, y);
          if (own.count(p)) {
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
          } else if (!around.count(p)) {
            ++strangers;
          }
        }
      EXPECT_EQ(strangers, 0) << "blended or foreign pixels";
      ASSERT_LT(x0, x1);
      const int block = (x1 - x0) / c.source_w;
      ASSERT_EQ((x1 - x0) % c.source_w, 0) << "squares of whole device pixels";
      ASSERT_EQ(y1 - y0, block * c.source_h) << "square, not stretched";
      int wrong = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (at(x, y) != source[((y - y0) / block) * c.source_w + (x - x0) / block]) ++wrong;
      EXPECT_EQ(wrong, 0) << "each square its own pixel's colour";
      // As large as whole squares allow, centred.
      EXPECT_TRUE((block + 1) * c.source_w > right - left ||
                  (block + 1) * c.source_h > bottom - top)
          << "block " << block;
      EXPECT_LE(std::abs((x0 - left) - (right - x1)), 1);
      EXPECT_LE(std::abs((y0 - top) - (bottom - y1)), 1);
      if (ratio == 1) {
        EXPECT_EQ(block, c.grain) << "at 100 % the picture as it is";
      }
    }
    CloseWindow(kWindow);
  }
}

}  // namespace
