// Fuzzes the preferences reader: any bytes read without fault, and what is written from them
// reads back to the same file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/shell/preferences.h"

namespace {

const char* const kSeeds[] = {
    "[global]\r\nstandardfile = C:\\chars\\hero\r\nsprache = english\r\nsetfile = normal\r\n"
    "animation = 2\r\ndidyouknowentry = 0\r\nopendidyouknow = 1\r\n;\r\n[import]\r\n"
    "importzoom = 0\r\nzoomfactor = 2\r\nblinken = 1\r\nstandardfile = \r\nmultiselectrange = "
    "20\r\n"
    ";\r\n[fenster]\r\nmaximiert = 1\r\nX-Position = 10\r\nY-Position = 20\r\nBreite = 800\r\n"
    "Hohe = 640\r\nCharset-X = -1\r\nCharset-Y = -1\r\nCharset-Hide = 1\r\nPreview-X = -1\r\n"
    "Preview-Y = -1\r\nPreview-Hide = 1\r\n;\r\n[farbe]\r\nblau = 16711680\r\nweiss = 16777215\r\n"
    "Hintergrund = 16777215\r\nAutoHintergrund = 1\r\n",
    "[GLOBAL]\nAnimation=-99999999999\n  ; comment\nset=4\n[Import]\nzoomfactor =7x\n[farbe\nrot=1",
    // Old Mac line ends: CR alone, and CR LF mixed in.
    "[global]\ranimation = 3\r\r\n[fenster]\r\nBreite = 640\rHohe = 480\r",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("VELMOR_MAKE_SEEDS");
  if (folder && *folder) {
    int n = 0;
    for (const char* seed : kSeeds) {
      std::string path = std::string(folder) + "/preferences-" + std::to_string(n++) + ".ini";
      WriteFileAtomic(path, seed, std::string(seed).size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  ReadPreferencesFromBytes(&input);
  std::string first = PreferencesFileText();
  std::vector<uint8_t> written(first.begin(), first.end());
  ReadPreferencesFromBytes(&written);
  if (PreferencesFileText() != first) std::abort();
  return 0;
}
