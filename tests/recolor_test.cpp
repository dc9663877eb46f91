// Recolouring: the four methods on a dark and a bright pixel, the rounding rule and the black
// cases, and the batch version held to the single one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/image/recolor.h"

namespace {

struct RecolorCase {
  const char* rule;
  Color pixel, target, reference;
  int method;
  Color expected;
};

Color Rgb(int r, int g, int b) {
  return MakeColor(r, g, b);
}

}  // namespace

TEST(Recolor, EveryMethodOnADarkAndABrightPixel) {
  const Color red = Rgb(255, 0, 0), reference = Rgb(200, 100, 50);
  const RecolorCase cases[] = {
      {"max scales by S/Rs", Rgb(100, 50, 25), red, reference, 0, Rgb(127, 0, 0)},
      {"mid scales by S/765", Rgb(100, 50, 25), red, reference, 1, Rgb(58, 0, 0)},
      {"method 2 below pivot 384", Rgb(100, 50, 25), red, reference, 2, Rgb(116, 0, 0)},
      {"method 3 below pivot Ts", Rgb(100, 50, 25), red, reference, 3, Rgb(175, 0, 0)},
      {"max limited to 255 (546)", Rgb(250, 250, 250), red, reference, 0, Rgb(255, 0, 0)},
      {"mid bright pixel", Rgb(250, 250, 250), red, reference, 1, Rgb(250, 0, 0)},
      {"method 2 above pivot moves to white", Rgb(250, 250, 250), red, reference, 2,
       Rgb(255, 244, 244)},
      {"method 3 above pivot moves to white", Rgb(250, 250, 250), red, reference, 3,
       Rgb(255, 247, 247)},
  };
  for (const RecolorCase& c : cases)
    EXPECT_EQ(Recolor(c.pixel, c.target, c.reference, c.method), c.expected) << c.rule;
}

TEST(Recolor, SinglePrecisionStepDecidesBorderlineValues) {
  // 153 * (585 / 765) is 116.99999999999999 in double; single precision makes it 117.
  EXPECT_EQ(ColorRed(Recolor(Rgb(195, 195, 195), Rgb(153, 0, 0), Rgb(1, 1, 1), 1)), 117);
  // Truncation, not rounding: 255 * (175 / 350) = 127.5 gives 127.
  EXPECT_EQ(ColorRed(Recolor(Rgb(100, 50, 25), Rgb(255, 0, 0), Rgb(200, 100, 50), 0)), 127);
}

TEST(Recolor, BlackReferenceAndBlackTarget) {
  // A black reference under method 0 turns every pixel of the group black.
  for (Color p : {Rgb(0, 0, 0), Rgb(10, 20, 30), Rgb(255, 255, 255)})
    EXPECT_EQ(Recolor(p, Rgb(0, 200, 0), Rgb(0, 0, 0), 0), Rgb(0, 0, 0));
  // A black target under method 3 gives grey levels 255 * S / 765, black stays black.
  const struct {
    int s, grey;
  } greys[] = {{0, 0}, {1, 0}, {3, 1}, {100, 33}, {384, 128}, {764, 254}, {765, 255}};
  for (const auto& g : greys) {
    const Color p = Rgb(g.s / 3 + (g.s % 3 > 0), g.s / 3 + (g.s % 3 > 1), g.s / 3);
    EXPECT_EQ(Recolor(p, Rgb(0, 0, 0), Rgb(9, 9, 9), 3), Rgb(g.grey, g.grey, g.grey))
        << "S=" << g.s;
  }
}

TEST(Recolor, EmptyColourReadsAsWhiteAndUnknownMethodKeepsThePixel) {
  // -1 as a palette colour is white (S = 765): under method 1 the target itself.
  EXPECT_EQ(Recolor(kNoColor, Rgb(10, 20, 30), Rgb(1, 1, 1), 1), Rgb(10, 20, 30));
  EXPECT_EQ(Recolor(Rgb(1, 2, 3), Rgb(10, 20, 30), Rgb(1, 1, 1), 7), Rgb(1, 2, 3));
}

TEST(Recolor, ManyAtOnceGivesExactlyWhatOneAtATimeGives) {
  // Every brightness 0 to 765 and random colours, against targets and references that take
  // each method's special cases: a black reference (method 0), a black or white target (pivot 0
  // or 765 for method 3), a pixel exactly at the pivot; and a method outside 0 to 3.
  std::vector<Color> pixels;
  for (int s = 0; s <= 765; ++s)
    pixels.push_back(Rgb(s / 3 + (s % 3 > 0), s / 3 + (s % 3 > 1), s / 3));
  std::mt19937 rng(3);
  for (int i = 0; i < 300; ++i) pixels.push_back(static_cast<Color>(rng() & 0xFFFFFF));
  std::vector<Color> colours = {Rgb(0, 0, 0),   Rgb(255, 255, 255), Rgb(128, 128, 128),
                                Rgb(255, 0, 0), Rgb(1, 1, 1),       Rgb(200, 100, 50)};
  for (int i = 0; i < 10; ++i) colours.push_back(static_cast<Color>(rng() & 0xFFFFFF));
  std::vector<Color> out(pixels.size());
  for (int method = 0; method <= 4; ++method)
    for (Color target : colours)
      for (Color reference : colours) {
        const auto m = static_cast<RecolorMethod>(method);
        RecolorMany(pixels.data(), static_cast<int>(pixels.size()), target, reference, m,
                    out.data());
        for (size_t i = 0; i < pixels.size(); ++i)
          ASSERT_EQ(out[i], Recolor(pixels[i], target, reference, m))
              << "method " << method << " target " << target << " reference " << reference
              << " pixel " << pixels[i];
      }
}
