// Owns the character chunk of pictures: one version byte, then the character block packed with
// the container's codec (or stored as it is, version 2, when packing would not pay).
#include "editor/resources/character_picture.h"

#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/jc_codec.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"

namespace {

constexpr uint8_t kPacked = 1, kStored = 2;
// A picture of a character or a sheet stays far below this; a larger file is no picture of ours.
constexpr size_t kPictureFileMax = 64u << 20;

}  // namespace

int MakeCharacterChunk(const LayerRecord* layers, std::vector<uint8_t>* chunk) {
  std::vector<uint8_t> block(kCharBlockSize), packed;
  EncodeCharacterBlock(layers, block.data());
  std::vector<uint8_t> data;
  if (CompressBlock(block.data(), block.size(), 6, &packed) == 0) {
    data.push_back(kPacked);
    data.insert(data.end(), packed.begin(), packed.end());
  } else {
    data.push_back(kStored);
    data.insert(data.end(), block.begin(), block.end());
  }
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

int ReadCharacterPicture(const std::string& path) {
  std::vector<uint8_t> file, data, block;
  if (ReadTextFile(path, kPictureFileMax, &file) != 0) return -1;
  if (FindPngChunk(file.data(), file.size(), kCharacterChunkType, &data) != 0 || data.empty())
    return -1;
  if (data[0] == kPacked) {
    if (DecompressBlock(data.data() + 1, data.size() - 1, &block) != 0) return -1;
  } else if (data[0] == kStored) {
    block.assign(data.begin() + 1, data.end());
  } else {
    return -1;
  }
  return DecodeCharacterBlock(block.data(), block.size(), g_layers);
}

int ReadCharacterOrPicture(const std::string& path) {
  return IsPngFile(path) ? ReadCharacterPicture(path) : ReadCharacterFile(path);
}
