// Owns the session file's format: writing it whole and reading it all or nothing.
#include "editor/composer/session.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "common/block_container.h"
#include "editor/resources/character_file.h"
#include "editor/shell/language.h"

namespace {

// The autosave writes while the user works: the fastest level, which still packs the mostly
// empty layers well.
constexpr int kSessionLevel = 1;
// The text block holds a folder name and a number; anything longer is no session of ours.
constexpr int64_t kTextBlockMax = 4096;

// The sheet block: its head, and the most it can hold (every cell used, with a character).
constexpr char kSheetMagic[] = "VSHT";
constexpr uint8_t kSheetVersion = 1;
constexpr size_t kNameMax = 255;  // a file name
constexpr uint8_t kCellUsed = 1;
constexpr uint8_t kCellCharacter = 2;
constexpr int64_t kSheetBlockMax =
    4 + 1 + 1 + 2 + kNameMax + kCharsetCells * (1 + 4 * kCellPixels + 4 + kCharBlockSize);

void PutBytes(std::vector<uint8_t>* out, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads the sheet block front to back; a read past its end fails and stays failed.
struct SheetReader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool ok = true;
  uint32_t Take(int count) {
    if (!ok || size - at < static_cast<size_t>(count)) {
      ok = false;
      return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(data[at++]) << (8 * i);
    return value;
  }
  const uint8_t* Bytes(size_t count) {
    if (!ok || size - at < count) {
      ok = false;
      return nullptr;
    }
    at += count;
    return data + at - count;
  }
};

// The sheet block into *sheet. Returns 0, or -1 for anything the writer never makes: a bad head,
// a name that is no file name, unknown flags, a character block that is none, bytes left over.
int DecodeSessionSheet(const uint8_t* data, size_t size, SessionSheet* sheet) {
  SheetReader in{data, size};
  const uint8_t* magic = in.Bytes(4);
  if (!magic || std::memcmp(magic, kSheetMagic, 4) != 0 || in.Take(1) != kSheetVersion) return -1;
  const uint32_t unsaved = in.Take(1);
  const uint32_t name_size = in.Take(2);
  if (unsaved > 1 || name_size > kNameMax) return -1;
  const uint8_t* name = in.Bytes(name_size);
  if (!in.ok) return -1;
  sheet->unsaved = unsaved == 1;
  sheet->character_name.assign(reinterpret_cast<const char*>(name), name_size);
  if (!sheet->character_name.empty() && !IsPlainFolderName(sheet->character_name)) return -1;
  std::vector<LayerRecord> scratch(kLayerCount);  // what a cell's character decodes to
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    const uint32_t flags = in.Take(1);
    if ((flags & ~(kCellUsed | kCellCharacter)) != 0 ||
        ((flags & kCellCharacter) != 0 && (flags & kCellUsed) == 0))
      return -1;
    sheet->used[cell] = (flags & kCellUsed) != 0;
    sheet->characters[cell].clear();
    if (sheet->used[cell])
      for (Color& c : sheet->cells[cell]) c = static_cast<Color>(in.Take(4));
    if ((flags & kCellCharacter) != 0) {
      const uint32_t block_size = in.Take(4);
      if (block_size > kCharBlockSize) return -1;
      const uint8_t* block = in.Bytes(block_size);
      if (!in.ok || DecodeCharacterBlock(block, block_size, scratch.data()) != 0) return -1;
      sheet->characters[cell].assign(block, block + block_size);
    }
    if (!in.ok) return -1;
  }
  return in.at == size ? 0 : -1;
}

}  // namespace

void EncodeSessionSheet(const SessionSheet& sheet, std::vector<uint8_t>* sheet_block) {
  std::vector<uint8_t>& out = *sheet_block;
  out.assign(kSheetMagic, kSheetMagic + 4);
  out.push_back(kSheetVersion);
  out.push_back(sheet.unsaved ? 1 : 0);
  // A name the reader would refuse is kept as none rather than losing the session.
  const std::string name = sheet.character_name.substr(0, kNameMax);
  const size_t name_size = IsPlainFolderName(name) ? name.size() : 0;
  PutBytes(&out, static_cast<uint32_t>(name_size), 2);
  out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(name_size));
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    const bool character = sheet.used[cell] && !sheet.characters[cell].empty();
    out.push_back(static_cast<uint8_t>((sheet.used[cell] ? kCellUsed : 0) |
                                       (character ? kCellCharacter : 0)));
    if (!sheet.used[cell]) continue;
    for (Color c : sheet.cells[cell]) PutBytes(&out, static_cast<uint32_t>(c), 4);
    if (!character) continue;
    PutBytes(&out, static_cast<uint32_t>(sheet.characters[cell].size()), 4);
    out.insert(out.end(), sheet.characters[cell].begin(), sheet.characters[cell].end());
  }
}

void EncodeSession(const LayerRecord* layers, const std::string& set_name, int tab,
                   std::vector<uint8_t>* character_block, std::string* text_block) {
  character_block->assign(kCharBlockSize, 0);
  EncodeCharacterBlock(layers, character_block->data());
  *text_block = set_name + "\r\n" + std::to_string(tab) + "\r\n";
}

int WriteSessionFile(const std::string& path, const std::vector<uint8_t>& character_block,
                     const std::string& text_block, const std::vector<uint8_t>& sheet_block) {
  if (BlockWriterCreateOwn(path) != 0) return -1;
  if (BlockWriterAddBlock(character_block.data(), character_block.size(), kSessionLevel) != 0 ||
      BlockWriterAddBlock(reinterpret_cast<const uint8_t*>(text_block.data()), text_block.size(),
                          kSessionLevel) != 0 ||
      BlockWriterAddBlock(sheet_block.data(), sheet_block.size(), kSessionLevel) != 0) {
    BlockWriterAbort();
    return -1;
  }
  return BlockWriterClose();
}

namespace {

// Reads the file into a state made only once the file opens: a missing file costs no state.
int ReadSessionParts(const std::string& path, std::unique_ptr<SessionState>* out) {
  if (BlockReaderOpen(path) != 0) return -1;
  // The sizes are known before anything is unpacked.
  const int64_t claim = BlockReaderNextSize();
  const uint8_t* data = claim == static_cast<int64_t>(kCharBlockSize) ? BlockReaderNext() : nullptr;
  auto owned = std::make_unique<SessionState>();  // large: kept off the stack
  SessionState& read = *owned;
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
  // A session of two blocks was written before the sheet was kept.
  read.sheet = SessionSheet{};
  if (ok) {
    const int64_t sheet_claim = BlockReaderNextSize();
    if (sheet_claim != -1) {
      const uint8_t* bytes =
          sheet_claim > 0 && sheet_claim <= kSheetBlockMax ? BlockReaderNext() : nullptr;
      ok = bytes != nullptr && BlockReaderBlockSize() == sheet_claim &&
           DecodeSessionSheet(bytes, static_cast<size_t>(sheet_claim), &read.sheet) == 0;
    }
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
  *out = std::move(owned);
  return 0;
}

}  // namespace

int ReadSessionFile(const std::string& path, SessionState* state) {
  std::unique_ptr<SessionState> read;
  if (ReadSessionParts(path, &read) != 0) return -1;
  for (int l = 0; l < kLayerCount; ++l) state->layers[l] = read->layers[l];
  state->set_name = read->set_name;
  state->tab = read->tab;
  state->sheet = read->sheet;
  return 0;
}

std::unique_ptr<SessionState> ReadSessionFileToNew(const std::string& path) {
  std::unique_ptr<SessionState> read;
  ReadSessionParts(path, &read);
  return read;
}
