// Writes and reads character files: the layer records packed one after the other in one block.
#include "editor/resources/character_file.h"

#include <cstdlib>
#include <cstring>

#include "common/block_container.h"
#include "common/hooks.h"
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

static void PutColor(uint8_t* p, Color c) {
  uint32_t v = static_cast<uint32_t>(c);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

static Color GetColor(const uint8_t* p) {
  return static_cast<Color>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

static void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 255);
  p[1] = static_cast<uint8_t>(v >> 8);
}

static uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// [SECTION] Block layout
void EncodeCharacterBlock(const LayerRecord* layers, uint8_t* out) {
  std::memset(out, 0, kCharBlockSize);
  for (int l = 0; l < kLayerCount; ++l) {
    const LayerRecord& layer = layers[l];
    uint8_t* rec = out + kCharRecordSize * l;
    for (int k = 0; k < kGroupCount; ++k) {
      PutColor(rec + kRecCurrent + 4 * k, layer.current[k]);
      PutColor(rec + kRecDefaults + 4 * k, layer.defaults[k]);
    }
    Put16(rec + kRecMethod, layer.method);
    std::memcpy(rec + kRecPixels, layer.pixels, kCellPixels);
    for (int i = 0; i < kPaletteSize; ++i) {
      PutColor(rec + kRecPalette + 4 * i, layer.palette[i]);
      rec[kRecGroups + i] = static_cast<uint8_t>(layer.groups[i]);
    }
    Put16(rec + kRecBehind, layer.behind);
    // At most 255 characters, then a zero byte; the rest of the field stays zero. A name with
    // a zero byte inside ends there, as the reader would end it.
    size_t length = std::strlen(layer.name.c_str());
    if (length > kCharNameMax) length = kCharNameMax;
    std::memcpy(rec + kRecName, layer.name.data(), length);
  }
}

int DecodeCharacterBlock(const uint8_t* data, size_t size, LayerRecord* layers) {
  if (!data) return -1;
  bool names = size == kCharBlockSize;
  if (!names && size != kCharBlockSizeNoName) return -1;
  size_t record = names ? kCharRecordSize : kCharRecordSizeNoName;
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = layers[l];
    const uint8_t* rec = data + record * l;
    for (int k = 0; k < kGroupCount; ++k) {
      layer.current[k] = GetColor(rec + kRecCurrent + 4 * k);
      layer.defaults[k] = GetColor(rec + kRecDefaults + 4 * k);
    }
    layer.method = Get16(rec + kRecMethod);
    std::memcpy(layer.pixels, rec + kRecPixels, kCellPixels);
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = GetColor(rec + kRecPalette + 4 * i);
      layer.groups[i] = static_cast<ColorGroup>(rec[kRecGroups + i]);
    }
    layer.behind = Get16(rec + kRecBehind);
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
    MessageBox("Velmor.EX", UiTextAt(kTextOutOfMemory));
    HideProgress();
    return -1;
  }
  EncodeCharacterBlock(g_layers, block);
  int result = -1;
  if (BlockWriterCreate(path) == 0) {
    // A container without its block would be reported as saved and read as nothing: it is
    // dropped, keeping the previous file.
    if (BlockWriterAddBlock(block, kCharBlockSize, 9) == 1)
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
  const uint8_t* data = BlockReaderNext();
  int64_t size = BlockReaderBlockSize();
  int result = -1;
  if (data && size >= 0) result = DecodeCharacterBlock(data, static_cast<size_t>(size), g_layers);
  BlockReaderClose();
  return result;
}
