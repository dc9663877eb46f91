// Writes and reads character files: the layer records packed one after the other in one block.
#include "editor/resources/character_file.h"

#include <cstdlib>
#include <cstring>

#include "common/byte_order.h"
#include "common/block_container.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/composer_state.h"
#include "editor/shell/ui_text.h"

// Field offsets within one record.
constexpr size_t kRecCurrent = 0;
constexpr size_t kRecDefaults = 16;
constexpr size_t kRecMethod = 32;
constexpr size_t kRecPixels = 34;
constexpr size_t kRecPalette = 9250;
constexpr size_t kRecGroups = 10274;
constexpr size_t kRecBehind = 10530;
constexpr size_t kRecName = 10532;

// [SECTION] Block layout
bool IsCharacterBlockSize(int64_t size) {
  return size == static_cast<int64_t>(kCharBlockSize) ||
         size == static_cast<int64_t>(kCharBlockSizeNoName);
}

void EncodeCharacterBlock(const LayerRecord* layers, uint8_t* out) {
  std::memset(out, 0, kCharBlockSize);
  for (int l = 0; l < kLayerCount; ++l) {
    const LayerRecord& layer = layers[l];
    uint8_t* rec = out + kCharRecordSize * l;
    for (int k = 0; k < kGroupCount; ++k) {
      StoreLe32(rec + kRecCurrent + 4 * k, static_cast<uint32_t>(layer.current[k]));
      StoreLe32(rec + kRecDefaults + 4 * k, static_cast<uint32_t>(layer.defaults[k]));
    }
    StoreLe16(rec + kRecMethod, layer.method);
    std::memcpy(rec + kRecPixels, layer.pixels, kCellPixels);
    for (int i = 0; i < kPaletteSize; ++i) {
      StoreLe32(rec + kRecPalette + 4 * i, static_cast<uint32_t>(layer.palette[i]));
      rec[kRecGroups + i] = static_cast<uint8_t>(layer.groups[i]);
    }
    StoreLe16(rec + kRecBehind, layer.behind);
    // At most 255 characters, then a zero byte; the rest of the field stays zero. A name with
    // a zero byte inside ends there, as the reader would end it.
    size_t length = std::strlen(layer.name.c_str());
    if (length > kCharNameMax) length = kCharNameMax;
    std::memcpy(rec + kRecName, layer.name.data(), length);
  }
}

int DecodeCharacterBlock(const uint8_t* data, size_t size, LayerRecord* layers) {
  if (!data || !IsCharacterBlockSize(static_cast<int64_t>(size))) return -1;
  bool names = size == kCharBlockSize;
  size_t record = names ? kCharRecordSize : kCharRecordSizeNoName;
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = layers[l];
    const uint8_t* rec = data + record * l;
    for (int k = 0; k < kGroupCount; ++k) {
      layer.current[k] = static_cast<Color>(LoadLe32(rec + kRecCurrent + 4 * k));
      layer.defaults[k] = static_cast<Color>(LoadLe32(rec + kRecDefaults + 4 * k));
    }
    layer.method = LoadLe16(rec + kRecMethod);
    std::memcpy(layer.pixels, rec + kRecPixels, kCellPixels);
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = static_cast<Color>(LoadLe32(rec + kRecPalette + 4 * i));
      layer.groups[i] = static_cast<ColorGroup>(rec[kRecGroups + i]);
    }
    layer.behind = LoadLe16(rec + kRecBehind);
    if (names) {
      const char* name = reinterpret_cast<const char*>(rec + kRecName);
      size_t length = 0;
      while (length < kCharNameMax && name[length] != '\0') ++length;
      layer.name.assign(name, length);
    }
  }
  return 0;
}

// [SECTION] Files
int WriteCharacterFile(const std::string& path) {
  ShowProgress(UiTextAt(kTextSave), path);
  uint8_t* block = static_cast<uint8_t*>(std::calloc(kCharBlockSize, 1));
  if (!block) {
    MessageBox(kEditorTitle, UiTextAt(kTextOutOfMemory));
    HideProgress();
    return -1;
  }
  EncodeCharacterBlock(g_composer->layers, block);
  int result = -1;
  if (BlockWriterCreate(path) == 0) {
    // A container without its block would be reported as saved and read as nothing: it is
    // dropped, keeping the previous file.
    if (BlockWriterAddBlock(block, kCharBlockSize, 9) == 0)
      result = BlockWriterClose() == 0 ? 0 : -1;
    else
      BlockWriterAbort();
  }
  std::free(block);
  HideProgress();
  return result;
}

int ReadCharacterFile(const std::string& path) {
  if (BlockReaderOpen(path) != 0) return -1;
  // Only two sizes are valid, and the block's header tells them before anything is decoded.
  const uint8_t* data = IsCharacterBlockSize(BlockReaderNextSize()) ? BlockReaderNext() : nullptr;
  int64_t size = BlockReaderBlockSize();
  int result = -1;
  if (data && size >= 0)
    result = DecodeCharacterBlock(data, static_cast<size_t>(size), g_composer->layers);
  BlockReaderClose();
  return result;
}
