// The "JC" decoder: "abc" in both literal widths, every command form, the checksum rule and a table
// of malformed streams that must fail without crashing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/jc_codec.h"
#include "common/jc_internal.h"

// A block from a header and a bit string ("0"/"1", spaces ignored), packed most significant bit
// first into 32-bit little-endian words and padded with zeros.
static std::vector<uint8_t> Block(uint32_t n, uint32_t checksum, const std::string& bits,
                                  size_t drop_tail_bytes = 0) {
  // The header takes 10 bytes: two of magic, then n at offset 2 and the checksum at offset 6, both
  // low byte first. The bit words start at offset 10.
  std::vector<uint8_t> out = {0x4A, 0x43};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(checksum >> (8 * i)));
  std::string clean;
  for (char c : bits)
    if (c == '0' || c == '1') clean += c;
  while (clean.size() % 32) clean += '0';
  for (size_t w = 0; w < clean.size(); w += 32) {
    uint32_t word = 0;
    // The first character of each group of 32 ends up in bit 31. As the word is then stored low
    // byte first, the first eight bits of the stream sit in the fourth byte of the word.
    for (int b = 0; b < 32; ++b) word = word << 1 | (clean[w + b] == '1');
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  // Dropping tail bytes leaves a last word of fewer than four bytes, which a decoder must not take
  // bits from.
  out.erase(out.end() - static_cast<long>(drop_tail_bytes), out.end());
  return out;
}

static std::string Bits(uint32_t value, int width) {
  std::string s;
  for (int i = width - 1; i >= 0; --i) s += (value >> i & 1) ? '1' : '0';
  return s;
}

static std::string Gamma(uint32_t v) {
  std::string s;
  // The leading 1 of v is left out. Each digit after it is followed by a bit that is 1 while more
  // digits come and 0 after the last: 2 gives "00", 3 gives "10" and 5 (binary 101) gives "0110".
  // v must be at least 2, since 1 would give an empty string and the builtin is undefined for 0.
  int digits = 31 - __builtin_clz(v);
  for (int i = digits - 1; i >= 0; --i) s += std::string(1, '0' + (v >> i & 1)) + (i ? "1" : "0");
  return s;
}

static const std::string kLit8 = "001 0000 0 1";  // literal width 8
// The end command has the form of a short copy, 000 with a 7-bit offset and a 2-bit code, with
// both fields zero.
static const std::string kEnd = "000 0000000 00";

