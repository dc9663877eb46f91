// Owns the engine targets' table and the export's steps: checking a name, building each target's
// files from the composed cells and writing them all or none.
#include "editor/export/engine_export.h"

#include "editor/resources/layer_credits.h"

#include <cerrno>

#include "common/commit_journal.h"
#include "common/files.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/ui_text.h"

const EngineTargetInfo kEngineTargets[kEngineTargetCount] = {
    {"charset", 1, true, false},  {"rpgmaker", 2, true, true}, {"godot", 1, false, true},
    {"aseprite", 1, false, true}, {"tiled", 1, false, true},   {"gamemaker", 1, false, true},
    {"gif", 3, false, true},      {"defold", 1, false, true},
};

namespace {

constexpr int kMaxNameLength = 64;
// RPG Maker's rows are front, left, right, back: the cell's rows 2, 3, 1, 0.
constexpr int kRpgMakerRows[4] = {2, 3, 1, 0};
constexpr const char* kStripNames[4] = {"_walk_up_strip4", "_walk_right_strip4",
                                        "_walk_down_strip4", "_walk_left_strip4"};
constexpr const char* kDirectionWords[4] = {"up", "right", "down", "left"};

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether Windows takes the name for a device, whatever follows its first "." ("aux.txt" too),
// or drops its last character (a trailing "."): the exported files go into projects on every
// system.
bool IsReservedOnWindows(const std::string& name) {
  if (name.back() == '.') return true;
  const std::string base = UpperAscii(name.substr(0, name.find('.')));
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         IsDigit(base[3]);
}

// The cell at its place (x, y) of the picture, its rows in the given order.
void DrawCell(const Color* cell, const int rows[4], int scale, RgbaPicture* picture, int x, int y) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      DrawFrame(cell, column, rows[row], scale, picture, x + column * kFrameWidth * scale,
                y + row * kFrameHeight * scale);
}

void AddText(const std::string& text, const std::string& name, std::vector<ExportFile>* out) {
  out->push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
}

