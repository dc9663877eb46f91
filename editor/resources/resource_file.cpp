// Layer resource files: the resource block layout, the writer and the reader with thumbnails.
#include "editor/resources/resource_file.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "common/byte_order.h"
#include "common/block_container.h"
#include "common/jc_codec.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_credits.h"
#include "editor/shell/ui_text.h"

// Compression level of both blocks.
constexpr int kResourceLevel = 9;
// Largest thumbnail block read. A 48 x 64 BMP stays far below it (even at 32 bits per pixel
// with the largest header and a full colour table it is under 14 KB); a few stored bytes may
// claim gigabytes, so a larger claim is not decoded.
constexpr int64_t kThumbnailBlockMax = 65536;

// Field offsets of the resource block.
constexpr size_t kOffsetDefaults = 0;
constexpr size_t kOffsetPixels = 16;
constexpr size_t kOffsetGroups = 9232;
constexpr size_t kOffsetPalette = 9488;
constexpr size_t kOffsetBehind = 10512;

// A message about the file: the text, a carriage return, the name without its folder.
static void FileMessage(int text, const std::string& path) {
  MessageBox(kEditorTitle, UiTextAt(text) + "\r" + FileNamePart(path));
}

// [SECTION] Block layout
void EncodeResourceBlock(const ResourceBuffer& buffer, uint8_t* out) {
  for (int k = 0; k < kGroupCount; ++k)
    StoreLe32(out + kOffsetDefaults + 4 * k, static_cast<uint32_t>(buffer.defaults[k]));
  std::memcpy(out + kOffsetPixels, buffer.pixels, kCellPixels);
  for (int i = 0; i < kPaletteSize; ++i) {
    out[kOffsetGroups + i] = static_cast<uint8_t>(buffer.groups[i]);
    StoreLe32(out + kOffsetPalette + 4 * i, static_cast<uint32_t>(buffer.palette[i]));
  }
  // Only the lower 16 bits of the flags are stored.
  out[kOffsetBehind] = static_cast<uint8_t>(buffer.behind & 255);
  out[kOffsetBehind + 1] = static_cast<uint8_t>((buffer.behind >> 8) & 255);
}

int DecodeResourceBlock(const uint8_t* data, size_t size, ResourceBuffer* buffer) {
  if (!data || size != kResourceBlockSize) return -1;
  for (int k = 0; k < kGroupCount; ++k)
    buffer->defaults[k] = static_cast<Color>(LoadLe32(data + kOffsetDefaults + 4 * k));
  std::memcpy(buffer->pixels, data + kOffsetPixels, kCellPixels);
  for (int i = 0; i < kPaletteSize; ++i) {
    buffer->groups[i] = static_cast<ColorGroup>(data[kOffsetGroups + i]);
    buffer->palette[i] = static_cast<Color>(LoadLe32(data + kOffsetPalette + 4 * i));
  }
  // Stored as a signed 16-bit word; the model keeps its 16 bits.
  buffer->behind = static_cast<BehindFlags>(data[kOffsetBehind] | data[kOffsetBehind + 1] << 8);
  return 0;
}

int DrawResourceThumbnail(const ResourceBuffer& buffer, int slot) {
  if (CreateSlot(slot, kThumbnailWidth, kThumbnailHeight) != 0) return -1;
  const Color white = MakeColor(255, 255, 255);
  // The standing front frame: column 1, direction row 2.
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      uint8_t entry = buffer.pixels[ColumnMajorIndex(kFrameWidth + x, 2 * kFrameHeight + y)];
      ColorGroup group = buffer.groups[entry];
      Color c = group == kGroupBackground || group == kGroupDelete ? white : buffer.palette[entry];
      FillSlotBox(slot, 2 * x, 2 * y, 2, 2, c);
    }
  return 0;
}

