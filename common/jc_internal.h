// Inside the "JC" encoders: the commands a parse chooses, their exact bit costs, the bit writer
// that turns a parse into a block, the two match finders and the reference parses used by the
// tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// [SECTION] Commands and their costs

enum JcOpKind : uint8_t {
  kJcOpLiteral,     // one byte of the data, in the literal width in force
  kJcOpMatch,       // new offset (prefix 01, gamma >= 3); the offset becomes the last offset
  kJcOpRepeat,      // copy from the last offset (prefix 01, gamma 2)
  kJcOpShort,       // distance 1 to 127, length 2 to 5 (prefix 000); sets the last offset
  kJcOpByteCopy,    // one byte from distance 1 to 14 (prefix 001); last offset unchanged
  kJcOpZero,        // one 0x00 byte (prefix 001, v = 1)
  kJcOpRaw,         // raw runs, length a multiple of 256
  kJcOpIndexWidth,  // distance = the new index width (0 to 63)
};

struct JcOp {
  uint8_t kind;
  uint32_t length;    // bytes of output
  uint32_t distance;  // match distance, or the index width
};

// A literal mode: width 8 (base 0) or width 7 with a base.
struct JcLiteralMode {
  int width;
  int base;
};

// Bits of a gamma value (v >= 2): two per binary digit after the leading one.
inline int JcGammaBits(uint32_t v) {
  return 2 * (31 - __builtin_clz(v));
}
inline uint32_t JcLengthBonus(uint32_t distance) {
  return distance < 128 ? 4 : distance < 639 ? 0 : distance < 14335 ? 1 : distance < 65536 ? 2 : 3;
}
// Bits of a new-offset match; a large value when the length is below the smallest the distance
// allows.
constexpr int kJcNoCost = 1 << 28;
inline int JcMatchBits(uint32_t distance, uint32_t length, int index_width) {
  uint32_t bonus = JcLengthBonus(distance);
  if (length < bonus + 2) return kJcNoCost;
  return 2 + JcGammaBits((distance >> index_width) + 3) + index_width + JcGammaBits(length - bonus);
}
inline int JcRepeatBits(uint32_t length) {
  return 4 + JcGammaBits(length);
}
constexpr int kJcShortBits = 12;       // 000, 7 bits offset, 2 bits length code
constexpr int kJcByteCopyBits = 7;     // 001, 4 bits
constexpr int kJcZeroBits = 7;         // 001, 0001
constexpr int kJcRawFirstBits = 2057;  // 001 0000 1, 256 bytes, "another" bit
constexpr int kJcRawMoreBits = 2049;   // 256 bytes, "another" bit
constexpr int kJcEndBits = 12;
inline int JcIndexWidthBits(int width) {
  return width < 16 ? 16 : width < 32 ? 17 : 18;
}
inline int JcLiteralModeBits(JcLiteralMode mode) {
  return mode.width == 8 ? 9 : 17;
}
inline bool JcLiteralFits(JcLiteralMode mode, uint8_t byte) {
  return mode.width == 8 || static_cast<uint8_t>(byte - mode.base) < 128;
}
// Cost of one literal in a mode; a byte outside a 7-bit mode costs a switch to 8 bits and back.
inline int JcLiteralBits(JcLiteralMode mode, uint8_t byte) {
  if (JcLiteralFits(mode, byte)) return 1 + mode.width;
  return 9 + 9 + JcLiteralModeBits(mode);
}

// [SECTION] Writing a parse

struct JcBitWriter {
  std::vector<uint8_t>* out;
  uint64_t pending = 0;  // bits not yet in a word, right-aligned
  int count = 0;
  uint32_t index_width = 8;  // in force for the next match
};
void JcPutBits(JcBitWriter* writer, uint32_t value, int width);  // width 0 to 32
// Writes the ops of the data from position `pos` on, switching literal modes where a literal
// needs it: to `preferred` when the byte fits it, else to 8 bits. `mode` holds the mode in force
// and is updated; `pos` advances.
void JcWriteOps(JcBitWriter* writer, const uint8_t* data, size_t* pos, const JcOp* ops,
                size_t count, JcLiteralMode preferred, JcLiteralMode* mode);
