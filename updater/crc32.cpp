// CRC-32 by carry-less multiplication folding where the processor has it, otherwise by slicing
// over 16 bytes at a time; and the CRC of a file.
#include "updater/crc32.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/files.h"

namespace {

// g_crc_table[k][b]: the CRC of byte b followed by k zero bytes; row 0 is the classic table.
uint32_t g_crc_table[16][256];
bool g_crc_ready = false;  // the tables are built

constexpr uint32_t kPolynomial = 0xEDB88320u;  // reflected ISO-HDLC polynomial

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // the slicing below assumes a little-endian host
}

}  // namespace

void Crc32Init() {
  if (g_crc_ready) return;
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
    g_crc_table[0][b] = c;
  }
  for (uint32_t b = 0; b < 256; ++b)
    for (int k = 1; k < 16; ++k)
      g_crc_table[k][b] =
          (g_crc_table[k - 1][b] >> 8) ^ g_crc_table[0][g_crc_table[k - 1][b] & 255];
  g_crc_ready = true;
}

#if defined(__x86_64__)
namespace {

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const uint8_t* q) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// x times the key's two halves, the products added to the next 128 bits.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i key, __m128i next) {
  __m128i lo = _mm_clmulepi64_si128(x, key, 0x00);
  __m128i hi = _mm_clmulepi64_si128(x, key, 0x11);
  return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

// Folds 64-byte stretches into four 128-bit lanes and those into one register, then reduces it
// to 32 bits (Barrett). The constants are powers of x modulo the polynomial, bit-reflected:
// x^(4*128+32) and x^(4*128-32) for the four-lane fold, x^(128+32) and x^(128-32) for one lane,
// x^64 for 64 to 32 bits, and the polynomial with its Barrett quotient. Takes and gives the
// inner (complemented) state; length at least 64 and a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldClmul(uint32_t c, const uint8_t* p,
                                                            size_t length) {
  alignas(16) static const uint64_t kFour[2] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const uint64_t kOne[2] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const uint64_t kSixtyFour[2] = {0x0163cd6124, 0};
  alignas(16) static const uint64_t kBarrett[2] = {0x01db710641, 0x01f7011641};
  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
  __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kFour));
  p += 64;
  length -= 64;
  while (length >= 64) {
    x1 = Fold(x1, k, Load(p));
    x2 = Fold(x2, k, Load(p + 16));
    x3 = Fold(x3, k, Load(p + 32));
    x4 = Fold(x4, k, Load(p + 48));
    p += 64;
    length -= 64;
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(kOne));
  x1 = Fold(x1, k, x2);
  x1 = Fold(x1, k, x3);
  x1 = Fold(x1, k, x4);
  while (length >= 16) {
    x1 = Fold(x1, k, Load(p));
    p += 16;
    length -= 16;
  }
  // 128 to 64 bits, then 64 to 32.
  __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
  x2 = _mm_clmulepi64_si128(x1, k, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kSixtyFour));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x00), x2);
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(kBarrett));
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x10);
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, mask), k, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

// Whether the processor multiplies without carry; decided once.
const bool g_have_clmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");

}  // namespace
#endif

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t length) {
#if defined(__x86_64__)
  if (g_have_clmul && length >= 64) {
    size_t folded = length & ~size_t{15};
    uint32_t c = FoldClmul(~crc, data, folded);
    return Crc32UpdateSliced(~c, data + folded, length - folded);
  }
#endif
  return Crc32UpdateSliced(crc, data, length);
}

uint32_t Crc32UpdateSliced(uint32_t crc, const uint8_t* data, size_t length) {
  if (!g_crc_ready) Crc32Init();
  const auto& t = g_crc_table;
  uint32_t c = ~crc;
  while (length >= 16) {
    uint32_t a = Load32(data) ^ c, b = Load32(data + 4), d = Load32(data + 8),
             e = Load32(data + 12);
    c = t[15][a & 255] ^ t[14][(a >> 8) & 255] ^ t[13][(a >> 16) & 255] ^ t[12][a >> 24] ^
        t[11][b & 255] ^ t[10][(b >> 8) & 255] ^ t[9][(b >> 16) & 255] ^ t[8][b >> 24] ^
        t[7][d & 255] ^ t[6][(d >> 8) & 255] ^ t[5][(d >> 16) & 255] ^ t[4][d >> 24] ^
        t[3][e & 255] ^ t[2][(e >> 8) & 255] ^ t[1][(e >> 16) & 255] ^ t[0][e >> 24];
    data += 16;
    length -= 16;
  }
  while (length--) c = (c >> 8) ^ t[0][(c ^ *data++) & 255];
  return ~c;
}

int Crc32OfFile(const std::string& path, uint32_t* crc) {
  *crc = 0;
  FILE* f = OpenInputStream(path);
  if (!f) return -1;
  std::vector<uint8_t> buffer(1 << 16);
  uint32_t c = 0;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
    c = Crc32Update(c, buffer.data(), got);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return -2;
  *crc = c;
  return 0;
}

std::string HexUpper(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}
