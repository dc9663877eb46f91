// Fuzz target: reading any file as a layer resource with a thumbnail request either fills the
// transfer buffer and a well-formed slot, or fails leaving the transfer buffer untouched; the
// library's readers from the file's bytes agree with it: the check gives the same result and
// transfer buffer, the thumbnail alone the same picture whenever the reader made one, and the
// check made on the background worker the same verdict and picture. The credits readers agree
// with the reader on whether the file is a resource, and give only credits that can be stored.
#include <cstring>

#include "common/block_container.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/library_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "fuzz/file_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    OpenImageLibrary();
    std::vector<std::vector<uint8_t>> seeds;
    std::memset(&g_import->buffer, 0, sizeof g_import->buffer);
    for (int i = 0; i < kPaletteSize; ++i) {
      g_import->buffer.palette[i] = MakeColor(i, 255 - i, (i * 7) & 255);
      g_import->buffer.groups[i] = static_cast<ColorGroup>(i % 7 - 2);
    }
    for (int i = 0; i < kCellPixels; ++i) g_import->buffer.pixels[i] = static_cast<uint8_t>(i % 23);
    g_import->buffer.behind = 9;
    // As the editor writes it (compressed), and with both blocks stored so that mutations
    // reach the block layout and the BMP reader directly.
    std::vector<uint8_t> bytes;
    if (SaveResource(g_import->buffer, g_fuzz_input) != 0 ||
        ReadWholeFile(g_fuzz_input, &bytes) != 0)
      std::abort();
    seeds.push_back(bytes);
    std::vector<uint8_t> block(kResourceBlockSize), bmp;
    EncodeResourceBlock(g_import->buffer, block.data());
    DrawResourceThumbnail(g_import->buffer, kSlotTemp);
    EncodeSlotAsBmp8(kSlotTemp, kNoColor, &bmp);
    std::vector<uint8_t> stored = FuzzStoredBlock(block);
    std::vector<uint8_t> second = FuzzStoredBlock(bmp);
    stored.insert(stored.end(), second.begin(), second.end());
    seeds.push_back(stored);
    seeds.push_back(FuzzStoredBlock(block));
    // Blocks that unpack to almost 4 GiB, as the resource block and as the thumbnail: the
    // reader knows its sizes and decodes neither.
    seeds.push_back(ContainerBombBlock(kBombClaim));
    std::vector<uint8_t> bomb = ContainerBombBlock(kBombClaim);
    stored = FuzzStoredBlock(block);
    stored.insert(stored.end(), bomb.begin(), bomb.end());
    seeds.push_back(stored);
    // With credits, as the editor writes them and stored after a stored thumbnail, and a
    // credits block whose fields claim more bytes than it holds.
    const ResourceCredits credits = {"Ada\nBo", "CC-BY-4.0", "https://example.org", "note"};
    if (SaveResource(g_import->buffer, g_fuzz_input, &credits) != 0 ||
        ReadWholeFile(g_fuzz_input, &bytes) != 0)
      std::abort();
    seeds.push_back(bytes);
    std::vector<uint8_t> credits_block;
    EncodeCreditsBlock(credits, &credits_block);
    stored = FuzzStoredBlock(block);
    stored.insert(stored.end(), second.begin(), second.end());
    std::vector<uint8_t> third = FuzzStoredBlock(credits_block);
    stored.insert(stored.end(), third.begin(), third.end());
    seeds.push_back(stored);
    credits_block[5] = 0xFF;
    credits_block[6] = 0xFF;
    third = FuzzStoredBlock(credits_block);
    stored = FuzzStoredBlock(block);
    stored.insert(stored.end(), third.begin(), third.end());
    seeds.push_back(stored);
    FuzzWriteSeedsAndExit(seeds);
  }
  return 0;
}

