// Owns the character chunks of pictures: in a picture of one character a kind byte, then the
// character block packed with the container's codec (or stored as it is, kind 2, when packing
// would not pay); in a CharSet sheet the same per cell, after the cell's number.
#include "editor/resources/character_picture.h"

#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/jc_codec.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"

namespace {

constexpr uint8_t kPacked = 1, kStored = 2;
// A picture of a character or a sheet stays far below this; a larger file is no picture of ours.
constexpr size_t kPictureFileMax = 64u << 20;

}  // namespace

namespace {

// The chunk data of one character: its kind byte, then the block packed or as it is. Packed by
// the greedy parse: a sheet carries eight characters and velmor random saves thousands of sheets;
// the optimal parse would take 5 ms a character for a chunk a fifth smaller (2.5 KB).
void PackCharacter(const uint8_t* block, size_t size, std::vector<uint8_t>* data) {
  std::vector<uint8_t> packed;
  data->clear();
  if (CompressBlockGreedy(block, size, 6, &packed) == 0) {
    data->push_back(kPacked);
    data->insert(data->end(), packed.begin(), packed.end());
  } else {
    data->push_back(kStored);
    data->insert(data->end(), block, block + size);
  }
}

// The character block of chunk data made by PackCharacter; 0, or -1 when it is damaged or no
// character block. Safety: reads only data[0, size).
int UnpackCharacter(const uint8_t* data, size_t size, std::vector<uint8_t>* block) {
  block->clear();
  if (size == 0) return -1;
  // The size is checked before the block is unpacked: the few bytes of a packed block may claim,
  // and really unpack to, gigabytes.
  if (data[0] == kPacked) {
    if (!IsCharacterBlockSize(JcClaimedSize(data + 1, size - 1)) ||
        DecompressBlock(data + 1, size - 1, block) != 0)
      return -1;
  } else if (data[0] == kStored) {
    if (!IsCharacterBlockSize(static_cast<int64_t>(size - 1))) return -1;
    block->assign(data + 1, data + size);
  } else {
    return -1;
  }
  // A block is taken only when it reads as a character, so a cell never keeps a broken one.
  // Cache: layers to decode into; only their memory is kept, every call writes them first.
  static LayerRecord scratch[kLayerCount];
  return DecodeCharacterBlock(block->data(), block->size(), scratch);
}

uint32_t LoadBe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

int MakeCharacterChunk(const LayerRecord* layers, std::vector<uint8_t>* chunk) {
  std::vector<uint8_t> block(kCharBlockSize), data;
  EncodeCharacterBlock(layers, block.data());
  PackCharacter(block.data(), block.size(), &data);
  *chunk = MakePngChunk(kCharacterChunkType, data.data(), data.size());
  return 0;
}

int MakeCharacterChunkOfBlock(const std::vector<uint8_t>& block, std::vector<uint8_t>* chunk) {
  if (!IsCharacterBlockSize(static_cast<int64_t>(block.size()))) return -1;
  std::vector<uint8_t> data;
  PackCharacter(block.data(), block.size(), &data);
  *chunk = MakePngChunk(kCharacterChunkType, data.data(), data.size());
  return 0;
}

namespace {

// True when the file starts as a PNG does.
bool IsPngFile(const std::string& path) {
  FILE* f = OpenInputStream(path);
  if (!f) return false;
  uint8_t head[8] = {};
  const bool png = std::fread(head, 1, sizeof head, f) == sizeof head &&
                   std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
  std::fclose(f);
  return png;
}

}  // namespace

int ReadPictureCharacterBlock(const std::string& path, std::vector<uint8_t>* block) {
  std::vector<uint8_t> file, data;
  if (ReadTextFile(path, kPictureFileMax, &file) != 0) return -1;
  if (FindPngChunk(file.data(), file.size(), kCharacterChunkType, &data) != 0) return -1;
  return UnpackCharacter(data.data(), data.size(), block);
}

int ReadCharacterPicture(const std::string& path) {
  std::vector<uint8_t> block;
  if (ReadPictureCharacterBlock(path, &block) != 0) return -1;
  return DecodeCharacterBlock(block.data(), block.size(), g_composer->layers);
}

int ReadCharacterOrPicture(const std::string& path) {
  return IsPngFile(path) ? ReadCharacterPicture(path) : ReadCharacterFile(path);
}

// [SECTION] Sheets
// The sheet chunk: a version byte (1), then for each cell with a character, in rising order of
// cells, the cell's number (one byte), the length of its character data (four bytes, big-endian)
// and the data as a picture of one character holds it.
namespace {

constexpr uint8_t kSheetVersion = 1;

}  // namespace

int MakeSheetChunk(const std::vector<uint8_t>* blocks, std::vector<uint8_t>* chunk) {
  std::vector<uint8_t> data = {kSheetVersion}, one;
  bool any = false;
  for (int cell = 0; cell < kSheetChunkCells; ++cell) {
    const std::vector<uint8_t>& block = blocks[cell];
    if (!IsCharacterBlockSize(static_cast<int64_t>(block.size()))) continue;
    PackCharacter(block.data(), block.size(), &one);
    const uint32_t n = static_cast<uint32_t>(one.size());
    data.push_back(static_cast<uint8_t>(cell));
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<uint8_t>(n >> shift));
    data.insert(data.end(), one.begin(), one.end());
    any = true;
  }
  if (!any) return -1;
  *chunk = MakePngChunk(kSheetChunkType, data.data(), data.size());
  return 0;
}

int ReadSheetChunk(const uint8_t* png, size_t size, std::vector<uint8_t>* blocks) {
  for (int cell = 0; cell < kSheetChunkCells; ++cell) blocks[cell].clear();
  std::vector<uint8_t> data;
  if (FindPngChunk(png, size, kSheetChunkType, &data) != 0) return -1;
  if (data.empty() || data[0] != kSheetVersion) return -1;
  size_t at = 1;
  int last = -1;
  bool damaged = false;
  while (at < data.size() && !damaged) {
    if (data.size() - at < 5) {
      damaged = true;
      break;
    }
    const int cell = data[at];
    const uint32_t length = LoadBe32(data.data() + at + 1);
    at += 5;
    damaged = cell <= last || cell >= kSheetChunkCells || length > data.size() - at ||
              UnpackCharacter(data.data() + at, length, &blocks[cell]) != 0;
    last = cell;
    at += length;
  }
  if (damaged || last < 0) {
    for (int cell = 0; cell < kSheetChunkCells; ++cell) blocks[cell].clear();
    return -1;
  }
  return 0;
}

int ReadSheetCharacters(const std::string& path, std::vector<uint8_t>* blocks) {
  std::vector<uint8_t> file;
  if (ReadTextFile(path, kPictureFileMax, &file) != 0) {
    for (int cell = 0; cell < kSheetChunkCells; ++cell) blocks[cell].clear();
    return -1;
  }
  return ReadSheetChunk(file.data(), file.size(), blocks);
}
