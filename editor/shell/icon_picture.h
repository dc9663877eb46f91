// Pictures kept in the layout of a Windows icon file (one 24-bit image with its transparency
// mask), and their stored form: the unpacked size as a 32-bit little-endian number followed by
// one "JC" block. The about window's built-in pictures are kept this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Icons hold at most 256 pixels a side.
constexpr int kIconMaxSide = 256;

struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;          // width*height*3, rows from the top, R G B
  std::vector<uint8_t> transparent;  // width*height, 1 where the mask lets the background through
};

// The bytes of an icon file: directory, one entry, info header, bottom-up BGR rows padded to 4
// bytes, then the bottom-up 1-bit mask rows padded to 4 bytes. Returns 0, or -1 (size outside 1 to
// 256 or pixel arrays of the wrong length).
int IconFileBytes(const IconPicture& picture, std::vector<uint8_t>* out);
// Reads an icon file of exactly that layout. Returns 0, or -1 with *out unchanged.
// Safety: reads only within bytes[0, size); every offset and size is checked first.
int ParseIconFile(const uint8_t* bytes, size_t size, IconPicture* out);

// The stored form of a file's bytes. Returns 0, or -1 when the codec cannot make them smaller.
int PackPicture(const std::vector<uint8_t>& file, std::vector<uint8_t>* stored);
// The file's bytes back from the stored form; the size in front must match the block's.
// Returns 0, or -1 with *file unchanged.
int UnpackPicture(const uint8_t* stored, size_t size, std::vector<uint8_t>* file);
