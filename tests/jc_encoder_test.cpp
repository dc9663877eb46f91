// The "JC" encoders: round trips over varied data and every level, the binding stream rules,
// the window of the level, the cost model against the written bits, and the optimal parse
// against the exhaustive one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/jc_codec.h"
#include "common/jc_internal.h"

// [SECTION] Data

// A layer-resource-like block: default colours, column-major palette indices of twelve frames
// with a figure in each, colour groups and a palette.
static std::vector<uint8_t> SpriteBlock(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(10514, 0);
  for (int x = 0; x < 72; ++x)
    for (int y = 0; y < 128; ++y) {
      int fx = x % 24 - 12, fy = y % 32 - 16, step = x / 24, dir = y / 32;
      int rx = 7 + (step == 1), ry = 12;
      int inside = fx * fx * ry * ry + (fy - step) * (fy - step) * rx * rx;
      uint8_t index = 0;
      if (inside < rx * rx * ry * ry) index = static_cast<uint8_t>(20 + dir * 3 + (fy + 16) / 6);
      if (inside >= rx * rx * ry * ry * 3 / 4 && inside < rx * rx * ry * ry) index = 1;
      if (index && rng() % 29 == 0) index = static_cast<uint8_t>(40 + rng() % 6);
      v[16 + 128 * x + y] = index;
    }
  for (int i = 0; i < 48; ++i) v[9232 + i] = static_cast<uint8_t>(i < 2 ? -1 : 1 + i % 4);
  for (int i = 0; i < 48; ++i)
    for (int b = 0; b < 3; ++b) v[9488 + 4 * i + b] = static_cast<uint8_t>(rng());
  return v;
}

static std::vector<uint8_t> TextBytes(size_t n, unsigned seed) {
  static const char* words[] = {"the ",    "walking ",   "sprite ",   "layer ",
                                "colour ", "|",          "resource ", "file ",
                                "was ",    "saved.\r\n", "Hair ",     "Suit "};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) s += words[rng() % 12];
  return {s.begin(), s.begin() + static_cast<long>(n)};
}

static std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// Runs of random lengths and values with zeros between them.
static std::vector<uint8_t> Runs(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v;
  while (v.size() < n) {
    v.insert(v.end(), rng() % 300, static_cast<uint8_t>(rng() % 4 ? rng() : 0));
    v.insert(v.end(), rng() % 5, 0);
  }
  v.resize(n);
  return v;
}

static std::vector<uint8_t> Tiled(const std::vector<uint8_t>& unit, size_t n) {
  std::vector<uint8_t> v;
  while (v.size() < n) v.insert(v.end(), unit.begin(), unit.end());
  v.resize(n);
  return v;
}

struct Sample {
  std::string name;
  std::vector<uint8_t> data;
  bool compressible;
};

static std::vector<Sample> Samples() {
  std::vector<Sample> s;
  for (size_t n : {1, 2, 3, 4, 5, 17, 300, 4097}) {
    s.push_back({"text " + std::to_string(n), TextBytes(n, 1), n >= 300});
    s.push_back({"random " + std::to_string(n), RandomBytes(n, 2), false});
    s.push_back({"runs " + std::to_string(n), Runs(n, 3), n >= 300});
  }
  s.push_back({"sprite", SpriteBlock(4), true});
  s.push_back({"sprites", Tiled(SpriteBlock(5), 75516), true});
  s.push_back({"zeros", std::vector<uint8_t>(70000, 0), true});
  // Random bytes with an echo of each 1000-byte stretch: raw runs and far matches together.
  std::vector<uint8_t> echo = RandomBytes(60000, 6);
  for (size_t i = 1000; i < echo.size(); i += 2000)
    std::copy(echo.begin() + static_cast<long>(i) - 1000, echo.begin() + static_cast<long>(i),
              echo.begin() + static_cast<long>(i));
  s.push_back({"echoed noise", echo, true});
  s.push_back({"big text", TextBytes(200 * 1024, 7), true});
  s.push_back({"big noise", RandomBytes(200 * 1024, 8), false});
  return s;
}

// [SECTION] Round trips

// Any level (also outside 0 to 9), both encoders: the output decodes to the data and is smaller,
// or the encoder gives up; the optimal one is never larger than the greedy one.
TEST(JcEncoder, RoundTripOverVariedDataAndEveryLevel) {
  for (const Sample& sample : Samples()) {
    const auto& data = sample.data;
    std::vector<int> levels = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    if (data.size() > 100000) levels = {0, 9};
    for (int level : levels) {
      std::vector<uint8_t> best, greedy, back;
      int r = CompressBlock(data.data(), data.size(), level, &best);
      int g = CompressBlockGreedy(data.data(), data.size(), level, &greedy);
      SCOPED_TRACE(sample.name + " level " + std::to_string(level));
      if (sample.compressible) {
        ASSERT_EQ(r, 0);
      }
      if (r != 0) {
        EXPECT_TRUE(best.empty());
        continue;
      }
      EXPECT_LT(best.size(), data.size());
      ASSERT_EQ(DecompressBlock(best.data(), best.size(), &back), 0);
      EXPECT_TRUE(back == data);
      if (g == 0) {
        ASSERT_EQ(DecompressBlock(greedy.data(), greedy.size(), &back), 0);
        EXPECT_TRUE(back == data);
        EXPECT_LE(best.size(), greedy.size());
      }
    }
  }
}

