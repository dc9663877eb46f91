// Fuzz target: reading any bytes as a CharSet sheet that carries its characters gives every cell
// a whole character or gives none at all, and what it gives makes the same chunk again.
#include <cstdlib>

#include "editor/image/composer_state.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "fuzz/file_fuzz_support.h"

static LayerRecord g_scratch[kLayerCount];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    InitImageModel();
    std::vector<uint8_t> blocks[kSheetChunkCells];
    for (int cell : {0, 5}) {
      g_composer->layers[0].name = "body" + std::to_string(cell) + ".kfr";
      for (int i = 0; i < kCellPixels; ++i)
        g_composer->layers[0].pixels[i] = static_cast<uint8_t>((i + cell) % 11);
      blocks[cell].resize(kCharBlockSize);
      EncodeCharacterBlock(g_composer->layers, blocks[cell].data());
    }
    std::vector<uint8_t> chunk;
    if (MakeSheetChunk(blocks, &chunk) != 0) std::abort();
    // A cell whose packed character claims the most a block can, 4,294,967,295 bytes.
    const std::vector<uint8_t> bomb = SheetCellBomb(0xFFFFFFFFu);
    FuzzWriteSeedsAndExit({PngOfChunks({chunk}),
                           PngOfChunks({MakePngChunk(kSheetChunkType, bomb.data(), bomb.size())})});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> blocks[kSheetChunkCells];
  if (ReadSheetChunk(data, size, blocks) != 0) {
    for (const auto& block : blocks)
      if (!block.empty()) std::abort();
    return 0;
  }
  for (const auto& block : blocks)
    if (!block.empty() && DecodeCharacterBlock(block.data(), block.size(), g_scratch) != 0)
      std::abort();
  std::vector<uint8_t> chunk, again[kSheetChunkCells];
  if (MakeSheetChunk(blocks, &chunk) != 0) std::abort();
  const std::vector<uint8_t> png = PngOfChunks({chunk});
  if (ReadSheetChunk(png.data(), png.size(), again) != 0) std::abort();
  for (int cell = 0; cell < kSheetChunkCells; ++cell)
    if (again[cell] != blocks[cell]) std::abort();
  return 0;
}