// The files of one character under the name.
int BuildCharacter(int target, const Color* cell, Color background, int scale, unsigned animations,
                   const std::string& name, std::vector<ExportFile>* out) {
  constexpr int kOwnRows[4] = {0, 1, 2, 3};
  RgbaPicture picture;
  AtlasLayout layout;
  switch (target) {
    case kEngineRpgMaker:
      return BuildRpgMakerCharacter(cell, background, scale, animations, name, out);
    case kEngineDefold:
      // The walk's tile source as it always was; any other animation brings the atlas of all
      // chosen ones, each frame a picture of its own, as Defold's atlases take them.
      if (animations & kExportWalkOnly) {
        StartRgbaPicture(&picture, kCellWidth * scale, kCellHeight * scale, background);
        DrawCell(cell, kOwnRows, scale, &picture, 0, 0);
        if (AddPngFile(picture, name + ".png", out) != 0) return -1;
        AddText(DefoldTileSource(name, scale), name + ".tilesource", out);
      }
      if ((animations & ~kExportWalkOnly) == 0) return 0;
      AddText(DefoldAtlas(name, animations), name + ".atlas", out);
      for (int a = 0; a < kAnimationCount; ++a) {
        if (!(animations & (1u << a))) continue;
        const int width = a == kAnimationWalk ? kFrameWidth : kAnimations[a].frame_width;
        Color frame[kAnimationMaxFrameWidth * kFrameHeight];
        for (int row = 0; row < 4; ++row)
          for (int f = 0; f < DefoldFrameCount(a); ++f) {
            StartRgbaPicture(&picture, width * scale, kFrameHeight * scale, background);
            if (a == kAnimationWalk) {
              DrawFrame(cell, f, row, scale, &picture, 0, 0);
            } else {
              if (DeriveAnimationFrame(cell, a, row, f, frame) != 0) return -1;
              DrawPixels(frame, width, width, scale, &picture, 0, 0);
            }
            if (AddPngFile(picture, DefoldFrameName(name, a, row, f), out) != 0) return -1;
          }
      }
      return 0;
    case kEngineGodot:
    case kEngineAseprite:
    case kEngineTiled:
      // The walk alone lays out as the cell itself.
      LayOutAtlas(animations, &layout);
      if (DrawAtlas(cell, layout, scale, background, &picture) != 0 ||
          AddPngFile(picture, name + ".png", out) != 0)
        return -1;
      if (target == kEngineGodot)
        AddText(GodotSpriteFrames(name, scale, animations), name + ".tres", out);
      if (target == kEngineAseprite)
        AddText(AsepriteAtlas(name, scale, animations), name + ".json", out);
      if (target == kEngineTiled)
        AddText(TiledTileset(name, scale, animations), name + ".tsx", out);
      return 0;
    case kEngineGameMaker:
      if (animations & kExportWalkOnly)
        for (int row = 0; row < 4; ++row) {
          StartRgbaPicture(&picture, 4 * kFrameWidth * scale, kFrameHeight * scale, background);
          for (int step = 0; step < 4; ++step)
            DrawFrame(cell, kWalkCycle[step], row, scale, &picture, step * kFrameWidth * scale, 0);
          if (AddPngFile(picture, name + kStripNames[row] + ".png", out) != 0) return -1;
        }
      // NAME_ANIMATION_DIRECTION_stripN: GameMaker cuts a strip into N frames of its width / N.
      for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a) {
        if (!(animations & (1u << a))) continue;
        const AnimationInfo& info = kAnimations[a];
        Color frame[kAnimationMaxFrameWidth * kFrameHeight];
        for (int row = 0; row < 4; ++row) {
          StartRgbaPicture(&picture, info.frame_count * info.frame_width * scale,
                           kFrameHeight * scale, background);
          for (int f = 0; f < info.frame_count; ++f) {
            if (DeriveAnimationFrame(cell, a, row, f, frame) != 0) return -1;
            DrawPixels(frame, info.frame_width, info.frame_width, scale, &picture,
                       f * info.frame_width * scale, 0);
          }
          const std::string strip = name + "_" + info.name + "_" + kDirectionWords[row] + "_strip" +
                                    std::to_string(info.frame_count) + ".png";
          if (AddPngFile(picture, strip, out) != 0) return -1;
        }
      }
      return 0;
    case kEngineGif:
      // NAME.gif walks; each other animation is NAME_ANIMATION.gif.
      for (int a = 0; a < kAnimationCount; ++a) {
        if (!(animations & (1u << a))) continue;
        ExportFile file;
        file.name = a == kAnimationWalk ? name + ".gif" : name + "_" + kAnimations[a].name + ".gif";
        const int encoded = a == kAnimationWalk
                                ? EncodeWalkGif(cell, background, scale, &file.bytes)
                                : EncodeAnimationGif(cell, a, background, scale, &file.bytes);
        if (encoded != 0) return -1;
        out->push_back(std::move(file));
      }
      return 0;
    default:
      return -1;
  }
}

// The names of a sheet's cells' sets, "" for a free cell: see BuildEngineExport.
void NameCells(int target, const ExportSource& source, std::string names[kExportMaxCharacters]) {
  std::vector<std::string> taken;  // lower case
  auto is_taken = [&](const std::string& name) {
    for (const std::string& t : taken)
      if (t == LowerAscii(name)) return true;
    return false;
  };
  for (int i = 0; i < source.count; ++i) {
    if (!source.cells[i]) continue;
    // Appended, not joined with "+": GCC 12 at -O3 takes the join for an overlapping copy.
    std::string number = "_";
    number += std::to_string(i + 1);
    const std::string& own = source.cell_names[i];
    const bool named = !own.empty() && ExportNameRefusal(target, own) < 0;
    std::string name = named ? own : source.name + number;
    if (named && is_taken(name)) name += number;
    const std::string stem = name;
    for (int n = 2; is_taken(name); ++n) {
      name = stem;
      name += '_';
      name += std::to_string(n);
    }
    taken.push_back(LowerAscii(name));
    names[i] = name;
  }
}

}  // namespace

int EngineTargetByKey(const std::string& key) {
  for (int i = 0; i < kEngineTargetCount; ++i)
    if (key == kEngineTargets[i].key) return i;
  return -1;
}

int ExportNameRefusal(int target, const std::string& name) {
  bool portable =
      !name.empty() && name.size() <= kMaxNameLength && name[0] != '.' && name[0] != '-';
  for (char c : name)
    if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '-' && c != '.') portable = false;
  if (!portable) return kTextExportNameRefused;
  if (IsReservedOnWindows(name)) return kTextExportNameReserved;
  if (target == kEngineGameMaker) {
    if (IsDigit(name[0])) return kTextExportGameMakerName;
    for (char c : name)
      if (c == '-' || c == '.') return kTextExportGameMakerName;
  }
  return -1;
}