// Header; first a literal-width command chosen from the first min(n, 1024) bytes (7 bits with
// the smallest as base when they differ and span at most 127, else 8 bits); whole words.
TEST(JcEncoder, StreamFollowsTheBindingRules) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    int width;
    int base;
  };
  auto sprite = SpriteBlock(9);
  auto text = TextBytes(3000, 9);
  auto noise = RandomBytes(3000, 9);
  std::vector<uint8_t> late_outlier(3000, 'a');
  for (size_t i = 0; i < late_outlier.size(); i += 3)
    late_outlier[i] = static_cast<uint8_t>('a' + i % 50);
  late_outlier[2000] = 0xFF;  // beyond the first 1024 bytes: does not count
  const std::vector<Case> cases = {
      {"sprite block", sprite, 7, 0},
      {"text", text, 7, '\n'},
      {"noise", noise, 8, 0},
      {"zeros", std::vector<uint8_t>(3000, 0), 8, 0},
      {"late outlier", late_outlier, 7, 'a'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* encode : {&CompressBlock, &CompressBlockGreedy}) {
      std::vector<uint8_t> out, back;
      if (encode(c.data.data(), c.data.size(), 9, &out) != 0) {
        EXPECT_EQ(c.width, 8);  // only the noise may not pay
        continue;
      }
      EXPECT_EQ(out[0], 0x4A);
      EXPECT_EQ(out[1], 0x43);
      uint32_t n = out[2] | out[3] << 8 | out[4] << 16 | uint32_t{out[5]} << 24;
      uint32_t sum = out[6] | out[7] << 8 | out[8] << 16 | uint32_t{out[9]} << 24;
      EXPECT_EQ(n, c.data.size());
      EXPECT_EQ(sum, JcChecksum(c.data.data(), c.data.size()));
      EXPECT_EQ((out.size() - kJcHeaderSize) % 4, 0u);
      uint32_t word = out[10] | out[11] << 8 | out[12] << 16 | uint32_t{out[13]} << 24;
      EXPECT_EQ(word >> 24, 0x20u);  // 001 0000 0: escape, literal width
      EXPECT_EQ(7 + (word >> 23 & 1), static_cast<uint32_t>(c.width));
      if (c.width == 7) {
        EXPECT_EQ(word >> 15 & 255, static_cast<uint32_t>(c.base));
      }
      ASSERT_EQ(DecompressBlock(out.data(), out.size(), &back), 0);
      EXPECT_TRUE(back == c.data);
    }
  }
}

// Level 0 reaches back 4096 bytes, level 3 32768: data that only repeats 5000 bytes back
// compresses at level 3 and not at level 0.
TEST(JcEncoder, LevelSelectsTheWindow) {
  EXPECT_EQ(JcWindowOfLevel(0, 1 << 20), 4096u);
  EXPECT_EQ(JcWindowOfLevel(5, 1 << 20), 32768u);
  EXPECT_EQ(JcWindowOfLevel(6, 1 << 20), 40960u);
  EXPECT_EQ(JcWindowOfLevel(7, 1 << 20), 57344u);
  EXPECT_EQ(JcWindowOfLevel(9, 1 << 20), 65536u);
  EXPECT_EQ(JcWindowOfLevel(-3, 1 << 20), 65536u);
  EXPECT_EQ(JcWindowOfLevel(0, 500), 500u);
  auto unit = RandomBytes(5000, 10);
  auto data = Tiled(unit, 20000);
  std::vector<uint8_t> out;
  for (auto* encode : {&CompressBlock, &CompressBlockGreedy}) {
    EXPECT_EQ(encode(data.data(), data.size(), 0, &out), -1);
    ASSERT_EQ(encode(data.data(), data.size(), 3, &out), 0);
    EXPECT_LT(out.size(), 6000u);
  }
}

// [SECTION] Match finder

