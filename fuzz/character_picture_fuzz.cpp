// Fuzz target: reading any file as a picture that carries a character changes all seven layers
// or none.
#include <cstring>

#include "editor/image/composer_state.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "fuzz/file_fuzz_support.h"

static LayerRecord g_before[kLayerCount];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    InitImageModel();
    g_composer->layers[0].name = "body.kfr";
    for (int i = 0; i < kCellPixels; ++i)
      g_composer->layers[0].pixels[i] = static_cast<uint8_t>(i % 11);
    std::vector<uint8_t> chunk;
    MakeCharacterChunk(g_composer->layers, &chunk);
    // A packed character whose 22 bytes claim the most a block can, 4,294,967,295 bytes.
    const std::vector<uint8_t> bomb = PackedCharacterBomb(0xFFFFFFFFu);
    FuzzWriteSeedsAndExit(
        {PngOfChunks({chunk}),
         PngOfChunks({MakePngChunk(kCharacterChunkType, bomb.data(), bomb.size())})});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  InitImageModel();
  g_composer->layers[3].name = "before";
  for (int l = 0; l < kLayerCount; ++l) g_before[l] = g_composer->layers[l];
  if (ReadCharacterPicture(g_fuzz_input) != 0) {
    for (int l = 0; l < kLayerCount; ++l)
      if (g_composer->layers[l].name != g_before[l].name ||
          std::memcmp(g_composer->layers[l].pixels, g_before[l].pixels, kCellPixels) != 0)
        std::abort();
  }
  return 0;
}
