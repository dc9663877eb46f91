// The program-wide block container: writing through a temporary file, reading block by block.
#include "common/block_container.h"

#include <sys/stat.h>

#include <cstdio>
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
// The container being read: its stream (buffered, so that a file of many empty blocks costs no
// system call per header), the bytes of the file not read yet, and the header of the next block
// once it has been read ahead.
static FILE* g_reader_file = nullptr;
static uint64_t g_reader_left = 0;
static uint8_t g_reader_head[8];
static bool g_reader_head_read = false;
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

int BlockWriterCreateOwn(const std::string& path) {
  CloseOpenContainer();
  if (AtomicCreateOwn(path, &g_writer) != 0) return -1;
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

// Reads exactly `size` bytes. Returns 0, or -1 (a read error, or the file ended early).
static int ReadExactly(void* out, size_t size) {
  return std::fread(out, 1, size, g_reader_file) == size ? 0 : -1;
}

// Reads the next block's header unless it was read ahead. False at the end of the file or when
// it cannot be read; then nothing more is read.
static bool ReadNextHead() {
  if (g_state != kContainerReading) return false;
  if (g_reader_head_read) return true;
  if (g_reader_left < 8 || ReadExactly(g_reader_head, 8) != 0) {
    g_reader_left = 0;
    return false;
  }
  g_reader_left -= 8;
  g_reader_head_read = true;
  return true;
}

int BlockReaderOpen(const std::string& path) {
  CloseOpenContainer();
  FILE* file = OpenInputStream(path);
  if (!file) return -1;
  struct stat st;
  if (fstat(fileno(file), &st) != 0) {
    std::fclose(file);
    return -1;
  }
  g_reader_file = file;
  g_reader_left = static_cast<uint64_t>(st.st_size);
  g_reader_head_read = false;
  g_block_size = -1;
  g_state = kContainerReading;
  return 0;
}

int64_t BlockReaderNextSize() {
  if (!ReadNextHead()) return -1;
  return LoadLe32(g_reader_head);
}

const uint8_t* BlockReaderNext() {
  std::vector<uint8_t>().swap(g_block);
  g_block_size = -1;
  if (!ReadNextHead()) return nullptr;
  g_reader_head_read = false;
  uint32_t n = LoadLe32(g_reader_head);
  uint32_t s = LoadLe32(g_reader_head + 4);
  // The header is checked against what the file still holds before anything is reserved.
  if (s > g_reader_left) {
    g_reader_left = 0;  // truncated: no block, and none after it
    return nullptr;
  }
  g_reader_left -= s;
  // No writer stores a compressed block longer than its data; such a block is passed over
  // unread, so that a few header bytes never reserve what the file claims.
  if (s > n) {
    if (fseeko(g_reader_file, static_cast<off_t>(s), SEEK_CUR) != 0) g_reader_left = 0;
    return nullptr;
  }
  try {
    std::vector<uint8_t> stored(s);
    if (s > 0 && ReadExactly(stored.data(), s) != 0) {
      g_reader_left = 0;
      return nullptr;
    }
    if (s == n) {
      g_block.swap(stored);
    } else if (s < kJcHeaderSize || LoadLe32(stored.data() + 2) != n ||
               DecompressBlock(stored.data(), s, &g_block) != 0) {
      std::vector<uint8_t>().swap(g_block);
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    std::vector<uint8_t>().swap(g_block);
    return nullptr;
  }
  g_block_size = n;
  // An empty stored block still is a block: its pointer must not be null.
  static const uint8_t kNoBytes[1] = {0};
  return g_block.empty() ? kNoBytes : g_block.data();
}

int BlockReaderSkip() {
  std::vector<uint8_t>().swap(g_block);
  g_block_size = -1;
  if (!ReadNextHead()) return -1;
  g_reader_head_read = false;
  const uint32_t s = LoadLe32(g_reader_head + 4);
  if (s > g_reader_left || fseeko(g_reader_file, static_cast<off_t>(s), SEEK_CUR) != 0) {
    g_reader_left = 0;
    return -1;
  }
  g_reader_left -= s;
  return 0;
}

int64_t BlockReaderBlockSize() {
  return g_state == kContainerReading ? g_block_size : -1;
}

void BlockReaderClose() {
  if (g_state != kContainerReading) return;
  g_state = kContainerClosed;
  std::fclose(g_reader_file);
  g_reader_file = nullptr;
  g_reader_left = 0;
  g_reader_head_read = false;
  std::vector<uint8_t>().swap(g_block);
  g_block_size = -1;
}