// [SECTION] Saving
int SaveResource(const ResourceBuffer& buffer, const std::string& path,
                 const ResourceCredits* credits) {
  ShowProgress(UiTextAt(kTextSave), FileNamePart(path));
  uint8_t* block = static_cast<uint8_t*>(std::malloc(kResourceBlockSize));
  if (!block) {
    MessageBox(kEditorTitle, UiTextAt(kTextOutOfMemory));
    HideProgress();
    return -1;
  }
  EncodeResourceBlock(buffer, block);
  if (BlockWriterCreate(path) != 0) {
    FileMessage(kTextCantSaveFile, path);
    std::free(block);
    HideProgress();
    return -1;
  }
  // Without its resource block (memory ran out) the file would only read as destroyed: the
  // container is dropped and the previous file stays.
  if (BlockWriterAddBlock(block, kResourceBlockSize, kResourceLevel) != 0) {
    BlockWriterAbort();
    std::free(block);
    FileMessage(kTextCantSaveFile, path);
    HideProgress();
    return -1;
  }
  std::free(block);
  // The thumbnail goes to memory rather than through a temporary ".BMP" file next to the
  // resource; the block holds the same kind of BMP file. Without it the file still reads.
  std::vector<uint8_t> bmp;
  if (DrawResourceThumbnail(buffer, kSlotTemp) == 0 &&
      EncodeSlotAsBmp8(kSlotTemp, kNoColor, &bmp) == 0)
    BlockWriterAddBlock(bmp.data(), bmp.size(), kResourceLevel);
  FreeSlot(kSlotTemp);
  // Credits that cannot be stored would be lost without a word: the file is not written.
  if (credits && AddCreditsBlock(*credits) != 0) {
    BlockWriterAbort();
    FileMessage(kTextCantSaveFile, path);
    HideProgress();
    return -1;
  }
  int result = 0;
  if (BlockWriterClose() != 0) {
    FileMessage(kTextCantSaveFile, path);
    result = -1;
  }
  HideProgress();
  return result;
}

// [SECTION] Reading
int ReadResource(const std::string& path, int thumbnail_request) {
  int failure_text = -1;
  const int result = ReadResourceQuietly(path, thumbnail_request, &failure_text);
  if (result != 0) FileMessage(failure_text, path);
  return result;
}

const ResourceBuffer& TransferBuffer() {
  return g_library->transfer_buffer;
}

int ReadResourceQuietly(const std::string& path, int thumbnail_request, int* failure_text) {
  bool progress = thumbnail_request == kReadWithProgress;
  if (progress) ShowProgress(UiTextAt(kTextOpen), FileNamePart(path));
  int result = -1;
  if (BlockReaderOpen(path) != 0) {
    if (failure_text) *failure_text = kTextCantOpenFile;
  } else {
    // The size is known from the block's header: any other claim is refused undecoded.
    bool right_size = BlockReaderNextSize() == static_cast<int64_t>(kResourceBlockSize);
    const uint8_t* data = right_size ? BlockReaderNext() : nullptr;
    int64_t size = BlockReaderBlockSize();
    if (!data || size != static_cast<int64_t>(kResourceBlockSize) ||
        DecodeResourceBlock(data, kResourceBlockSize, &g_library->transfer_buffer) != 0) {
      if (failure_text) *failure_text = kTextFileDestroyed;
    } else {
      result = 0;
      if (thumbnail_request >= 0) {
        int64_t claim = BlockReaderNextSize();
        const uint8_t* bmp = claim > 0 && claim <= kThumbnailBlockMax ? BlockReaderNext() : nullptr;
        int64_t bmp_size = BlockReaderBlockSize();
        if (!bmp || bmp_size <= 0 ||
            SlotFromBmpBytes(thumbnail_request, bmp, static_cast<size_t>(bmp_size)) != 0)
          FreeSlot(thumbnail_request);
      }
    }
    BlockReaderClose();
  }
  if (progress) HideProgress();
  return result;
}

// [SECTION] Reading from the file's bytes
// The library reads every file of a set: one read of the whole file and the blocks taken from
// memory spare the stream's work per block. The rules are the block reader's.

// Largest resource file read in one piece: a resource block and a thumbnail stay far below it;
// a larger file goes through the block reader, which reads only what its blocks claim.
constexpr size_t kResourceFileMax = size_t{1} << 18;
// Cache: the bytes of the file last read, and of the block last taken from them; only their
// memory is kept between reads, so that a set's thousands of files reuse it.
static std::vector<uint8_t> g_file_bytes, g_block_bytes;

// Takes the block at *at from the container's bytes into *block and moves *at past it.
// Returns 0, or -1 as the block reader gives none: cut short, stored longer than unpacked, a
// compressed block that does not decode to its size, or larger than `largest` (not decoded).
static int TakeBlockFrom(const std::vector<uint8_t>& file, size_t* at, size_t largest,
                         std::vector<uint8_t>* block) {
  const size_t size = file.size();
  if (*at > size || size - *at < 8) return -1;
  const uint8_t* head = file.data() + *at;
  const uint32_t n = LoadLe32(head), s = LoadLe32(head + 4);
  *at += 8;
  if (s > size - *at || s > n) return -1;
  const uint8_t* stored = file.data() + *at;
  *at += s;
  if (n > largest) return -1;
  if (s == n) {
    block->assign(stored, stored + s);
    return 0;
  }
  if (s < kJcHeaderSize || LoadLe32(stored + 2) != n) return -1;
  return DecompressBlock(stored, s, block) == 0 && block->size() == n ? 0 : -1;
}

static int TakeBlock(size_t* at, size_t largest) {
  return TakeBlockFrom(g_file_bytes, at, largest, &g_block_bytes);
}

