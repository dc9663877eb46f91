// The near-optimal "JC" encoder.
#include "common/jc_codec.h"

int CompressBlock(const uint8_t* data, size_t length, int level, std::vector<uint8_t>* out) {
  return CompressBlockGreedy(data, length, level, out);
}
