// velmor compose, render and charset: building, rendering and collecting characters as the
// composer and the CharSet generator do, without a window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/shell_state.h"
#include "cli/commands.h"
#include "common/block_container.h"
#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/character_edits.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/file_patterns.h"
#include "editor/resources/randomize.h"

namespace {

// The background a picture was saved with, and whether a character pixel has that colour.
void PrintBackground(Color colour, bool automatic, bool used) {
  std::printf("background: %s%s\nbackground used: %s\n", CliFormatColor(colour).c_str(),
              automatic ? " (auto)" : "", used ? "yes" : "no");
}

// Reads a character file into the layers as "Load CHAR" does. Returns 0, or -1 (reported).
int ReadCharacterOrSay(const std::string& path) {
  if (ReadCharacterOrPicture(UserPath(path)) != 0) {
    std::fprintf(stderr, "velmor: Can't open file. %s\n", FileNamePart(path).c_str());
    return -1;
  }
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  return 0;
}

// The credits text of the composer's layers for a picture saved as `out`, its chunk added to the
// picture's chunks; what their licences ask is said on stderr.
std::string AddLayerCredits(const std::string& out, std::vector<uint8_t>* chunk) {
  GatheredCredits gathered;
  GatherLayerCredits(g_composer->layers, ProgramSets(), &gathered);
  return CliAddPictureCredits(out, gathered, chunk);
}

// Composes, saves the character picture and reports the background. Returns the exit code.
int ComposeAndSave(const std::string& out) {
  Compose();
  OpenImageLibrary();
  // A PNG carries the character it shows.
  std::vector<uint8_t> chunk;
  MakeCharacterChunk(g_composer->layers, &chunk);
  const std::string credits = AddLayerCredits(out, &chunk);
  if (SaveImageFile(kSlotCharacter, UserPath(out), g_composer->background_color, &chunk) != 0)
    return CliCantSave(out, errno);
  if (CliWriteCreditsBeside(out, credits) != kExitOk) return kExitFailed;
  PrintBackground(g_composer->background_color, g_composer->auto_background,
                  g_composer->background_used);
  return kExitOk;
}

// Composes and saves one animation's frames: the rows as in the cell, one column per frame, empty
// pixels in the background colour. The picture carries no character: it is not a cell.
int ComposeAnimationAndSave(int animation, const std::string& out) {
  Compose();
  OpenImageLibrary();
  std::vector<Color> sheet;
  int width = 0;
  if (DeriveAnimationSheet(g_composer->composite, animation, &sheet, &width) != 0 ||
      CreateSlot(kSlotTemp, width, kCellHeight) != 0)
    return CliCantSave(out, 0);
  const Color background = g_composer->background_color;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const Color c = sheet[static_cast<size_t>(y) * width + x];
      SetSlotPixel(kSlotTemp, x, y, c == kNoColor ? background : c);
    }
  std::vector<uint8_t> chunk;
  const std::string credits = AddLayerCredits(out, &chunk);
  const int saved = SaveImageFile(kSlotTemp, UserPath(out), background, &chunk);
  const int error = errno;
  FreeSlot(kSlotTemp);
  if (saved != 0) return CliCantSave(out, error);
  if (CliWriteCreditsBeside(out, credits) != kExitOk) return kExitFailed;
  PrintBackground(background, g_composer->auto_background, g_composer->background_used);
  return kExitOk;
}

}  // namespace

// [SECTION] Shared with the other commands that build characters
void CliStartComposer() {
  g_composer->background_color = MakeColor(255, 255, 255);
  InitImageModel();
  // This turns the automatic background back on, so a command with a --background choice applies
  // it with SetComposerBackground after this call, as compose and render do.
  g_composer->auto_background = true;
}

std::string CliAddPictureCredits(const std::string& out, const GatheredCredits& gathered,
                                 std::vector<uint8_t>* chunk) {
  const std::string name = FileNamePart(WithoutExtension(out));
  const std::string text = MergedCreditsText(name, gathered);
  AddCreditsChunk(text, chunk);
  CliSayCreditsNotice(gathered, name);
  return text;
}

