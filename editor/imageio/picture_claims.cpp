// Owns the readers of picture headers: the sides each format claims and the bytes it needs.
#include "editor/imageio/picture_claims.h"

#include <cstring>
#include <string>

#include "editor/image/image_slots.h"

namespace {

// [SECTION] Reading the open file
// Reads n bytes at the offset; false when the file has fewer.
bool ReadAt(FILE* file, uint64_t offset, void* out, size_t n) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, file) == n;
}

uint64_t FileBytes(FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(file);
  return end > 0 ? static_cast<uint64_t>(end) : 0;
}

uint32_t Be16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] << 8 | p[1]);
}
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | Be16(p + 2);
}
uint32_t Le16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
  return Le16(p) | Le16(p + 2) << 16;
}

uint64_t CeilDiv(uint64_t a, uint64_t b) {
  return (a + b - 1) / b;
}

// [SECTION] One reader per format
// DirectDraw surface: the sides at 12 and 16, the pixel format at 76. The first level alone must
// be in the file: 8 bytes per 4 x 4 block for DXT1, 16 for DXT3 and DXT5, the pixels' own bytes
// uncompressed. The library decodes every kind into 32 bits.
int ReadDds(FILE* file, PictureClaim* claim) {
  uint8_t h[128];
  if (!ReadAt(file, 0, h, sizeof h) || std::memcmp(h, "DDS ", 4) != 0) return -1;
  claim->height = Le32(h + 12);
  claim->width = Le32(h + 16);
  claim->pixel_cost = 4;
  const uint32_t flags = Le32(h + 80);
  const uint64_t blocks = CeilDiv(claim->width, 4) * CeilDiv(claim->height, 4);
  uint64_t data = 0;
  if (flags & 0x4) {  // a compressed surface, named by its four letters
    if (std::memcmp(h + 84, "DXT1", 4) == 0)
      data = blocks * 8;
    else if (std::memcmp(h + 84, "DXT3", 4) == 0 || std::memcmp(h + 84, "DXT5", 4) == 0)
      data = blocks * 16;
    else
      return -1;  // the library reads no other compression
  } else {
    const uint32_t bits = Le32(h + 88);
    if (bits < 8 || bits > 32 || bits % 8 != 0) return -1;
    data = claim->width * claim->height * (bits / 8);
  }
  claim->least_file_bytes = sizeof h + data;
  return 0;
}

// SGI image: 512 bytes of header. Verbatim pixels are all there; a run-length picture has a
// start and a length for each row of each channel, and each row needs a 2-unit run for every
// 127 pixels.
int ReadSgi(FILE* file, PictureClaim* claim) {
  uint8_t h[12];
  if (!ReadAt(file, 0, h, sizeof h) || Be16(h) != 474) return -1;
  const uint32_t rle = h[2], bpc = h[3], dimension = Be16(h + 4);
  if (rle > 1 || (bpc != 1 && bpc != 2) || dimension < 1 || dimension > 3) return -1;
  claim->width = Be16(h + 6);
  claim->height = dimension >= 2 ? Be16(h + 8) : 1;
  const uint64_t channels = dimension == 3 ? Be16(h + 10) : 1;
  if (channels < 1 || channels > 4) return -1;
  claim->pixel_cost = 4 * bpc;
  const uint64_t rows = claim->height * channels;
  claim->least_file_bytes = 512 + (rle ? rows * 8 + rows * 2 * bpc * CeilDiv(claim->width, 127)
                                       : rows * claim->width * bpc);
  return 0;
}

// GIF: the first image's sides from its descriptor, after the colour table and any extension
// blocks. A 12-bit code of LZW stands for at most 4096 pixels, so a byte holds fewer than 4096.
int ReadGif(FILE* file, PictureClaim* claim, uint64_t file_bytes) {
  uint8_t h[13];
  if (!ReadAt(file, 0, h, sizeof h) || std::memcmp(h, "GIF", 3) != 0) return -1;
  uint64_t at = sizeof h + ((h[10] & 0x80) ? 3u << ((h[10] & 7) + 1) : 0);
  // Every step moves on by at least one byte, so the walk ends at the file's end.
  while (at < file_bytes) {
    uint8_t block[10];
    if (!ReadAt(file, at, block, 1)) return -1;
    if (block[0] == 0x2c) {
      if (!ReadAt(file, at, block, sizeof block)) return -1;
      claim->width = Le16(block + 5);
      claim->height = Le16(block + 7);
      claim->pixel_cost = 1;
      claim->least_file_bytes = at + sizeof block + CeilDiv(claim->width * claim->height, 4096);
      return 0;
    }
    if (block[0] != 0x21) return -1;  // the trailer, or no block at all: no picture
    at += 2;                          // introducer and label, then sub-blocks up to an empty one
    for (;;) {
      if (!ReadAt(file, at, block, 1)) return -1;
      at += 1 + block[0];
      if (block[0] == 0) break;
    }
  }
  return -1;
}

