// The "JC" decoder and the checksum of unpacked data.
#include <cstring>

#include "common/byte_order.h"
#include "common/jc_codec.h"

// [SECTION] Checksum

static uint32_t ChecksumStep(uint32_t h, uint32_t w) {
  return (h + w) ^ ((w << 1) + 1 + (w >> 31));
}

uint32_t JcChecksum(const uint8_t* data, size_t length) {
  if (length < 4) return 0;
  uint32_t h = 0;
  size_t i = 0;
  for (; i + 4 <= length; i += 4) h = ChecksumStep(h, LoadLe32(data + i));
  if (i < length) h = ChecksumStep(h, LoadLe32(data + length - 4));
  return h;
}

// [SECTION] Decoder

// Extra length of a new-offset match by its offset: short offsets have the short form for small
// lengths, far ones cost more bits, so the stream never spends codes on lengths that do not pay.
static uint64_t MatchLengthBonus(uint64_t offset) {
  if (offset < 128) return 4;
  if (offset < 639) return 0;
  if (offset < 14335) return 1;
  if (offset < 65536) return 2;
  return 3;
}

int64_t JcClaimedSize(const uint8_t* data, size_t size) {
  if (size < kJcHeaderSize || data[0] != 0x4A || data[1] != 0x43) return -1;
  return LoadLe32(data + 2);
}

