// The greedy "JC" encoder: the longest match at each position, else a literal in the opening
// literal mode. The benchmark's baseline for the optimal parse.
#include "common/jc_codec.h"
#include "common/jc_internal.h"

// Parses the whole block into commands first, then writes header, opening literal mode, commands
// and end of stream to out in that order. Returns 0 on success, or -1 with out empty when the data
// is empty, its length exceeds 32 bits or the block would not be smaller.
int CompressBlockGreedy(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out) {
  out->clear();
  if (length == 0 || length > 0xFFFFFFFFu) return -1;
  JcMatchFinder finder;
  JcMatchFinderInit(&finder, data, length, JcWindowOfLevel(level, length), 32);
  std::vector<JcOp> ops;
  uint32_t last_offset = 1;
  JcMatch matches[32];
  for (size_t pos = 0; pos < length;) {
    int count = JcFindMatches(&finder, pos, length - pos, matches, 32);
    JcOp op{kJcOpLiteral, 1, 0};
    if (count > 0) {
      JcMatch m = matches[count - 1];
      if (m.distance == last_offset) {
        op = {kJcOpRepeat, m.length, m.distance};
      } else if (m.distance < 128 && m.length < 6) {
        op = {kJcOpShort, m.length < 5 ? m.length : 5, m.distance};
      } else if (m.length >= JcLengthBonus(m.distance) + 2) {
        // A match too short for its distance stays a literal: at distance 20000 the minimum is 4
        // bytes.
        op = {kJcOpMatch, m.length, m.distance};
      }
    }
    if (op.kind != kJcOpLiteral && op.kind != kJcOpRepeat) last_offset = op.distance;
    ops.push_back(op);
    pos += op.length;
    JcSkipTo(&finder, pos);
  }
  JcWriteHeader(out, data, length);
  JcBitWriter writer{out};
  JcLiteralMode mode = JcOpeningLiteralMode(data, length);
  JcWriteLiteralMode(&writer, mode);
  size_t pos = 0;
  // The copy of mode is the one to return to; the pointer tracks the one in force.
  JcWriteOps(&writer, data, &pos, ops.data(), ops.size(), mode, &mode);
  JcFinishStream(&writer);
  if (out->size() >= length) {
    out->clear();
    return -1;
  }
  return 0;
}
