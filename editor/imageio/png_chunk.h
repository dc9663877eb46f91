// Chunks of PNG files: building one, putting it into an encoded PNG before its end, and finding
// one again. Programs that do not know a chunk whose name starts with a small letter skip it, so
// a picture can carry data of its own and still read everywhere as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The chunk with its length, four-letter type, data and CRC.
std::vector<uint8_t> MakePngChunk(const char* type, const uint8_t* data, size_t size);
// The signature, the chunks (as MakePngChunk makes them) and an "IEND": the smallest bytes the
// chunk readers take for a PNG (tests and fuzz seeds build theirs with it).
std::vector<uint8_t> PngOfChunks(const std::vector<std::vector<uint8_t>>& chunks);
// Puts the chunk (as MakePngChunk makes it) in front of the PNG's "IEND". Returns 0, or -1 when
// the bytes are no PNG whose chunks lead to an "IEND" (they are then unchanged).
int InsertPngChunk(std::vector<uint8_t>* png, const std::vector<uint8_t>& chunk);
// The data of the first chunk of the type whose CRC is right, before the "IEND". Returns 0, or -1
// when the bytes are no PNG or hold no such chunk.
// Safety: reads only png[0, size); a length that reaches past the end ends the search.
int FindPngChunk(const uint8_t* png, size_t size, const char* type, std::vector<uint8_t>* data);
