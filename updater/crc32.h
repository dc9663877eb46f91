// CRC-32 (ISO-HDLC, as zlib and PNG use it) over package files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Builds the lookup tables; the programs call it once at start, Crc32 also on first use.
void Crc32Init();
// The CRC-32 of the bytes, continuing from a previous value (0 to start).
uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t length);
// The same by tables alone, where the processor has no carry-less multiplication.
uint32_t Crc32UpdateSliced(uint32_t crc, const uint8_t* data, size_t length);
inline uint32_t Crc32(const uint8_t* data, size_t length) {
  return Crc32Update(0, data, length);
}
// The CRC-32 of a whole file, read in pieces. Returns 0, -1 when it cannot be opened, -2 when
// reading fails.
int Crc32OfFile(const std::string& path, uint32_t* crc);
// Upper-case hexadecimal without leading zeros ("0" for 0).
std::string HexUpper(uint32_t value);
