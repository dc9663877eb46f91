// Owns the session file's format: writing it whole and reading it all or nothing.
#include "editor/composer/session.h"

#include <cstring>

#include "common/block_container.h"
#include "editor/resources/character_file.h"
#include "editor/shell/language.h"

namespace {

// The autosave writes while the user works: the fastest level, which still packs the mostly
// empty layers well.
constexpr int kSessionLevel = 1;
// The text block holds a folder name and a number; anything longer is no session of ours.
constexpr int64_t kTextBlockMax = 4096;

}  // namespace

void EncodeSession(const LayerRecord* layers, const std::string& set_name, int tab,
                   std::vector<uint8_t>* character_block, std::string* text_block) {
  character_block->assign(kCharBlockSize, 0);
  EncodeCharacterBlock(layers, character_block->data());
  *text_block = set_name + "\r\n" + std::to_string(tab) + "\r\n";
}

int WriteSessionFile(const std::string& path, const std::vector<uint8_t>& character_block,
                     const std::string& text_block) {
  if (BlockWriterCreateOwn(path) != 0) return -1;
  if (BlockWriterAddBlock(character_block.data(), character_block.size(), kSessionLevel) != 0 ||
      BlockWriterAddBlock(reinterpret_cast<const uint8_t*>(text_block.data()), text_block.size(),
                          kSessionLevel) != 0) {
    BlockWriterAbort();
    return -1;
  }
  return BlockWriterClose();
}

int ReadSessionFile(const std::string& path, SessionState* state) {
  if (BlockReaderOpen(path) != 0) return -1;
  // The sizes are known before anything is unpacked.
  const int64_t claim = BlockReaderNextSize();
  const uint8_t* data = claim == static_cast<int64_t>(kCharBlockSize) ? BlockReaderNext() : nullptr;
  static SessionState read;  // large; one read at a time
  bool ok = data != nullptr && BlockReaderBlockSize() == claim &&
            DecodeCharacterBlock(data, kCharBlockSize, read.layers) == 0;
  std::string text;
  if (ok) {
    const int64_t text_claim = BlockReaderNextSize();
    const uint8_t* bytes =
        text_claim > 0 && text_claim <= kTextBlockMax ? BlockReaderNext() : nullptr;
    ok = bytes != nullptr && BlockReaderBlockSize() == text_claim;
    if (ok) text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(text_claim));
  }
  BlockReaderClose();
  if (!ok) return -1;
  // "set name" CR LF "tab" CR LF; no set is an empty first line.
  const size_t first = text.find("\r\n");
  if (first == std::string::npos || text.size() < first + 5 ||
      text.compare(text.size() - 2, 2, "\r\n") != 0)
    return -1;
  const std::string set_name = text.substr(0, first);
  const std::string tab_text = text.substr(first + 2, text.size() - first - 4);
  if (tab_text.size() != 1 || tab_text[0] < '0' || tab_text[0] >= '0' + kLayerCount) return -1;
  if (!set_name.empty() && !IsPlainFolderName(set_name)) return -1;
  read.set_name = set_name;
  read.tab = tab_text[0] - '0';
  for (int l = 0; l < kLayerCount; ++l) state->layers[l] = read.layers[l];
  state->set_name = read.set_name;
  state->tab = read.tab;
  return 0;
}
