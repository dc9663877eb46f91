// The exhaustive "JC" parse: the exact optimum of the command costs over every (position, last
// offset) pair and every match distance. A yardstick for the encoder's parse, not an encoder.
#include <algorithm>

#include "common/jc_internal.h"

// Finds the cheapest command sequence by dynamic programming over states made of a position and
// the last offset in force there. It first tabulates how far the data at each position matches
// each earlier distance, then walks forward, each reached state offering prices to the states its
// commands lead to. Commands only lead forward, so a position's prices are final when the walk
// gets there. The stored arrivals are then followed back from the end to fill ops. The result
// counts the commands' bits alone, 0 for empty data.
int64_t JcParseBitsExhaustive(const uint8_t* data, size_t length, size_t window, JcLiteralMode mode,
                              int index_width, std::vector<JcOp>* ops) {
  ops->clear();
  if (length == 0) return 0;
  const size_t n = length;
  const size_t stride = n + 1;
  // common[pos * stride + d]: length of the match at pos from distance d (d <= pos).
  std::vector<uint32_t> common(stride * stride, 0);
  // Goes backwards because each length extends the one at pos + 1 for the same distance; row n
  // stays zero, so no match passes the end.
  for (size_t pos = n; pos-- > 0;)
    for (size_t d = 1; d <= pos; ++d)
      if (data[pos] == data[pos - d]) common[pos * stride + d] = 1 + common[(pos + 1) * stride + d];

  constexpr uint32_t kInfinity = 0xFFFFFFFFu;
  struct State {
    uint32_t price = kInfinity;
    uint32_t length = 0;       // of the arriving command
    uint32_t from_offset = 0;  // last offset before it
    uint8_t kind = 0;
  };
  // states[pos * stride + last offset]
  std::vector<State> states(stride * stride);
  states[0 * stride + 1].price = 0;
  auto relax = [&](size_t to, size_t offset, uint32_t bits, uint8_t kind, size_t len,
                   size_t from_offset) {
    State& s = states[to * stride + offset];
    if (bits < s.price)
      s = {bits, static_cast<uint32_t>(len), static_cast<uint32_t>(from_offset), kind};
  };
  auto nearest_copy = [&](size_t pos) -> uint32_t {
    for (size_t d = 1; d <= 14 && d <= pos; ++d)
      if (data[pos - d] == data[pos]) return static_cast<uint32_t>(d);
    return 0;
  };

  for (size_t pos = 0; pos < n; ++pos) {
    uint32_t best = kInfinity;
    size_t best_offset = 0;
    const size_t room = n - pos;
    int one = JcLiteralBits(mode, data[pos]);
    uint8_t one_kind = kJcOpLiteral;
    if (data[pos] == 0 && kJcZeroBits < one) {
      one = kJcZeroBits;
      one_kind = kJcOpZero;
    } else if (nearest_copy(pos) && kJcByteCopyBits < one) {
      one = kJcByteCopyBits;
      one_kind = kJcOpByteCopy;
    }
    for (size_t lo = 1; lo <= std::max<size_t>(pos, 1); ++lo) {
      uint32_t p = states[pos * stride + lo].price;
      // Without this skip, adding 9 bits to kInfinity would wrap to 8 and beat real prices.
      if (p == kInfinity) continue;
      if (p < best) {
        best = p;
        best_offset = lo;
      }
      relax(pos + 1, lo, p + static_cast<uint32_t>(one), one_kind, 1, lo);
      if (lo <= pos)
        for (size_t l = 2; l <= common[pos * stride + lo]; ++l)
          relax(pos + l, lo, p + static_cast<uint32_t>(JcRepeatBits(static_cast<uint32_t>(l))),
                kJcOpRepeat, l, lo);
      if (mode.width == 8 && room >= 256)
        relax(pos + 256, lo, p + kJcRawFirstBits, kJcOpRaw, 256, lo);
    }
    if (best == kInfinity) continue;
    // Commands that set a new offset cost the same whatever the old one was, so extending only the
    // cheapest arrival loses nothing.
    for (size_t d = 1; d <= std::min<size_t>(127, pos); ++d)
      for (size_t l = 2; l <= std::min<size_t>(5, common[pos * stride + d]); ++l)
        relax(pos + l, d, best + kJcShortBits, kJcOpShort, l, best_offset);
    for (size_t d = 1; d <= std::min(window, pos); ++d) {
      uint32_t d32 = static_cast<uint32_t>(d);
      for (size_t l = JcLengthBonus(d32) + 2; l <= common[pos * stride + d]; ++l)
        relax(pos + l, d,
              best + static_cast<uint32_t>(JcMatchBits(d32, static_cast<uint32_t>(l), index_width)),
              kJcOpMatch, l, best_offset);
    }
  }

  size_t offset = 1;
  for (size_t lo = 1; lo <= n; ++lo)
    if (states[n * stride + lo].price < states[n * stride + offset].price) offset = lo;
  const uint32_t total = states[n * stride + offset].price;
  for (size_t pos = n; pos > 0;) {
    const State& s = states[pos * stride + offset];
    size_t from = pos - s.length;
    // The state's offset is the one in force after the command, hence also the distance of a
    // repeat, short or match; a byte copy leaves it unchanged, so its distance is searched again.
    uint32_t distance = s.kind == kJcOpByteCopy ? nearest_copy(from)
                        : s.kind == kJcOpRaw || s.kind == kJcOpLiteral || s.kind == kJcOpZero
                            ? 0
                            : static_cast<uint32_t>(offset);
    ops->push_back({s.kind, s.length, distance});
    offset = s.from_offset;
    pos = from;
  }
  std::reverse(ops->begin(), ops->end());
  return total;
}