// X bitmap: C text whose "#define ..._width" and "_height" lines come before the array. Each
// byte of the array is a number and a separator, two characters at least, for eight pixels.
int ReadXbm(FILE* file, PictureClaim* claim) {
  char text[16384];
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  const size_t n = std::fread(text, 1, sizeof text - 1, file);
  text[n] = '\0';
  long width = -1, height = -1;
  bool shorts = false, found = false;
  for (char* line = text; line && *line && !found;) {
    char* end = std::strchr(line, '\n');
    if (end) *end = '\0';
    char name[512];
    long value = 0;
    if (std::strlen(line) < sizeof name &&
        std::sscanf(line, "#define %511s %ld", name, &value) == 2) {
      const char* tail = std::strrchr(name, '_');
      tail = tail ? tail + 1 : name;
      if (std::strcmp(tail, "width") == 0) width = value;
      if (std::strcmp(tail, "height") == 0) height = value;
    } else if (std::strstr(line, "static") && std::strchr(line, '=')) {
      found = true;
      shorts = std::strstr(line, "short") != nullptr;
    }
    line = end ? end + 1 : nullptr;
  }
  if (!found || width < 1 || height < 1 || width > 65535 || height > 65535) return -1;
  claim->width = static_cast<uint64_t>(width);
  claim->height = static_cast<uint64_t>(height);
  claim->pixel_cost = 1;
  // Arrays of 16-bit numbers pad rows of up to 8 bits beyond a multiple of 16.
  const uint64_t padding = shorts && width % 16 >= 1 && width % 16 <= 8 ? 1 : 0;
  claim->least_file_bytes = 2 * (CeilDiv(claim->width, 8) + padding) * claim->height;
  return 0;
}

// Amiga interleaved or packed bitmap: the sides and planes of the BMHD chunk. Each row has its
// bytes in the file, or a 2-byte run for every 128 when they are packed. The library's reader
// walks the chunks by the sizes it reads, past the file's end too, and counts down the form's
// size without end when they do not add up: the form must lie in the file and its chunks must
// fill it exactly.
int ReadIff(FILE* file, PictureClaim* claim, uint64_t file_bytes) {
  uint8_t h[12];
  if (!ReadAt(file, 0, h, sizeof h) || std::memcmp(h, "FORM", 4) != 0) return -1;
  const uint64_t form_end = 8 + static_cast<uint64_t>(Be32(h + 4));
  if (form_end > file_bytes || form_end < sizeof h) return -1;
  const bool packed_bitmap = std::memcmp(h + 8, "PBM ", 4) == 0;
  bool found = false;
  uint64_t at = sizeof h;
  while (at + 8 <= form_end) {
    uint8_t chunk[8];
    if (!ReadAt(file, at, chunk, sizeof chunk)) return -1;
    const uint64_t size = Be32(chunk + 4);
    if (size + (size & 1) > form_end - at - 8) return -1;
    if (!found && std::memcmp(chunk, "BMHD", 4) == 0) {
      uint8_t b[11];
      if (size < sizeof b || !ReadAt(file, at + 8, b, sizeof b)) return -1;
      claim->width = Be16(b);
      claim->height = Be16(b + 2);
      const uint64_t planes = b[8] + (b[9] & 1);
      if (planes > 8 && planes != 24) return -1;
      claim->pixel_cost = planes > 8 ? 3 : 1;
      const uint64_t row =
          packed_bitmap ? claim->width * claim->pixel_cost : (claim->width + 15) / 16 * 2 * planes;
      const uint64_t body = claim->height * row;
      claim->least_file_bytes = at + (b[10] ? body / 64 : body);
      found = true;
    }
    at += 8 + size + (size & 1);
  }
  return found && at == form_end ? 0 : -1;
}

// MNG: the sides of the first embedded PNG or JNG picture. Every chunk must lie inside the file
// (the reader reserves a chunk's claimed length), and deflate or JPEG hold at most 1032 pixels
// a byte.
int ReadMng(FILE* file, PictureClaim* claim, uint64_t file_bytes) {
  for (uint64_t at = 8; at + 12 <= file_bytes;) {
    uint8_t chunk[16];
    if (!ReadAt(file, at, chunk, 8)) return -1;
    const uint64_t size = Be32(chunk);
    if (size > file_bytes - at - 12) return -1;
    if (std::memcmp(chunk + 4, "IHDR", 4) == 0 || std::memcmp(chunk + 4, "JHDR", 4) == 0) {
      if (size < 8 || !ReadAt(file, at + 8, chunk + 8, 8)) return -1;
      claim->width = Be32(chunk + 8);
      claim->height = Be32(chunk + 12);
      claim->pixel_cost = 8;
      claim->least_file_bytes = at + CeilDiv(claim->width * claim->height, 1032);
      return 0;
    }
    at += 12 + size;
  }
  return -1;
}

