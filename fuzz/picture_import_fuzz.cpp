// Fuzz target: any picture with transparency, of any size and frame layout, prepared, converted
// into the import buffer and grouped automatically: a 72 x 128 cell with alpha 0 or 255 only,
// every pixel on a palette entry that holds a colour, only the known group codes, defaults that
// are the groups' swatch colours, and the same result on a second grouping.
#include <cstring>

#include "editor/image/image_slots.h"
#include "editor/import/auto_group.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/imageio/freeimage_binding.h"
#include "fuzz/fuzz_seeds.h"

namespace {

// The input: width and height (1 to 96 each), a background flag and colour, twelve frame
// origins (signed bytes, doubled), then R, G, B, A per pixel; missing bytes read 0.
struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  int Next() { return at < size ? data[at++] : 0; }
};

void Seed(int width, int height, int kind, std::vector<uint8_t>* out) {
  out->assign({static_cast<uint8_t>(width - 1), static_cast<uint8_t>(height - 1),
               static_cast<uint8_t>(kind & 1), 255, 255, 255});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      out->push_back(static_cast<uint8_t>(12 * c)), out->push_back(static_cast<uint8_t>(16 * r));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool figure = (x % 24 - 12) * (x % 24 - 12) + (y % 32 - 16) * (y % 32 - 16) < 80;
      const int shade = 60 + 10 * ((x + y) % 8) + (kind >> 1) * (x * 31 + y * 17) % 50;
      out->push_back(static_cast<uint8_t>(figure ? shade : 0));
      out->push_back(static_cast<uint8_t>(figure ? shade / 2 : 0));
      out->push_back(static_cast<uint8_t>(figure ? 40 : 0));
      out->push_back(static_cast<uint8_t>(figure ? 255 : (x + y) % 3 == 0 ? 128 : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OpenImageLibrary();
  InitImageModel();
  ResetImportState();
  std::vector<std::vector<uint8_t>> seeds(4);
  Seed(72, 96, 0, &seeds[0]);  // transparent background, a few shades
  Seed(72, 96, 2, &seeds[1]);  // hundreds of shades, reduced
  Seed(24, 32, 1, &seeds[2]);
  Seed(5, 3, 3, &seeds[3]);
  FuzzWriteSeedsAndExit(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const int width = in.Next() % 96 + 1, height = in.Next() % 96 + 1;
  const bool given = in.Next() & 1;
  const int r = in.Next(), g = in.Next(), b = in.Next();
  const Color background = given ? MakeColor(r, g, b) : kNoColor;
  FrameLayout layout;
  for (auto& row : layout.origin)
    for (FramePoint& p : row)
      p.x = 2 * static_cast<int8_t>(in.Next()), p.y = 2 * static_cast<int8_t>(in.Next());
  if (CreateSlot(kSlotTemp, width, height) != 0 || AddSlotAlpha(kSlotTemp) != 0) std::abort();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int pr = in.Next(), pg = in.Next(), pb = in.Next();
      SetSlotPixel(kSlotTemp, x, y, MakeColor(pr, pg, pb));
      g_slots[kSlotTemp].alpha[y * width + x] = static_cast<uint8_t>(in.Next());
    }

  ResetImportBuffer();
  if (PrepareImportPicture(kSlotTemp, layout, background) < 0) std::abort();
  const ImageSlot& cell = g_slots[kSlotTemp];
  if (cell.width != kCellWidth || cell.height != kCellHeight) std::abort();
  if (cell.alpha)
    for (int i = 0; i < kCellPixels; ++i)
      if (cell.alpha[i] != 0 && cell.alpha[i] != 255) std::abort();
  if (ConvertPicture(kSlotTemp, PlainFrameLayout(), true) < 0) std::abort();
  ResourceBuffer& buffer = g_import->buffer;
  for (int p = 0; p < kCellPixels; ++p)
    if (buffer.palette[buffer.pixels[p]] == kNoColor) std::abort();

  AutoGroup(&buffer, background);
  for (int e = 0; e < kPaletteSize; ++e)
    if (buffer.groups[e] < kGroupDelete || buffer.groups[e] > kGroupCount) std::abort();
  for (int k = 1; k <= kGroupCount; ++k)
    if (buffer.defaults[k - 1] != GroupSwatchColor(buffer, k)) std::abort();
  const ResourceBuffer first = buffer;
  AutoGroup(&buffer, background);
  if (std::memcmp(&first, &buffer, sizeof first) != 0) std::abort();
  return 0;
}
