// Hostile container blocks for tests and fuzz seeds: a few bytes of "JC" stream that claim, and
// really produce, an unpacked size of gigabytes. Header only, without the test framework, so
// that the fuzz targets share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A "JC" block of `claim` bytes (at least 2): 8-bit literals, one literal "A", one repeat of
// claim - 1 bytes from distance 1, the end. No checksum, so nothing is compared. 22 bytes.
inline std::vector<uint8_t> JcBombStream(uint32_t claim) {
  std::string bits =
      "0010000"
      "01"
      "1"
      "01000001"
      "01"
      "00";  // width 8, "A", repeat
  uint32_t length = claim - 1;
  int top = 31 - __builtin_clz(length);
  for (int i = top - 1; i >= 0; --i)
    bits += std::string(1, '0' + (length >> i & 1)) + (i ? "1" : "0");
  bits +=
      "000"
      "0000000"
      "00";  // end of stream
  while (bits.size() % 32) bits += '0';
  std::vector<uint8_t> out = {'J', 'C'};
  for (uint32_t v : {claim, 0u})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  for (size_t w = 0; w < bits.size(); w += 32) {
    uint32_t word = 0;
    for (int b = 0; b < 32; ++b) word = word << 1 | (bits[w + b] == '1');
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  return out;
}

// The bomb as a container block: the container's size field claims the same as the stream
// (or `container_claim` when given), then the stored size and the stream. 30 bytes.
inline std::vector<uint8_t> ContainerBombBlock(uint32_t claim, uint32_t container_claim = 0) {
  std::vector<uint8_t> stream = JcBombStream(claim);
  std::vector<uint8_t> out;
  for (uint32_t v : {container_claim ? container_claim : claim, uint32_t(stream.size())})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

// The bomb as a picture carries a character: the kind byte "packed" (1), then the stream. In a
// "vlCH" chunk of an otherwise empty PNG it makes a file of 55 bytes.
inline std::vector<uint8_t> PackedCharacterBomb(uint32_t claim) {
  std::vector<uint8_t> out = {1};
  const std::vector<uint8_t> stream = JcBombStream(claim);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

// The same as the one cell (0) of a sheet's "vlCS" chunk: the version (1), the cell, the length
// of its data (big-endian) and the data.
inline std::vector<uint8_t> SheetCellBomb(uint32_t claim) {
  const std::vector<uint8_t> cell = PackedCharacterBomb(claim);
  std::vector<uint8_t> out = {1, 0};
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(cell.size() >> shift));
  out.insert(out.end(), cell.begin(), cell.end());
  return out;
}

// The claim of the bombs: just under 4 GiB.
constexpr uint32_t kBombClaim = 0xFFFFFFF0u;
