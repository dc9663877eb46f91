// The near-optimal "JC" encoder: match candidates per stretch of data, an optimal parse over
// exact bit costs with the last offset carried along, literal and index width chosen per stretch.
#include <algorithm>
#include <cstring>

#include "common/jc_codec.h"
#include "common/jc_internal.h"

// [SECTION] Limits

// Positions parsed together; bounds the parse's memory whatever the block's size.
constexpr size_t kSegmentLength = 32768;
// A match at least this long is taken as it is: it ends the stretch being parsed, which keeps
// long runs linear in time and costs next to nothing in size.
constexpr uint32_t kNiceLength = 192;
// Hash-chain steps per position, and matches kept per position.
constexpr int kChainDepth = 48;
constexpr int kMaxMatches = 32;
// Steps along the two-byte chain looking for the short form (distances up to 127).
constexpr int kShortDepth = 24;
constexpr uint32_t kInfinity = 0xFFFFFFFFu;
// Parses per stretch after the first, each under the configuration its predecessor's path
// favours.
constexpr int kConfigurationRounds = 1;

// [SECTION] Match candidates of one stretch

struct Candidates {
  size_t start = 0;
  size_t end = 0;               // the parse covers [start, end)
  std::vector<uint32_t> first;  // matches of position start + r: [first[r], first[r + 1])
  std::vector<JcMatch> matches;
  std::vector<uint8_t> short_length;  // longest short-form length 2 to 5, 0 none
  std::vector<uint8_t> short_distance;
  std::vector<uint8_t> byte_copy;  // nearest distance 1 to 14 with the same byte, 0 none
  JcMatch long_match = {0, 0};     // a match of kNiceLength or more at `end`, length 0 none
};

// Nearest positions by two-byte value, for the short form.
struct ShortFinder {
  std::vector<int32_t> head;  // by a hash of the two bytes; colliding pairs fail the compare
  int32_t chain[256];         // previous position with the same key, by position mod 256
  int shift = 16;             // 32 - bits of the key
};

static void InitShortFinder(ShortFinder* finder, size_t length) {
  int bits = 8;
  while (bits < 16 && (size_t{1} << bits) < length) ++bits;
  finder->shift = 32 - bits;
  finder->head.assign(size_t{1} << bits, -1);
}

static void FindShort(ShortFinder* finder, const uint8_t* data, size_t length, size_t pos,
                      uint8_t* best_length, uint8_t* best_distance) {
  *best_length = 0;
  *best_distance = 0;
  if (pos + 2 > length) return;
  uint32_t key = ((uint32_t{data[pos]} << 8 | data[pos + 1]) * 2654435761u) >> finder->shift;
  int32_t cur = finder->head[key];
  size_t limit = std::min<size_t>(5, length - pos);
  for (int steps = kShortDepth; cur >= 0 && steps > 0; --steps) {
    size_t distance = pos - static_cast<size_t>(cur);
    if (distance > 127) break;
    size_t len = JcCommonLength(data + cur, data + pos, limit);
    if (len > *best_length) {
      *best_length = static_cast<uint8_t>(len);
      *best_distance = static_cast<uint8_t>(distance);
      if (len == limit) break;
    }
    cur = finder->chain[cur & 255];
  }
  finder->chain[pos & 255] = finder->head[key];
  finder->head[key] = static_cast<int32_t>(pos);
}

// Gathers the candidates from `start` on, up to kSegmentLength positions or a long match.
static void GatherCandidates(JcMatchFinder* finder, ShortFinder* shorts, size_t start,
                             size_t segment_length, uint32_t nice_length, Candidates* c) {
  const uint8_t* data = finder->data;
  const size_t length = finder->length;
  size_t end = std::min(length, start + segment_length);
  c->start = start;
  c->first.clear();
  c->matches.clear();
  c->short_length.clear();
  c->short_distance.clear();
  c->byte_copy.clear();
  c->long_match = {0, 0};
  JcMatch found[kMaxMatches];
  size_t pos = start;
  for (; pos < end; ++pos) {
    int count = JcFindMatches(finder, pos, length - pos, found, kMaxMatches);
    if (count > 0 && found[count - 1].length >= nice_length) {
      c->long_match = found[count - 1];
      break;
    }
    c->first.push_back(static_cast<uint32_t>(c->matches.size()));
    c->matches.insert(c->matches.end(), found, found + count);
    uint8_t sl, sd;
    FindShort(shorts, data, length, pos, &sl, &sd);
    c->short_length.push_back(sl);
    c->short_distance.push_back(sd);
    uint8_t copy = 0;
    for (size_t d = 1; d <= 14 && d <= pos; ++d) {
      if (data[pos - d] == data[pos]) {
        copy = static_cast<uint8_t>(d);
        break;
      }
    }
    c->byte_copy.push_back(copy);
  }
  c->end = pos;
  c->first.push_back(static_cast<uint32_t>(c->matches.size()));
}