static std::string Text(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

TEST(JcDecoder, AbcDecodesInBothLiteralWidths) {
  // The first word here is 0x2030C040. After the nine bits of the width command come the base 0x61
  // ('a') and then the literals 0, 1 and 2, each behind a 1 bit. The second block has no base and
  // holds the full character codes.
  const std::vector<uint8_t> seven = {0x4A, 0x43, 3,    0,    0,    0, 0, 0, 0,
                                      0,    0x40, 0xC0, 0x30, 0x20, 0, 0, 0, 0xC1};
  const std::vector<uint8_t> eight = {0x4A, 0x43, 3,    0,    0,    0, 0, 0, 0,
                                      0,    0x56, 0x6C, 0xD8, 0x20, 0, 0, 0, 0x30};
  std::vector<uint8_t> out;
  ASSERT_EQ(DecompressBlock(seven.data(), seven.size(), &out), 0);
  EXPECT_EQ(Text(out), "abc");
  ASSERT_EQ(DecompressBlock(eight.data(), eight.size(), &out), 0);
  EXPECT_EQ(Text(out), "abc");
}

TEST(JcDecoder, ChecksumOfFourAndFiveBytesAndShortDataHasNone) {
  EXPECT_EQ(JcChecksum(reinterpret_cast<const uint8_t*>("abcd"), 4), 0xACA5A6A2u);
  EXPECT_EQ(JcChecksum(reinterpret_cast<const uint8_t*>("abcde"), 5), 0xD8C2CCC1u);
  EXPECT_EQ(JcChecksum(reinterpret_cast<const uint8_t*>("abc"), 3), 0u);
  // Under 4 bytes a stored checksum is never compared, whatever it says.
  std::vector<uint8_t> out;
  auto block = Block(1, 0xDEADBEEF, kLit8 + "1" + Bits('x', 8) + kEnd);
  ASSERT_EQ(DecompressBlock(block.data(), block.size(), &out), 0);
  EXPECT_EQ(Text(out), "x");
}

// Streams that must decode, one per command form.
struct GoodStream {
  const char* name;
  std::string bits;
  std::string expected;
};

TEST(JcDecoder, EveryCommandForm) {
  const std::string ab = kLit8 + "1" + Bits('a', 8) + "1" + Bits('b', 8);
  std::string raw_bytes, raw_bits;
  for (int i = 0; i < 512; ++i) {
    // A raw run comes in chunks of 256 bytes. The "1" after byte 255 announces the second chunk,
    // and the "0" added in the table ends the run.
    raw_bytes += static_cast<char>(i * 7 + 3);
    raw_bits += Bits(static_cast<uint8_t>(i * 7 + 3), 8) + (i == 255 ? "1" : "");
  }
  std::string far(700, 'q');
  for (int i = 0; i < 700; ++i) far[i] = static_cast<char>('a' + i % 23 + (i / 23) % 3);
  std::string far_bits = kLit8;
  for (char c : far) far_bits.append("1").append(Bits(static_cast<uint8_t>(c), 8));
  // With "abc" in front, 31 literals make 34 bytes of output, so a match at distance 34 reaches
  // exactly back to the first 'a'.
  std::string d31;
  for (int i = 0; i < 31; ++i) d31.append("1").append(Bits('d', 8));
  // The expected texts depend on the state kept between commands. In the short form case, offset 2
  // with code 1 copies 3 bytes, and the repeat that follows copies 3 more from distance 2. Had the
  // offset not been stored, the repeat would use the initial offset 1 and end in "aaa". In the
  // wrapping case, 0xF0 + 0x20 is 0x110, which is kept as 0x10.
  const std::vector<GoodStream> cases = {
      // Copy 6 from distance 2 (new offset, g = 3, bonus 4): the run-length effect.
      {"overlapping copy", ab + "01" + Gamma(3) + Bits(2, 8) + Gamma(2) + kEnd, "abababab"},
      {"zero byte without a literal", "001 0001" + kEnd, std::string(1, '\0')},
      {"single-byte copies keep the last offset",
       ab + "001" + Bits(3, 4) + "001" + Bits(2, 4) + "01" + Gamma(2) + Gamma(2) + kEnd, "abaaaa"},
      {"short form sets the last offset",
       ab + "000" + Bits(2, 7) + Bits(1, 2) + "01" + Gamma(2) + Gamma(3) + kEnd, "abababab"},
      {"seven-bit literals with a base wrap modulo 256",
       "001 0000 0 0" + Bits(0xF0, 8) + "1" + Bits(0x0F, 7) + "1" + Bits(0x20, 7) + kEnd,
       "\xFF\x10"},
      {"width 8 resets the base",
       "001 0000 0 0" + Bits(0x40, 8) + "1" + Bits(1, 7) + kLit8 + "1" + Bits('z', 8) + kEnd, "Az"},
      {"two raw runs", "001 0000 1" + raw_bits + "0" + kEnd, raw_bytes},
      // Index width 4: offset (5 - 3) << 4 | 2 = 34, length 2 + bonus 4.
      {"index width change",
       ab + "000 0000000 01" + Bits(4, 4) + "1" + Bits('c', 8) + d31 + "01" + Gamma(5) +
           Bits(2, 4) + Gamma(2) + kEnd,
       "abc" + std::string(31, 'd') + "abcddd"},
      // Distance 639 carries a bonus of 1: gamma 2 gives 3 bytes.
      {"far match bonus",
       far_bits + "01" + Gamma((639 >> 8) + 3) + Bits(639 & 255, 8) + Gamma(2) + kEnd,
       far + far.substr(700 - 639, 3)},
  };
  for (const GoodStream& c : cases) {
    // A stored checksum of 0 switches the comparison off, so these cases depend on the commands
    // alone.
    auto block = Block(static_cast<uint32_t>(c.expected.size()), 0, c.bits);
    std::vector<uint8_t> out;
    ASSERT_EQ(DecompressBlock(block.data(), block.size(), &out), 0) << c.name;
    EXPECT_EQ(Text(out), c.expected) << c.name;
  }
}

struct BadStream {
  const char* name;
  std::vector<uint8_t> block;
};

TEST(JcDecoder, MalformedStreamsFail) {
  const std::string a = kLit8 + "1" + Bits('a', 8);
  std::vector<uint8_t> wrong_magic = Block(1, 0, a + kEnd);
  wrong_magic[1] = 'D';
  // A raw run promises 256 bytes and only 100 are supplied, so the stream ends inside the chunk.
  std::string raw_short = "001 0000 1";
  for (int i = 0; i < 100; ++i) raw_short += Bits(0, 8);
  // The header sizes are chosen so that the intended rule is the one broken. "New offset 0" and
  // "match beyond the output" claim 7 bytes, which is 1 literal plus a match of 2 + 4, so the size
  // alone would not reject them. In the last case, 30 bits fill one word, and dropping a byte
  // leaves no whole word at all.
  const std::vector<BadStream> cases = {
      {"wrong magic", wrong_magic},
      {"shorter than the header", std::vector<uint8_t>{0x4A, 0x43, 1, 0, 0}},
      // 28 bits: the zero padding is too short to read as an end command.
      {"no end command", Block(2, 0, a + "1" + Bits('b', 8))},
      {"empty stream", Block(0, 0, "")},
      {"short copy before the start", Block(2, 0, "000" + Bits(1, 7) + "00" + kEnd)},
      {"repeat of the initial offset with no output",
       Block(2, 0, "01" + Gamma(2) + Gamma(2) + kEnd)},
      {"single-byte copy beyond the output", Block(2, 0, a + "001" + Bits(3, 4) + kEnd)},
      {"new offset 0", Block(7, 0, a + "01" + Gamma(3) + Bits(0, 8) + Gamma(2) + kEnd)},
      {"match beyond the output", Block(7, 0, a + "01" + Gamma(3) + Bits(2, 8) + Gamma(2) + kEnd)},
      {"more output than the header", Block(1, 0, a + "1" + Bits('b', 8) + kEnd)},
      {"copy past the header's size", Block(4, 0, a + "000" + Bits(1, 7) + "11" + kEnd)},
      {"less output than the header", Block(2, 0, a + kEnd)},
      {"huge claim with a tiny stream", Block(0xFFFFFFFF, 0, a + kEnd)},
      {"checksum mismatch", Block(4, 0x12345678, a + "01" + Gamma(2) + Gamma(3) + kEnd)},
      {"endless gamma", Block(4, 0, a + "01" + std::string(200, '1'))},
      {"huge gamma offset",
       Block(4, 0, a + "01" + Gamma(0x7FFFFFFF) + Bits(0, 8) + Gamma(2) + kEnd)},
      {"wide index width", Block(4, 0,
                                 a + "000 0000000 11" + Bits(63, 6) + "01" + Gamma(4) +
                                     std::string(63, '0') + Gamma(2) + kEnd)},
      {"raw run cut off", Block(256, 0, raw_short)},
      {"end command in a partial last word", Block(1, 0, a + kEnd, 1)},
  };
  for (const BadStream& c : cases) {
    // The output starts out non-empty, so the check below proves that a failed call clears what
    // the caller had in it.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_EQ(DecompressBlock(c.block.data(), c.block.size(), &out), -1) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

TEST(JcDecoder, CorrectChecksumIsAcceptedAndExtraWordsIgnored) {
  // One literal and a repeat of length 3 at the initial offset 1 give "aaaa"; a repeat gets no
  // length bonus. The 64 one bits after the end command fill further words that must not be read
  // as commands.
  const std::string a = kLit8 + "1" + Bits('a', 8);
  auto block = Block(4, JcChecksum(reinterpret_cast<const uint8_t*>("aaaa"), 4),
                     a + "01" + Gamma(2) + Gamma(3) + kEnd + std::string(64, '1'));
  std::vector<uint8_t> out;
  ASSERT_EQ(DecompressBlock(block.data(), block.size(), &out), 0);
  EXPECT_EQ(Text(out), "aaaa");
}

// [SECTION] Against a plain decoder

// The format read one bit at a time with no shortcuts: the reference for the word-wise decoder.
static int PlainDecode(const std::vector<uint8_t>& block, std::vector<uint8_t>* out) {
  out->clear();
  if (block.size() < 10 || block[0] != 'J' || block[1] != 'C') return -1;
  auto le32 = [&](size_t at) {
    return uint32_t{block[at]} | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16 |
           uint32_t{block[at + 3]} << 24;
  };
  const uint64_t n = le32(2), sum = le32(6);
  // Only whole words count; one to three bytes left at the end are ignored.
  const uint64_t total_bits = (block.size() - 10) / 4 * 32;
  uint64_t at = 0;
  // Reading past the end yields zeros and sets this flag, so a command can read all its fields and
  // check once. The check has to come before the values are used, because a run of zeros would
  // otherwise read as an end command.
  bool short_stream = false;
  auto bit = [&]() -> uint64_t {
    if (at >= total_bits) {
      short_stream = true;
      return 0;
    }
    uint32_t word = le32(10 + at / 32 * 4);
    // The shift uses the position before the increment, so bit 31 of a word is read first and bit
    // 0 last.
    return word >> (31 - at++ % 32) & 1;
  };
  auto bits = [&](int width) {
    uint64_t v = 0;
    while (width-- > 0) v = v << 1 | bit();
    return v;
  };
  auto gamma = [&]() {
    // Starts from the implied leading 1, then reads a digit and a continuation bit in turn: "0110"
    // goes 1, 2, 5. The limit of 2^40 ends an endless chain while v still fits well within 64
    // bits; a length that large is refused by copy, since n has only 32 bits.
    uint64_t v = 1;
    do {
      v = 2 * v + bit();
    } while (bit() && v < (uint64_t{1} << 40) && !short_stream);
    return v;
  };
  auto copy = [&](uint64_t distance, uint64_t length) {
    // Everything is checked before the first byte is written, so a refused copy adds nothing.
    if (distance == 0 || distance > out->size() || out->size() + length > n) return false;
    // The source index is worked out again for each byte as the output grows, so a copy may read
    // bytes it has just written: distance 2 and length 6 after "ab" add "ababab".
    for (uint64_t i = 0; i < length; ++i) out->push_back((*out)[out->size() - distance]);
    return true;
  };
  // These four values last from one command to the next. The initial offset of 1 lets a repeat
  // follow the first literal before any match has set an offset.
  uint64_t last = 1, index_width = 8, width = 8, base = 0;
  // Prefixes are told apart by their leading zeros: 1 is a literal, 01 a match, 001 a four-bit
  // command and 000 a short copy or control command.
  for (;;) {
    if (short_stream) return -1;
    if (bit()) {
      uint64_t v = bits(static_cast<int>(width));
      if (short_stream || out->size() >= n) return -1;
      out->push_back(static_cast<uint8_t>(v + base));
    } else if (bit()) {
      uint64_t g = gamma();
      // 2 is the smallest value gamma can return and stands for "same offset again". New offsets
      // therefore count from 3, which is why 3 is subtracted below.
      if (g == 2) {
        uint64_t len = gamma();
        if (short_stream || !copy(last, len)) return -1;
        continue;
      }
      uint64_t low = bits(static_cast<int>(index_width));
      // Index widths go up to 63, so the shift below could push high bits out and leave a small
      // offset that looks valid: g = 5 at width 63 would give 2 << 63, which is 0 in 64 bits.
      if (g - 3 > (uint64_t{1} << 40) >> index_width) return -1;
      uint64_t offset = (g - 3) << index_width | low;
      uint64_t len = gamma();
      // The stored length is at least 2 and the bonus raises it by distance: a match at distance
      // 34 is at least 6 bytes long, one at 639 at least 3. Each limit belongs to the range above
      // it, so 638 gets no bonus and 639 gets 1.
      uint64_t bonus = offset < 128     ? 4
                       : offset < 639   ? 0
                       : offset < 14335 ? 1
                       : offset < 65536 ? 2
                                        : 3;
      if (short_stream || !copy(offset, len + bonus)) return -1;
      last = offset;
    } else if (bit()) {
      // Value 0 leads on to raw runs and literal widths, 1 is a zero byte, and 2 to 15 copy one
      // byte from distance 1 to 14 without changing the last offset.
      uint64_t v = bits(4);
      if (v == 1) {
        if (short_stream || out->size() >= n) return -1;
        out->push_back(0);
      } else if (v >= 2) {
        if (short_stream || !copy(v - 1, 1)) return -1;
      } else if (bit()) {
        do {
          for (int i = 0; i < 256; ++i) {
            uint64_t b = bits(8);
            // Checked for each byte, since a chunk always brings 256 and may cross the size in the
            // header.
            if (short_stream || out->size() >= n) return -1;
            out->push_back(static_cast<uint8_t>(b));
          }
        } while (bit());
      } else {
        width = 7 + bit();
        // Only width 7 has a base in the stream. Width 8 must clear the old one, or later literals
        // would still be shifted by it.
        base = width == 7 ? bits(8) : 0;
      }
    } else {
      // The declarators are evaluated from left to right, so the offset bits are read before the
      // code bits.
      uint64_t offset = bits(7), code = bits(2);
      if (short_stream) return -1;
      if (offset) {
        if (!copy(offset, code + 2)) return -1;
        last = offset;
      } else if (code == 0) {
        break;
      } else {
        // Codes 1 to 3 give a field of 4 to 6 bits, so the new width is at most 63 and shifting a
        // 64-bit value by it stays defined.
        index_width = bits(static_cast<int>(code) + 3);
      }
    }
  }
  if (short_stream || out->size() != n) return -1;
  if (sum && n >= 4 && JcChecksum(out->data(), n) != sum) return -1;
  return 0;
}

// Encoder output and single-bit damage of it: the decoder agrees with the plain one, in result
// and bytes.
TEST(JcDecoder, AgreesWithPlainDecoderOnDamagedStreams) {
  // A fixed seed gives the same data and the same damage on every run, so a reported trial number
  // can be reproduced.
  std::mt19937 rng(21);
  std::vector<std::vector<uint8_t>> blocks;
  // The four kinds are pure noise, steps of 50 equal bytes, letters drawn from a short phrase, and
  // noise with 20 zeros in every 300 bytes, to draw different commands from the encoders.
  for (int kind = 0; kind < 4; ++kind) {
    std::vector<uint8_t> data(3000);
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = kind == 0   ? static_cast<uint8_t>(rng())
                : kind == 1 ? static_cast<uint8_t>(i / 50 % 7)
                : kind == 2 ? static_cast<uint8_t>("walking sprite "[rng() % 15])
                            : static_cast<uint8_t>(i % 300 < 280 ? rng() : 0);
    std::vector<uint8_t> block;
    if (CompressBlock(data.data(), data.size(), 9, &block) == 0) blocks.push_back(block);
    if (CompressBlockGreedy(data.data(), data.size(), 0, &block) == 0) blocks.push_back(block);
  }
  // An encoder may give up on data that does not shrink, so fewer than the eight possible blocks
  // are accepted, but not so few that the comparison means little.
  ASSERT_GE(blocks.size(), 5u);
  int agreed_failures = 0;
  for (const auto& good : blocks) {
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<uint8_t> block = good;
      // Trial 0 leaves the block whole, with its real checksum. The others flip one bit at offset
      // 10 or later, so the magic and the size stay intact.
      if (trial > 0) {
        size_t at = 10 + rng() % (block.size() - 10);
        block[at] ^= static_cast<uint8_t>(1 << (rng() % 8));
        block[6] = block[7] = block[8] = block[9] = 0;  // reach the stream, not the checksum
      }
      std::vector<uint8_t> fast, plain;
      int r = DecompressBlock(block.data(), block.size(), &fast);
      ASSERT_EQ(r, PlainDecode(block, &plain)) << "trial " << trial;
      // Bytes are compared only on success: after a failure the plain decoder keeps its partial
      // output, while DecompressBlock returns an empty one.
      if (r == 0) {
        EXPECT_TRUE(fast == plain);
      }
      agreed_failures += r != 0;
    }
  }
  EXPECT_GT(agreed_failures, 100);  // the damage did reach the failure paths
}