void JcWriteLiteralMode(JcBitWriter* writer, JcLiteralMode mode);
// The literal mode every stream opens with, from the first min(n, 1024) bytes: 7 bits with the
// smallest as base when they are not all equal and span at most 127, else 8 bits.
JcLiteralMode JcOpeningLiteralMode(const uint8_t* data, size_t length);
// End-of-stream command and zero padding of the last word.
void JcFinishStream(JcBitWriter* writer);
// The header: "JC", n, checksum.
void JcWriteHeader(std::vector<uint8_t>* out, const uint8_t* data, size_t length);

// [SECTION] Match finder of the greedy encoder (hash chains over three bytes)

// Hash of the three bytes at p, in `bits` bits; both match finders key their heads by it.
inline uint32_t JcHash3(const uint8_t* p, int bits) {
  uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
  return (v * 2654435761u) >> (32 - bits);
}
// Bits of a head table for `length` bytes: one head per position, 2^10 to 2^16 of them.
inline int JcHashBits(size_t length) {
  int bits = 10;
  while (bits < 16 && (size_t{1} << bits) < length) ++bits;
  return bits;
}

struct JcMatch {
  uint32_t length;
  uint32_t distance;
};
struct JcMatchFinder {
  const uint8_t* data = nullptr;
  size_t length = 0;
  size_t window = 0;
  int depth = 0;        // chain steps per search
  size_t inserted = 0;  // positions below this are in the chains
  int hash_bits = 16;
  size_t ring_mask = 0;        // chain slots - 1
  std::vector<int32_t> head;   // newest position of each hash, -1 none
  std::vector<int32_t> chain;  // previous position of the same hash, by position mod ring
};
void JcMatchFinderInit(JcMatchFinder* finder, const uint8_t* data, size_t length, size_t window,
                       int depth);
// Matches at pos of at least 3 bytes, up to max_length: strictly increasing lengths, each with
// the nearest distance found for it. Returns their number (at most max_count).
int JcFindMatches(JcMatchFinder* finder, size_t pos, size_t max_length, JcMatch* matches,
                  int max_count);
// Inserts the positions below `end` without searching.
void JcSkipTo(JcMatchFinder* finder, size_t end);

// [SECTION] Match finder of the optimal encoder (binary trees over three-byte hashes)

struct JcTreeFinder {
  const uint8_t* data = nullptr;
  size_t length = 0;
  size_t window = 0;
  int depth = 0;             // tree nodes visited per position
  uint32_t nice_length = 0;  // the trees order strings by this many bytes at most
  size_t inserted = 0;       // positions below this are in the trees
  int hash_bits = 16;
  size_t ring_mask = 0;           // ring slots - 1; more slots than the window has positions
  std::vector<int32_t> head;      // root of each hash's tree, -1 none
  std::vector<int32_t> children;  // per ring slot: subtree of smaller strings, of larger ones
};
void JcTreeFinderInit(JcTreeFinder* finder, const uint8_t* data, size_t length, size_t window,
                      int depth, uint32_t nice_length);
// Matches at pos of at least 3 bytes: strictly increasing lengths, each with the nearest distance
// met for it; the longest is followed to its end when it reaches nice_length. Positions must be
// asked in increasing order. Returns their number (at most max_count).
int JcTreeFindMatches(JcTreeFinder* finder, size_t pos, JcMatch* matches, int max_count);
// Inserts the positions below `end` without reporting matches.
void JcTreeSkipTo(JcTreeFinder* finder, size_t end);

// [SECTION] Parses

// Bits of the optimal parse's commands for the whole data with one literal mode and index width,
// as CompressBlock parses one stretch (two last offsets per position), without the cut at long
// matches. For data of at most 32 KiB (one stretch); -1 beyond.
int64_t JcParseBitsOptimal(const uint8_t* data, size_t length, size_t window, JcLiteralMode mode,
                           int index_width, std::vector<JcOp>* ops);
// The same over every (position, last offset) pair and every match distance: the exact optimum
// of the command costs above. Quadratic in memory and time; for blocks of a few KiB.
int64_t JcParseBitsExhaustive(const uint8_t* data, size_t length, size_t window, JcLiteralMode mode,
                              int index_width, std::vector<JcOp>* ops);

// Length of the common run of a and b, at most limit; compares eight bytes at a time.
inline size_t JcCommonLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}
