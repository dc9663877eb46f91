// Owns the PNG chunk walk: signature, big-endian lengths, CRC-32 over type and data.
#include "editor/imageio/png_chunk.h"

#include <zlib.h>

#include <cstring>

namespace {

// Builds single chunks, joins them into a PNG, and finds or inserts a chunk in existing PNG bytes.
// A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the 12 bytes added
// throughout. Searching and inserting share one walk and differ only in the test they pass to it;
// offset 0 can mean "not found" because the signature occupies it.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t LoadBe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void StoreBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

uint32_t ChunkCrc(const uint8_t* type_and_data, size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0, Z_NULL, 0), type_and_data, static_cast<uInt>(size)));
}

// Calls visit(offset of the chunk, length, type) for each whole chunk after the signature until it
// returns true, the "IEND" has been visited or the bytes end; the offset of the chunk it stopped
// at, or 0. Bytes after the "IEND" are no part of the picture: every PNG reader ignores them, so
// a chunk there would be data no picture program shows or keeps.
template <typename Visit>
size_t WalkChunks(const uint8_t* png, size_t size, Visit visit) {
  if (size < sizeof kSignature || std::memcmp(png, kSignature, sizeof kSignature) != 0) return 0;
  size_t at = sizeof kSignature;
  while (size - at >= 12) {
    const uint32_t length = LoadBe32(png + at);
    if (length > size - at - 12) return 0;
    if (visit(at, length, png + at + 4)) return at;
    if (std::memcmp(png + at + 4, "IEND", 4) == 0) return 0;
    at += 12 + static_cast<size_t>(length);
  }
  return 0;
}

}  // namespace

std::vector<uint8_t> MakePngChunk(const char* type, const uint8_t* data, size_t size) {
  std::vector<uint8_t> chunk(12 + size);
  StoreBe32(chunk.data(), static_cast<uint32_t>(size));
  std::memcpy(chunk.data() + 4, type, 4);
  if (size > 0) std::memcpy(chunk.data() + 8, data, size);
  // The CRC leaves out the length field; for an empty chunk it covers the 4 type bytes alone.
  StoreBe32(chunk.data() + 8 + size, ChunkCrc(chunk.data() + 4, 4 + size));
  return chunk;
}

std::vector<uint8_t> PngOfChunks(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> png(kSignature, kSignature + sizeof kSignature);
  for (const std::vector<uint8_t>& chunk : chunks)
    png.insert(png.end(), chunk.begin(), chunk.end());
  const std::vector<uint8_t> end = MakePngChunk("IEND", nullptr, 0);
  png.insert(png.end(), end.begin(), end.end());
  return png;
}

int InsertPngChunk(std::vector<uint8_t>* png, const std::vector<uint8_t>& chunk) {
  const size_t end = WalkChunks(png->data(), png->size(), [](size_t, uint32_t, const uint8_t* t) {
    return std::memcmp(t, "IEND", 4) == 0;
  });
  if (end == 0) return -1;
  // The chunk goes in as given, so it must already carry its length and CRC.
  png->insert(png->begin() + static_cast<std::ptrdiff_t>(end), chunk.begin(), chunk.end());
  return 0;
}

int FindPngChunk(const uint8_t* png, size_t size, const char* type, std::vector<uint8_t>* data) {
  // A chunk of the right type with a wrong CRC is passed over, and the walk goes on to a later
  // one.
  const size_t found = WalkChunks(png, size, [&](size_t at, uint32_t length, const uint8_t* t) {
    return std::memcmp(t, type, 4) == 0 &&
           ChunkCrc(png + at + 4, 4 + static_cast<size_t>(length)) ==
               LoadBe32(png + at + 8 + length);
  });
  if (found == 0) return -1;
  data->assign(png + found + 8, png + found + 8 + LoadBe32(png + found));
  return 0;
}
