// The animated GIF of the engine export, encoded by giflib: the four directions side by side in
// the cell's row order, walking, looping for ever, empty pixels transparent.
#include <gif_lib.h>

#include <unordered_map>

#include "editor/export/engine_export.h"
#include "editor/imageio/freeimage_api.h"
#include "editor/imageio/freeimage_binding.h"

namespace {

constexpr int kDirections = 4;

// giflib hands every encoded run to this function; the bytes collect in memory.
int CollectBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// The palette and each cell colour's index in it. Up to 255 colours are kept exactly; above that
// FreeImage's Wu quantiser chooses 255. The last entry used is the transparent one.
struct GifPalette {
  std::vector<GifColorType> colours;
  std::unordered_map<Color, int> index_of;
  int transparent = 0;
};

// The palette of the picture (width x height, -1 empty): the cell, or an animation's frames.
int BuildPalette(const Color* cell, int width, int height, Color background, GifPalette* palette) {
  const int pixels = width * height;
  for (int i = 0; i < pixels; ++i) {
    const Color c = cell[i];
    if (c == kNoColor || palette->index_of.count(c)) continue;
    if (palette->colours.size() == 255) break;
    palette->index_of.emplace(c, static_cast<int>(palette->colours.size()));
    palette->colours.push_back({static_cast<GifByteType>(ColorRed(c)),
                                static_cast<GifByteType>(ColorGreen(c)),
                                static_cast<GifByteType>(ColorBlue(c))});
  }
  bool exact = true;
  for (int i = 0; i < pixels && exact; ++i)
    exact = cell[i] == kNoColor || palette->index_of.count(cell[i]);
  if (!exact) {
    palette->colours.clear();
    palette->index_of.clear();
    OpenImageLibrary();
    FIBITMAP* rgb = g_freeimage.Allocate(width, height, 24, 0, 0, 0);
    if (!rgb) return -1;
    // Empty pixels take the first colour so that they claim no entry of their own.
    Color filler = kNoColor;
    for (int i = 0; i < pixels && filler == kNoColor; ++i) filler = cell[i];
    for (int y = 0; y < height; ++y) {
      BYTE* line = g_freeimage.GetScanLine(rgb, height - 1 - y);
      for (int x = 0; x < width; ++x, line += 3) {
        Color c = cell[y * width + x];
        if (c == kNoColor) c = filler;
        line[FI_RGBA_RED] = static_cast<BYTE>(ColorRed(c));
        line[FI_RGBA_GREEN] = static_cast<BYTE>(ColorGreen(c));
        line[FI_RGBA_BLUE] = static_cast<BYTE>(ColorBlue(c));
      }
    }
    FIBITMAP* reduced = g_freeimage.ColorQuantizeEx(rgb, FIQ_WUQUANT, 255, 0, nullptr);
    g_freeimage.Unload(rgb);
    if (!reduced) return -1;
    const RGBQUAD* table = g_freeimage.GetPalette(reduced);
    for (int i = 0; table && i < 255; ++i)
      palette->colours.push_back({table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
    for (int y = 0; table && y < height; ++y) {
      const BYTE* line = g_freeimage.GetScanLine(reduced, height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const Color c = cell[y * width + x];
        if (c != kNoColor) palette->index_of.emplace(c, line[x] < 255 ? line[x] : 254);
      }
    }
    g_freeimage.Unload(reduced);
    if (!table) return -1;
  }
  palette->transparent = static_cast<int>(palette->colours.size());
  palette->colours.push_back({static_cast<GifByteType>(ColorRed(background)),
                              static_cast<GifByteType>(ColorGreen(background)),
                              static_cast<GifByteType>(ColorBlue(background))});
  // A GIF colour table holds a power of two entries.
  size_t size = 2;
  while (size < palette->colours.size()) size *= 2;
  palette->colours.resize(size, GifColorType{0, 0, 0});
  return 0;
}

// The frame of each direction side by side: the picture's frame at x0 (fw wide, rows of
// `stride` pixels), each pixel as a scale x scale block, empty pixels transparent.
void DrawDirections(const Color* picture, int stride, int x0, int fw, const GifPalette& palette,
                    int scale, std::vector<GifPixelType>* pixels) {
  const int width = kDirections * fw * scale;
  pixels->assign(static_cast<size_t>(width) * kFrameHeight * scale,
                 static_cast<GifPixelType>(palette.transparent));
  for (int row = 0; row < kDirections; ++row)
    for (int fy = 0; fy < kFrameHeight; ++fy)
      for (int fx = 0; fx < fw; ++fx) {
        const Color c = picture[static_cast<size_t>(kFrameHeight * row + fy) * stride + x0 + fx];
        if (c == kNoColor) continue;
        const auto index = static_cast<GifPixelType>(palette.index_of.at(c));
        for (int dy = 0; dy < scale; ++dy) {
          GifPixelType* line = pixels->data() + static_cast<size_t>(fy * scale + dy) * width;
          for (int dx = 0; dx < scale; ++dx) line[(row * fw + fx) * scale + dx] = index;
        }
      }
}

// The NETSCAPE2.0 block: loop count 0, for ever.
int PutLoopForever(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) != GIF_OK ||
      EGifPutExtensionTrailer(gif) != GIF_OK)
    return -1;
  return 0;
}

// One frame of the GIF: the picture's frame at column x0, shown for delay_ms.
struct GifFrame {
  int x0;
  int delay_ms;
};

// The GIF of the picture (picture_width x 128, its colours the palette): each frame the four
// directions of the picture's fw wide frame at the frame's x0; played once, or looping for ever.
int WriteDirectionsGif(const Color* picture, int picture_width, int fw,
                       const std::vector<GifFrame>& frames, bool loop, Color background, int scale,
                       std::vector<uint8_t>* out) {
  GifPalette palette;
  if (BuildPalette(picture, picture_width, kCellHeight, background, &palette) != 0) return -1;
  ColorMapObject* map =
      GifMakeMapObject(static_cast<int>(palette.colours.size()), palette.colours.data());
  if (!map) return -1;
  out->clear();
  int error = 0;
  GifFileType* gif = EGifOpen(out, CollectBytes, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return -1;
  }
  const int width = kDirections * fw * scale, height = kFrameHeight * scale;
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, palette.transparent, map) == GIF_OK &&
            (!loop || PutLoopForever(gif) == 0);
  std::vector<GifPixelType> pixels;
  for (size_t f = 0; ok && f < frames.size(); ++f) {
    // Each frame replaces the last one whole: its area goes back to the background first, so a
    // pixel that is transparent now does not show the frame before.
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = frames[f].delay_ms / 10;
    control.TransparentColor = palette.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    DrawDirections(picture, picture_width, frames[f].x0, fw, palette, scale, &pixels);
    for (int y = 0; ok && y < height; ++y)
      ok = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  return ok ? 0 : -1;
}

}  // namespace