// The thumbnail through the block reader, for a file too large to be read in one piece (its
// blocks may be followed by bytes the reader never looks at).
static int ReadThumbnailBlockwise(const std::string& path, int slot) {
  int result = -1;
  if (BlockReaderOpen(path) != 0) return -1;
  const bool right_size = BlockReaderNextSize() == static_cast<int64_t>(kResourceBlockSize);
  if (right_size && BlockReaderNext() != nullptr) {
    const int64_t claim = BlockReaderNextSize();
    const uint8_t* bmp = claim > 0 && claim <= kThumbnailBlockMax ? BlockReaderNext() : nullptr;
    const int64_t size = BlockReaderBlockSize();
    if (bmp && size > 0 && SlotFromBmpBytes(slot, bmp, static_cast<size_t>(size)) == 0) result = 0;
  }
  BlockReaderClose();
  return result;
}

int ReadResourceThumbnail(const std::string& path, int slot) {
  int result = -1;
  if (ReadTextFile(path, kResourceFileMax, &g_file_bytes) != 0) {
    result = ReadThumbnailBlockwise(path, slot);
  } else if (g_file_bytes.size() >= 8 && LoadLe32(g_file_bytes.data()) == kResourceBlockSize &&
             LoadLe32(g_file_bytes.data() + 4) <= kResourceBlockSize) {
    // The resource block is passed over undecoded; only its sizes are checked again.
    size_t at = 8 + LoadLe32(g_file_bytes.data() + 4);
    if (TakeBlock(&at, kThumbnailBlockMax) == 0 && !g_block_bytes.empty() &&
        SlotFromBmpBytes(slot, g_block_bytes.data(), g_block_bytes.size()) == 0)
      result = 0;
  }
  if (result != 0) FreeSlot(slot);
  return result;
}

// ProbeResource's verdict on the bytes of a file read in one piece and, when asked, its
// thumbnail's pixels (made only for a readable file), taking the blocks into *block.
static void CheckResourceBytes(const std::vector<uint8_t>& file, bool thumbnail,
                               std::vector<uint8_t>* block, ResourceCheck* out) {
  *out = {};
  size_t at = 0;
  if (TakeBlockFrom(file, &at, kResourceBlockSize, block) != 0 ||
      block->size() != kResourceBlockSize)
    return;
  out->readable = true;
  if (thumbnail && TakeBlockFrom(file, &at, kThumbnailBlockMax, block) == 0 && !block->empty())
    out->rgb = RgbFromBmpBytes(block->data(), block->size(), &out->width, &out->height);
}

bool ResourceBytesReadable(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  std::vector<uint8_t> block;
  ResourceCheck check;
  CheckResourceBytes(file, false, &block, &check);
  return check.readable;
}

int UseResourceCheck(ResourceCheck* check, int slot) {
  uint8_t* rgb = std::exchange(check->rgb, nullptr);
  if (slot < 0)
    std::free(rgb);
  else if (!rgb || AdoptSlotPixels(slot, rgb, check->width, check->height) != 0)
    FreeSlot(slot);
  return check->readable ? 0 : -1;
}

int ProbeResource(const std::string& path, int slot) {
  if (ReadTextFile(path, kResourceFileMax, &g_file_bytes) == 0) {
    ResourceCheck check;
    CheckResourceBytes(g_file_bytes, slot >= 0, &g_block_bytes, &check);
    return UseResourceCheck(&check, slot);
  }
  int result = -1;
  if (BlockReaderOpen(path) == 0) {
    // Too large to read in one piece: the block reader's rules, without its messages.
    const bool right_size = BlockReaderNextSize() == static_cast<int64_t>(kResourceBlockSize);
    if (right_size && BlockReaderNext() != nullptr &&
        BlockReaderBlockSize() == static_cast<int64_t>(kResourceBlockSize))
      result = 0;
    BlockReaderClose();
    if (result == 0 && slot >= 0 && ReadThumbnailBlockwise(path, slot) != 0) FreeSlot(slot);
  }
  if (result != 0 && slot >= 0) FreeSlot(slot);
  return result;
}

int CheckResourceFile(const std::string& native_path, ResourceCheck* out) {
  std::vector<uint8_t> file, block;
  if (ReadNativeFile(native_path, kResourceFileMax, &file) != 0) {
    *out = {};
    return -1;
  }
  CheckResourceBytes(file, true, &block, out);
  return 0;
}

int LoadResourceIntoBuffer(const std::string& path, ResourceBuffer* buffer) {
  if (ReadResource(path, kReadWithProgress) != 0) return -1;
  std::memcpy(buffer, &g_library->transfer_buffer, sizeof *buffer);
  return 0;
}
