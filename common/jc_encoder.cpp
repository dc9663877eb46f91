// The near-optimal "JC" encoder: match candidates per stretch of data from binary trees, an
// optimal parse over exact bit costs keeping two last offsets per position, literal and index
// width chosen per stretch.
#include <algorithm>
#include <cstring>

#include "common/jc_codec.h"
#include "common/jc_internal.h"

// [SECTION] Limits

// Positions parsed together; bounds the parse's memory whatever the block's size.
constexpr size_t kSegmentLength = 32768;
// A match at least this long is taken as it is: it ends the stretch being parsed, which keeps
// long runs linear in time and costs next to nothing in size. The trees compare strings up to
// this length.
constexpr uint32_t kNiceLength = 192;
// Tree nodes visited per position, and matches kept per position.
constexpr int kTreeDepth = 16;
constexpr int kMaxMatches = 32;
// Of the positions a long match jumps over only the last ones go into the trees: the strings
// before them are there already, at the match's source. Keeping every one costs a tree walk of
// up to kNiceLength bytes per position for no measurable gain.
constexpr size_t kSkipTail = 32;
// Steps along the two-byte chain looking for the short form (distances up to 127).
constexpr int kShortDepth = 24;
constexpr uint32_t kInfinity = 0xFFFFFFFFu;
// Arrivals kept per position, each with its own last offset. Two take most of what more would
// (four: 0.2 % smaller sprite data at two thirds of the speed).
constexpr int kStates = 2;
// Lengths tried one by one; above this only the longest of each gamma class.
constexpr uint32_t kDenseLength = 8;
// An arrival this many bits above the cheapest at its position is not continued.
constexpr uint32_t kStateMargin = 24;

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