int DecompressBlock(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  out->clear();
  const int64_t claim = JcClaimedSize(data, size);
  if (claim < 0) return -1;
  const size_t n = static_cast<size_t>(claim);
  const uint32_t stored_checksum = LoadLe32(data + 6);

  // The bit stream: whole 32-bit words only; bits are taken from the most significant end.
  const uint8_t* next = data + kJcHeaderSize;
  const uint8_t* const words_end = next + (size - kJcHeaderSize) / 4 * 4;
  uint64_t bits = 0;  // unread bits, left-aligned
  int count = 0;      // number of unread bits in `bits`
  auto refill = [&]() {
    if (count <= 32 && next != words_end) {
      bits |= static_cast<uint64_t>(LoadLe32(next)) << (32 - count);
      count += 32;
      next += 4;
    }
  };
  // Reads 1 to 32 bits; false when the stream runs out.
  auto read = [&](int width, uint32_t* value) -> bool {
    if (count < width) {
      refill();
      if (count < width) return false;
    }
    *value = static_cast<uint32_t>(bits >> (64 - width));
    bits <<= width;
    count -= width;
    return true;
  };
  // Gamma value: pairs of (value bit, continue bit), starting from 1. Values beyond 2^33 can
  // reach no valid length or offset, so they end the stream as malformed.
  auto read_gamma = [&](uint64_t* value) -> bool {
    uint64_t v = 1;
    for (;;) {
      uint32_t pair;
      if (!read(2, &pair)) return false;
      v = 2 * v + (pair >> 1);
      if (!(pair & 1)) break;
      if (v > (uint64_t{1} << 33)) return false;
    }
    *value = v;
    return true;
  };

  // The output grows as it is produced, never on the header's word alone.
  size_t capacity = n < 4 * size + 4096 ? n : 4 * size + 4096;
  out->resize(capacity);
  uint8_t* o = out->data();
  size_t pos = 0;
  auto ensure = [&](uint64_t more) -> bool {
    if (more > n - pos) return false;
    if (pos + more > capacity) {
      size_t grown = capacity * 2 > pos + more ? capacity * 2 : pos + more;
      capacity = grown < n ? grown : n;
      out->resize(capacity);
      o = out->data();
    }
    return true;
  };
  auto copy = [&](uint64_t distance, uint64_t length) -> bool {
    if (distance == 0 || distance > pos || !ensure(length)) return false;
    uint8_t* dst = o + pos;
    const uint8_t* src = dst - distance;
    if (length <= 16 && distance >= 16 && pos + 16 <= capacity) {
      // Short copies, the commonest: 16 bytes in two fixed moves instead of a call; the bytes
      // past `length` are overwritten by what follows.
      uint64_t a, b;
      std::memcpy(&a, src, 8);
      std::memcpy(&b, src + 8, 8);
      std::memcpy(dst, &a, 8);
      std::memcpy(dst + 8, &b, 8);
    } else if (distance >= length) {
      std::memcpy(dst, src, length);
    } else if (distance == 1) {
      std::memset(dst, *src, length);
    } else {
      for (uint64_t i = 0; i < length; ++i) dst[i] = src[i];
    }
    pos += length;
    return true;
  };

  uint64_t last_offset = 1;
  int index_width = 8;
  int literal_width = 8;
  uint32_t literal_base = 0;
  bool ok = false;
  for (;;) {
    uint32_t bit;
    if (count < 32) refill();
    if (!read(1, &bit)) break;
    if (bit) {  // 1: literal
      uint32_t v;
      if (!read(literal_width, &v) || !ensure(1)) break;
      o[pos++] = static_cast<uint8_t>(v + literal_base);
      continue;
    }
    if (!read(1, &bit)) break;
    if (bit) {  // 01: match
      uint64_t g, length;
      if (!read_gamma(&g)) break;
      if (g == 2) {
        if (!read_gamma(&length) || !copy(last_offset, length)) break;
        continue;
      }
      uint64_t low = 0;
      if (index_width > 32) {
        uint32_t high_part, low_part;
        if (!read(index_width - 32, &high_part) || !read(32, &low_part)) break;
        low = static_cast<uint64_t>(high_part) << 32 | low_part;
      } else if (index_width > 0) {
        uint32_t part;
        if (!read(index_width, &part)) break;
        low = part;
      }
      // An offset beyond 2^40 is beyond any output; checked before shifting.
      if (g - 3 > (uint64_t{1} << 40) >> index_width) break;
      uint64_t offset = ((g - 3) << index_width) | low;
      if (!read_gamma(&length)) break;
      if (!copy(offset, length + MatchLengthBonus(offset))) break;
      last_offset = offset;
      continue;
    }
    if (!read(1, &bit)) break;
    if (bit) {  // 001: zero byte, single-byte copy, escape
      uint32_t v;
      if (!read(4, &v)) break;
      if (v == 1) {
        if (!ensure(1)) break;
        o[pos++] = 0;
        continue;
      }
      if (v >= 2) {
        if (!copy(v - 1, 1)) break;
        continue;
      }
      if (!read(1, &bit)) break;
      if (bit) {  // raw runs of 256 bytes, each followed by a "another one" bit
        bool fine = true;
        for (;;) {
          if (!ensure(256)) {
            fine = false;
            break;
          }
          for (int i = 0; i < 256 && fine; ++i) {
            uint32_t byte = 0;
            fine = read(8, &byte);
            o[pos++] = static_cast<uint8_t>(byte);
          }
          if (!fine || !read(1, &bit)) {
            fine = false;
            break;
          }
          if (!bit) break;
        }
        if (!fine) break;
        continue;
      }
      uint32_t b;
      if (!read(1, &b)) break;
      literal_width = 7 + static_cast<int>(b);
      literal_base = 0;
      if (literal_width == 7 && !read(8, &literal_base)) break;
      continue;
    }
    // 000: short match, end of stream, index width
    uint32_t offset, code;
    if (!read(7, &offset) || !read(2, &code)) break;
    if (offset != 0) {
      if (!copy(offset, code + 2)) break;
      last_offset = offset;
      continue;
    }
    if (code == 0) {
      ok = true;
      break;
    }
    uint32_t width;
    if (!read(static_cast<int>(code) + 3, &width)) break;
    index_width = static_cast<int>(width);
  }
  if (!ok || pos != n) {
    out->clear();
    return -1;
  }
  out->resize(pos);
#ifndef VELMOR_FUZZ_NO_CHECKSUM
  if (stored_checksum != 0 && n >= 4 && JcChecksum(out->data(), n) != stored_checksum) {
    out->clear();
    return -1;
  }
#else
  (void)stored_checksum;
#endif
  return 0;
}
