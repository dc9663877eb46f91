// Fuzzes language loading: any three files load without fault, the end entries stay empty, no
// "|" survives and every text turns into valid UTF-8 for display.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/text_encoding.h"
#include "editor/shell/language.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"

using namespace std::string_literals;

namespace {

// The input is "main.lan", "folders.lan" and "didyouknow.lan" joined by this byte.
constexpr uint8_t kSplit = 0xFE;

const std::string kSeeds[] = {
    "; Test\r\n\r\nWord|Two\r\n\xfe; folders\r\n/NORMAL/Standard\r\n/normal\r\nplain\r\n\xfeTip\r\n"s,
    "a\nb\rc\0d\r\n\xfe/\xe9t\xe9/S\xfe\r\r;x\r\n"s,
    // Lines beyond the longest kept, one cut just before a two-byte character.
    std::string(4095, 'x') + "\xc3\xa4y\r\nNext\r\n\xfe/" + std::string(5000, 'n') + "\xfe" +
        std::string(6000, 't'),
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("VELMOR_MAKE_SEEDS");
  if (folder && *folder) {
    int n = 0;
    for (const std::string& seed : kSeeds) {
      std::string path = std::string(folder) + "/language-" + std::to_string(n++) + ".bin";
      WriteFileAtomic(path, seed.data(), seed.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> parts[3];
  int part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == kSplit && part < 2) {
      ++part;
      continue;
    }
    parts[part].push_back(data[i]);
  }
  LoadLanguageFromBytes(&parts[0], part >= 1 ? &parts[1] : nullptr,
                        part >= 2 ? &parts[2] : nullptr);
  Check(g_shell->ui_text[kUiTextCount].empty() && g_shell->tip_text[kTipCount].empty());
  for (int i = 0; i < kUiTextCount; ++i) {
    Check(g_shell->ui_text[i].find('|') == std::string::npos);
    Check(IsValidUtf8(TextToUtf8(g_shell->ui_text[i])));
  }
  for (int i = 0; i < kTipCount; ++i) Check(g_shell->tip_text[i].find('|') == std::string::npos);
  for (const std::string& entry : g_shell->folder_name_entries) FolderDisplayName(entry);
  FolderDisplayName("normal");
  return 0;
}
