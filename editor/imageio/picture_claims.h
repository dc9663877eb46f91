// Owns what a picture file claims before it is decoded: its sides, what a pixel of it costs once
// the library holds it, and the fewest bytes a file of that claim can have. The library reserves
// a picture's pixels as soon as it knows its sides, so a file of a few bytes that claims
// gigabytes is refused from these figures instead.
#pragma once

#include <cstdint>
#include <cstdio>

#include <FreeImage.h>

struct PictureClaim {
  uint64_t width = 0, height = 0;
  // Bytes the library's bitmap of one pixel costs, with what its decoder holds beside it.
  uint64_t pixel_cost = 0;
  // The fewest bytes a file can have that really holds the picture: its header and the pixels at
  // the densest packing the format allows (exact for uncompressed formats).
  uint64_t least_file_bytes = 0;
};

// The most a decoded picture may cost in the library: a 32-bit picture of the largest sides a
// slot takes (16384 x 16384). Floating-point pictures cost three or four times as much a pixel
// and are held to fewer pixels.
constexpr uint64_t kMostDecodedBytes = uint64_t{16384} * 16384 * 4;

// The claim of an open file in one of the formats whose reader cannot read its header alone
// (DDS, SGI, GIF, XBM, IFF, MNG, JPEG 2000 code streams and JP2, Koala), from the header's
// bytes. Returns 0, or -1 when the header cannot be read, or the format is one whose size only
// its whole decoding would tell (PICT, G3 fax) or that the library cannot decode anyway.
int ReadPictureClaim(FREE_IMAGE_FORMAT format, FILE* file, PictureClaim* claim);

// The fewest bytes of a file of a format whose reader can read the header alone, for the claim
// of sides and bits per pixel that header gave; 0 where the format allows any ratio.
uint64_t LeastFileBytes(FREE_IMAGE_FORMAT format, uint64_t width, uint64_t height, unsigned bits);

// True when the claim's sides fit a slot, its pixels cost at most kMostDecodedBytes and a file
// of file_bytes can hold it.
bool ClaimFits(const PictureClaim& claim, uint64_t file_bytes);