// Whether the two slots hold the same picture (or both none).
bool SameSlots(int a, int b) {
  if (SlotExists(a) != SlotExists(b)) return false;
  if (!SlotExists(a)) return true;
  const ImageSlot &x = g_slots[a], &y = g_slots[b];
  return x.width == y.width && x.height == y.height &&
         std::memcmp(x.rgb, y.rgb, static_cast<size_t>(x.width) * x.height * 3) == 0;
}

// The library's readers next to the block reader: ProbeResource with the reader's verdict,
// silently and leaving the transfer buffer, and the reader's thumbnail; ReadResourceThumbnail as
// the reader's thumbnail when it made one.
void CompareLibraryReaders(int read_result) {
  static ResourceBuffer by_reader;
  std::memset(&g_library->transfer_buffer, 0x5A, sizeof g_library->transfer_buffer);
  const int silent = ReadResource(g_fuzz_input, kReadSilent);
  std::memcpy(&by_reader, &g_library->transfer_buffer, sizeof by_reader);
  if (silent != read_result) std::abort();
  const bool reader_picture = read_result == 0 && SlotExists(kSlotThumbFirst);
  if (ProbeResource(g_fuzz_input, kSlotThumbFirst + 2) != silent) std::abort();
  if (std::memcmp(&by_reader, &g_library->transfer_buffer, sizeof by_reader) != 0) std::abort();
  if (SlotExists(kSlotThumbFirst + 2) != reader_picture) std::abort();
  if (reader_picture && !SameSlots(kSlotThumbFirst, kSlotThumbFirst + 2)) std::abort();
  // The check made on the worker, where it decides: the same verdict and picture.
  ResourceCheck ahead;
  if (CheckResourceFile(NativePath(g_fuzz_input), &ahead) == 0) {
    if (ahead.readable != (silent == 0) || (ahead.rgb != nullptr) != reader_picture) std::abort();
    if (ahead.rgb &&
        (AdoptSlotPixels(kSlotThumbFirst + 3, ahead.rgb, ahead.width, ahead.height) != 0 ||
         !SameSlots(kSlotThumbFirst, kSlotThumbFirst + 3)))
      std::abort();
    FreeSlot(kSlotThumbFirst + 3);
  }
  FreeSlot(kSlotThumbFirst + 2);
  const int alone = ReadResourceThumbnail(g_fuzz_input, kSlotThumbFirst + 1);
  if ((alone == 0) != SlotExists(kSlotThumbFirst + 1)) std::abort();
  if (read_result == 0 && SlotExists(kSlotThumbFirst) &&
      (alone != 0 || !SameSlots(kSlotThumbFirst, kSlotThumbFirst + 1)))
    std::abort();
  FreeSlot(kSlotThumbFirst + 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  std::memset(&g_library->transfer_buffer, 0xA5, sizeof g_library->transfer_buffer);
  ResourceBuffer before = g_library->transfer_buffer;
  int slot = kSlotThumbFirst;
  const int read = ReadResource(g_fuzz_input, slot);
  if (read != 0 && std::memcmp(&before, &g_library->transfer_buffer, sizeof before) != 0)
    std::abort();
  CompareLibraryReaders(read);
  ResourceCredits credits;
  if (ReadResourceCredits(g_fuzz_input, &credits) != read || !CreditsFit(credits)) std::abort();
  // The quick credits reader, which passes over the blocks it need not read, finds a resource
  // wherever the reader does, and only credits that can be stored.
  ResourceCredits peeked;
  const int peek = PeekResourceCredits(g_fuzz_input, &peeked);
  if ((read == 0 && peek != 0) || !CreditsFit(peeked)) std::abort();
  if (read != 0) return 0;
  if (SlotExists(slot)) {
    const ImageSlot& s = g_slots[slot];
    if (s.width < 1 || s.height < 1 || s.width > kSlotMaxSide || s.height > kSlotMaxSide)
      std::abort();
    volatile Color last = GetSlotPixel(slot, s.width - 1, s.height - 1);
    (void)last;
    FreeSlot(slot);
  }
  return 0;
}