int CliWriteCreditsBeside(const std::string& out, const std::string& text) {
  if (text.empty()) return kExitOk;
  const std::string path = WithoutExtension(out) + ".credits.txt";
  if (WriteFileAtomic(UserPath(path), reinterpret_cast<const uint8_t*>(text.data()), text.size()) !=
      0)
    return CliCantSave(path, errno);
  return kExitOk;
}

int CliCantSave(const std::string& path, int error) {
  // With an error number the line ends in the system's text, as in "Can't save file. hero.png: No
  // space left on device"; with 0 it stops at the name.
  std::string reason = error ? std::string(": ") + std::strerror(error) : "";
  std::fprintf(stderr, "velmor: Can't save file. %s%s\n", FileNamePart(path).c_str(),
               reason.c_str());
  return kExitFailed;
}

int CliSaveCharsetSheet(const std::string& out) {
  OpenImageLibrary();
  // The sheet carries its cells' characters, as the CharSet generator's saved sheet does.
  std::vector<uint8_t> chunk;
  MakeCharsetSheetChunk(&chunk);
  const std::string credits = CliAddPictureCredits(out, CharsetCredits(-1, ProgramSets()), &chunk);
  if (RenderCharsetSheet(kSlotCharsetSheet) != 0 ||
      SaveImageFile(kSlotCharsetSheet, UserPath(out), g_shell->prefs.charset_background,
                    chunk.empty() ? nullptr : &chunk) != 0) {
    int error = errno;
    FreeSlot(kSlotCharsetSheet);
    return CliCantSave(out, error);
  }
  FreeSlot(kSlotCharsetSheet);
  if (CliWriteCreditsBeside(out, credits) != kExitOk) return kExitFailed;
  PrintBackground(g_shell->prefs.charset_background, g_shell->prefs.charset_auto_background,
                  g_charset->background_used);
  return kExitOk;
}

// [SECTION] Commands
int CliCompose(int argc, char** argv) {
  std::string out, char_out;
  bool automatic = true;
  Color background = MakeColor(255, 255, 255);
  // First pass: the output names and the background; the layer steps are checked here too so
  // that wrong usage is reported before any file is read.
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--layer" || arg == "--colour" || arg == "--method") {
      if (!has_value) return CliUsageError((arg + " needs a value").c_str());
      ++i;
    } else if (arg == "--background") {
      if (!has_value || CliParseBackground(argv[++i], &automatic, &background) != 0)
        return CliUsageError("--background takes auto or RRGGBB");
    } else if (arg == "--char") {
      if (!has_value) return CliUsageError("--char needs a file name");
      char_out = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return CliUsageError(("unknown option " + arg).c_str());
    } else if (out.empty()) {
      out = arg;
    } else {
      return CliUsageError("compose takes one output file");
    }
  }
  if (out.empty()) return CliUsageError("compose needs an output file");

  CliStartComposer();
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--background" || arg == "--char") {
      ++i;
      continue;
    }
    if (arg != "--layer" && arg != "--colour" && arg != "--method") continue;
    const std::string value = argv[++i];
    const size_t equals = value.find('=');
    if (equals == std::string::npos) return CliUsageError((arg + " takes X=VALUE").c_str());
    const std::string left = value.substr(0, equals), right = value.substr(equals + 1);
    int layer = 0;
    if (arg == "--layer") {
      if (CliParseNumber(left, 0, kLayerCount - 1, &layer) != 0 || right.empty())
        return CliUsageError("--layer takes L=FILE.kfr with L from 0 to 6");
      SelectLayer(layer);
      // The reader reports an unreadable file itself (on stderr).
      if (AssignResource(right) != 0) return kExitFailed;
    } else if (arg == "--colour") {
      const size_t colon = left.find(':');
      int group = 0, colour = 0;
      if (colon == std::string::npos ||
          CliParseNumber(left.substr(0, colon), 0, kLayerCount - 1, &layer) != 0 ||
          CliParseNumber(left.substr(colon + 1), 1, kGroupCount, &group) != 0 ||
          CliParseColor(right.c_str(), &colour) != 0)
        return CliUsageError("--colour takes L:G=RRGGBB with L from 0 to 6 and G from 1 to 4");
      SelectLayer(layer);
      g_composer->working_copy.current[group - 1] = colour;
    } else {
      int method = 0;
      if (CliParseNumber(left, 0, kLayerCount - 1, &layer) != 0 ||
          CliParseNumber(right, 0, 3, &method) != 0)
        return CliUsageError("--method takes L=M with L from 0 to 6 and M from 0 to 3");
      SelectLayer(layer);
      g_composer->working_copy.method = static_cast<RecolorMethod>(method);
    }
  }
  SetComposerBackground(automatic, background);
  const int result = ComposeAndSave(out);
  if (result != kExitOk || char_out.empty()) return result;
  if (WriteCharacterFile(UserPath(char_out)) != 0) return CliCantSave(char_out, BlockWriterError());
  return kExitOk;
}

