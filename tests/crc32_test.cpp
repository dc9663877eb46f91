// CRC-32: the sliced version against a bitwise reference, the check value, files and hex text.
#include "updater/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/test_support.h"

namespace {

// Tests the CRC-32 functions against a plain bit-by-bit version that is slow but easy to verify by
// reading. It takes the low bit first, so it shifts right and uses the reversed polynomial. The
// fixed check value ties the library to the standard; the other checksum tests rely on the
// reference agreeing with it.
uint32_t BitwiseCrc32(const uint8_t* data, size_t length) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return ~c;
}

}  // namespace

TEST(Crc32, CheckValueOfTheStandard) {
  const char* text = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

TEST(Crc32, FastPathsMatchBitwiseForEveryLengthAndAlignment) {
  // A fixed seed gives the same bytes on each run, so a failing offset and length can be
  // reproduced.
  std::mt19937 random(7);
  // The spare 64 bytes leave room for the start offsets: the longest read ends at 3 + 4096 = 4099.
  std::vector<uint8_t> data(4096 + 64);
  for (auto& b : data) b = static_cast<uint8_t>(random());
  for (size_t offset = 0; offset < 16; ++offset)
    for (size_t length = 0; length < 600; ++length) {
      uint32_t expected = BitwiseCrc32(data.data() + offset, length);
      ASSERT_EQ(Crc32(data.data() + offset, length), expected) << offset << " " << length;
      ASSERT_EQ(Crc32UpdateSliced(0, data.data() + offset, length), expected) << offset;
    }
  for (size_t length : {4096, 4095, 1024 + 48, 64 * 7 + 15})
    EXPECT_EQ(Crc32(data.data() + 3, length), BitwiseCrc32(data.data() + 3, length)) << length;
  // Runs of one value and of zeros reach the fold's reduction with special lanes.
  std::vector<uint8_t> zeros(1000, 0), ones(1000, 0xFF);
  EXPECT_EQ(Crc32(zeros.data(), zeros.size()), BitwiseCrc32(zeros.data(), zeros.size()));
  EXPECT_EQ(Crc32(ones.data(), ones.size()), BitwiseCrc32(ones.data(), ones.size()));
}

TEST(Crc32, ContinuingInPiecesEqualsOneCall) {
  std::vector<uint8_t> data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 7);
  // The running value passed on is a finished CRC, starting from 0, so the caller does no
  // inversion between pieces; 333 + 667 covers the 1000 bytes at an uneven split.
  uint32_t crc = Crc32Update(0, data.data(), 333);
  crc = Crc32Update(crc, data.data() + 333, 667);
  EXPECT_EQ(crc, BitwiseCrc32(data.data(), data.size()));
}

TEST(Crc32, FileIsReadInPiecesAndMissingFileFails) {
  TempProgramFolder dir;
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 >> 3);
  dir.Write("big.bin", bytes);
  // Starts at a value other than 0 to show that the result does not continue from what the caller
  // left there.
  uint32_t crc = 1;
  ASSERT_EQ(Crc32OfFile("BIG.BIN", &crc), 0);
  EXPECT_EQ(crc, BitwiseCrc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(Crc32OfFile("missing.bin", &crc), -1);
}

TEST(Crc32, HexIsUpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(HexUpper(0x1A2B3Cu), "1A2B3C");
  EXPECT_EQ(HexUpper(0xCBF43926u), "CBF43926");
  // Zero still needs one digit, not an empty string.
  EXPECT_EQ(HexUpper(0), "0");
}
