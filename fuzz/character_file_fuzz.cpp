// Fuzz target: reading any file as a character file changes all seven layers or none, and what
// it reads writes back to a block that reads the same again.
#include <cstring>

#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "fuzz/file_fuzz_support.h"

static bool SameLayers(const LayerRecord* a, const LayerRecord* b) {
  for (int l = 0; l < kLayerCount; ++l) {
    if (std::memcmp(a[l].current, b[l].current, sizeof a[l].current) ||
        std::memcmp(a[l].defaults, b[l].defaults, sizeof a[l].defaults) ||
        a[l].method != b[l].method || std::memcmp(a[l].pixels, b[l].pixels, kCellPixels) ||
        std::memcmp(a[l].palette, b[l].palette, sizeof a[l].palette) ||
        std::memcmp(a[l].groups, b[l].groups, sizeof a[l].groups) || a[l].behind != b[l].behind ||
        a[l].name != b[l].name)
      return false;
  }
  return true;
}

static LayerRecord g_before[kLayerCount];
static LayerRecord g_again[kLayerCount];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    InitImageModel();
    for (int l = 0; l < 3; ++l) {
      LayerRecord& layer = g_composer->layers[l];
      layer.name = "layer" + std::to_string(l) + ".kfr";
      layer.method = static_cast<RecolorMethod>(l);
      for (int i = 0; i < kCellPixels; ++i) layer.pixels[i] = static_cast<uint8_t>(i % 17 + l);
      for (int k = 0; k < kGroupCount; ++k) layer.current[k] = MakeColor(k * 50, l, 9);
    }
    std::vector<std::vector<uint8_t>> seeds;
    std::vector<uint8_t> bytes, block(kCharBlockSize);
    if (WriteCharacterFile(g_fuzz_input) != 0 || ReadWholeFile(g_fuzz_input, &bytes) != 0)
      std::abort();
    seeds.push_back(bytes);
    EncodeCharacterBlock(g_composer->layers, block.data());
    seeds.push_back(FuzzStoredBlock(block));
    std::vector<uint8_t> old;
    for (int l = 0; l < kLayerCount; ++l)
      old.insert(old.end(), block.begin() + l * kCharRecordSize,
                 block.begin() + l * kCharRecordSize + kCharRecordSizeNoName);
    seeds.push_back(FuzzStoredBlock(old));
    // A block that unpacks to almost 4 GiB: the reader knows its two sizes and never decodes it.
    seeds.push_back(ContainerBombBlock(kBombClaim));
    FuzzWriteSeedsAndExit(seeds);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  InitImageModel();
  g_composer->layers[3].name = "before";
  for (int l = 0; l < kLayerCount; ++l) g_before[l] = g_composer->layers[l];
  if (ReadCharacterFile(g_fuzz_input) != 0) {
    if (!SameLayers(g_before, g_composer->layers)) std::abort();
    return 0;
  }
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(g_composer->layers, block.data());
  for (int l = 0; l < kLayerCount; ++l) g_again[l] = g_before[l];
  if (DecodeCharacterBlock(block.data(), block.size(), g_again) != 0) std::abort();
  if (!SameLayers(g_composer->layers, g_again)) std::abort();
  return 0;
}