// [SECTION] Optimal parse of one stretch

struct ParseTables {
  std::vector<uint32_t> price;  // bits to reach start + r
  std::vector<uint32_t> last_offset;
  std::vector<JcOp> arrival;  // the command that reached start + r
};

// Forward dynamic programming over positions; each position keeps its cheapest arrival and the
// last offset that arrival leaves. Returns the bits of [start, end) and the commands in ops.
static uint32_t ParseStretch(const uint8_t* data, const Candidates& c, uint32_t initial_offset,
                             JcLiteralMode mode, int index_width, ParseTables* t,
                             std::vector<JcOp>* ops, uint32_t* final_offset) {
  const size_t start = c.start;
  const size_t count = c.end - start;
  t->price.assign(count + 1, kInfinity);
  t->last_offset.resize(count + 1);
  t->arrival.resize(count + 1);
  t->price[0] = 0;
  t->last_offset[0] = initial_offset;
  uint32_t* price = t->price.data();
  uint32_t* offsets = t->last_offset.data();
  JcOp* arrival = t->arrival.data();
  auto relax = [&](size_t to, uint32_t bits, uint32_t offset, JcOp op) {
    if (bits < price[to]) {
      price[to] = bits;
      offsets[to] = offset;
      arrival[to] = op;
    }
  };
  for (size_t r = 0; r < count; ++r) {
    const uint32_t p = price[r];
    const uint32_t lo = offsets[r];
    const size_t pos = start + r;
    const size_t room = count - r;
    const uint8_t byte = data[pos];

    int one = JcLiteralBits(mode, byte);
    JcOp op{kJcOpLiteral, 1, 0};
    if (byte == 0 && kJcZeroBits < one) {
      one = kJcZeroBits;
      op = {kJcOpZero, 1, 0};
    } else if (c.byte_copy[r] && kJcByteCopyBits < one) {
      one = kJcByteCopyBits;
      op = {kJcOpByteCopy, 1, c.byte_copy[r]};
    }
    relax(r + 1, p + one, lo, op);

    if (lo <= pos && room >= 2) {
      // Beyond kNiceLength only the whole repeat is worth a look.
      size_t len = JcCommonLength(data + pos, data + pos - lo, room);
      for (size_t l = 2; l <= len; l = l < kNiceLength || l == len ? l + 1 : len)
        relax(r + l, p + JcRepeatBits(static_cast<uint32_t>(l)), lo,
              {kJcOpRepeat, static_cast<uint32_t>(l), lo});
    }

    uint32_t sd = c.short_distance[r];
    for (uint32_t l = 2; l <= c.short_length[r] && l <= room; ++l)
      relax(r + l, p + kJcShortBits, sd, {kJcOpShort, l, sd});

    uint32_t covered = 1;
    for (uint32_t m = c.first[r]; m < c.first[r + 1]; ++m) {
      uint32_t d = c.matches[m].distance;
      uint32_t top = static_cast<uint32_t>(std::min<size_t>(c.matches[m].length, room));
      uint32_t bonus = JcLengthBonus(d);
      uint32_t l = std::max(covered + 1, bonus + 2);
      if (l <= top) {
        // Prefix, offset high part and index bits; the length's gamma follows.
        uint32_t head =
            p + 2 + static_cast<uint32_t>(JcGammaBits((d >> index_width) + 3) + index_width);
        for (; l <= top; ++l) relax(r + l, head + JcGammaBits(l - bonus), d, {kJcOpMatch, l, d});
      }
      covered = std::max(covered, top);
    }

    if (mode.width == 8 && room >= 256) relax(r + 256, p + kJcRawFirstBits, lo, {kJcOpRaw, 256, 0});
  }

  ops->clear();
  for (size_t r = count; r > 0;) {
    const JcOp& op = arrival[r];
    if (op.kind == kJcOpRaw && !ops->empty() && ops->back().kind == kJcOpRaw) {
      ops->back().length += 256;
    } else {
      ops->push_back(op);
    }
    r -= op.length;
  }
  std::reverse(ops->begin(), ops->end());
  *final_offset = offsets[count];
  return price[count];
}