// The target's own files of the export.
static int BuildTargetFiles(int target, const ExportSource& source, std::vector<ExportFile>* out) {
  if (target < 0 || target >= kEngineTargetCount || source.count < 1 ||
      source.count > kExportMaxCharacters || source.scale < 1 || source.scale > kExportMaxScale ||
      (source.animations & kExportAllAnimations) == 0)
    return -1;
  int used = 0;
  for (int i = 0; i < source.count; ++i) used += source.cells[i] != nullptr;
  if (used == 0) return -1;
  if (target == kEngineCharset) {
    ExportFile file;
    file.name = source.name + ".png";
    if (EncodeCharsetPng(source, &file.bytes) != 0) return -1;
    out->push_back(std::move(file));
    return 0;
  }
  if (!source.sheet && source.count == 1)
    return BuildCharacter(target, source.cells[0], source.background, source.scale,
                          source.animations & kExportAllAnimations, source.name, out);
  if (target == kEngineRpgMaker) {
    // Four characters a row, two rows; a free place stays transparent.
    const int s = source.scale;
    RgbaPicture picture;
    StartRgbaPicture(&picture, 4 * kCellWidth * s, 2 * kCellHeight * s, source.background);
    for (int i = 0; i < source.count; ++i)
      if (source.cells[i])
        DrawCell(source.cells[i], kRpgMakerRows, s, &picture, (i % 4) * kCellWidth * s,
                 (i / 4) * kCellHeight * s);
    return AddPngFile(picture, source.name + ".png", out);
  }
  std::string names[kExportMaxCharacters];
  NameCells(target, source, names);
  for (int i = 0; i < source.count; ++i) {
    if (!source.cells[i]) continue;
    if (BuildCharacter(target, source.cells[i], source.background, source.scale,
                       source.animations & kExportAllAnimations, names[i], out) != 0)
      return -1;
  }
  return 0;
}

int BuildEngineExport(int target, const ExportSource& source, std::vector<ExportFile>* out) {
  out->clear();
  if (BuildTargetFiles(target, source, out) != 0) return -1;
  if (source.credits_text.empty()) return 0;
  // Each picture carries them too, so that they stay with it wherever it goes alone.
  const std::vector<uint8_t> chunk = MakeCreditsChunk(source.credits_text);
  for (ExportFile& f : *out)
    if (f.name.size() > 4 && EqualsIgnoreCase(f.name.substr(f.name.size() - 4), ".png") &&
        InsertPngChunk(&f.bytes, chunk) != 0)
      return -1;
  // The credits go beside the pictures, so that whoever ships them has the list at hand.
  out->push_back({CreditsFileName(source.name),
                  std::vector<uint8_t>(source.credits_text.begin(), source.credits_text.end())});
  return 0;
}

int WriteExportFiles(const std::string& folder, const std::vector<ExportFile>& files,
                     std::string* failed) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::string native_folder = NativePath(folder.empty() ? "." : folder);
  if (native_folder.back() != '/') native_folder += '/';
  if (files.empty()) return 0;
  CommitJournal journal;
  if (BeginCommitJournal(native_folder, &journal) != 0) {
    *failed = files[0].name;
    return -1;
  }
  // Each file is written, flushed and closed before the next is made: thousands of files never
  // hold thousands of descriptors.
  std::vector<AtomicFile> temps(files.size());
  size_t created = 0;
  for (; created < files.size(); ++created) {
    AtomicFile& temp = temps[created];
    if (AtomicCreate(prefix + files[created].name, &temp) != 0) break;
    NoteCommitTemp(&journal, temp.temp_path);
    if (AtomicWrite(&temp, files[created].bytes.data(), files[created].bytes.size()) != 0) {
      AtomicAbort(&temp);
      errno = temp.error;
      break;
    }
    if (AtomicClose(&temp) != 0) break;
  }
  if (created < files.size()) {
    const int error = errno;
    for (size_t i = 0; i < created; ++i) AtomicAbort(&temps[i]);
    EndCommitJournal(&journal);
    *failed = files[created].name;
    errno = error;
    return -1;
  }
  // One sync for the whole export, then the renames, all taken back if one fails.
  size_t bad = 0;
  const int result = AtomicCommitAll(temps.data(), temps.size(), &bad, &journal);
  const int error = errno;
  EndCommitJournal(&journal);
  if (result == 0) return 0;
  *failed = files[bad].name;
  errno = error;
  return -1;
}
