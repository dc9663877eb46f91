// The "JC" block compression: a 10-byte header ("JC", unpacked size, checksum) and a bit stream
// of literal, match, repeat and raw-run commands in 32-bit little-endian words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses with the window of the level. Returns 0 with the block in out, or -1 when
// compression fails or the result would not be smaller than the input.
int CompressBlock(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out);

// Decompresses a block of `size` stored bytes.
// Safety: never reads beyond data + size and never writes beyond the unpacked size of the
// header; memory grows with the output actually produced, so a header that claims more than the
// stream can give fails without reserving it. Returns 0 with the bytes in out, or -1 (wrong
// magic, malformed stream, copy from before the start, short or excess output, checksum
// mismatch).
int DecompressBlock(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
