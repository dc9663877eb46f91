// Tests of loading pictures whose headers the library cannot read alone: files that claim more
// than their bytes hold are refused before decoding, small real ones load, a truncated one ends,
// and floating-point pictures load clamped to 8 bits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/files.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/imageio/picture_claims.h"
#include "tests/support/test_support.h"

namespace {

class PictureClaimsTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenImageLibrary(); }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) FreeSlot(i);
  }
  TempProgramFolder folder;
};

// [SECTION] Bytes of pictures, made by hand
void Le(std::string* s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s->push_back(static_cast<char>(v >> (8 * i)));
}
void Be(std::string* s, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) s->push_back(static_cast<char>(v >> (8 * i)));
}

// A DDS of the sides: DXT1 blocks, or 32-bit pixels when four_cc is empty, then `data` bytes.
std::string Dds(uint32_t width, uint32_t height, const char* four_cc, size_t data) {
  std::string d = "DDS ";
  for (uint32_t v : {124u, 0x1007u, height, width}) Le(&d, v, 4);
  d.resize(76, '\0');
  Le(&d, 32, 4);
  if (*four_cc) {
    Le(&d, 4, 4);
    d += four_cc;
    d.resize(128, '\0');
  } else {
    Le(&d, 0x41, 4);  // RGB with alpha
    Le(&d, 0, 4);
    for (uint32_t v : {32u, 0xff0000u, 0xff00u, 0xffu, 0xff000000u}) Le(&d, v, 4);
    d.resize(128, '\0');
  }
  return d + std::string(data, '\x40');
}

// An SGI picture of 8-bit channels: its header and `data` bytes, or when rle and no data is
// given, a whole run-length picture whose rows are runs of 127 grey pixels.
std::string Sgi(uint32_t width, uint32_t height, uint32_t channels, bool rle, size_t data) {
  std::string s;
  Be(&s, 474, 2);
  s.push_back(rle ? 1 : 0);
  s.push_back(1);
  for (uint32_t v : {3u, width, height, channels}) Be(&s, v, 2);
  Be(&s, 0, 4);
  Be(&s, 255, 4);
  s.resize(512, '\0');
  if (!rle || data > 0) return s + std::string(data, '\x80');
  const uint32_t rows = height * channels;
  std::string row;
  for (uint32_t left = width; left > 0; left -= std::min(left, 127u))
    row += static_cast<char>(std::min(left, 127u)), row += '\x80';
  row += '\0';
  const uint32_t first = 512 + rows * 8;
  for (uint32_t r = 0; r < rows; ++r) Be(&s, first + r * row.size(), 4);
  for (uint32_t r = 0; r < rows; ++r) Be(&s, row.size(), 4);
  for (uint32_t r = 0; r < rows; ++r) s += row;
  return s;
}

// An X bitmap whose array holds `values` of the bytes its sides need.
std::string Xbm(int width, int height, int values) {
  std::string x = "#define t_width " + std::to_string(width) + "\n#define t_height " +
                  std::to_string(height) + "\nstatic unsigned char t_bits[] = {\n";
  for (int i = 0; i < values; ++i) x += i + 1 < values ? "0x55, " : "0x55";
  return x + " };\n";
}

// A GIF whose first image claims the sides, with a tiny LZW stream of one clear code.
std::string Gif(uint32_t width, uint32_t height) {
  std::string g = "GIF89a";
  Le(&g, width, 2);
  Le(&g, height, 2);
  g += std::string("\x80\0\0", 3);                // a global table of two colours
  g += std::string("\0\0\0\xff\xff\xff", 6);      // black, white
  g += std::string("\x21\xf9\x04\0\0\0\0\0", 8);  // a graphic control extension
  g += '\x2c';
  Le(&g, 0, 4);
  Le(&g, width, 2);
  Le(&g, height, 2);
  g += std::string("\0\x02\x02\x44\x01\0\x3b", 7);  // code size 2, one sub-block, trailer
  return g;
}

// A packed Amiga bitmap (PBM) of 8 planes, uncompressed, with `body` bytes of pixels.
std::string Iff(uint32_t width, uint32_t height, size_t body) {
  std::string bmhd;
  for (uint32_t v : {width, height, 0u, 0u}) Be(&bmhd, v, 2);
  bmhd += std::string("\x08\0\0\0", 4);  // planes, masking, compression, pad
  Be(&bmhd, 0, 2);
  bmhd += std::string("\x0a\x0b", 2);
  Be(&bmhd, width, 2);
  Be(&bmhd, height, 2);
  std::string chunks = "BMHD";
  Be(&chunks, bmhd.size(), 4);
  chunks += bmhd + "BODY";
  Be(&chunks, body, 4);
  chunks += std::string(body, '\x01') + std::string(body & 1, '\0');
  std::string f = "FORM";
  Be(&f, 4 + chunks.size(), 4);
  return f + "PBM " + chunks;
}

