// PNG chunks: a chunk put into a picture is found again with its data; a wrong CRC, a length past
// the end, bytes that are no PNG or a chunk after the picture's end find nothing; the picture
// still reads as before elsewhere.
#include "editor/imageio/png_chunk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The smallest PNG: signature, IHDR of a 1 x 1 grey picture, IDAT, IEND.
std::vector<uint8_t> TinyPng() {
  const uint8_t ihdr[13] = {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0};
  const uint8_t idat[] = {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01};
  return PngOfChunks(
      {MakePngChunk("IHDR", ihdr, sizeof ihdr), MakePngChunk("IDAT", idat, sizeof idat)});
}

TEST(PngChunk, InsertedChunkIsFoundBeforeTheEnd) {
  std::vector<uint8_t> png = TinyPng();
  const std::string text = "the character";
  const auto chunk =
      MakePngChunk("vlCH", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_EQ(InsertPngChunk(&png, chunk), 0);
  std::vector<uint8_t> data;
  ASSERT_EQ(FindPngChunk(png.data(), png.size(), "vlCH", &data), 0);
  EXPECT_EQ(std::string(data.begin(), data.end()), text);
  // IEND stays the last chunk.
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
  EXPECT_EQ(FindPngChunk(png.data(), png.size(), "tEXt", &data), -1);
}

TEST(PngChunk, DamagedOrForeignBytesHoldNoChunk) {
  std::vector<uint8_t> good = TinyPng();
  const uint8_t byte = 7;
  ASSERT_EQ(InsertPngChunk(&good, MakePngChunk("vlCH", &byte, 1)), 0);
  const size_t at = good.size() - 12 - 13;  // our chunk, in front of IEND
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {{"no PNG signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
                             {"empty", {}},
                             {"cut inside the chunk", {good.begin(), good.begin() + at + 10}}};
  Case wrong_crc = {"data changed after the CRC", good};
  wrong_crc.bytes[at + 8] ^= 1;
  cases.push_back(wrong_crc);
  Case huge = {"length past the end", good};
  huge.bytes[at] = 0x7F;
  cases.push_back(huge);
  Case after_end = {"the chunk after IEND", TinyPng()};
  const std::vector<uint8_t> late = MakePngChunk("vlCH", &byte, 1);
  after_end.bytes.insert(after_end.bytes.end(), late.begin(), late.end());
  cases.push_back(after_end);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data;
    EXPECT_EQ(FindPngChunk(c.bytes.data(), c.bytes.size(), "vlCH", &data), -1);
  }
  std::vector<uint8_t> no_end(good.begin(), good.end() - 12);
  EXPECT_EQ(InsertPngChunk(&no_end, MakePngChunk("vlCH", &byte, 1)), -1) << "no IEND";
}

}  // namespace
