// Fuzz target: reading any file as a block container returns blocks of their stated size and
// ends cleanly, whatever the sizes and streams in it claim.
#include <unistd.h>

#include <cstdlib>

#include "common/block_container.h"
#include "common/files.h"
#include "fuzz/jc_seed_data.h"

// The temporary folder the inputs are written to; in memory where the system has /dev/shm, as
// every input is written and synced.
static char g_folder[64] = "/tmp/velmor-container-fuzz-XXXXXX";

// The input file, a native absolute path (the current folder stays where the fuzzer runs).
static std::string g_input;

static void RemoveTemporaryFolder() {
  DeleteFile(g_input);
  RemoveFolder(g_folder);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::vector<uint8_t>> seeds;
  if (FolderExists("/dev/shm"))
    std::snprintf(g_folder, sizeof g_folder, "/dev/shm/velmor-container-fuzz-XXXXXX");
  if (!mkdtemp(g_folder)) std::abort();
  g_input = std::string(g_folder) + "/input.bin";
  std::atexit(RemoveTemporaryFolder);
  if (std::getenv("VELMOR_MAKE_SEEDS")) {
    // Containers of one, two and all seed blocks, written by the writer itself.
    auto data = JcSeedData();
    for (size_t count : {size_t{1}, size_t{2}, data.size()}) {
      if (BlockWriterCreate(g_input) != 0) std::abort();
      for (size_t i = 0; i < count; ++i) BlockWriterAddBlock(data[i].data(), data[i].size(), 9);
      BlockWriterClose();
      std::vector<uint8_t> bytes;
      ReadWholeFile(g_input, &bytes);
      seeds.push_back(bytes);
    }
    // Headers that claim more than the file holds: a stored size above the unpacked size (which
    // no writer makes) before a good block, and a stored size beyond the end of the file.
    std::vector<uint8_t> longer = {4, 0, 0, 0, 12, 0, 0, 0};
    longer.insert(longer.end(), 12, 'x');
    longer.insert(longer.end(), seeds[0].begin(), seeds[0].end());
    seeds.push_back(longer);
    std::vector<uint8_t> beyond = seeds[0];
    const uint8_t cut[8] = {0, 1, 0, 0, 0, 1, 0, 0};
    beyond.insert(beyond.end(), cut, cut + 8);
    beyond.insert(beyond.end(), 100, 'y');
    seeds.push_back(beyond);
  }
  FuzzWriteSeedsAndExit(seeds);
  return 0;
}

// A compressed block of a few bytes may rightly claim and produce gigabytes; files with such
// claims are left out so that the fuzzer explores formats rather than the memory limit.
constexpr uint32_t kLargestClaim = 1 << 17;

static bool ClaimsTooMuch(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 8 <= size;) {
    uint32_t n = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24;
    uint32_t s =
        data[at + 4] | data[at + 5] << 8 | data[at + 6] << 16 | uint32_t{data[at + 7]} << 24;
    if (n > kLargestClaim) return true;
    at += 8 + size_t{s};
  }
  return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ClaimsTooMuch(data, size)) return 0;
  if (WriteFileAtomic(g_input, data, size) != 0) std::abort();
  if (BlockReaderOpen(g_input) != 0) std::abort();
  while (const uint8_t* block = BlockReaderNext()) {
    int64_t n = BlockReaderBlockSize();
    if (n < 0) std::abort();
    volatile uint8_t sink = n > 0 ? block[n - 1] : 0;
    (void)sink;
  }
  if (BlockReaderBlockSize() != -1) std::abort();
  BlockReaderClose();
  return 0;
}
