// The manual's pictures of the animations are what velmor draws today: each one is the example
// hero's animation as `velmor render --animation` makes it on the manual's background, at twice
// the size. A retuned animation fails here until tools/make_docs.sh has drawn its picture anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/image/animations.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_harness.h"

TEST(ManualPictures, EachAnimationsPictureIsItsRenderAtTwiceTheSize) {
  const std::string program = std::string(VELMOR_PROGRAM_DIR) + "/";
  const std::string pictures = std::string(VELMOR_SOURCE_DIR) + "/data/manual-pictures/";
  TempProgramFolder dir;
  for (int a = 0; a < kAnimationCount; ++a) {
    const std::string name = kAnimations[a].name;
    SCOPED_TRACE(name);
    const std::string rendered = dir.path + name + ".png";
    ASSERT_EQ(RunVelmor(dir.path, "render '" + program + "examples/hero.char' '" + rendered +
                                      "' --animation " + name + " --background 8FB07A"),
              0);
    std::vector<uint8_t> small, shown;
    int sw = 0, sh = 0, w = 0, h = 0;
    ASSERT_EQ(ReadPictureRgb(rendered, &small, &sw, &sh), 0);
    ASSERT_EQ(ReadPictureRgb(pictures + name + ".png", &shown, &w, &h), 0) << "no picture";
    ASSERT_EQ(w, 2 * sw);
    ASSERT_EQ(h, 2 * sh);
    int differences = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        differences += !(ScreenPixel(shown, w, x, y) == ScreenPixel(small, sw, x / 2, y / 2));
    EXPECT_EQ(differences, 0);
  }
}