// A JPEG 2000 code stream's size marker at the offset: the sides (image less its offset) and the
// number of components. The decoder holds each component's samples as 32-bit numbers beside the
// bitmap. A stream of empty packets can claim any size, so one byte for 1024 pixels (over
// 3000 to 1 for colour) is asked of every file, beyond the most any real picture is squeezed.
int ReadCodeStream(FILE* file, uint64_t offset, PictureClaim* claim) {
  uint8_t h[42];
  if (!ReadAt(file, offset, h, sizeof h) || Be16(h) != 0xff4f || Be16(h + 2) != 0xff51) return -1;
  const uint32_t x = Be32(h + 8), y = Be32(h + 12), x0 = Be32(h + 16), y0 = Be32(h + 20);
  const uint32_t components = Be16(h + 40);
  if (x <= x0 || y <= y0 || components < 1 || components > 4) return -1;
  claim->width = x - x0;
  claim->height = y - y0;
  claim->pixel_cost = 6 * components;
  claim->least_file_bytes = offset + sizeof h + CeilDiv(claim->width * claim->height, 1024);
  return 0;
}

// JP2: boxes up to the code stream's ("jp2c").
int ReadJp2(FILE* file, PictureClaim* claim, uint64_t file_bytes) {
  for (uint64_t at = 0; at + 8 <= file_bytes;) {
    uint8_t box[16];
    if (!ReadAt(file, at, box, 8)) return -1;
    uint64_t size = Be32(box), header = 8;
    if (size == 1) {
      if (!ReadAt(file, at + 8, box + 8, 8)) return -1;
      size = static_cast<uint64_t>(Be32(box + 8)) << 32 | Be32(box + 12);
      header = 16;
    } else if (size == 0) {
      size = file_bytes - at;
    }
    if (std::memcmp(box + 4, "jp2c", 4) == 0) return ReadCodeStream(file, at + header, claim);
    if (size < header || size > file_bytes - at) return -1;
    at += size;
  }
  return -1;
}

}  // namespace

int ReadPictureClaim(FREE_IMAGE_FORMAT format, FILE* file, PictureClaim* claim) {
  *claim = PictureClaim{};
  const uint64_t file_bytes = FileBytes(file);
  switch (format) {
    case FIF_DDS:
      return ReadDds(file, claim);
    case FIF_SGI:
      return ReadSgi(file, claim);
    case FIF_GIF:
      return ReadGif(file, claim, file_bytes);
    case FIF_XBM:
      return ReadXbm(file, claim);
    case FIF_IFF:
      return ReadIff(file, claim, file_bytes);
    case FIF_MNG:
      return ReadMng(file, claim, file_bytes);
    case FIF_J2K:
      return ReadCodeStream(file, 0, claim);
    case FIF_JP2:
      return ReadJp2(file, claim, file_bytes);
    case FIF_KOALA:
      // Always a Commodore 64 screen, 320 x 200, in 10003 bytes: load address, bitmap, colours.
      *claim = PictureClaim{320, 200, 1, 10003};
      return 0;
    default:
      // PICT tells the size of its pixels only among its drawing commands, and its reader waits
      // for a byte other than 0 without end; a G3 fax has no header at all. (The library never
      // finds a wireless bitmap by its content: it has no signature.)
      return -1;
  }
}

uint64_t LeastFileBytes(FREE_IMAGE_FORMAT format, uint64_t width, uint64_t height, unsigned bits) {
  const uint64_t pixels = width * height;
  switch (format) {
    case FIF_PFM:
      // Uncompressed 32-bit floats, one or three a pixel.
      return pixels * (bits / 8);
    case FIF_HDR:
      // Radiance RGBE: four bytes a pixel flat; run-length rows (8 to 32767 wide) need a 2-byte
      // run of each of the four components for every 127 pixels.
      return width >= 8 && width <= 32767 ? height * 8 * CeilDiv(width, 127) : pixels * 4;
    case FIF_EXR:
      // An 8-byte offset and an 8-byte chunk header for at most 32 rows.
      return CeilDiv(height, 32) * 16;
    case FIF_PNG:
      // Deflate gives at most 1032 bytes a byte; each row has a filter byte.
      return CeilDiv(height * (1 + CeilDiv(width * bits, 8)), 1032);
    default:
      return 0;
  }
}

bool ClaimFits(const PictureClaim& claim, uint64_t file_bytes) {
  if (claim.width < 1 || claim.height < 1 || claim.width > kSlotMaxSide ||
      claim.height > kSlotMaxSide)
    return false;
  return claim.width * claim.height * claim.pixel_cost <= kMostDecodedBytes &&
         file_bytes >= claim.least_file_bytes;
}
