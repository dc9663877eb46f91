// The velmor command "kfr": facts about a layer resource file, its thumbnail, its credits, and
// the import of a character picture into a resource, plain or grouped automatically.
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
#include "editor/import/auto_group.h"
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/ui_text.h"

static int Fail(const std::string& text) {
  std::fprintf(stderr, "velmor: %s\n", text.c_str());
  return kExitFailed;
}

// [SECTION] info
// Prints each line of the text after the label, one output line each.
static void PrintLines(const char* label, const std::string& text) {
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::printf("%s: %s\n", label, text.substr(from, end - from).c_str());
    from = end + 1;
  }
}

// The credits of a file whose resource block was read: one line a field, or "credits: none".
static void PrintCredits(const std::string& path) {
  ResourceCredits credits;
  ReadResourceCredits(UserPath(path), &credits);
  if (CreditsEmpty(credits)) {
    std::printf("credits: none\n");
    return;
  }
  PrintLines("author", credits.authors);
  PrintLines("licence", credits.licence);
  PrintLines("source", credits.source);
  PrintLines("note", credits.note);
}

static int KfrInfo(const std::string& path) {
  if (ReadResource(UserPath(path), kReadSilent) != 0) return kExitFailed;
  const ResourceBuffer& b = TransferBuffer();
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
  // The colours the pixels use, per group in code order, each group's in entry order.
  bool used[kPaletteSize] = {};
  for (int i = 0; i < kCellPixels; ++i) used[b.pixels[i]] = true;
  for (int code = -128; code < 128; ++code) {
    std::string colours;
    for (int e = 0; e < kPaletteSize; ++e)
      if (used[e] && b.groups[e] == code) colours.append(" ").append(CliFormatColor(b.palette[e]));
    if (!colours.empty()) std::printf("group %d colours:%s\n", code, colours.c_str());
  }
  PrintCredits(path);
  return kExitOk;
}

// [SECTION] thumbnail
static int KfrThumbnail(const std::string& path, const std::string& out) {
  OpenImageLibrary();
  if (ReadResource(UserPath(path), kSlotTemp) != 0) return kExitFailed;
  if (!SlotExists(kSlotTemp)) return Fail(path + " has no readable thumbnail");
  int saved = SaveImageFile(kSlotTemp, UserPath(out));
  int error = errno;
  FreeSlot(kSlotTemp);
  if (saved != 0)
    return Fail("cannot save " + out + (error ? std::string(": ") + std::strerror(error) : ""));
  return kExitOk;
}

// [SECTION] from-image
// Imports the picture as the import window's "Import image" does (transparency, more than 256
// colours), then either groups it automatically or puts the background colour's entries into
// the background group.
static int KfrFromImage(const std::string& image, const std::string& out, Color background,
                        bool auto_group) {
  OpenImageLibrary();
  ResetImportBuffer();
  if (ImportImageFile(UserPath(image), PlainFrameLayout(), background) != 0) return kExitFailed;
  ResourceBuffer& b = g_import->buffer;
  if (auto_group) {
    const AutoGroupSummary found = AutoGroup(&b, background);
    std::printf("%d groups, background entry %d, %d outline colours\n", found.ramps,
                found.background_entry, found.outline_entries);
    ReportFixedMaterials(found);
  } else if (background != kNoColor) {
    for (int e = 0; e < kPaletteSize; ++e)
      if (b.palette[e] == background) b.groups[e] = kGroupBackground;
  }
  if (SaveResource(g_import->buffer, UserPath(out)) != 0) {
    // The editor's message names the file; the reason the system gave follows it.
    if (int error = BlockWriterError())
      std::fprintf(stderr, "velmor: %s: %s\n", FileNamePart(out).c_str(), std::strerror(error));
    return kExitFailed;
  }
  int used = 0;
  for (int e = 0; e < kPaletteSize; ++e) used += b.palette[e] != kNoColor;
  std::printf("%d palette entries\n", used);
  return kExitOk;
}

// [SECTION] credits
// Sets the file's credits as a whole: a source or note not given is removed.
static int KfrCredits(const std::string& path, const ResourceCredits& credits) {
  if (ReadResource(UserPath(path), kReadSilent) != 0) return kExitFailed;
  if (SetResourceCredits(UserPath(path), credits) != 0) {
    const int error = BlockWriterError();
    return Fail("cannot save " + path + (error ? std::string(": ") + std::strerror(error) : ""));
  }
  return kExitOk;
}

// Reads the options of "kfr credits" from argv[2] on. Returns 0, or -1 for wrong usage.
static int ParseCredits(int argc, char** argv, ResourceCredits* credits) {
  bool licence = false, source = false, note = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (value.empty()) return -1;
    if (option == "--author" && CreditsFieldFits(value, false)) {
      if (!credits->authors.empty()) credits->authors += '\n';
      credits->authors += value;
    } else if (option == "--licence" && !licence) {
      credits->licence = value;
      licence = true;
    } else if (option == "--source" && !source) {
      credits->source = value;
      source = true;
    } else if (option == "--note" && !note) {
      credits->note = value;
      note = true;
    } else {
      return -1;
    }
  }
  if (argc % 2 != 0 || credits->authors.empty() || !licence || !CreditsFit(*credits)) return -1;
  return 0;
}

int CliKfr(int argc, char** argv) {
  static const char kUsage[] =
      "kfr info FILE | thumbnail FILE OUT | from-image IMAGE OUT.kfr [--auto-group] "
      "[--background RRGGBB] | credits FILE --author NAME... --licence SPDX [--source URL] "
      "[--note TEXT]";
  if (argc < 1) return CliUsageError(kUsage);
  std::string what = argv[0];
  if (what == "info" && argc == 2) return KfrInfo(argv[1]);
  if (what == "thumbnail" && argc == 3) return KfrThumbnail(argv[1], argv[2]);
  if (what == "credits" && argc >= 2) {
    ResourceCredits credits;
    if (ParseCredits(argc, argv, &credits) != 0)
      return CliUsageError(
          "kfr credits FILE --author NAME... --licence SPDX [--source URL] [--note TEXT] (each "
          "at most 1024 bytes, on one line)");
    return KfrCredits(argv[1], credits);
  }
  if (what == "from-image" && argc >= 3) {
    int background = kNoColor;
    bool auto_group = false, background_given = false;
    for (int i = 3; i < argc; ++i) {
      const std::string option = argv[i];
      if (option == "--auto-group" && !auto_group) {
        auto_group = true;
      } else if (option == "--background" && !background_given && i + 1 < argc &&
                 CliParseColor(argv[i + 1], &background) == 0) {
        background_given = true;
        ++i;
      } else {
        return CliUsageError("kfr from-image: [--auto-group] [--background RRGGBB]");
      }
    }
    return KfrFromImage(argv[1], argv[2], background, auto_group);
  }
  return CliUsageError(kUsage);
}