// An MNG of one PNG picture claiming the sides, with a few bytes of data.
std::string Mng(uint32_t width, uint32_t height) {
  auto chunk = [](const char* type, const std::string& data) {
    std::string c;
    Be(&c, data.size(), 4);
    return c + type + data + std::string(4, '\0');
  };
  std::string mhdr, ihdr;
  for (uint32_t v : {width, height, 1u, 0u, 0u, 0u, 0u}) Be(&mhdr, v, 4);
  Be(&ihdr, width, 4);
  Be(&ihdr, height, 4);
  ihdr += std::string("\x08\x02\0\0\0", 5);
  return std::string("\x8aMNG\r\n\x1a\n", 8) + chunk("MHDR", mhdr) + chunk("IHDR", ihdr) +
         chunk("IDAT", std::string(10, '\0')) + chunk("IEND", "") + chunk("MEND", "");
}

// The bitmap with its form's size made `more` bytes longer than its chunks, and as many bytes
// added.
std::string IffWithLongerForm(std::string iff, uint32_t more) {
  const uint32_t size = (static_cast<uint8_t>(iff[6]) << 8 | static_cast<uint8_t>(iff[7])) + more;
  iff[6] = static_cast<char>(size >> 8), iff[7] = static_cast<char>(size);
  return iff + std::string(more, 'A');
}

// A JPEG 2000 code stream whose size marker claims the sides, in a JP2 file when boxed.
std::string J2k(uint32_t width, uint32_t height, bool boxed) {
  std::string c;
  Be(&c, 0xff4fff51, 4);
  Be(&c, 41, 2);
  Be(&c, 0, 2);
  for (uint32_t v : {width, height, 0u, 0u, width, height, 0u, 0u}) Be(&c, v, 4);
  Be(&c, 3, 2);
  for (int i = 0; i < 3; ++i) c += std::string("\x07\x01\x01", 3);
  c += std::string(64, '\0');
  if (!boxed) return c;
  std::string f("\0\0\0\x0cjP  \r\n\x87\n", 12);
  Be(&f, 20, 4);
  f += "ftypjp2 ";
  Be(&f, 0, 4);
  f += "jp2 ";
  Be(&f, 8 + c.size(), 4);
  return f + "jp2c" + c;
}

// A portable float map of grey or RGB floats (the last row first, little-endian).
std::string Pfm(uint32_t width, uint32_t height, bool rgb, const std::vector<float>& floats) {
  std::string p = std::string(rgb ? "PF" : "Pf") + "\n" + std::to_string(width) + " " +
                  std::to_string(height) + "\n-1.0\n";
  p.append(reinterpret_cast<const char*>(floats.data()), floats.size() * sizeof(float));
  return p;
}

// A Radiance picture of flat RGBE pixels.
std::string Hdr(uint32_t width, uint32_t height, const std::string& rgbe) {
  return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
         std::to_string(width) + "\n" + rgbe;
}

// [SECTION] Tests
// Files that claim more than their bytes can hold, or more than a slot takes or the decoding may
// cost, are refused from the header: quickly and without reserving the pixels.
TEST_F(PictureClaimsTest, ClaimsTheBytesCannotHoldAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"dds_dxt1_65000_square.dds", Dds(65000, 65000, "DXT1", 100)},
      {"dds_dxt1_4096_square_in_228_bytes.dds", Dds(4096, 4096, "DXT1", 100)},
      {"dds_rgb_missing_a_row.dds", Dds(16, 16, "", 16 * 15 * 4)},
      {"sgi_rle_65000_square.sgi", Sgi(65000, 65000, 3, true, 3000)},
      {"sgi_rle_16384_square_in_3_kb.sgi", Sgi(16384, 16384, 3, true, 3000)},
      {"sgi_verbatim_missing_a_row.sgi", Sgi(8, 8, 3, false, 8 * 8 * 3 - 8)},
      {"xbm_4096_square_in_40_values.xbm", Xbm(4096, 4096, 40)},
      {"gif_65535_square.gif", Gif(65535, 65535)},
      {"gif_4096_square_in_45_bytes.gif", Gif(4096, 4096)},
      {"iff_16384_square_in_a_row.iff", Iff(16384, 16384, 16384)},
      {"iff_form_beyond_the_file.iff", Iff(16, 16, 256).substr(0, 100)},
      {"iff_chunks_not_filling_the_form.iff", IffWithLongerForm(Iff(16, 16, 256), 4)},
      {"mng_16384_square.mng", Mng(16384, 16384)},
      {"j2k_16384_square.j2k", J2k(16384, 16384, false)},
      {"jp2_16384_square.jp2", J2k(16384, 16384, true)},
      {"pfm_16384_square.pfm", Pfm(16384, 16384, true, std::vector<float>(250))},
      {"hdr_16384_square.hdr", Hdr(16384, 16384, std::string(1000, '\x02'))},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, WriteFileAtomic(c.name, c.bytes.data(), c.bytes.size()));
    ASSERT_EQ(0, CreateSlot(2, 3, 3));
    const long before = PeakMemoryKilobytes();
    EXPECT_EQ(-1, LoadImageFile(2, c.name)) << c.name;
    EXPECT_LT(PeakMemoryKilobytes() - before, 64 * 1024) << c.name;
    EXPECT_EQ(3, g_slots[2].width) << c.name;  // the slot stays as it was
  }
}

