// The velmor command "kfr": facts about a layer resource file, its thumbnail, and the plain
// import of a character picture into a resource.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_from_picture.h"
#include "editor/shell/ui_text.h"

static int Fail(const std::string& text) {
  std::fprintf(stderr, "velmor: %s\n", text.c_str());
  return kExitFailed;
}

// [SECTION] info
static int KfrInfo(const std::string& path) {
  if (ReadResource(path, kReadSilent) != 0) return kExitFailed;
  const ResourceBuffer& b = g_transfer_buffer;
  std::printf("defaults:");
  for (int k = 0; k < kGroupCount; ++k) std::printf(" %s", CliFormatColor(b.defaults[k]).c_str());
  static const char kRows[] = "brfl";
  std::printf("\nbehind: 0x%04X", b.behind);
  for (int r = 0; r < 4; ++r)
    if (b.behind & (1 << r)) std::printf(" %c", kRows[r]);
  std::printf("\n");
  int entries[256] = {}, pixels[256] = {};
  for (int e = 0; e < kPaletteSize; ++e) ++entries[static_cast<uint8_t>(b.groups[e])];
  for (int i = 0; i < kCellPixels; ++i) ++pixels[static_cast<uint8_t>(b.groups[b.pixels[i]])];
  // The codes in use by the system first, then any other code that occurs.
  for (int code = -2; code <= 4; ++code)
    std::printf("group %d: %d entries, %d pixels\n", code, entries[static_cast<uint8_t>(code)],
                pixels[static_cast<uint8_t>(code)]);
  for (int code = -128; code < 128; ++code) {
    if (code >= -2 && code <= 4) continue;
    uint8_t at = static_cast<uint8_t>(code);
    if (entries[at])
      std::printf("group %d: %d entries, %d pixels\n", code, entries[at], pixels[at]);
  }
  return kExitOk;
}

// [SECTION] thumbnail
static int KfrThumbnail(const std::string& path, const std::string& out) {
  OpenImageLibrary();
  if (ReadResource(path, kSlotTemp) != 0) return kExitFailed;
  if (!SlotExists(kSlotTemp)) return Fail(path + " has no readable thumbnail");
  int saved = SaveImageFile(kSlotTemp, out);
  int error = errno;
  FreeSlot(kSlotTemp);
  if (saved != 0)
    return Fail("cannot save " + out + (error ? std::string(": ") + std::strerror(error) : ""));
  return kExitOk;
}

// [SECTION] from-image
static int KfrFromImage(const std::string& image, const std::string& out, Color background) {
  OpenImageLibrary();
  if (LoadImageFile(kSlotTemp, image) != 0) {
    MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(image));
    return kExitFailed;
  }
  int used = ResourceFromPicture(kSlotTemp, background, &g_import_buffer);
  FreeSlot(kSlotTemp);
  if (used < 0) return Fail("cannot convert " + image);
  if (SaveResource(out) != 0) {
    // The editor's message names the file; the reason the system gave follows it.
    if (int error = BlockWriterError())
      std::fprintf(stderr, "velmor: %s: %s\n", FileNamePart(out).c_str(), std::strerror(error));
    return kExitFailed;
  }
  std::printf("%d palette entries\n", used);
  return kExitOk;
}

int CliKfr(int argc, char** argv) {
  static const char kUsage[] =
      "kfr info FILE | thumbnail FILE OUT | from-image IMAGE OUT.kfr [--background RRGGBB]";
  if (argc < 1) return CliUsageError(kUsage);
  std::string what = argv[0];
  if (what == "info" && argc == 2) return KfrInfo(argv[1]);
  if (what == "thumbnail" && argc == 3) return KfrThumbnail(argv[1], argv[2]);
  if (what == "from-image" && (argc == 3 || argc == 5)) {
    int background = kNoColor;
    if (argc == 5) {
      if (std::string(argv[3]) != "--background" || CliParseColor(argv[4], &background) != 0)
        return CliUsageError("kfr from-image: --background needs RRGGBB");
    }
    return KfrFromImage(argv[1], argv[2], background);
  }
  return CliUsageError(kUsage);
}