// Gathers the candidates from `start` on, up to `segment_length` positions or a match of the
// finder's nice length (the long match that ends the stretch).
static void GatherCandidates(JcTreeFinder* finder, ShortFinder* shorts, size_t start,
                             size_t segment_length, Candidates* c) {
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
    int count = JcTreeFindMatches(finder, pos, found, kMaxMatches);
    if (count > 0 && found[count - 1].length >= finder->nice_length) {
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

// An arrival at a position: the bits to get there, the last offset it leaves, the command that
// made it (its distance is that offset, or for a byte copy the candidate's) and which arrival at
// the command's start it continues. Lengths stay within a stretch, so 16 bits hold them.
struct Arrival {
  uint32_t price;
  uint32_t offset;
  uint16_t length;
  uint8_t kind;
  uint8_t from;
};

struct ParseTables {
  // kStates arrivals per position, cheapest first, each with its own last offset; unused ones
  // have the price kInfinity.
  std::vector<Arrival> arrivals;
  // What a new arrival at each position must beat: the dearest kept one, or the cheapest plus
  // kStateMargin. Dense, so that the many arrivals that lose are turned away without touching
  // the arrival table.
  std::vector<uint32_t> bar;
};

// Keeps the arrival when it is among the kStates cheapest at its position and no cheaper one
// leaves the same last offset.
static inline void Relax(ParseTables* t, size_t to, uint32_t price, uint32_t offset, uint8_t kind,
                         uint32_t length, uint8_t from) {
  if (price >= t->bar[to]) return;
  Arrival* at = t->arrivals.data() + to * kStates;
  const Arrival arrival{price, offset, static_cast<uint16_t>(length), kind, from};
  static_assert(kStates == 2, "the insert below keeps two arrivals");
  if (price < at[0].price) {
    if (at[0].offset != offset) at[1] = at[0];
    at[0] = arrival;
  } else {
    if (at[0].offset == offset) return;
    at[1] = arrival;
  }
  // Arrivals more than kStateMargin above the cheapest are never continued (see ParseStretch).
  t->bar[to] = std::min(at[kStates - 1].price, at[0].price + kStateMargin + 1);
}

// The lengths a command of `top` bytes is tried with from `l` on: every length up to
// kDenseLength, then only the longest of each gamma class (the same bits, the farthest reach) and
// `top` itself. `bonus` is what the decoder adds to the coded length.
static inline uint32_t NextLength(uint32_t l, uint32_t top, uint32_t bonus) {
  if (l < kDenseLength || l >= top) return l + 1;
  uint32_t coded = l + 1 - bonus;
  uint32_t class_end = (2u << (31 - __builtin_clz(coded))) - 1 + bonus;
  return std::min(class_end, top);
}

// Forward dynamic programming over positions. Every position keeps its kStates cheapest arrivals
// with different last offsets, so that a repeat can continue a path that was not the cheapest so
// far. Commands that set a new offset start from the cheapest arrival only: their cost does not
// depend on the last offset. Returns the bits of [start, end) and the commands in ops.
static uint32_t ParseStretch(const uint8_t* data, const Candidates& c, uint32_t initial_offset,
                             JcLiteralMode mode, int index_width, ParseTables* t,
                             std::vector<JcOp>* ops, uint32_t* final_offset) {
  const size_t start = c.start;
  const size_t count = c.end - start;
  t->arrivals.assign((count + 1) * kStates, Arrival{kInfinity, 0, 0, 0, 0});
  t->bar.assign(count + 1, kInfinity);
  Arrival* arrivals = t->arrivals.data();
  arrivals[0] = {0, initial_offset, 0, 0, 0};
  for (size_t r = 0; r < count; ++r) {
    const Arrival* here = arrivals + r * kStates;
    const size_t pos = start + r;
    const size_t room = count - r;
    const uint8_t byte = data[pos];

    int one = JcLiteralBits(mode, byte);
    uint8_t single = kJcOpLiteral;
    if (byte == 0 && kJcZeroBits < one) {
      one = kJcZeroBits;
      single = kJcOpZero;
    } else if (c.byte_copy[r] && kJcByteCopyBits < one) {
      one = kJcByteCopyBits;
      single = kJcOpByteCopy;
    }
    if (here[0].price == kInfinity) continue;  // keeps the margin below from wrapping
    // An arrival much dearer than the cheapest rarely wins back the difference with a repeat.
    const uint32_t margin = here[0].price + kStateMargin;
    for (int k = 0; k < kStates && here[k].price <= margin; ++k) {
      const uint32_t p = here[k].price;
      const uint32_t lo = here[k].offset;
      const uint8_t from = static_cast<uint8_t>(k);
      Relax(t, r + 1, p + one, lo, single, 1, from);
      // A repeat straight after a copy from the same offset never beats the longer copy, which
      // was tried already.
      const bool after_copy = here[k].kind == kJcOpMatch || here[k].kind == kJcOpRepeat;
      if (lo <= pos && room >= 2 && !after_copy) {
        uint32_t len = static_cast<uint32_t>(JcCommonLength(data + pos, data + pos - lo, room));
        for (uint32_t l = 2; l <= len; l = NextLength(l, len, 0))
          Relax(t, r + l, p + JcRepeatBits(l), lo, kJcOpRepeat, l, from);
      }
      if (mode.width == 8 && room >= 256)
        Relax(t, r + 256, p + kJcRawFirstBits, lo, kJcOpRaw, 256, from);
    }
    const uint32_t p = here[0].price;

    uint32_t sd = c.short_distance[r];
    for (uint32_t l = 2; l <= c.short_length[r] && l <= room; ++l)
      Relax(t, r + l, p + kJcShortBits, sd, kJcOpShort, l, 0);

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
        for (; l <= top; l = NextLength(l, top, bonus))
          Relax(t, r + l, head + JcGammaBits(l - bonus), d, kJcOpMatch, l, 0);
      }
      covered = std::max(covered, top);
    }
  }

  // A long match that ended the stretch follows the arrival it is cheapest after: as a repeat
  // after one whose last offset reproduces it, else as a new offset.
  int k = 0;
  uint32_t total = arrivals[count * kStates].price;
  uint32_t offset = arrivals[count * kStates].offset;
  JcOp last{kJcOpLiteral, 0, 0};
  if (c.long_match.length > 0) {
    const size_t pos = c.end;
    const uint32_t n = c.long_match.length;
    last = {kJcOpMatch, n, c.long_match.distance};
    total += static_cast<uint32_t>(JcMatchBits(last.distance, n, index_width));
    offset = last.distance;
    for (int s = 0; s < kStates; ++s) {
      const Arrival& a = arrivals[count * kStates + s];
      if (a.price == kInfinity || a.offset > pos) continue;
      uint32_t bits = a.price + static_cast<uint32_t>(JcRepeatBits(n));
      if (bits < total && JcCommonLength(data + pos, data + pos - a.offset, n) == n) {
        total = bits;
        last = {kJcOpRepeat, n, a.offset};
        offset = a.offset;
        k = s;
      }
    }
  }
  ops->clear();
  if (last.length > 0) ops->push_back(last);
  for (size_t r = count; r > 0;) {
    const Arrival& a = arrivals[r * kStates + k];
    r -= a.length;
    if (a.kind == kJcOpRaw && !ops->empty() && ops->back().kind == kJcOpRaw) {
      ops->back().length += 256;
    } else {
      uint32_t distance = a.kind == kJcOpByteCopy ? c.byte_copy[r]
                          : a.kind == kJcOpMatch || a.kind == kJcOpShort || a.kind == kJcOpRepeat
                              ? a.offset
                              : 0;
      ops->push_back({a.kind, a.length, distance});
    }
    k = a.from;
  }
  std::reverse(ops->begin(), ops->end());
  *final_offset = offset;
  return total;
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

// A path over the candidates taking the longest copy at each position, else one byte: a cheap
// sample of the distances and literals a parse will use. Returns its bits.
static uint32_t GreedyPath(const uint8_t* data, const Candidates& c, uint32_t initial_offset,
                           JcLiteralMode mode, int index_width, std::vector<JcOp>* ops,
                           uint32_t* final_offset) {
  ops->clear();
  uint32_t bits = 0, lo = initial_offset;
  const size_t count = c.end - c.start;
  for (size_t r = 0; r < count;) {
    const size_t pos = c.start + r;
    const size_t room = count - r;
    JcOp op{kJcOpLiteral, 1, 0};
    int cost = JcLiteralBits(mode, data[pos]);
    uint32_t rep =
        lo <= pos ? static_cast<uint32_t>(JcCommonLength(data + pos, data + pos - lo, room)) : 0;
    uint32_t m_len = 0, m_dist = 0;
    if (c.first[r + 1] > c.first[r]) {
      const JcMatch& m = c.matches[c.first[r + 1] - 1];
      m_len = static_cast<uint32_t>(std::min<size_t>(m.length, room));
      m_dist = m.distance;
    }
    if (rep >= 2 && rep + 1 >= m_len) {
      op = {kJcOpRepeat, rep, lo};
      cost = JcRepeatBits(rep);
    } else if (m_len > 0 && JcMatchBits(m_dist, m_len, index_width) < kJcNoCost) {
      op = {kJcOpMatch, m_len, m_dist};
      cost = JcMatchBits(m_dist, m_len, index_width);
    } else if (c.short_length[r] >= 2 && c.short_length[r] <= room) {
      op = {kJcOpShort, c.short_length[r], c.short_distance[r]};
      cost = kJcShortBits;
    } else if (data[pos] == 0 && kJcZeroBits < cost) {
      op = {kJcOpZero, 1, 0};
      cost = kJcZeroBits;
    } else if (c.byte_copy[r] && kJcByteCopyBits < cost) {
      op = {kJcOpByteCopy, 1, c.byte_copy[r]};
      cost = kJcByteCopyBits;
    }
    if (op.kind == kJcOpMatch || op.kind == kJcOpShort) lo = op.distance;
    bits += static_cast<uint32_t>(cost);
    ops->push_back(op);
    r += op.length;
  }
  if (c.long_match.length > 0) {
    ops->push_back({kJcOpMatch, c.long_match.length, c.long_match.distance});
    bits +=
        static_cast<uint32_t>(JcMatchBits(c.long_match.distance, c.long_match.length, index_width));
    lo = c.long_match.distance;
  }
  *final_offset = lo;
  return bits;
}

// Parses one stretch and chooses its literal mode and index width: the greedy path costed under
// every configuration, then the parse under the cheapest (the greedy path is kept in the rare
// case that it is still cheaper). Returns the commands (an index-width command first when it
// changes) and the stretch's preferred literal mode.
static void ChooseStretch(const uint8_t* data, const Candidates& c, EncoderState* state,
                          ParseTables* tables, std::vector<JcOp>* best_ops, std::vector<JcOp>* ops,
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
  int64_t bits = GreedyPath(data, c, state->last_offset, mode, width, best_ops, &final_offset) +
                 setup_bits(mode, width);
  // The path is valid in every configuration: cost it in each and take the cheapest.
  int64_t literal_bits[2], match_bits[17];
  ConfigurationBits(data, c.start, *best_ops, modes, literal_bits, match_bits);
  const int m_now = mode.width == 7 ? 1 : 0;
  const int64_t path_bits =
      bits - literal_bits[m_now] - match_bits[width] - setup_bits(mode, width);
  for (int m = 0; m < 2; ++m)
    for (int w = 0; w <= 16; ++w) {
      int64_t b = path_bits + literal_bits[m] + match_bits[w] + setup_bits(modes[m], w);
      if (b < bits) {
        bits = b;
        mode = modes[m];
        width = w;
      }
    }
  uint32_t offset = 0;
  int64_t full = ParseStretch(data, c, state->last_offset, mode, width, tables, ops, &offset) +
                 setup_bits(mode, width);
  if (full <= bits) {
    best_ops->swap(*ops);
    final_offset = offset;
  }
  if (width != state->index_width) {
    best_ops->insert(best_ops->begin(), JcOp{kJcOpIndexWidth, 0, static_cast<uint32_t>(width)});
    state->index_width = width;
  }
  *best_mode = mode;
  state->last_offset = final_offset;
}

// The encoder's working memory, kept from block to block so that a block does not pay for fresh
// pages (the tables reach a few MiB); blocks are compressed one at a time.
struct EncoderWork {
  JcTreeFinder finder;
  ShortFinder shorts;
  Candidates candidates;
  ParseTables tables;
  std::vector<JcOp> ops;
  std::vector<JcOp> spare_ops;
};
static EncoderWork g_encoder_work;

int CompressBlock(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out) {
  out->clear();
  if (length == 0 || length > 0xFFFFFFFFu) return -1;
  EncoderWork& w = g_encoder_work;
  JcTreeFinderInit(&w.finder, data, length, JcWindowOfLevel(level, length), kTreeDepth,
                   kNiceLength);
  InitShortFinder(&w.shorts, length);
  EncoderState state;
  JcWriteHeader(out, data, length);
  JcBitWriter writer{out};
  state.mode = JcOpeningLiteralMode(data, length);
  JcWriteLiteralMode(&writer, state.mode);
  size_t pos = 0;
  while (pos < length) {
    GatherCandidates(&w.finder, &w.shorts, pos, kSegmentLength, &w.candidates);
    JcLiteralMode preferred{8, 0};
    ChooseStretch(data, w.candidates, &state, &w.tables, &w.ops, &w.spare_ops, &preferred);
    JcWriteOps(&writer, data, &pos, w.ops.data(), w.ops.size(), preferred, &state.mode);
    if (pos > w.finder.inserted + kSkipTail) w.finder.inserted = pos - kSkipTail;
    JcTreeSkipTo(&w.finder, pos);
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
  if (length > kSegmentLength) return -1;
  JcTreeFinder finder;
  JcTreeFinderInit(&finder, data, length, window, kTreeDepth, 0xFFFFFFFFu);
  ShortFinder shorts;
  InitShortFinder(&shorts, length);
  Candidates candidates;
  GatherCandidates(&finder, &shorts, 0, length, &candidates);
  ParseTables tables;
  uint32_t final_offset;
  return ParseStretch(data, candidates, 1, mode, index_width, &tables, ops, &final_offset);
}
