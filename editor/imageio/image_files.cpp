// Image file input and output: slots to and from FreeImage bitmaps, and the 8-bit palettes.
#include "editor/imageio/image_files.h"
#include "editor/imageio/freeimage_api.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/byte_order.h"
#include "common/files.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/picture_claims.h"

// [SECTION] Bitmap to slot
// Bytes of one DIB row: rows are padded to whole 32-bit words.
static size_t DibStride(int width, int bits) {
  return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4;
}

// Fills the slot from a bitmap. Bitmaps that are not plain 1, 4, 8, 24 or 32-bit colour (16-bit
// masks, 16 bits per channel, integer and floating-point grey) go through a converted copy.
// A colour component of a floating-point picture at 8 bits: 0 to 1 is the range a picture
// saved from 8 bits holds, so it comes back exactly; brighter is white, darker and NaN black.
static uint8_t Clamped(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Fills the slot from a floating-point picture (grey, RGB or RGBA floats), clamped to 8 bits;
// an alpha channel that is not opaque everywhere gives the slot an alpha plane.
static int SlotFromFloatBitmap(int slot, FIBITMAP* bitmap, int channels) {
  unsigned width = g_freeimage.GetWidth(bitmap), height = g_freeimage.GetHeight(bitmap);
  if (width < 1 || height < 1 || width > kSlotMaxSide || height > kSlotMaxSide) return -1;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  for (int row = 0; row < h; ++row)
    if (!g_freeimage.GetScanLine(bitmap, row)) return -1;
  if (CreateSlot(slot, w, h) != 0) return -1;
  bool translucent = false;
  std::vector<uint8_t> alpha(channels == 4 ? static_cast<size_t>(w) * h : 0);
  for (int row = 0; row < h; ++row) {
    // Rows are stored bottom-up, as in every library bitmap.
    const float* line = reinterpret_cast<const float*>(g_freeimage.GetScanLine(bitmap, row));
    const size_t top = static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w);
    uint8_t* dst = g_slots[slot].rgb + top * 3;
    for (int x = 0; x < w; ++x, dst += 3, line += channels) {
      dst[0] = Clamped(line[0]);
      dst[1] = Clamped(line[channels >= 3 ? 1 : 0]);
      dst[2] = Clamped(line[channels >= 3 ? 2 : 0]);
      if (channels == 4) {
        alpha[top + x] = Clamped(line[3]);
        translucent = translucent || alpha[top + x] != 255;
      }
    }
  }
  if (translucent) {
    if (AddSlotAlpha(slot) != 0) {
      FreeSlot(slot);
      return -1;
    }
    std::memcpy(g_slots[slot].alpha, alpha.data(), alpha.size());
  }
  return 0;
}

