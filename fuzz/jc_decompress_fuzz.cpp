// Fuzz target: decoding any bytes as a "JC" block never reads or writes out of bounds, and
// whatever decodes has exactly the header's size.
#include <cstdlib>

#include "common/jc_codec.h"
#include "fuzz/jc_seed_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& data : JcSeedData()) {
    std::vector<uint8_t> block;
    if (CompressBlock(data.data(), data.size(), 9, &block) == 0) seeds.push_back(block);
    if (CompressBlockGreedy(data.data(), data.size(), 0, &block) == 0) seeds.push_back(block);
  }
  FuzzWriteSeedsAndExit(seeds);
  return 0;
}

// A stream of a few bytes may rightly claim and produce gigabytes (one long copy); the claim is
// folded below this so that the fuzzer explores streams rather than the memory limit.
constexpr uint32_t kLargestClaim = 1 << 17;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  std::vector<uint8_t> copy(input, input + size);
  if (size >= 6) {
    copy[5] = 0;
    copy[4] &= (kLargestClaim >> 16) - 1;
  }
  const uint8_t* data = copy.data();
  std::vector<uint8_t> out;
  if (DecompressBlock(data, size, &out) == 0) {
    uint32_t n = data[2] | data[3] << 8 | data[4] << 16 | static_cast<uint32_t>(data[5]) << 24;
    if (out.size() != n) std::abort();
  } else if (!out.empty()) {
    std::abort();
  }
  return 0;
}
