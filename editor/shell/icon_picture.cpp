// Icon-file pictures and their packed form.
#include "editor/shell/icon_picture.h"

#include "common/byte_order.h"
#include "common/jc_codec.h"

namespace {

constexpr size_t kDirectorySize = 6;  // reserved, type 1 (icon), image count
constexpr size_t kEntrySize = 16;  // width, height, colours, reserved, planes, bits, size, offset
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kImageOffset = kDirectorySize + kEntrySize;

size_t ColorRowBytes(int width) {
  return (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
}
size_t MaskRowBytes(int width) {
  return (static_cast<size_t>(width) + 31) / 32 * 4;
}

}  // namespace

int IconFileBytes(const IconPicture& picture, std::vector<uint8_t>* out) {
  const int w = picture.width;
  const int h = picture.height;
  if (w < 1 || h < 1 || w > kIconMaxSide || h > kIconMaxSide) return -1;
  const size_t pixels = static_cast<size_t>(w) * h;
  if (picture.rgb.size() != pixels * 3 || picture.transparent.size() != pixels) return -1;
  const size_t color_bytes = ColorRowBytes(w) * h;
  const size_t mask_bytes = MaskRowBytes(w) * h;
  const size_t image_bytes = kInfoHeaderSize + color_bytes + mask_bytes;
  std::vector<uint8_t> file(kImageOffset + image_bytes, 0);
  uint8_t* p = file.data();
  StoreLe16(p + 2, 1);
  StoreLe16(p + 4, 1);
  p += kDirectorySize;
  p[0] = static_cast<uint8_t>(w & 255);  // 0 stands for 256
  p[1] = static_cast<uint8_t>(h & 255);
  StoreLe16(p + 4, 1);
  StoreLe16(p + 6, 24);
  StoreLe32(p + 8, static_cast<uint32_t>(image_bytes));
  StoreLe32(p + 12, static_cast<uint32_t>(kImageOffset));
  p = file.data() + kImageOffset;
  StoreLe32(p, kInfoHeaderSize);
  StoreLe32(p + 4, static_cast<uint32_t>(w));
  StoreLe32(p + 8, static_cast<uint32_t>(2 * h));  // colour rows and mask rows together
  StoreLe16(p + 12, 1);
  StoreLe16(p + 14, 24);
  StoreLe32(p + 20, static_cast<uint32_t>(color_bytes + mask_bytes));
  uint8_t* colors = p + kInfoHeaderSize;
  uint8_t* mask = colors + color_bytes;
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(h - 1 - y);  // bottom-up
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      uint8_t* c = colors + row * ColorRowBytes(w) + 3 * static_cast<size_t>(x);
      c[0] = picture.rgb[3 * i + 2];
      c[1] = picture.rgb[3 * i + 1];
      c[2] = picture.rgb[3 * i];
      if (picture.transparent[i]) mask[row * MaskRowBytes(w) + x / 8] |= 0x80 >> (x % 8);
    }
  }
  *out = std::move(file);
  return 0;
}

int ParseIconFile(const uint8_t* bytes, size_t size, IconPicture* out) {
  if (bytes == nullptr || size < kImageOffset + kInfoHeaderSize) return -1;
  if (LoadLe16(bytes) != 0 || LoadLe16(bytes + 2) != 1 || LoadLe16(bytes + 4) != 1) return -1;
  const uint8_t* entry = bytes + kDirectorySize;
  const int w = entry[0] == 0 ? 256 : entry[0];
  const int h = entry[1] == 0 ? 256 : entry[1];
  if (LoadLe16(entry + 6) != 24) return -1;
  const uint32_t image_bytes = LoadLe32(entry + 8);
  const uint32_t offset = LoadLe32(entry + 12);
  if (offset > size || image_bytes > size - offset) return -1;
  const uint8_t* header = bytes + offset;
  if (image_bytes < kInfoHeaderSize || LoadLe32(header) != kInfoHeaderSize) return -1;
  if (LoadLe32(header + 4) != static_cast<uint32_t>(w) ||
      LoadLe32(header + 8) != static_cast<uint32_t>(2 * h) || LoadLe16(header + 12) != 1 ||
      LoadLe16(header + 14) != 24 || LoadLe32(header + 16) != 0)
    return -1;
  const size_t color_bytes = ColorRowBytes(w) * h;
  const size_t mask_bytes = MaskRowBytes(w) * h;
  if (image_bytes - kInfoHeaderSize < color_bytes + mask_bytes) return -1;
  const uint8_t* colors = header + kInfoHeaderSize;
  const uint8_t* mask = colors + color_bytes;
  IconPicture picture;
  picture.width = w;
  picture.height = h;
  picture.rgb.resize(static_cast<size_t>(w) * h * 3);
  picture.transparent.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const uint8_t* c = colors + row * ColorRowBytes(w) + 3 * static_cast<size_t>(x);
      picture.rgb[3 * i] = c[2];
      picture.rgb[3 * i + 1] = c[1];
      picture.rgb[3 * i + 2] = c[0];
      picture.transparent[i] = (mask[row * MaskRowBytes(w) + x / 8] >> (7 - x % 8)) & 1;
    }
  }
  *out = std::move(picture);
  return 0;
}

int PackPicture(const std::vector<uint8_t>& file, std::vector<uint8_t>* stored) {
  std::vector<uint8_t> block;
  if (CompressBlock(file.data(), file.size(), 9, &block) != 0) return -1;
  std::vector<uint8_t> result(4);
  StoreLe32(result.data(), static_cast<uint32_t>(file.size()));
  result.insert(result.end(), block.begin(), block.end());
  *stored = std::move(result);
  return 0;
}

int UnpackPicture(const uint8_t* stored, size_t size, std::vector<uint8_t>* file) {
  if (stored == nullptr || size < 4) return -1;
  std::vector<uint8_t> bytes;
  if (DecompressBlock(stored + 4, size - 4, &bytes) != 0) return -1;
  if (bytes.size() != LoadLe32(stored)) return -1;
  *file = std::move(bytes);
  return 0;
}