int CliRender(int argc, char** argv) {
  std::string in, out, set_folder;
  bool automatic = true;
  Color background = MakeColor(255, 255, 255);
  int animation = -1;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--set") {
      if (i + 1 >= argc) return CliUsageError("--set needs a set folder");
      set_folder = argv[++i];
    } else if (arg == "--animation") {
      if (i + 1 >= argc || (animation = AnimationByName(argv[++i])) < 0)
        return CliUsageError("--animation takes walk, idle, run, jump, hurt, collapse or spin");
    } else if (arg == "--background") {
      if (i + 1 >= argc || CliParseBackground(argv[++i], &automatic, &background) != 0)
        return CliUsageError("--background takes auto or RRGGBB");
    } else if (!arg.empty() && arg[0] == '-') {
      return CliUsageError(("unknown option " + arg).c_str());
    } else if (in.empty()) {
      in = arg;
    } else if (out.empty()) {
      out = arg;
    } else {
      return CliUsageError("render takes a character file and an output file");
    }
  }
  if (out.empty()) return CliUsageError("render takes a character file and an output file");
  CliStartComposer();
  if (ReadCharacterOrSay(in) != 0) return kExitFailed;
  if (!set_folder.empty()) {
    // The character's resources replaced by the set's of the same names, as the editor's "Sets"
    // menu does.
    SetResources set;
    if (ListSetResources(set_folder, &set) != 0) {
      std::fprintf(stderr, "velmor: no set folder %s\n", set_folder.c_str());
      return kExitFailed;
    }
    CarryCharacterToSet(set, nullptr);
  }
  SetComposerBackground(automatic, background);
  if (animation < 0) return ComposeAndSave(out);
  return ComposeAnimationAndSave(animation, out);
}

int CliCharset(int argc, char** argv) {
  std::string out;
  std::vector<std::string> files;
  bool automatic = true;
  Color background = MakeColor(255, 255, 255);
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--background") {
      if (i + 1 >= argc || CliParseBackground(argv[++i], &automatic, &background) != 0)
        return CliUsageError("--background takes auto or RRGGBB");
    } else if (!arg.empty() && arg[0] == '-') {
      return CliUsageError(("unknown option " + arg).c_str());
    } else if (out.empty()) {
      out = arg;
    } else {
      files.push_back(arg);
    }
  }
  if (out.empty() || files.empty())
    return CliUsageError("charset takes an output file and character files");
  // The sheet is set up once, outside the loop: it gathers a cell from each file, while the
  // composer starts afresh for every one.
  InitCharsetSheet();
  SetCharsetBackground(automatic, background);
  bool full = false;
  for (const std::string& file : files) {
    // A fresh composer keeps the previous character's layers out of the next one.
    CliStartComposer();
    // One unreadable file ends the command before the sheet is saved, so no partial sheet is
    // written.
    if (ReadCharacterOrSay(file) != 0) return kExitFailed;
    Compose();
    // The ninth shows "CharSet is full!" (on stderr) and ends the collecting.
    if (CopyCharacterToCharset() < 0) {
      full = true;
      break;
    }
  }
  // A full sheet is still saved with the characters it holds. Nine files give a picture of the
  // first eight and the exit code kExitFailed, so a script can tell that one was left out.
  if (CliSaveCharsetSheet(out) != kExitOk) return kExitFailed;
  return full ? kExitFailed : kExitOk;
}