static int SlotFromBitmap(int slot, FIBITMAP* bitmap) {
  switch (g_freeimage.GetImageType(bitmap)) {
    case FIT_FLOAT:
      return SlotFromFloatBitmap(slot, bitmap, 1);
    case FIT_RGBF:
      return SlotFromFloatBitmap(slot, bitmap, 3);
    case FIT_RGBAF:
      return SlotFromFloatBitmap(slot, bitmap, 4);
    default:
      break;
  }
  const BITMAPINFOHEADER* header = g_freeimage.GetInfoHeader(bitmap);
  if (!header) return -1;
  int bits = header->biBitCount;
  bool direct = g_freeimage.GetImageType(bitmap) == FIT_BITMAP &&
                (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
  if (!direct) {
    // Integer and floating-point pictures need the standard form before a 24-bit copy; those
    // with an alpha channel keep it in a 32-bit copy.
    const FREE_IMAGE_TYPE type = g_freeimage.GetImageType(bitmap);
    FIBITMAP* converted = type == FIT_RGBA16 ? g_freeimage.ConvertTo32Bits(bitmap)
                          : type == FIT_BITMAP || type == FIT_RGB16
                              ? g_freeimage.ConvertTo24Bits(bitmap)
                              : g_freeimage.ConvertToStandardType(bitmap, TRUE);
    if (!converted) return -1;
    int result = -1;
    // A second round only for what is plain colour now, so the conversion cannot repeat.
    unsigned bits_now = g_freeimage.GetBPP(converted);
    if (g_freeimage.GetImageType(converted) == FIT_BITMAP &&
        (bits_now == 8 || bits_now == 24 || bits_now == 32))
      result = SlotFromBitmap(slot, converted);
    g_freeimage.Unload(converted);
    return result;
  }
  const BITMAPINFO* info = g_freeimage.GetInfo(bitmap);
  const uint8_t* pixels = g_freeimage.GetBits(bitmap);
  if (!info || !pixels) return -1;
  unsigned width = g_freeimage.GetWidth(bitmap), height = g_freeimage.GetHeight(bitmap);
  if (width < 1 || height < 1 || width > kSlotMaxSide || height > kSlotMaxSide) return -1;
  int w = static_cast<int>(width), h = static_cast<int>(height);
  size_t stride = g_freeimage.GetPitch(bitmap);
  if (stride < DibStride(w, bits)) return -1;
  if (CreateSlot(slot, w, h) != 0) return -1;

  // The colour table holds biClrUsed entries (all 2^bits when 0); an index beyond it reads black.
  int entries = 0;
  if (bits <= 8) {
    entries = static_cast<int>(header->biClrUsed);
    if (entries <= 0 || entries > (1 << bits)) entries = 1 << bits;
  }
  uint8_t* out = g_slots[slot].rgb;
  // Transparency: the fourth byte of 32-bit pixels, or the table of a palette picture. A 32-bit
  // picture whose fourth byte is 0 everywhere has none (many BMP writers leave it so).
  std::vector<uint8_t> alpha;
  const BYTE* table = nullptr;
  int table_size = 0;
  if (bits <= 8 && g_freeimage.IsTransparent(bitmap)) {
    table = g_freeimage.GetTransparencyTable(bitmap);
    table_size = std::min(static_cast<int>(g_freeimage.GetTransparencyCount(bitmap)), 256);
  }
  if (bits == 32 || (table && table_size > 0))
    alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
  // DIB rows are stored bottom-up; the blue byte comes first.
  for (int row = 0; row < h; ++row) {
    const uint8_t* line = pixels + stride * static_cast<size_t>(row);
    uint8_t* dst = out + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 3;
    for (int x = 0; x < w; ++x, dst += 3) {
      if (bits <= 8) {
        int per_byte = 8 / bits;
        int shift = 8 - bits * (x % per_byte + 1);
        int index = (line[x / per_byte] >> shift) & ((1 << bits) - 1);
        if (index < entries) {
          const RGBQUAD& q = info->bmiColors[index];
          dst[0] = q.rgbRed, dst[1] = q.rgbGreen, dst[2] = q.rgbBlue;
        } else {
          dst[0] = dst[1] = dst[2] = 0;
        }
        if (!alpha.empty() && index < table_size)
          alpha[static_cast<size_t>(h - 1 - row) * w + x] = table[index];
      } else {
        const uint8_t* p = line + static_cast<size_t>(x) * (bits / 8);
        dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
        if (bits == 32) alpha[static_cast<size_t>(h - 1 - row) * w + x] = p[3];
      }
    }
  }
  const bool all_clear = std::all_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 0; });
  const bool all_opaque =
      std::all_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 255; });
  if (!alpha.empty() && !all_clear && !all_opaque) {
    if (AddSlotAlpha(slot) != 0) {
      FreeSlot(slot);
      return -1;
    }
    std::memcpy(g_slots[slot].alpha, alpha.data(), alpha.size());
  }
  return 0;
}

// True when the open file's header claims a picture a slot can hold, whose decoding costs at
// most kMostDecodedBytes and which the file's bytes can really hold. A file of a few bytes may
// claim a picture of gigabytes, which decoding would reserve before it finds the data missing.
// Formats that read their header alone say it through the library; the others are read here.
static bool ClaimIsBelievable(FREE_IMAGE_FORMAT format, FILE* file) {
  PictureClaim claim;
  if (g_freeimage.FIFSupportsNoPixels(format)) {
    FIBITMAP* header = ImageLoad(format, file, FIF_LOAD_NOPIXELS);
    if (!header) return false;
    const unsigned bits = g_freeimage.GetBPP(header);
    claim.width = g_freeimage.GetWidth(header);
    claim.height = g_freeimage.GetHeight(header);
    claim.pixel_cost = (bits + 7) / 8;
    claim.least_file_bytes = LeastFileBytes(format, claim.width, claim.height, bits);
    g_freeimage.Unload(header);
  } else if (ReadPictureClaim(format, file, &claim) != 0) {
    return false;
  }
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t file_bytes = ftello(file);
  return file_bytes >= 0 && ClaimFits(claim, static_cast<uint64_t>(file_bytes));
}

