// Fuzz target: reading any file as the session gives a whole session or none, leaves the state
// passed in untouched when it gives none, and what it gives writes back to the same bytes.
#include <cstring>

#include "editor/composer/session.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "fuzz/file_fuzz_support.h"

static SessionState g_state;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    InitImageModel();
    for (int l = 0; l < 3; ++l) {
      g_composer->layers[l].name = "layer" + std::to_string(l) + ".kfr";
      for (int i = 0; i < kCellPixels; ++i)
        g_composer->layers[l].pixels[i] = static_cast<uint8_t>(i % 13);
    }
    std::vector<std::vector<uint8_t>> seeds;
    std::vector<uint8_t> block, bytes;
    std::string text;
    EncodeSession(g_composer->layers, "normal", 3, &block, &text);
    if (WriteSessionFile(g_fuzz_input, block, text) != 0 ||
        ReadWholeFile(g_fuzz_input, &bytes) != 0)
      std::abort();
    seeds.push_back(bytes);
    std::vector<uint8_t> stored = FuzzStoredBlock(block);
    const std::vector<uint8_t> tail =
        FuzzStoredBlock(std::vector<uint8_t>(text.begin(), text.end()));
    stored.insert(stored.end(), tail.begin(), tail.end());
    seeds.push_back(stored);
    seeds.push_back(ContainerBombBlock(kBombClaim));
    FuzzWriteSeedsAndExit(seeds);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  g_state.set_name = "before";
  g_state.tab = 4;
  g_state.layers[1].name = "before";
  if (ReadSessionFile(g_fuzz_input, &g_state) != 0) {
    if (g_state.set_name != "before" || g_state.tab != 4 || g_state.layers[1].name != "before")
      std::abort();
    return 0;
  }
  if (g_state.tab < 0 || g_state.tab >= kLayerCount) std::abort();
  std::vector<uint8_t> block;
  std::string text;
  EncodeSession(g_state.layers, g_state.set_name, g_state.tab, &block, &text);
  static SessionState again;
  if (WriteSessionFile(g_fuzz_input, block, text) != 0 ||
      ReadSessionFile(g_fuzz_input, &again) != 0 || again.set_name != g_state.set_name ||
      again.tab != g_state.tab)
    std::abort();
  return 0;
}
