// The about window's layout and link addresses, and the icon-file pictures in their stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_order.h"
#include "editor/shell/about.h"
#include "editor/shell/icon_picture.h"

namespace {

// [SECTION] Layout

TEST(AboutLayout, BuiltInPictureSizesGiveTheWindowItsPlaces) {
  const int widths[kAboutPictureCount] = {168, 168, 168, 168, 100, 222, 222};
  const int heights[kAboutPictureCount] = {69, 69, 69, 69, 35, 67, 58};
  AboutLayout layout;
  LayOutAbout(widths, heights, true, &layout);
  EXPECT_EQ(layout.height, 528);
  // The mosaic covers x 32 to 367 and y 0 to 137.
  const int mosaic[4][2] = {{32, 0}, {200, 0}, {32, 69}, {200, 69}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(layout.picture_x[i], mosaic[i][0]) << i;
    EXPECT_EQ(layout.picture_y[i], mosaic[i][1]) << i;
  }
  EXPECT_EQ(layout.version_y, 138);
  EXPECT_EQ(layout.written_by_y, 163);
  EXPECT_EQ(layout.picture_x[4], 150);
  EXPECT_EQ(layout.picture_y[4], 183);
  EXPECT_EQ(layout.developed_with_y, 228);
  EXPECT_EQ(layout.picture_x[5], 89);
  EXPECT_EQ(layout.picture_y[5], 248);
  EXPECT_EQ(layout.visit_y, 325);
  EXPECT_EQ(layout.picture_y[6], 345);
  EXPECT_EQ(layout.site_y, 408);
  EXPECT_EQ(layout.credit_y, 448);
  EXPECT_EQ(layout.licence_y, 468);
  EXPECT_EQ(layout.close_y, 498);
  // A build without the project's address has no site link: the credit follows the toolkit.
  AboutLayout without;
  LayOutAbout(widths, heights, false, &without);
  EXPECT_EQ(without.credit_y, layout.visit_y);
  EXPECT_EQ(without.height, layout.height - (layout.credit_y - layout.visit_y));
}

// "Developed with" (20 high) stands between the signature and the toolkit banner, touching
// neither.
TEST(AboutLayout, DevelopedWithLiesBetweenTheTwoPictures) {
  const int widths[kAboutPictureCount] = {168, 168, 168, 168, 100, 222, 222};
  const int heights[kAboutPictureCount] = {69, 69, 69, 69, 35, 67, 58};
  AboutLayout layout;
  LayOutAbout(widths, heights, true, &layout);
  EXPECT_GE(layout.developed_with_y, layout.picture_y[4] + heights[4]);
  EXPECT_LE(layout.developed_with_y + 20, layout.picture_y[5]);
}

// [SECTION] Site address

TEST(AboutLink, LanguageSuffixComesFromTheSiteTable) {
  struct Case {
    const char* rule;
    const char* language;
    const char* detected;
    const char* suffix;
  };
  const Case cases[] = {
      {"Dutch, capital D: the site's own code ne", "Dutch", "English", "?lang=ne"},
      {"Swedish has sw", "swedish", "", "?lang=sw"},
      {"a language without a suffix falls back to the detected one", "klingon", "German",
       "?lang=de"},
      {"neither has one: English", "klingon", "Croatian", "?lang=en"},
      {"nothing at all: English", "", "", "?lang=en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AboutSiteAddress("https://velmor.test", c.language, c.detected),
              std::string("https://velmor.test") + c.suffix)
        << c.rule;
    EXPECT_EQ(AboutSiteAddress("", c.language, c.detected), "") << c.rule << ": no address";
  }
}

// [SECTION] Icon pictures

IconPicture Sample(int w, int h) {
  IconPicture p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) {
    p.rgb.push_back(static_cast<uint8_t>(i * 7));
    p.rgb.push_back(static_cast<uint8_t>(i * 13 + 1));
    p.rgb.push_back(static_cast<uint8_t>(i / 3));
    p.transparent.push_back((i % 5 == 0) ? 1 : 0);
  }
  return p;
}

TEST(IconPicture, RoundTripsThroughTheStoredForm) {
  // 222 x 67: colour rows of 666 bytes padded to 668, mask rows of 222 bits padded to 28 bytes.
  for (auto [w, h, bytes] : {std::tuple{168, 69, 36494}, std::tuple{222, 67, 46694},
                             std::tuple{1, 1, 70}, std::tuple{256, 3, 2462}}) {
    IconPicture picture = Sample(w, h);
    std::vector<uint8_t> file;
    ASSERT_EQ(IconFileBytes(picture, &file), 0);
    EXPECT_EQ(file.size(), static_cast<size_t>(bytes)) << w << "x" << h;
    IconPicture back;
    ASSERT_EQ(ParseIconFile(file.data(), file.size(), &back), 0);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgb, picture.rgb);
    EXPECT_EQ(back.transparent, picture.transparent);
    std::vector<uint8_t> stored;
    if (PackPicture(file, &stored) != 0) continue;  // a tiny file does not get smaller
    EXPECT_EQ(LoadLe32(stored.data()), file.size());
    EXPECT_EQ(stored[4], 'J');
    std::vector<uint8_t> unpacked;
    ASSERT_EQ(UnpackPicture(stored.data(), stored.size(), &unpacked), 0);
    EXPECT_EQ(unpacked, file);
  }
}

TEST(IconPicture, DamagedBytesAreRefused) {
  IconPicture picture = Sample(40, 20);
  std::vector<uint8_t> file;
  ASSERT_EQ(IconFileBytes(picture, &file), 0);
  std::vector<uint8_t> stored;
  ASSERT_EQ(PackPicture(file, &stored), 0);
  struct Case {
    const char* rule;
    size_t offset;  // byte of the file to change; SIZE_MAX: cut the file short instead
    uint8_t value;
  };
  const Case file_cases[] = {
      {"not an icon directory", 2, 2},
      {"two images", 4, 2},
      {"8 bits per pixel", 6 + 6, 8},
      {"image offset beyond the end", 6 + 13, 0x10},
      {"header height is not twice the entry's", 22 + 8, 41},
      {"compressed pixels", 22 + 16, 1},
      {"cut inside the mask", SIZE_MAX, 0},
  };
  IconPicture out = Sample(2, 2);
  for (const Case& c : file_cases) {
    std::vector<uint8_t> bad = file;
    if (c.offset == SIZE_MAX)
      bad.resize(bad.size() - 1);
    else
      bad[c.offset] = c.value;
    EXPECT_EQ(ParseIconFile(bad.data(), bad.size(), &out), -1) << c.rule;
    EXPECT_EQ(out.width, 2) << c.rule;  // untouched
  }
  std::vector<uint8_t> unpacked;
  std::vector<uint8_t> wrong_size = stored;
  StoreLe32(wrong_size.data(), static_cast<uint32_t>(file.size() + 1));
  EXPECT_EQ(UnpackPicture(wrong_size.data(), wrong_size.size(), &unpacked), -1);
  EXPECT_EQ(UnpackPicture(stored.data(), stored.size() - 1, &unpacked), -1);
  EXPECT_EQ(UnpackPicture(stored.data(), 3, &unpacked), -1);
  EXPECT_TRUE(unpacked.empty());
}

}  // namespace
