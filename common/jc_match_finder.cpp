// Match finding for the greedy "JC" encoder: hash chains over three bytes within the window.
#include <cstring>

#include "common/jc_internal.h"

// Positions kept in the chain ring: up to twice the largest window, so that a chain step never
// reaches a slot that a newer position has taken over while it is still inside the window.
// Small blocks get smaller tables (both powers of two, filled at every block).
constexpr size_t kChainRing = 1 << 17;

void JcMatchFinderInit(JcMatchFinder* finder, const uint8_t* data, size_t length, size_t window,
                       int depth) {
  finder->data = data;
  finder->length = length;
  finder->window = window;
  finder->depth = depth;
  finder->inserted = 0;
  finder->hash_bits = JcHashBits(length);
  size_t ring = 1024;
  while (ring < kChainRing && ring < length) ring *= 2;
  finder->ring_mask = ring - 1;
  finder->head.assign(size_t{1} << finder->hash_bits, -1);
  finder->chain.assign(ring, -1);
}

static void Insert(JcMatchFinder* finder, size_t pos) {
  uint32_t h = JcHash3(finder->data + pos, finder->hash_bits);
  finder->chain[pos & finder->ring_mask] = finder->head[h];
  finder->head[h] = static_cast<int32_t>(pos);
}

void JcSkipTo(JcMatchFinder* finder, size_t end) {
  size_t last = finder->length >= 3 ? finder->length - 2 : 0;  // positions with three bytes
  if (end > last) end = last;
  for (size_t p = finder->inserted; p < end; ++p) Insert(finder, p);
  if (end > finder->inserted) finder->inserted = end;
}

int JcFindMatches(JcMatchFinder* finder, size_t pos, size_t max_length, JcMatch* matches,
                  int max_count) {
  JcSkipTo(finder, pos);
  if (pos + 3 > finder->length || max_length < 3) return 0;
  const uint8_t* data = finder->data;
  int count = 0;
  size_t best = 2;
  int32_t cur = finder->head[JcHash3(data + pos, finder->hash_bits)];
  for (int steps = finder->depth; cur >= 0 && steps > 0; --steps) {
    size_t distance = pos - static_cast<size_t>(cur);
    if (distance > finder->window) break;
    if (data[cur + best] == data[pos + best]) {
      size_t len = JcCommonLength(data + cur, data + pos, max_length);
      if (len > best) {
        best = len;
        if (count < max_count) {
          matches[count++] = {static_cast<uint32_t>(len), static_cast<uint32_t>(distance)};
        } else {
          matches[count - 1] = {static_cast<uint32_t>(len), static_cast<uint32_t>(distance)};
        }
        if (len >= max_length) break;
      }
    }
    cur = finder->chain[static_cast<size_t>(cur) & finder->ring_mask];
  }
  Insert(finder, pos);
  finder->inserted = pos + 1;
  return count;
}