int LoadImageFile(int slot, const std::string& path) {
  if (slot < 0 || slot >= kSlotCount) return -1;
  FILE* file = OpenInputStream(path);
  if (!file) return -1;
  FREE_IMAGE_FORMAT format = ImageFileType(file);
  FIBITMAP* bitmap = nullptr;
  if (format != FIF_UNKNOWN && ClaimIsBelievable(format, file)) bitmap = ImageLoad(format, file, 0);
  std::fclose(file);
  if (!bitmap) return -1;
  int result = SlotFromBitmap(slot, bitmap);
  g_freeimage.Unload(bitmap);
  return result;
}

bool IsPictureFile(const std::string& path) {
  FILE* file = OpenInputStream(path);
  if (!file) return false;
  const bool known = ImageFileType(file) != FIF_UNKNOWN;
  std::fclose(file);
  return known;
}

// [SECTION] Slot to bitmap
// A 32-bit bitmap of the slot. The fourth byte is made opaque: formats that keep it (WebP and
// the like) would otherwise store an invisible picture.
static FIBITMAP* SlotToBitmap32(int slot) {
  const ImageSlot& s = g_slots[slot];
  FIBITMAP* bitmap = g_freeimage.Allocate(s.width, s.height, 32, 0, 0, 0);
  if (!bitmap) return nullptr;
  uint8_t* pixels = g_freeimage.GetBits(bitmap);
  if (!pixels) {
    g_freeimage.Unload(bitmap);
    return nullptr;
  }
  size_t stride = g_freeimage.GetPitch(bitmap);
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* src = s.rgb + static_cast<size_t>(y) * s.width * 3;
    uint8_t* dst = pixels + stride * static_cast<size_t>(s.height - 1 - y);
    for (int x = 0; x < s.width; ++x, src += 3, dst += 4) {
      dst[0] = src[2], dst[1] = src[1], dst[2] = src[0], dst[3] = 255;
    }
  }
  return bitmap;
}

static uint32_t PixelKey(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

// Position of the first pixel of the colour, row by row from the top; false when it is absent.
static bool FindColor(int slot, Color color, int* fx, int* fy) {
  const ImageSlot& s = g_slots[slot];
  const uint8_t* p = s.rgb;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x, p += 3)
      if (static_cast<Color>(PixelKey(p)) == color) {
        *fx = x, *fy = y;
        return true;
      }
  return false;
}

