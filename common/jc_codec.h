// The "JC" block compression: a 10-byte header ("JC", unpacked size, checksum) and a bit stream
// of literal, match, repeat and raw-run commands in 32-bit little-endian words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Size of the header in front of the bit stream: "JC", unpacked size, checksum.
constexpr size_t kJcHeaderSize = 10;

// The farthest distance a match may reach back for a level (0 to 2: 4096, 3 to 5: 32768,
// 6: 40960, 7: 57344, any other: 65536), raised to at least 1024 and lowered to at most length.
size_t JcWindowOfLevel(int level, size_t length);

// Checksum of unpacked bytes: 32-bit little-endian words from the start, the last word being the
// last four bytes when length is no multiple of 4; 0 for fewer than 4 bytes.
uint32_t JcChecksum(const uint8_t* data, size_t length);

// Compresses with the window of the level: optimal parse over exact bit costs with the last
// offset kept, literal width and index width chosen per stretch of data. Returns 0 with the block
// in out, or -1 when compression fails or the result would not be smaller than the input.
int CompressBlock(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out);

// The simple baseline: longest match first, literals in the opening mode, index width 8. Decodes
// to the same bytes as CompressBlock's blocks, larger by about a fifth and some twenty times
// faster: for characters carried in pictures, where speed counts more than the last bytes.
int CompressBlockGreedy(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out);

// The unpacked size the header of a block of `size` stored bytes claims, read without decoding
// anything; -1 when the bytes hold no header (too short, wrong magic). A reader that knows the
// sizes it can take refuses a claim from this before it decompresses.
int64_t JcClaimedSize(const uint8_t* data, size_t size);

// Decompresses a block of `size` stored bytes.
// Safety: never reads beyond data + size and never writes beyond the unpacked size of the
// header; memory grows with the output actually produced, so a header that claims more than the
// stream can give fails without reserving it. Returns 0 with the bytes in out, or -1 (wrong
// magic, malformed stream, copy from before the start, short or excess output, checksum
// mismatch).
int DecompressBlock(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
