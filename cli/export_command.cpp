// velmor export: character files to the files a game engine takes, as the editor's "Export for
// engines..." writes them; every file of the run is written, or none.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/ui_text.h"

namespace {

struct ExportOptions {
  int target = -1;
  std::string out;
  int scale = 0;  // 0: the target's own default
  std::string name;
  bool automatic = true;
  Color background = MakeColor(255, 255, 255);
  std::vector<std::string> files;
  unsigned animations = kExportAllAnimations;
};

// "walk,idle,...": the animations named, one bit each. Returns 0, or -1 for an unknown or
// empty name.
int ParseAnimations(const std::string& list, unsigned* animations) {
  *animations = 0;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const int a = AnimationByName(list.substr(start, end - start).c_str());
    if (a < 0) return -1;
    *animations |= 1u << a;
    start = end + 1;
  }
  return 0;
}

// A UI text on one line, as the editor says it (a refused name, a warning).
std::string OneLine(int text) {
  std::string message = UiTextAt(text);
  for (char& c : message)
    if (c == '\r') c = ' ';
  return message;
}

int ParseOptions(int argc, char** argv, ExportOptions* o) {
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--engine") {
      if (!has_value || (o->target = EngineTargetByKey(argv[++i])) < 0)
        return CliUsageError(
            "--engine takes charset, rpgmaker, godot, aseprite, tiled, gamemaker, gif or defold");
    } else if (arg == "--out") {
      if (!has_value) return CliUsageError("--out needs a folder");
      o->out = argv[++i];
    } else if (arg == "--scale") {
      if (!has_value || CliParseNumber(argv[++i], 1, kExportMaxScale, &o->scale) != 0)
        return CliUsageError("--scale takes a whole number from 1 to 8");
    } else if (arg == "--name") {
      if (!has_value) return CliUsageError("--name needs a name");
      o->name = argv[++i];
    } else if (arg == "--background") {
      if (!has_value || CliParseBackground(argv[++i], &o->automatic, &o->background) != 0)
        return CliUsageError("--background takes auto or RRGGBB");
    } else if (arg == "--animations") {
      if (!has_value || ParseAnimations(argv[++i], &o->animations) != 0)
        return CliUsageError(
            "--animations takes a list of walk, idle, run, jump, hurt, collapse, spin");
    } else if (!arg.empty() && arg[0] == '-') {
      return CliUsageError(("unknown option " + arg).c_str());
    } else {
      o->files.push_back(arg);
    }
  }
  if (o->target < 0) return CliUsageError("export needs --engine");
  if (o->out.empty()) return CliUsageError("export needs --out DIR");
  if (o->files.empty()) return CliUsageError("export needs character files");
  const EngineTargetInfo& info = kEngineTargets[o->target];
  if (!info.scales && o->scale > 1)
    return CliUsageError("the charset sheet is always 288 x 256: --scale does not apply");
  if (o->scale == 0) o->scale = info.scales ? info.default_scale : 1;
  const bool sheet = info.has_sheets && o->files.size() > 1;
  if (sheet && o->files.size() > static_cast<size_t>(kExportMaxCharacters))
    return CliUsageError("a sheet takes at most eight characters");
  if (!o->name.empty()) {
    if (!sheet && o->files.size() > 1)
      return CliUsageError("--name names one character or a sheet; here each file names its own");
    const int refusal = ExportNameRefusal(o->target, o->name);
    if (refusal >= 0) return CliUsageError(("--name: " + OneLine(refusal)).c_str());
  }
  return kExitOk;
}

// The file's name without its folder and extension.
std::string NameOfFile(const std::string& path) {
  std::string name = FileNamePart(path);
  // Only the last extension is cut: "hero.v2.chr" gives "hero.v2". A name whose only dot comes
  // first, such as ".chr", is kept whole rather than becoming empty.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Composes the character file, or the character a picture carries, into the cell and keeps its
// block for the CharSet's chunk. Returns 0, or -1 (reported).
int ComposeFile(const std::string& path, bool automatic, Color background, Color* cell,
                Color* picked, std::vector<uint8_t>* block) {
  CliStartComposer();
  if (ReadCharacterOrPicture(UserPath(path)) != 0) {
    std::fprintf(stderr, "velmor: Can't open file. %s\n", FileNamePart(path).c_str());
    return -1;
  }
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  SetComposerBackground(automatic, background);
  Compose();
  std::copy(g_composer->composite, g_composer->composite + kCellPixels, cell);
  *picked = g_composer->background_color;
  block->assign(kCharBlockSize, 0);
  EncodeCharacterBlock(g_composer->layers, block->data());
  return 0;
}

}  // namespace

// The folders where the characters' resources are looked for: those of the current folder,
// then those of the program's own folder, which holds the starter library.
std::vector<std::string> ProgramSets() {
  std::vector<std::string> sets;
  for (std::string folder : {ProgramFolder(), ExecutableFolder()}) {
    if (folder.empty()) continue;
    if (folder.back() != '/') folder += '/';
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, "*", &entries) != 0) continue;
    for (const FolderEntry& e : entries)
      if (e.is_folder) sets.push_back(folder + e.name);
  }
  return sets;
}

