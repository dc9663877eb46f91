// Fuzz target: reading any file as the session (its CharSet sheet included) gives a whole
// session or none, leaves the state passed in untouched when it gives none, and what it gives
// writes back and reads again the same.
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
    std::vector<uint8_t> block, bytes, sheet_block;
    std::string text;
    EncodeSession(g_composer->layers, "normal", 3, &block, &text);
    // A sheet of a cell with its character, one from a picture and six free ones.
    static SessionSheet sheet;
    sheet.used[0] = sheet.used[6] = true;
    for (int p = 0; p < kCellPixels; ++p) sheet.cells[6][p] = p % 7 == 0 ? kNoColor : p;
    sheet.characters[0] = block;
    sheet.character_name = "hero";
    sheet.unsaved = true;
    EncodeSessionSheet(sheet, &sheet_block);
    if (WriteSessionFile(g_fuzz_input, block, text, sheet_block) != 0 ||
        ReadWholeFile(g_fuzz_input, &bytes) != 0)
      std::abort();
    seeds.push_back(bytes);
    std::vector<uint8_t> stored = FuzzStoredBlock(block);
    const std::vector<uint8_t> tail =
        FuzzStoredBlock(std::vector<uint8_t>(text.begin(), text.end()));
    stored.insert(stored.end(), tail.begin(), tail.end());
    seeds.push_back(stored);  // a session of two blocks, as written before the sheet was kept
    std::vector<uint8_t> with_sheet = stored;
    const std::vector<uint8_t> sheet_stored = FuzzStoredBlock(sheet_block);
    with_sheet.insert(with_sheet.end(), sheet_stored.begin(), sheet_stored.end());
    seeds.push_back(with_sheet);
    seeds.push_back(ContainerBombBlock(kBombClaim));
    // Two good blocks, then a few stored bytes whose third block claims gigabytes.
    std::vector<uint8_t> bomb_third = stored;
    const std::vector<uint8_t> bomb = ContainerBombBlock(kBombClaim);
    bomb_third.insert(bomb_third.end(), bomb.begin(), bomb.end());
    seeds.push_back(bomb_third);
    FuzzWriteSeedsAndExit(seeds);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  g_state.set_name = "before";
  g_state.tab = 4;
  g_state.layers[1].name = "before";
  g_state.sheet.character_name = "before";
  if (ReadSessionFile(g_fuzz_input, &g_state) != 0) {
    if (g_state.set_name != "before" || g_state.tab != 4 || g_state.layers[1].name != "before" ||
        g_state.sheet.character_name != "before")
      std::abort();
    return 0;
  }
  if (g_state.tab < 0 || g_state.tab >= kLayerCount) std::abort();
  std::vector<uint8_t> block, sheet_block;
  std::string text;
  EncodeSession(g_state.layers, g_state.set_name, g_state.tab, &block, &text);
  EncodeSessionSheet(g_state.sheet, &sheet_block);
  static SessionState again;
  if (WriteSessionFile(g_fuzz_input, block, text, sheet_block) != 0 ||
      ReadSessionFile(g_fuzz_input, &again) != 0 || again.set_name != g_state.set_name ||
      again.tab != g_state.tab || again.sheet.character_name != g_state.sheet.character_name ||
      again.sheet.unsaved != g_state.sheet.unsaved)
    std::abort();
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (again.sheet.used[cell] != g_state.sheet.used[cell] ||
        again.sheet.characters[cell] != g_state.sheet.characters[cell] ||
        (again.sheet.used[cell] && std::memcmp(again.sheet.cells[cell], g_state.sheet.cells[cell],
                                               sizeof again.sheet.cells[cell]) != 0))
      std::abort();
  return 0;
}