// The 7-bit base covering most bytes of [begin, end), bases wrapping modulo 256; the share of
// bytes it covers in 1/1024.
static int BestLiteralBase(const uint8_t* begin, const uint8_t* end, int* share) {
  uint32_t histogram[256] = {};
  for (const uint8_t* p = begin; p < end; ++p) ++histogram[*p];
  uint32_t window = 0;
  for (int v = 0; v < 128; ++v) window += histogram[v];
  uint32_t best = window;
  int base = 0;
  for (int b = 1; b < 256; ++b) {
    window += histogram[(b + 127) & 255] - histogram[b - 1];
    if (window > best) {
      best = window;
      base = b;
    }
  }
  size_t total = static_cast<size_t>(end - begin);
  *share = total ? static_cast<int>(uint64_t{best} * 1024 / total) : 0;
  return base;
}

// [SECTION] Encoder

struct EncoderState {
  JcLiteralMode mode = {8, 0};  // in force
  int index_width = 8;
  uint32_t last_offset = 1;
};

// Bits of a parse's literals under each literal mode and of its new-offset matches under each
// index width 0 to 16; the other commands cost the same in every configuration.
static void ConfigurationBits(const uint8_t* data, size_t start, const std::vector<JcOp>& ops,
                              const JcLiteralMode* modes, int64_t* literal_bits,
                              int64_t* match_bits) {
  literal_bits[0] = literal_bits[1] = 0;
  for (int w = 0; w <= 16; ++w) match_bits[w] = 0;
  size_t pos = start;
  for (const JcOp& op : ops) {
    if (op.kind == kJcOpLiteral) {
      literal_bits[0] += JcLiteralBits(modes[0], data[pos]);
      literal_bits[1] += JcLiteralBits(modes[1], data[pos]);
    } else if (op.kind == kJcOpMatch) {
      for (int w = 0; w <= 16; ++w) match_bits[w] += JcMatchBits(op.distance, op.length, w);
    }
    pos += op.length;
  }
}

