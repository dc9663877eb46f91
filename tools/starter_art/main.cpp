// velmor_starter_art: writes the starter library into a program folder; with --sheet it draws a
// review sheet of one category (each resource on a base character, enlarged) into a picture,
// with --examples it writes the example characters built from another set, with --zoom it
// enlarges a picture.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "tools/starter_art/starter_library.h"

namespace {

void Quiet(const std::string&, const std::string&) {}
void QuietLine(const std::string&) {}
void QuietHide() {}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// [SECTION] Review sheet
// The layers under the reviewed one: body, head, hair and suit of a plain character.
const char* const kBaseNames[4] = {"slim", "round", "short", "tunic"};

int Sheet(const std::string& folder, const std::string& set, std::string category, int scale,
          const std::string& out) {
  // "category/name" reviews one resource.
  std::string only = "*.kfr";
  if (category.find('/') != std::string::npos) {
    only = category.substr(category.find('/') + 1) + ".kfr";
    category = category.substr(0, category.find('/'));
  }
  int c = 0;
  while (c < kCategoryCount && category != kCategoryFolders[c]) ++c;
  // "examples" shows the example characters built from the set.
  const bool examples = category == "examples";
  if ((c == kCategoryCount && !examples) || scale < 1 || scale > 8) return 2;
  std::vector<FolderEntry> files;
  const std::string dir = examples ? "" : folder + set + "/" + category + "/";
  if (examples) {
    for (const char* name : kExampleNames)
      if (only == "*.kfr" || only == std::string(name) + ".kfr") files.push_back({name, false});
  } else if (ListFolder(dir, only, &files) != 0 || files.empty()) {
    return 1;
  }
  const int per_row = files.size() < 6 ? static_cast<int>(files.size()) : 6, gap = 4;
  const int rows = (static_cast<int>(files.size()) + per_row - 1) / per_row;
  const int cell_w = kCellWidth * scale + gap, cell_h = kCellHeight * scale + gap;
  const int sheet = kSlotCharsetSheet;
  if (CreateSlot(sheet, per_row * cell_w + gap, rows * cell_h + gap) != 0) return 1;
  FillSlotBox(sheet, 0, 0, per_row * cell_w + gap, rows * cell_h + gap, MakeColor(60, 60, 70));
  for (size_t n = 0; n < files.size(); ++n) {
    g_composer->background_color = MakeColor(255, 255, 255);
    InitImageModel();
    g_composer->auto_background = false;
    g_composer->background_color = MakeColor(150, 170, 140);
    if (examples) {
      int index = 0;
      while (files[n].name != kExampleNames[index]) ++index;
      if (LoadExample(folder, index, set) != 0) return 1;
    } else {
      const int top = c == 4 ? 4 : c;
      for (int layer = 0; layer < top; ++layer) {
        g_composer->current_layer = layer;
        AssignResource(folder + set + "/" + kCategoryFolders[layer] + "/" + kBaseNames[layer] +
                       ".kfr");
      }
      g_composer->current_layer = top;
      LoadWorkingCopy();
      AssignResource(dir + files[n].name);
    }
    g_composer->auto_background = false;
    g_composer->background_color = MakeColor(150, 170, 140);
    Compose();
    const int x0 = gap + static_cast<int>(n % per_row) * cell_w;
    const int y0 = gap + static_cast<int>(n / per_row) * cell_h;
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) {
        Color colour = g_composer->composite[RowMajorIndex(x, y)];
        if (colour == kNoColor) colour = g_composer->background_color;
        FillSlotBox(sheet, x0 + x * scale, y0 + y * scale, scale, scale, colour);
      }
  }
  OpenImageLibrary();
  const int saved = SaveImageFile(sheet, out);
  FreeSlot(sheet);
  return saved == 0 ? 0 : 1;
}

// [SECTION] Enlarging
// Each pixel of the picture becomes a square of scale x scale pixels (pictures for the docs and
// for looking at sprites closely).
int Zoom(const std::string& in, const std::string& out, int scale) {
  if (scale < 1 || scale > 16) return 2;
  OpenImageLibrary();
  if (LoadImageFile(kSlotTemp, in) != 0) return 1;
  const ImageSlot source = g_slots[kSlotTemp];
  const int big = kSlotCharsetSheet;
  if (CreateSlot(big, source.width * scale, source.height * scale) != 0) return 1;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      FillSlotBox(big, x * scale, y * scale, scale, scale, GetSlotPixel(kSlotTemp, x, y));
  const int saved = SaveImageFile(big, out);
  FreeSlot(big);
  FreeSlot(kSlotTemp);
  return saved == 0 ? 0 : 1;
}

// [SECTION] Examples in another set
// The example characters built from the set, and an empty character that leaves a CharSet cell
// blank, as .char files in the folder.
int Examples(const std::string& folder, const std::string& set, const std::string& out) {
  for (int e = 0; e < kExampleCount; ++e)
    if (LoadExample(folder, e, set) != 0 ||
        WriteCharacterFile(out + kExampleNames[e] + ".char") != 0)
      return 1;
  InitImageModel();
  return WriteCharacterFile(out + "blank.char") == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  InstallHooks({nullptr, Quiet, QuietLine, QuietHide, nullptr});
  if (argc == 2) {
    OpenImageLibrary();
    const int result = WriteStarterLibrary(WithSlash(argv[1]));
    ReleaseImageLibrary();
    return result == 0 ? 0 : 1;
  }
  if (argc == 7 && std::string(argv[1]) == "--sheet")
    return Sheet(WithSlash(argv[2]), argv[3], argv[4], std::atoi(argv[5]), argv[6]);
  if (argc == 5 && std::string(argv[1]) == "--examples")
    return Examples(WithSlash(argv[2]), argv[3], WithSlash(argv[4]));
  if (argc == 5 && std::string(argv[1]) == "--zoom")
    return Zoom(argv[2], argv[3], std::atoi(argv[4]));
  std::fprintf(
      stderr,
      "usage: velmor_starter_art PROGRAM_FOLDER\n"
      "       velmor_starter_art --sheet PROGRAM_FOLDER SET CATEGORY[/NAME] SCALE OUT.png\n"
      "       velmor_starter_art --zoom IN.png OUT.png SCALE\n");
  return 2;
}