// Small whole files of each format read here load at their sides.
TEST_F(PictureClaimsTest, WholeSmallPicturesOfTheseFormatsLoad) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"dxt1.dds", Dds(8, 8, "DXT1", 4 * 8), 8, 8},
      {"rgba.dds", Dds(5, 3, "", 5 * 3 * 4), 5, 3},
      {"verbatim.sgi", Sgi(6, 4, 3, false, 6 * 4 * 3), 6, 4},
      {"rle.sgi", Sgi(300, 2, 4, true, 0), 300, 2},
      {"whole.xbm", Xbm(16, 16, 32), 16, 16},
      {"odd.xbm", Xbm(9, 3, 6), 9, 3},
      {"packed.iff", Iff(6, 2, 6 * 2), 6, 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, WriteFileAtomic(c.name, c.bytes.data(), c.bytes.size()));
    ASSERT_EQ(0, LoadImageFile(2, c.name)) << c.name;
    EXPECT_EQ(c.width, g_slots[2].width) << c.name;
    EXPECT_EQ(c.height, g_slots[2].height) << c.name;
  }
}

// An X bitmap missing its last byte, or cut in its array, made the library's reader wait for
// ever for a digit past the end of the file. Each load runs in a child that an alarm ends, so a
// reader that loops fails the case instead of hanging the run.
TEST_F(PictureClaimsTest, TruncatedXbmEndsAndIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"one_byte_short.xbm", Xbm(16, 16, 31)},
      {"cut_in_a_value.xbm", Xbm(16, 16, 32).substr(0, 78)},
      {"empty_array.xbm", Xbm(16, 16, 0)},
      {"short_array.xbm", std::string("#define a_width 16\n#define a_height 16\n"
                                      "static short a_bits[] = {\n0x5555, 0x55")},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, WriteFileAtomic(c.name, c.bytes.data(), c.bytes.size()));
    EXPECT_EXIT(
        {
          alarm(10);
          std::_Exit(LoadImageFile(2, c.name) == -1 && !SlotExists(2) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << c.name;
  }
}

// Floating-point pictures load clamped to 8 bits: 0 to 1 gives 0 to 255, brighter is white,
// below 0 black; an RGBA float picture keeps its alpha.
TEST_F(PictureClaimsTest, FloatingPointPicturesLoadClampedToEightBits) {
  struct Case {
    const char* name;
    std::string bytes;
    Color left, right;
  } cases[] = {
      {"rgb.pfm", Pfm(2, 1, true, {1.0f, 0.0f, 0.5f, 3.0f, -1.0f, 0.2f}), MakeColor(255, 0, 128),
       MakeColor(255, 0, 51)},
      {"grey.pfm", Pfm(2, 1, false, {0.25f, 1.0f}), MakeColor(64, 64, 64),
       MakeColor(255, 255, 255)},
      // RGBE: mantissas times 2^(exponent - 136); 128 is 1.0 at exponent 129.
      {"flat.hdr", Hdr(2, 1, std::string("\x80\x40\x00\x81\x00\x00\x00\x00", 8)),
       MakeColor(255, 128, 0), MakeColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, WriteFileAtomic(c.name, c.bytes.data(), c.bytes.size()));
    ASSERT_EQ(0, LoadImageFile(2, c.name)) << c.name;
    ASSERT_EQ(2, g_slots[2].width) << c.name;
    ASSERT_EQ(1, g_slots[2].height) << c.name;
    EXPECT_EQ(c.left, GetSlotPixel(2, 0, 0)) << c.name;
    EXPECT_EQ(c.right, GetSlotPixel(2, 1, 0)) << c.name;
  }
}

}  // namespace