// The slot as an 8-bit palette bitmap. When the background and the picture's colours fit in 256
// entries, the palette holds exactly them: the background first, whether a pixel uses it or not
// (the engines key entry 0 out, so a picture without background pixels must not lose its first
// colour), then the others in order of first appearance. Above that the Wu quantiser chooses,
// and the entry of the background's first pixel is exchanged with entry 0. Unused entries are
// black.
// The palette entries of up to 257 colours by colour: an open-addressed table, looked up for
// every pixel of a sheet without allocating.
struct PaletteIndex {
  static constexpr int kSlots = 1024;  // a power of two, four times the most colours kept
  uint32_t keys[kSlots];
  int16_t entries[kSlots];  // -1 for a free slot
  PaletteIndex() {
    std::fill(keys, keys + kSlots, 0u);
    std::fill(entries, entries + kSlots, int16_t{-1});
  }
  int Slot(uint32_t key) const {
    int slot = static_cast<int>((key * 2654435761u) >> 22);
    while (entries[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
    return slot;
  }
  // The entry of the key, given the next free entry when it is new.
  int Find(uint32_t key, int next) {
    const int slot = Slot(key);
    if (entries[slot] < 0) keys[slot] = key, entries[slot] = static_cast<int16_t>(next);
    return entries[slot];
  }
};

static FIBITMAP* SlotToBitmap8(int slot, Color background) {
  const ImageSlot& s = g_slots[slot];
  size_t count = static_cast<size_t>(s.width) * s.height;
  PaletteIndex index_of;
  std::vector<uint32_t> order;
  if (background != kNoColor) {
    index_of.Find(static_cast<uint32_t>(background), 0);
    order.push_back(static_cast<uint32_t>(background));
  }
  for (size_t i = 0; i < count && order.size() <= 256; ++i) {
    uint32_t key = PixelKey(s.rgb + 3 * i);
    if (index_of.Find(key, static_cast<int>(order.size())) == static_cast<int>(order.size()))
      order.push_back(key);
  }

  FIBITMAP* result = nullptr;
  if (order.size() <= 256) {
    result = g_freeimage.Allocate(s.width, s.height, 8, 0, 0, 0);
    if (!result) return nullptr;
    BITMAPINFO* info = g_freeimage.GetInfo(result);
    uint8_t* pixels = g_freeimage.GetBits(result);
    if (!info || !pixels) {
      g_freeimage.Unload(result);
      return nullptr;
    }
    for (int i = 0; i < 256; ++i) {
      Color c = i < static_cast<int>(order.size()) ? static_cast<Color>(order[i]) : 0;
      RGBQUAD& q = info->bmiColors[i];
      q.rgbRed = static_cast<BYTE>(ColorRed(c));
      q.rgbGreen = static_cast<BYTE>(ColorGreen(c));
      q.rgbBlue = static_cast<BYTE>(ColorBlue(c));
      q.rgbReserved = 0;
    }
    size_t stride = g_freeimage.GetPitch(result);
    for (int y = 0; y < s.height; ++y) {
      const uint8_t* src = s.rgb + static_cast<size_t>(y) * s.width * 3;
      uint8_t* dst = pixels + stride * static_cast<size_t>(s.height - 1 - y);
      for (int x = 0; x < s.width; ++x, src += 3)
        dst[x] = static_cast<uint8_t>(index_of.Find(PixelKey(src), 0));
    }
    return result;
  }

  int bx = 0, by = 0;
  bool has_background = background != kNoColor && FindColor(slot, background, &bx, &by);
  FIBITMAP* full = SlotToBitmap32(slot);
  if (!full) return nullptr;
  FIBITMAP* rgb24 = g_freeimage.ConvertTo24Bits(full);
  g_freeimage.Unload(full);
  if (!rgb24) return nullptr;
  result = g_freeimage.ColorQuantize(rgb24, FIQ_WUQUANT);
  g_freeimage.Unload(rgb24);
  if (!result) return nullptr;
  BITMAPINFO* info = g_freeimage.GetInfo(result);
  uint8_t* pixels = g_freeimage.GetBits(result);
  if (!info || !pixels) {
    g_freeimage.Unload(result);
    return nullptr;
  }
  if (has_background) {
    size_t stride = g_freeimage.GetPitch(result);
    uint8_t keep = pixels[stride * static_cast<size_t>(s.height - 1 - by) + bx];
    if (keep != 0) {
      std::swap(info->bmiColors[0], info->bmiColors[keep]);
      for (int row = 0; row < s.height; ++row) {
        uint8_t* line = pixels + stride * static_cast<size_t>(row);
        for (int x = 0; x < s.width; ++x)
          line[x] = line[x] == keep ? 0 : line[x] == 0 ? keep : line[x];
      }
    }
  }
  return result;
}

// [SECTION] Saving
// The portable any-map formats store 8 bits only as grey levels, without a palette: an 8-bit
// palette picture would come out as its indices. They get a 24-bit picture instead.
static bool EightBitsMeansGrey(FREE_IMAGE_FORMAT format) {
  return format == FIF_PBM || format == FIF_PBMRAW || format == FIF_PGM || format == FIF_PGMRAW ||
         format == FIF_PPM || format == FIF_PPMRAW;
}

// The slot converted from its 32-bit bitmap by the conversion given; null when a step fails.
static FIBITMAP* ConvertedSlot(int slot, FIBITMAP* (*convert)(FIBITMAP*)) {
  FIBITMAP* full = SlotToBitmap32(slot);
  if (!full) return nullptr;
  FIBITMAP* converted = convert(full);
  g_freeimage.Unload(full);
  return converted;
}

static FIBITMAP* To24Bits(FIBITMAP* bitmap) {
  return g_freeimage.ConvertTo24Bits(bitmap);
}
static FIBITMAP* ToFloatRgb(FIBITMAP* bitmap) {
  return g_freeimage.ConvertToRGBF(bitmap);
}
static FIBITMAP* ToBlackAndWhite(FIBITMAP* bitmap) {
  return g_freeimage.Threshold(bitmap, 128);
}

// The forms a slot is saved in, richest first.
enum SavedForm { kSaved8Bits, kSaved24Bits, kSaved32Bits, kSavedFloat, kSavedBlackAndWhite };

static bool FormatTakes(FREE_IMAGE_FORMAT format, SavedForm form) {
  switch (form) {
    case kSaved8Bits:
      return !EightBitsMeansGrey(format) && g_freeimage.FIFSupportsExportBPP(format, 8);
    case kSaved24Bits:
      return g_freeimage.FIFSupportsExportBPP(format, 24);
    case kSaved32Bits:
      return g_freeimage.FIFSupportsExportBPP(format, 32);
    case kSavedFloat:
      return g_freeimage.FIFSupportsExportType(format, FIT_RGBF);
    case kSavedBlackAndWhite:
      return g_freeimage.FIFSupportsExportBPP(format, 1);
  }
  return false;
}

static FIBITMAP* SlotInForm(int slot, SavedForm form, Color background) {
  switch (form) {
    case kSaved8Bits:
      return SlotToBitmap8(slot, background);
    case kSaved24Bits:
      return ConvertedSlot(slot, To24Bits);
    case kSaved32Bits:
      return SlotToBitmap32(slot);
    case kSavedFloat:
      return ConvertedSlot(slot, ToFloatRgb);
    case kSavedBlackAndWhite:
      return ConvertedSlot(slot, ToBlackAndWhite);
  }
  return nullptr;
}

int SaveImageFile(int slot, const std::string& path, Color background,
                  const std::vector<uint8_t>* png_chunk) {
  errno = 0;
  if (!SlotExists(slot)) return -1;
  std::string name = FileNamePart(path);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return -1;
  // By the file's extension, as the library knows them all (".jpg" and ".tif" as well as
  // ".jpeg" and ".tiff"), not by the format's name.
  FREE_IMAGE_FORMAT format = g_freeimage.GetFIFFromFilename(name.c_str());
  if (format == FIF_UNKNOWN || !g_freeimage.FIFSupportsWriting(format)) return -1;
  // The richest form the format takes: an 8-bit palette picture, else 24 bits, else 32, else
  // floating-point colour (the high dynamic range formats), else black and white (the wireless
  // bitmap). A format that says it takes 8 bits but encodes only grey levels (JPEG 2000) fails
  // to encode the palette picture and gets the next form; a write error ends the save.
  for (SavedForm form :
       {kSaved8Bits, kSaved24Bits, kSaved32Bits, kSavedFloat, kSavedBlackAndWhite}) {
    if (!FormatTakes(format, form)) continue;
    FIBITMAP* bitmap = SlotInForm(slot, form, background);
    if (!bitmap) continue;
    bool saved = ImageSave(format, bitmap, path, png_chunk);
    int error = errno;
    g_freeimage.Unload(bitmap);
    errno = error;
    if (saved) return 0;
    if (error != 0) return -1;
  }
  errno = 0;
  return -1;
}

int EncodeSlotAsPng8(int slot, Color background, std::vector<uint8_t>* out) {
  if (!SlotExists(slot)) return -1;
  FIBITMAP* bitmap = SlotToBitmap8(slot, background);
  if (!bitmap) return -1;
  const bool encoded = ImageEncode(FIF_PNG, bitmap, out);
  g_freeimage.Unload(bitmap);
  return encoded ? 0 : -1;
}

int EncodeSlotAsBmp8(int slot, Color background, std::vector<uint8_t>* out) {
  if (!SlotExists(slot)) return -1;
  FIBITMAP* bitmap = SlotToBitmap8(slot, background);
  if (!bitmap) return -1;
  const BITMAPINFO* info = g_freeimage.GetInfo(bitmap);
  const uint8_t* pixels = g_freeimage.GetBits(bitmap);
  if (!info || !pixels) {
    g_freeimage.Unload(bitmap);
    return -1;
  }
  const ImageSlot& s = g_slots[slot];
  size_t stride = DibStride(s.width, 8);
  // File header (14), info header (40), 256 table entries, bottom-up rows.
  const size_t offset = 14 + 40 + 256 * 4;
  size_t total = offset + stride * static_cast<size_t>(s.height);
  out->assign(total, 0);
  uint8_t* b = out->data();
  b[0] = 'B', b[1] = 'M';
  StoreLe32(b + 2, static_cast<uint32_t>(total));
  StoreLe32(b + 10, static_cast<uint32_t>(offset));
  StoreLe32(b + 14, 40);
  StoreLe32(b + 18, static_cast<uint32_t>(s.width));
  StoreLe32(b + 22, static_cast<uint32_t>(s.height));
  StoreLe16(b + 26, 1);
  StoreLe16(b + 28, 8);
  StoreLe32(b + 34, static_cast<uint32_t>(stride * s.height));
  StoreLe32(b + 38, 2835);  // 72 dots per inch, as pixels per metre
  StoreLe32(b + 42, 2835);
  StoreLe32(b + 46, 256);
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = info->bmiColors[i];
    uint8_t* e = b + 54 + 4 * i;
    e[0] = q.rgbBlue, e[1] = q.rgbGreen, e[2] = q.rgbRed, e[3] = 0;
  }
  size_t pitch = g_freeimage.GetPitch(bitmap);
  for (int row = 0; row < s.height; ++row)
    std::memcpy(b + offset + stride * static_cast<size_t>(row),
                pixels + pitch * static_cast<size_t>(row), static_cast<size_t>(s.width));
  g_freeimage.Unload(bitmap);
  return 0;
}
