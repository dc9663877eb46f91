// Match finding for the optimal "JC" encoder: binary trees over the strings that start at each
// position, one tree per three-byte hash, in a ring as large as the window.
#include <algorithm>

#include "common/jc_internal.h"

void JcTreeFinderInit(JcTreeFinder* finder, const uint8_t* data, size_t length, size_t window,
                      int depth, uint32_t nice_length) {
  finder->data = data;
  finder->length = length;
  finder->window = window;
  finder->depth = depth;
  finder->nice_length = nice_length;
  finder->inserted = 0;
  finder->hash_bits = JcHashBits(length);
  // Every position still inside the window keeps its own slot.
  size_t ring = 1024;
  while (ring <= window && ring < length) ring *= 2;
  finder->ring_mask = ring - 1;
  finder->head.assign(size_t{1} << finder->hash_bits, -1);
  finder->children.resize(2 * ring);
}

// Inserts pos as the root of its tree, re-hanging the old tree below it in string order, and
// records the matches met on the way (each longer than the last; the walk goes from newer to
// older positions, so each is the nearest of its length on the path). The strings compare up to
// nice_length bytes; deeper than `depth` nodes or beyond the window the old tree is cut off.
static int Walk(JcTreeFinder* f, size_t pos, JcMatch* matches, int max_count) {
  const uint8_t* data = f->data;
  const size_t limit = std::min<size_t>(f->nice_length, f->length - pos);
  uint32_t h = JcHash3(data + pos, f->hash_bits);
  int32_t cur = f->head[h];
  f->head[h] = static_cast<int32_t>(pos);
  int32_t* smaller = &f->children[2 * (pos & f->ring_mask)];  // left child slot still open
  int32_t* larger = smaller + 1;                              // right child slot still open
  size_t len_smaller = 0, len_larger = 0, best = 2;
  int count = 0;
  for (int steps = f->depth;; --steps) {
    if (cur < 0 || pos - static_cast<size_t>(cur) > f->window || steps == 0) {
      *smaller = *larger = -1;
      break;
    }
    int32_t* pair = &f->children[2 * (static_cast<size_t>(cur) & f->ring_mask)];
    size_t len = std::min(len_smaller, len_larger);
    len += JcCommonLength(data + cur + len, data + pos + len, limit - len);
    if (len > best && matches) {
      best = len;
      JcMatch m{static_cast<uint32_t>(len), static_cast<uint32_t>(pos - static_cast<size_t>(cur))};
      if (count < max_count) {
        matches[count++] = m;
      } else {
        matches[count - 1] = m;
      }
    }
    if (len >= limit) {
      // Equal as far as the trees compare: pos takes over both subtrees.
      *smaller = pair[0];
      *larger = pair[1];
      break;
    }
    if (data[cur + len] < data[pos + len]) {
      *smaller = cur;
      smaller = pair + 1;
      cur = *smaller;
      len_smaller = len;
    } else {
      *larger = cur;
      larger = pair;
      cur = *larger;
      len_larger = len;
    }
  }
  return count;
}

void JcTreeSkipTo(JcTreeFinder* finder, size_t end) {
  size_t last = finder->length >= 3 ? finder->length - 2 : 0;  // positions with three bytes
  if (end > last) end = last;
  for (size_t p = finder->inserted; p < end; ++p) Walk(finder, p, nullptr, 0);
  if (end > finder->inserted) finder->inserted = end;
}

int JcTreeFindMatches(JcTreeFinder* finder, size_t pos, JcMatch* matches, int max_count) {
  JcTreeSkipTo(finder, pos);
  if (pos + 3 > finder->length || pos < finder->inserted) return 0;
  int count = Walk(finder, pos, matches, max_count);
  finder->inserted = pos + 1;
  // The trees stop comparing at nice_length; the longest match goes on as far as it reaches.
  if (count > 0 && matches[count - 1].length >= finder->nice_length) {
    JcMatch& m = matches[count - 1];
    m.length = static_cast<uint32_t>(
        JcCommonLength(finder->data + pos, finder->data + pos - m.distance, finder->length - pos));
  }
  return count;
}