int EncodeWalkGif(const Color* cell, Color background, int scale, std::vector<uint8_t>* out) {
  if (scale < 1 || scale > kExportMaxScale) return -1;
  // Step k of the walk shows every direction's frame of column kWalkCycle[k].
  std::vector<GifFrame> frames;
  for (int step = 0; step < 4; ++step)
    frames.push_back({kFrameWidth * kWalkCycle[step], kWalkStepMs});
  return WriteDirectionsGif(cell, kCellWidth, kFrameWidth, frames, true, background, scale, out);
}

int EncodeAnimationGif(const Color* cell, int animation, Color background, int scale,
                       std::vector<uint8_t>* out) {
  if (scale < 1 || scale > kExportMaxScale || animation < 0 || animation >= kAnimationCount)
    return -1;
  std::vector<Color> sheet;
  int sheet_width = 0;
  if (DeriveAnimationSheet(cell, animation, &sheet, &sheet_width) != 0) return -1;
  const AnimationInfo& info = kAnimations[animation];
  std::vector<GifFrame> frames;
  for (int f = 0; f < info.frame_count; ++f)
    frames.push_back({f * info.frame_width, info.poses[f].duration_ms});
  return WriteDirectionsGif(sheet.data(), sheet_width, info.frame_width, frames, info.loop,
                            background, scale, out);
}