// Every match the trees report is real, inside the window and longer than the one before; with
// no depth limit the longest is the longest there is (or reaches the tree's compare length and
// is then followed to its end), also after stretches inserted without a search.
TEST(JcEncoder, TreeFinderAgainstPlainSearch) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    size_t window;
    int depth;
  };
  auto sprite = SpriteBlock(9);
  const std::vector<Case> cases = {
      {"sprite, whole window", {sprite.begin(), sprite.begin() + 3000}, 65536, 1 << 20},
      {"sprite, small window", {sprite.begin() + 1000, sprite.begin() + 4000}, 1024, 1 << 20},
      {"text", TextBytes(3000, 21), 65536, 1 << 20},
      {"runs", Runs(3000, 22), 65536, 1 << 20},
      {"random", RandomBytes(3000, 23), 65536, 1 << 20},
      {"sprite, depth 4", {sprite.begin(), sprite.begin() + 3000}, 65536, 4},
  };
  constexpr uint32_t kNice = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t* data = c.data.data();
    const size_t n = c.data.size();
    JcTreeFinder finder;
    JcTreeFinderInit(&finder, data, n, c.window, c.depth, kNice);
    JcMatch found[64];
    for (size_t pos = 0; pos < n; ++pos) {
      if (pos % 500 == 100) {  // a stretch inserted without searching
        JcTreeSkipTo(&finder, pos + 40);
        pos += 40;
      }
      int count = JcTreeFindMatches(&finder, pos, found, 64);
      uint32_t previous = 2;
      for (int i = 0; i < count; ++i) {
        const JcMatch m = found[i];
        ASSERT_GT(m.length, previous) << "at " << pos;
        ASSERT_GE(m.distance, 1u);
        ASSERT_LE(m.distance, std::min(pos, c.window));
        ASSERT_LE(pos + m.length, n);
        ASSERT_EQ(std::memcmp(data + pos, data + pos - m.distance, m.length), 0) << "at " << pos;
        previous = m.length;
      }
      if (c.depth < (1 << 20)) continue;
      size_t longest = 0;
      for (size_t d = 1; d <= std::min(pos, c.window); ++d) {
        size_t len = 0;
        while (pos + len < n && data[pos + len] == data[pos + len - d]) ++len;
        longest = std::max(longest, len);
      }
      uint32_t reported = count > 0 ? found[count - 1].length : 0;
      if (longest < 3) {
        EXPECT_EQ(count, 0) << "at " << pos;
      } else if (longest < kNice) {
        EXPECT_EQ(reported, longest) << "at " << pos;
      } else {
        EXPECT_GE(reported, kNice) << "at " << pos;
      }
    }
  }
}

// [SECTION] Parse quality

static size_t WrittenBytes(const std::vector<uint8_t>& data, const std::vector<JcOp>& ops,
                           JcLiteralMode mode, std::vector<uint8_t>* out) {
  out->clear();
  JcWriteHeader(out, data.data(), data.size());
  JcBitWriter writer{out};
  JcWriteLiteralMode(&writer, mode);
  size_t pos = 0;
  JcWriteOps(&writer, data.data(), &pos, ops.data(), ops.size(), mode, &mode);
  EXPECT_EQ(pos, data.size());
  JcFinishStream(&writer);
  return out->size();
}

// The parse's bit counts are the written bits, the streams decode, and the optimal parse (two
// last offsets per position) stays within 3 % of the exhaustive optimum.
TEST(JcEncoder, OptimalParseAgainstExhaustiveOnSmallBlocks) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    JcLiteralMode mode;
    int index_width;
  };
  auto sprite = SpriteBlock(11);
  std::vector<uint8_t> pixels(sprite.begin() + 16 + 128 * 8, sprite.begin() + 16 + 128 * 16);
  const std::vector<Case> cases = {
      {"sprite pixels, 7-bit", pixels, {7, 0}, 8},
      {"sprite pixels, 8-bit, width 5", pixels, {8, 0}, 5},
      {"text", TextBytes(1024, 12), {7, 10}, 8},
      {"runs with raw stretches", Runs(1100, 13), {8, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<JcOp> optimal_ops, exhaustive_ops;
    int64_t optimal = JcParseBitsOptimal(c.data.data(), c.data.size(), 65536, c.mode, c.index_width,
                                         &optimal_ops);
    int64_t exact = JcParseBitsExhaustive(c.data.data(), c.data.size(), 65536, c.mode,
                                          c.index_width, &exhaustive_ops);
    EXPECT_LE(exact, optimal);
    EXPECT_LE(optimal, exact + exact * 3 / 100);
    for (auto [ops, bits] : {std::pair{&optimal_ops, optimal}, std::pair{&exhaustive_ops, exact}}) {
      std::vector<JcOp> all = *ops;
      if (c.index_width != 8)
        all.insert(all.begin(), JcOp{kJcOpIndexWidth, 0, uint32_t(c.index_width)});
      int64_t extra = c.index_width != 8 ? JcIndexWidthBits(c.index_width) : 0;
      std::vector<uint8_t> out, back;
      size_t bytes = WrittenBytes(c.data, all, c.mode, &out);
      int64_t stream_bits = JcLiteralModeBits(c.mode) + extra + bits + kJcEndBits;
      // Raw runs merged into one command cost less than their parse price.
      EXPECT_LE(bytes, kJcHeaderSize + static_cast<size_t>((stream_bits + 31) / 32 * 4));
      ASSERT_EQ(DecompressBlock(out.data(), out.size(), &back), 0);
      EXPECT_TRUE(back == c.data);
    }
  }
}
