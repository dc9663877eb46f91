// The program-wide block container: writing through a temporary file, reading block by block.
#include "common/block_container.h"

#include <new>

#include "common/byte_order.h"
#include "common/files.h"
#include "common/jc_codec.h"

// [SECTION] State

enum ContainerState { kContainerClosed, kContainerWriting, kContainerReading };

// Which container is open, program-wide; only one at a time.
static ContainerState g_state = kContainerClosed;
// The container being written: its temporary file, renamed over the target at close.
static AtomicFile g_writer;
// The container being read, whole, and the offset of its next block.
static std::vector<uint8_t> g_reader_bytes;
static size_t g_reader_offset = 0;
// The bytes of the block returned last (owned here until the next read or close) and its size.
static std::vector<uint8_t> g_block;
static int64_t g_block_size = -1;

static void CloseOpenContainer() {
  if (g_state == kContainerWriting) BlockWriterClose();
  if (g_state == kContainerReading) BlockReaderClose();
}

// [SECTION] Writer

int BlockWriterCreate(const std::string& path) {
  CloseOpenContainer();
  if (AtomicCreate(path, &g_writer) != 0) return -1;
  g_state = kContainerWriting;
  return 0;
}

int BlockWriterAddBlock(const uint8_t* data, size_t length, int level) {
  if (g_state != kContainerWriting || length == 0 || length > 0xFFFFFFFFu) return -1;
  uint8_t head[8];
  std::vector<uint8_t> packed;
  try {
    if (CompressBlock(data, length, level, &packed) != 0) packed.clear();
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // A compressed block is never as long as the data: equal sizes mean "stored".
  bool compressed = !packed.empty() && packed.size() < length;
  StoreLe32(head, static_cast<uint32_t>(length));
  StoreLe32(head + 4, static_cast<uint32_t>(compressed ? packed.size() : length));
  if (AtomicWrite(&g_writer, head, 8) != 0) return -1;
  return AtomicWrite(&g_writer, compressed ? packed.data() : data,
                     compressed ? packed.size() : length);
}

int BlockWriterAddEmptyBlock() {
  static const uint8_t kEmptyHead[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (g_state != kContainerWriting) return -1;
  return AtomicWrite(&g_writer, kEmptyHead, 8);
}

int BlockWriterAddFile(const std::string& path, int level) {
  if (g_state != kContainerWriting) return -1;
  std::vector<uint8_t> bytes;
  try {
    if (ReadWholeFile(path, &bytes) != 0 || bytes.empty()) return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return BlockWriterAddBlock(bytes.data(), bytes.size(), level);
}

int BlockWriterClose() {
  if (g_state != kContainerWriting) return 0;
  g_state = kContainerClosed;
  if (g_writer.failed) {
    AtomicAbort(&g_writer);
    return -1;
  }
  return AtomicCommit(&g_writer);
}

void BlockWriterAbort() {
  if (g_state != kContainerWriting) return;
  g_state = kContainerClosed;
  AtomicAbort(&g_writer);
}

int BlockWriterError() {
  return g_writer.error;
}

// [SECTION] Reader

int BlockReaderOpen(const std::string& path) {
  CloseOpenContainer();
  std::vector<uint8_t> bytes;
  try {
    if (ReadWholeFile(path, &bytes) != 0) return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  g_reader_bytes.swap(bytes);
  g_reader_offset = 0;
  g_block_size = -1;
  g_state = kContainerReading;
  return 0;
}

int64_t BlockReaderNextSize() {
  if (g_state != kContainerReading || g_reader_bytes.size() - g_reader_offset < 8) return -1;
  return LoadLe32(g_reader_bytes.data() + g_reader_offset);
}

const uint8_t* BlockReaderNext() {
  g_block.clear();
  g_block_size = -1;
  if (g_state != kContainerReading) return nullptr;
  size_t left = g_reader_bytes.size() - g_reader_offset;
  if (left < 8) return nullptr;
  const uint8_t* head = g_reader_bytes.data() + g_reader_offset;
  uint32_t n = LoadLe32(head);
  uint32_t s = LoadLe32(head + 4);
  if (s > left - 8) {
    g_reader_offset = g_reader_bytes.size();  // truncated: no block, and none after it
    return nullptr;
  }
  g_reader_offset += 8 + size_t{s};
  const uint8_t* stored = head + 8;
  try {
    if (s == n) {
      g_block.assign(stored, stored + s);
    } else if (s < kJcHeaderSize || LoadLe32(stored + 2) != n ||
               DecompressBlock(stored, s, &g_block) != 0) {
      g_block.clear();
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    g_block.clear();
    return nullptr;
  }
  g_block_size = n;
  // An empty stored block still is a block: its pointer must not be null.
  static const uint8_t kNoBytes[1] = {0};
  return g_block.empty() ? kNoBytes : g_block.data();
}

int64_t BlockReaderBlockSize() {
  return g_state == kContainerReading ? g_block_size : -1;
}

void BlockReaderClose() {
  if (g_state != kContainerReading) return;
  g_state = kContainerClosed;
  std::vector<uint8_t>().swap(g_reader_bytes);
  std::vector<uint8_t>().swap(g_block);
  g_reader_offset = 0;
  g_block_size = -1;
}