// Parses one stretch and chooses its literal mode and index width: one parse under the likely
// configuration, the path costed under the others, and a second parse under the best of those
// when it differs (kept only when it is cheaper). Returns the commands (an index-width command
// first when it changes) and the stretch's preferred literal mode.
static void ChooseStretch(const uint8_t* data, const Candidates& c, EncoderState* state,
                          ParseTables* tables, std::vector<JcOp>* best_ops,
                          JcLiteralMode* best_mode) {
  int share = 0;
  int base = BestLiteralBase(data + c.start, data + c.end, &share);
  const JcLiteralMode modes[2] = {{8, 0}, {7, base}};
  auto setup_bits = [&](JcLiteralMode m, int width) -> int64_t {
    bool same = state->mode.width == m.width && (m.width == 8 || state->mode.base == m.base);
    return (same ? 0 : JcLiteralModeBits(m)) +
           (width == state->index_width ? 0 : JcIndexWidthBits(width));
  };
  JcLiteralMode mode = modes[share >= 768 ? 1 : 0];
  int width = state->index_width;
  uint32_t final_offset = 0;
  int64_t bits =
      ParseStretch(data, c, state->last_offset, mode, width, tables, best_ops, &final_offset) +
      setup_bits(mode, width);
  std::vector<JcOp> ops;
  for (int round = 0; round < kConfigurationRounds; ++round) {
    // The path is valid in every configuration: cost it in each and take the cheapest.
    int64_t literal_bits[2], match_bits[17];
    ConfigurationBits(data, c.start, *best_ops, modes, literal_bits, match_bits);
    int m_now = mode.width == 7 ? 1 : 0;
    const int64_t path_bits = bits - literal_bits[m_now] - match_bits[width];
    JcLiteralMode try_mode = mode;
    int try_width = width;
    int64_t try_bits = bits;
    for (int m = 0; m < 2; ++m)
      for (int w = 0; w <= 16; ++w) {
        int64_t b = path_bits + literal_bits[m] + match_bits[w] + setup_bits(modes[m], w) -
                    setup_bits(mode, width);
        if (b < try_bits) {
          try_bits = b;
          try_mode = modes[m];
          try_width = w;
        }
      }
    if (try_bits >= bits) break;
    mode = try_mode;
    width = try_width;
    bits = try_bits;
    // A parse made for the new configuration may do better still.
    uint32_t offset = 0;
    int64_t again = ParseStretch(data, c, state->last_offset, mode, width, tables, &ops, &offset) +
                    setup_bits(mode, width);
    if (again >= bits) break;
    best_ops->swap(ops);
    final_offset = offset;
    bits = again;
  }
  if (width != state->index_width) {
    best_ops->insert(best_ops->begin(), JcOp{kJcOpIndexWidth, 0, static_cast<uint32_t>(width)});
    state->index_width = width;
  }
  *best_mode = mode;
  state->last_offset = final_offset;
}

int CompressBlock(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out) {
  out->clear();
  if (length == 0 || length > 0xFFFFFFFFu) return -1;
  JcMatchFinder finder;
  JcMatchFinderInit(&finder, data, length, JcWindowOfLevel(level, length), kChainDepth);
  ShortFinder shorts;
  InitShortFinder(&shorts, length);
  Candidates candidates;
  ParseTables tables;
  EncoderState state;
  std::vector<JcOp> ops;
  JcWriteHeader(out, data, length);
  JcBitWriter writer{out};
  state.mode = JcOpeningLiteralMode(data, length);
  JcWriteLiteralMode(&writer, state.mode);
  size_t pos = 0;
  while (pos < length) {
    GatherCandidates(&finder, &shorts, pos, kSegmentLength, kNiceLength, &candidates);
    JcLiteralMode preferred{8, 0};
    if (candidates.end > candidates.start) {
      ChooseStretch(data, candidates, &state, &tables, &ops, &preferred);
    } else {
      ops.clear();
    }
    JcWriteOps(&writer, data, &pos, ops.data(), ops.size(), preferred, &state.mode);
    JcMatch long_match = candidates.long_match;
    if (long_match.length > 0) {
      JcOp op{kJcOpMatch, long_match.length, long_match.distance};
      if (state.last_offset <= pos && JcCommonLength(data + pos, data + pos - state.last_offset,
                                                     long_match.length) == long_match.length) {
        op = {kJcOpRepeat, long_match.length, state.last_offset};
      }
      JcWriteOps(&writer, data, &pos, &op, 1, preferred, &state.mode);
      state.last_offset = op.distance;
      JcSkipTo(&finder, pos);
    }
    // Give up as soon as the output is larger than the data.
    if (out->size() > length) {
      out->clear();
      return -1;
    }
  }
  JcFinishStream(&writer);
  if (out->size() >= length) {
    out->clear();
    return -1;
  }
  return 0;
}

// [SECTION] Reference entry for the tests and the benchmark

int64_t JcParseBitsOptimal(const uint8_t* data, size_t length, size_t window, JcLiteralMode mode,
                           int index_width, std::vector<JcOp>* ops) {
  if (length == 0) return 0;
  JcMatchFinder finder;
  JcMatchFinderInit(&finder, data, length, window, kChainDepth);
  ShortFinder shorts;
  InitShortFinder(&shorts, length);
  Candidates candidates;
  GatherCandidates(&finder, &shorts, 0, length, 0xFFFFFFFFu, &candidates);
  ParseTables tables;
  uint32_t final_offset;
  return ParseStretch(data, candidates, 1, mode, index_width, &tables, ops, &final_offset);
}
