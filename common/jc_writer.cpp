// Writing "JC" blocks: header, the commands of a parse as bits, end of stream; the level's window.
#include "common/jc_codec.h"
#include "common/jc_internal.h"

// Serialises a parse and picks the search window for a level, capped at the data length. The
// header goes out as plain bytes; everything after it passes through JcPutBits, which packs bits
// from the top of each 32-bit word down and stores the word low byte first. The writer carries the
// unfinished word and the index width between calls, so JcFinishStream must come last to push out
// the remaining bits.
size_t JcWindowOfLevel(int level, size_t length) {
  size_t window = level >= 0 && level <= 2   ? 4096
                  : level >= 3 && level <= 5 ? 32768
                  : level == 6               ? 40960
                  : level == 7               ? 57344
                                             : 65536;
  if (window < 1024) window = 1024;
  if (window > length) window = length;
  return window;
}

static void PutLe32(std::vector<uint8_t>* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void JcWriteHeader(std::vector<uint8_t>* out, const uint8_t* data, size_t length) {
  out->push_back(0x4A);
  out->push_back(0x43);
  PutLe32(out, static_cast<uint32_t>(length));
  PutLe32(out, JcChecksum(data, length));
}

// Fewer than 32 bits are pending on entry, so 32 more still fit in 64. The value must have no bits
// above width, as it is ORed in unmasked. With 30 pending, 7 more make 37: one word leaves and 5
// bits stay.
void JcPutBits(JcBitWriter* writer, uint32_t value, int width) {
  writer->pending = writer->pending << width | value;
  writer->count += width;
  if (writer->count >= 32) {
    writer->count -= 32;
    PutLe32(writer->out, static_cast<uint32_t>(writer->pending >> writer->count));
    writer->pending &= (uint64_t{1} << writer->count) - 1;
  }
}

// Sends each binary digit below the leading one, followed by a bit that is 1 while more come: 6
// (110) becomes 11 00. The value must be at least 2, since 1 would write nothing.
static void PutGamma(JcBitWriter* writer, uint32_t value) {
  int digits = 31 - __builtin_clz(value);
  for (int i = digits - 1; i >= 0; --i) JcPutBits(writer, (value >> i & 1) << 1 | (i > 0), 2);
}

void JcWriteLiteralMode(JcBitWriter* writer, JcLiteralMode mode) {
  JcPutBits(writer, 0x20, 8);  // 001 0000 0: escape, literal width
  if (mode.width == 8) {
    JcPutBits(writer, 1, 1);
  } else {
    JcPutBits(writer, 0, 1);
    JcPutBits(writer, static_cast<uint32_t>(mode.base), 8);
  }
}

JcLiteralMode JcOpeningLiteralMode(const uint8_t* data, size_t length) {
  size_t count = length < 1024 ? length : 1024;
  uint8_t low = 255, high = 0;
  for (size_t i = 0; i < count; ++i) {
    low = data[i] < low ? data[i] : low;
    high = data[i] > high ? data[i] : high;
  }
  // The count test matters for empty data, where high - low is -255 and would pass as a narrow
  // span.
  if (count > 0 && low != high && high - low <= 127) return {7, low};
  return {8, 0};
}

void JcWriteOps(JcBitWriter* writer, const uint8_t* data, size_t* pos, const JcOp* ops,
                size_t count, JcLiteralMode preferred, JcLiteralMode* mode) {
  size_t p = *pos;
  for (size_t i = 0; i < count; ++i) {
    const JcOp& op = ops[i];
    switch (op.kind) {
      case kJcOpLiteral: {
        uint8_t byte = data[p];
        // With a preferred base of 32, byte 200 gives 168 and forces 8 bits; a later literal 97
        // gives 65 and switches back. Other commands leave the mode alone.
        if (!JcLiteralFits(*mode, byte)) {
          *mode = JcLiteralFits(preferred, byte) ? preferred : JcLiteralMode{8, 0};
          JcWriteLiteralMode(writer, *mode);
        } else if (mode->width == 8 && preferred.width == 7 && JcLiteralFits(preferred, byte)) {
          // Back to the narrow mode only when the next literal is one of its bytes.
          *mode = preferred;
          JcWriteLiteralMode(writer, *mode);
        }
        JcPutBits(writer, 1, 1);
        JcPutBits(writer, static_cast<uint8_t>(byte - mode->base), mode->width);
        break;
      }
      case kJcOpMatch: {
        int width = static_cast<int>(writer->index_width);
        JcPutBits(writer, 1, 2);
        // Adding 3 keeps the value clear of 2, which marks a repeat. Distance 1000 at width 8
        // gives gamma 6, then the low bits 232.
        PutGamma(writer, (op.distance >> width) + 3);
        JcPutBits(writer, op.distance & ((uint32_t{1} << width) - 1), width);
        PutGamma(writer, op.length - JcLengthBonus(op.distance));
        break;
      }
      case kJcOpRepeat:
        JcPutBits(writer, 1, 2);
        PutGamma(writer, 2);
        PutGamma(writer, op.length);
        break;
      case kJcOpShort:
        JcPutBits(writer, 0, 3);
        JcPutBits(writer, op.distance, 7);
        JcPutBits(writer, op.length - 2, 2);
        break;
      case kJcOpByteCopy:
        JcPutBits(writer, 1, 3);
        // Codes 0 and 1 are taken by the escape and the zero byte, so distances 1 to 14 become 2
        // to 15.
        JcPutBits(writer, op.distance + 1, 4);
        break;
      case kJcOpZero:
        JcPutBits(writer, 0x11, 7);  // 001 0001
        break;
      case kJcOpRaw:
        JcPutBits(writer, 0x21, 8);  // 001 0000 1
        for (uint32_t run = 0; run < op.length / 256; ++run) {
          for (int k = 0; k < 256; k += 4) {
            const uint8_t* b = data + p + 256 * run + k;
            JcPutBits(writer,
                      uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3], 32);
          }
          JcPutBits(writer, run + 1 < op.length / 256, 1);
        }
        break;
      case kJcOpIndexWidth: {
        int code = op.distance < 16 ? 1 : op.distance < 32 ? 2 : 3;
        // Offset 0 is no valid short distance, so it carries control codes: 0 ends the stream, 1
        // to 3 announce a width of 4, 5 or 6 bits.
        JcPutBits(writer, 0, 10);  // 000, offset 0
        JcPutBits(writer, static_cast<uint32_t>(code), 2);
        JcPutBits(writer, op.distance, code + 3);
        writer->index_width = op.distance;
        break;
      }
    }
    if (op.kind != kJcOpIndexWidth) p += op.length;
  }
  *pos = p;
}

void JcFinishStream(JcBitWriter* writer) {
  JcPutBits(writer, 0, kJcEndBits);
  // Skipped when the last word is already full, which would otherwise add a whole word of zeros.
  if (writer->count > 0) JcPutBits(writer, 0, 32 - writer->count);
}
