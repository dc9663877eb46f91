// Fuzz target: compressing any data at any level, with the optimal and the greedy encoder,
// gives a smaller block that decodes to the data, or no block.
#include <cstdlib>
#include <cstring>

#include "common/jc_codec.h"
#include "fuzz/jc_seed_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::vector<uint8_t>> seeds;
  int level = 9;
  for (auto data : JcSeedData()) {
    data.insert(data.begin(), static_cast<uint8_t>(level));  // first byte: the level
    level = (level + 4) % 11;
    seeds.push_back(data);
  }
  FuzzWriteSeedsAndExit(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size == 0) return 0;
  int level = static_cast<int8_t>(input[0]);
  const uint8_t* data = input + 1;
  size_t length = size - 1;
  std::vector<uint8_t> block, back;
  for (auto* encode : {&CompressBlock, &CompressBlockGreedy}) {
    if (encode(data, length, level, &block) != 0) continue;
    if (block.size() >= length) std::abort();
    if (DecompressBlock(block.data(), block.size(), &back) != 0) std::abort();
    if (back.size() != length || (length && std::memcmp(back.data(), data, length) != 0))
      std::abort();
  }
  return 0;
}
