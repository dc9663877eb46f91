// The pictures of the engine export: scaled frames on 32-bit pictures, their PNG bytes through
// FreeImage, and the 8-bit CharSet sheet as the editor's own picture saving reduces it.
#include <cstring>
#include <utility>

#include "editor/export/engine_export.h"
#include "editor/imageio/freeimage_api.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/png_chunk.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"

void StartRgbaPicture(RgbaPicture* picture, int width, int height, Color background) {
  picture->width = width;
  picture->height = height;
  picture->rgba.resize(static_cast<size_t>(width) * height * 4);
  const uint8_t clear[4] = {static_cast<uint8_t>(ColorRed(background)),
                            static_cast<uint8_t>(ColorGreen(background)),
                            static_cast<uint8_t>(ColorBlue(background)), 0};
  for (size_t i = 0; i < picture->rgba.size(); i += 4) std::memcpy(&picture->rgba[i], clear, 4);
}

void DrawFrame(const Color* cell, int column, int row, int scale, RgbaPicture* picture, int x,
               int y) {
  DrawPixels(cell + RowMajorIndex(kFrameWidth * column, kFrameHeight * row), kCellWidth,
             kFrameWidth, scale, picture, x, y);
}

void DrawPixels(const Color* pixels, int stride, int width, int scale, RgbaPicture* picture, int x,
                int y) {
  for (int fy = 0; fy < kFrameHeight; ++fy) {
    const Color* source = pixels + static_cast<size_t>(stride) * fy;
    for (int fx = 0; fx < width; ++fx) {
      const Color c = source[fx];
      if (c == kNoColor) continue;
      const uint8_t pixel[4] = {static_cast<uint8_t>(ColorRed(c)),
                                static_cast<uint8_t>(ColorGreen(c)),
                                static_cast<uint8_t>(ColorBlue(c)), 255};
      for (int dy = 0; dy < scale; ++dy) {
        const int py = y + fy * scale + dy;
        if (py < 0 || py >= picture->height) continue;
        for (int dx = 0; dx < scale; ++dx) {
          const int px = x + fx * scale + dx;
          if (px < 0 || px >= picture->width) continue;
          std::memcpy(&picture->rgba[(static_cast<size_t>(py) * picture->width + px) * 4], pixel,
                      4);
        }
      }
    }
  }
}

int EncodeRgbaPng(const RgbaPicture& picture, std::vector<uint8_t>* out) {
  OpenImageLibrary();
  FIBITMAP* bitmap = g_freeimage.Allocate(picture.width, picture.height, 32, FI_RGBA_RED_MASK,
                                          FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (!bitmap) return -1;
  uint8_t* bits = g_freeimage.GetBits(bitmap);
  if (!bits) {
    g_freeimage.Unload(bitmap);
    return -1;
  }
  const size_t pitch = g_freeimage.GetPitch(bitmap);
  // DIB rows run bottom-up, each pixel in the library's own channel order.
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* src = &picture.rgba[static_cast<size_t>(y) * picture.width * 4];
    uint8_t* dst = bits + pitch * static_cast<size_t>(picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x, src += 4, dst += 4) {
      dst[FI_RGBA_RED] = src[0];
      dst[FI_RGBA_GREEN] = src[1];
      dst[FI_RGBA_BLUE] = src[2];
      dst[FI_RGBA_ALPHA] = src[3];
    }
  }
  const int result = ImageEncode(FIF_PNG, bitmap, out) ? 0 : -1;
  g_freeimage.Unload(bitmap);
  return result;
}

int AddPngFile(const RgbaPicture& picture, const std::string& name, std::vector<ExportFile>* out) {
  ExportFile file;
  file.name = name;
  if (EncodeRgbaPng(picture, &file.bytes) != 0) return -1;
  out->push_back(std::move(file));
  return 0;
}

// The sheet goes through the same 8-bit reduction as a saved CharSet picture (palette entry 0 the
// background, the colours in order of first appearance, or the quantiser above 256), so the
// CharSet written here is the picture "Save picture" writes.
int EncodeCharsetPng(const ExportSource& source, std::vector<uint8_t>* out) {
  OpenImageLibrary();
  constexpr int kSheetColumns = 4;
  if (CreateSlot(kSlotTemp, kSheetColumns * kCellWidth, 2 * kCellHeight) != 0) return -1;
  FillSlotBox(kSlotTemp, 0, 0, kSheetColumns * kCellWidth, 2 * kCellHeight, source.background);
  for (int i = 0; i < source.count && i < kExportMaxCharacters; ++i) {
    const Color* cell = source.cells[i];
    if (!cell) continue;
    const int x0 = kCellWidth * (i % kSheetColumns), y0 = kCellHeight * (i / kSheetColumns);
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) {
        const Color c = cell[RowMajorIndex(x, y)];
        if (c != kNoColor) SetSlotPixel(kSlotTemp, x0 + x, y0 + y, c);
      }
  }
  int encoded = EncodeSlotAsPng8(kSlotTemp, source.background, out);
  FreeSlot(kSlotTemp);
  // The sheet keeps its characters, as a saved CharSet does.
  if (encoded == 0 && !source.charset_chunk.empty())
    encoded = InsertPngChunk(out, source.charset_chunk);
  return encoded;
}
