// velmor random: random characters from a set folder, made as the composer's "Randomize" makes
// them, collected on CharSet sheets of eight and, on request, saved as character files.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "common/block_container.h"
#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/image/compose.h"
#include "editor/resources/character_file.h"
#include "editor/resources/randomize.h"

namespace {

constexpr int kMaxCount = 10000;

// A decimal seed of up to 20 digits that fits 64 bits. Returns 0, or -1.
int ParseSeed(const std::string& text, uint64_t* seed) {
  if (text.empty() || text.size() > 20) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return -1;
  *seed = value;
  return 0;
}

// OUT.png for the first sheet, then OUT-2.png, OUT-3.png ...: the number goes before the
// extension of the file name.
std::string SheetName(const std::string& out, int sheet) {
  if (sheet == 0) return out;
  const size_t name = out.find_last_of("/\\");
  size_t dot = out.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) dot = out.size();
  return out.substr(0, dot) + "-" + std::to_string(sheet + 1) + out.substr(dot);
}

// The sheet's file name without its folder and extension, the stem of the character files.
std::string Stem(const std::string& out) {
  std::string name = FileNamePart(out);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

int CliRandom(int argc, char** argv) {
  std::string out, set_folder, char_dir;
  int count = 8;
  bool seeded = false, automatic = true;
  uint64_t seed = 0;
  Color background = MakeColor(255, 255, 255);
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--set") {
      if (!has_value) return CliUsageError("--set needs a set folder");
      set_folder = argv[++i];
    } else if (arg == "--count") {
      if (!has_value || CliParseNumber(argv[++i], 1, kMaxCount, &count) != 0)
        return CliUsageError("--count takes a number from 1 to 10000");
    } else if (arg == "--seed") {
      if (!has_value || ParseSeed(argv[++i], &seed) != 0)
        return CliUsageError("--seed takes a number from 0 to 18446744073709551615");
      seeded = true;
    } else if (arg == "--char-dir") {
      if (!has_value) return CliUsageError("--char-dir needs a folder");
      char_dir = argv[++i];
    } else if (arg == "--background") {
      if (!has_value || CliParseBackground(argv[++i], &automatic, &background) != 0)
        return CliUsageError("--background takes auto or RRGGBB");
    } else if (!arg.empty() && arg[0] == '-') {
      return CliUsageError(("unknown option " + arg).c_str());
    } else if (out.empty()) {
      out = arg;
    } else {
      return CliUsageError("random takes one output file");
    }
  }
  if (out.empty() || set_folder.empty())
    return CliUsageError("random needs an output file and --set DIR");

  SetResources set;
  if (ListSetResources(set_folder, &set) != 0) {
    std::fprintf(stderr, "velmor: no set folder %s\n", set_folder.c_str());
    return kExitFailed;
  }
  if (!char_dir.empty() && !FolderExists(UserPath(char_dir)) &&
      CreateFolder(UserPath(char_dir)) != 0) {
    std::fprintf(stderr, "velmor: Can't save file. %s: %s\n", char_dir.c_str(),
                 std::strerror(errno));
    return kExitFailed;
  }
  if (!seeded) seed = FreshSeed();
  std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));

  // Each character has a seed of its own from the run's seed, so that character i is the same
  // whatever the count.
  RandomGenerator seeds;
  SeedRandom(&seeds, seed);
  InitCharsetSheet();
  SetCharsetBackground(automatic, background);
  ResourceCache cache;
  for (int i = 0; i < count; ++i) {
    CliStartComposer();
    RandomGenerator rng;
    SeedRandom(&rng, NextRandom(&seeds));
    RandomizeLayers(set, 0, &rng, &cache);
    Compose();
    if (!char_dir.empty()) {
      const std::string path = char_dir + "/" + Stem(out) + "-" + std::to_string(i + 1) + ".char";
      if (WriteCharacterFile(UserPath(path)) != 0) return CliCantSave(path, BlockWriterError());
    }
    CopyCharacterToCharset();
    if (FirstFreeCell() >= 0 && i + 1 < count) continue;
    const std::string sheet = SheetName(out, i / kCharsetCells);
    std::printf("sheet: %s\n", sheet.c_str());
    if (CliSaveCharsetSheet(sheet) != kExitOk) return kExitFailed;
    InitCharsetSheet();
  }
  return kExitOk;
}