void CliSayCreditsNotice(const GatheredCredits& gathered, const std::string& name) {
  const std::string notice = CreditsNotice(CreditsAsks(gathered), name);
  if (!notice.empty()) std::fprintf(stderr, "velmor: %s\n", notice.c_str());
}

int CliExport(int argc, char** argv) {
  ExportOptions o;
  if (const int usage = ParseOptions(argc, argv, &o); usage != kExitOk) return usage;
  const EngineTargetInfo& info = kEngineTargets[o.target];
  const bool sheet = info.has_sheets && o.files.size() > 1;

  // Every name is checked before any character is read or any file written. A sheet takes its
  // name from --name or its first file.
  std::vector<std::string> names;
  for (const std::string& file : o.files) {
    if (sheet && !names.empty()) break;
    names.push_back(!o.name.empty() ? o.name : NameOfFile(file));
    const int refusal = ExportNameRefusal(o.target, names.back());
    if (refusal >= 0) {
      std::fprintf(stderr, "velmor: %s %s (give --name)\n", OneLine(refusal).c_str(),
                   names.back().c_str());
      return kExitFailed;
    }
  }

  std::vector<std::vector<Color>> cells(o.files.size(), std::vector<Color>(kCellPixels));
  std::vector<Color> backgrounds(o.files.size());
  std::vector<uint8_t> blocks[kExportMaxCharacters];
  for (size_t i = 0; i < o.files.size(); ++i) {
    std::vector<uint8_t> block;
    if (ComposeFile(o.files[i], o.automatic, o.background, cells[i].data(), &backgrounds[i],
                    &block) != 0)
      return kExitFailed;
    if (i < static_cast<size_t>(kExportMaxCharacters)) blocks[i] = std::move(block);
  }

  // The credits of the characters' layers, merged into the text beside each export: a sheet's
  // of all its characters, a character's of its own.
  const std::vector<std::string> sets = ProgramSets();
  auto credits_of = [&](size_t first, size_t end) {
    GatheredCredits gathered;
    for (size_t i = first; i < end && i < static_cast<size_t>(kExportMaxCharacters); ++i)
      GatherBlockCredits(blocks[i], sets, &gathered);
    return gathered;
  };
  std::vector<ExportFile> files;
  auto build = [&](ExportSource& source, const GatheredCredits& gathered) {
    source.scale = o.scale;
    source.animations = o.animations;
    source.credits_text = MergedCreditsText(source.name, gathered);
    CliSayCreditsNotice(gathered, source.name);
    std::vector<ExportFile> more;
    if (BuildEngineExport(o.target, source, &more) != 0) return -1;
    for (ExportFile& f : more) files.push_back(std::move(f));
    return 0;
  };
  // The CharSet's background is the sheet's: free in every character, as the CharSet generator
  // picks it when it is automatic.
  auto sheet_background = [&]() {
    if (!o.automatic) return o.background;
    static UsedColorTable table;
    ClearUsedColorTable(&table);
    for (const auto& cell : cells)
      for (Color c : cell)
        if (c != kNoColor) MarkUsedColor(&table, c);
    return PickFreeColorFrom(&table);
  };
  if (sheet || o.target == kEngineCharset) {
    ExportSource source;
    source.sheet = true;
    source.count = static_cast<int>(o.files.size());
    for (int i = 0; i < source.count; ++i) source.cells[i] = cells[i].data();
    source.name = names[0];
    source.background = sheet_background();
    if (o.target == kEngineCharset) {
      MakeSheetChunk(blocks, &source.charset_chunk);
      // The older engines key the background out, the character's pixels of that colour too.
      bool used = false;
      for (const auto& cell : cells)
        used |= std::find(cell.begin(), cell.end(), source.background) != cell.end();
      if (used) std::fprintf(stderr, "velmor: %s\n", OneLine(kTextBackgroundUsedWarning).c_str());
    }
    if (build(source, credits_of(0, o.files.size())) != 0) return CliCantSave(names[0], 0);
  } else {
    for (size_t i = 0; i < o.files.size(); ++i) {
      ExportSource source;
      source.count = 1;
      source.cells[0] = cells[i].data();
      source.background = backgrounds[i];
      source.name = names[i];
      if (build(source, credits_of(i, i + 1)) != 0) return CliCantSave(names[i], 0);
    }
  }
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      // Compared ignoring case: on the systems that match names so, one would replace the other.
      if (EqualsIgnoreCase(files[i].name, files[j].name)) {
        std::fprintf(stderr, "velmor: two characters give the file %s\n", files[i].name.c_str());
        return kExitFailed;
      }

  const std::string out = UserPath(o.out);
  if (CreateFolderPath(out) != 0) {
    std::fprintf(stderr, "velmor: Can't create the folder %s\n", o.out.c_str());
    return kExitFailed;
  }
  std::string failed;
  if (WriteExportFiles(out, files, &failed) != 0) return CliCantSave(failed, errno);
  for (const ExportFile& f : files) std::printf("%s\n", f.name.c_str());
  return kExitOk;
}
