// CRC-32 by slicing over 16 bytes at a time, and the CRC of a file.
#include "updater/crc32.h"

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

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t length) {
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
  FILE* f = std::fopen(NativePath(path).c_str(), "rb");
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
