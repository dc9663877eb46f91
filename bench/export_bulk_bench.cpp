// Bulk export from the command line: velmor export of 100 characters (made by velmor random, a
// process of its own, measured by its processor time) to each engine target that takes many
// characters at once, given per character next to compose alone and to compose with every
// animation derived, in this process, for characters of the same set made the same way. Then the
// same export into a folder that already holds 100,000 files, next to the first: a character
// costs what it costs however full the folder is.
// VELMOR_EXPORT_FILLED sets another number of files for the full folder; the folder is
// VELMOR_BENCH_DIR or /tmp.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_set.h"
#include "bench/bench_support.h"
#include "common/files.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/randomize.h"

extern char** environ;

namespace {

constexpr int kCharacters = 100;
constexpr int kPerCategory = 12;
// The targets that take any number of characters in one run; the CharSet and RPG Maker sheets
// take eight, GameMaker names of its own.
const char* const kTargets[] = {"godot", "aseprite", "tiled", "gif", "defold"};

double ThreadSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs velmor with the arguments in the current folder, its output thrown away. Returns its
// processor seconds (user and system), or -1 when it did not end with exit code 0.
double RunVelmor(const std::string& velmor, std::vector<std::string> args) {
  args.insert(args.begin(), velmor);
  double cpu = 0;
  return RunTimed(args, true, &cpu) == 0 ? cpu : -1;
}

std::vector<std::string> ExportArgs(const char* target, const std::string& out) {
  std::vector<std::string> args = {"export", "--engine", target, "--out", out};
  for (int i = 1; i <= kCharacters; ++i)
    args.push_back("characters/c-" + std::to_string(i) + ".char");
  return args;
}

// The processor seconds of composing `count` characters made as velmor random makes them, and,
// with `derive`, of deriving every animation of each as well.
double ComposeAlone(int count, bool derive) {
  SetResources set;
  if (ListSetResources("bench", &set) != 0) return -1;
  RandomGenerator seeds;
  SeedRandom(&seeds, 1);
  std::vector<Color> sheet;
  g_composer->auto_background = true;
  double cpu = 0;
  for (int i = 0; i < count; ++i) {
    InitImageModel();
    RandomGenerator rng;
    SeedRandom(&rng, NextRandom(&seeds));
    RandomizeLayers(set, 0, &rng);
    g_composer->current_layer = 0;
    LoadWorkingCopy();
    const double start = ThreadSeconds();
    Compose();
    if (derive)
      for (int a = 0; a < kAnimationCount; ++a) {
        int width = 0;
        DeriveAnimationSheet(g_composer->composite, a, &sheet, &width);
      }
    cpu += ThreadSeconds() - start;
  }
  return cpu;
}

// Fills the folder with `count` small files named as exported files are.
int FillFolder(const std::string& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string path = folder + "/old-" + std::to_string(i) + ".png";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    close(fd);
  }
  return 0;
}

}  // namespace

int main() {
  const char* filled_text = std::getenv("VELMOR_EXPORT_FILLED");
  const int filled = filled_text && std::atoi(filled_text) > 0 ? std::atoi(filled_text) : 100000;
  const std::string velmor = ExecutableFolder() + "program/velmor";
  const std::string folder = MakeBenchFolder("velmor-export-bulk-");
  if (folder.empty() || chdir(folder.c_str()) != 0) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  SetProgramFolder(folder);
  std::vector<std::string> files;
  MakeBenchSet("bench", kPerCategory, &files);
  CreateFolder("characters");
  int failed = RunVelmor(velmor, {"random", "c.png", "--set", "bench", "--count",
                                  std::to_string(kCharacters), "--seed", "1", "--char-dir",
                                  "characters"}) < 0;
  // The composes run several times and the least is kept, as the exports are.
  double compose = 1e9, derived = 1e9;
  for (int k = 0; k < 3; ++k) {
    compose = std::min(compose, ComposeAlone(kCharacters, false));
    derived = std::min(derived, ComposeAlone(kCharacters, true));
  }
  std::printf(
      "compose alone, %d characters of that set: %.1f us processor time a character; with every "
      "animation derived: %.1f us\n",
      kCharacters, compose / kCharacters * 1e6, derived / kCharacters * 1e6);
  for (const char* target : kTargets) {
    double empty = 1e9, full = 1e9;
    const std::string into_empty = std::string("empty-") + target;
    const std::string into_full = std::string("full-") + target;
    CreateFolder(into_empty);
    CreateFolder(into_full);
    if (FillFolder(folder + "/" + into_full, filled) != 0) failed = 1;
    // Three runs each, the least kept: the first of a kind also warms the disk cache.
    for (int k = 0; k < 3 && !failed; ++k) {
      const double a = RunVelmor(velmor, ExportArgs(target, into_empty));
      const double b = RunVelmor(velmor, ExportArgs(target, into_full));
      if (a < 0 || b < 0) failed = 1;
      empty = std::min(empty, a);
      full = std::min(full, b);
    }
    if (failed) {
      std::fprintf(stderr, "velmor export --engine %s failed (%s)\n", target, velmor.c_str());
      break;
    }
    std::printf(
        "velmor export --engine %s, %d characters: %.2f ms processor time a character, %.0f "
        "times compose alone, %.0f times compose with every animation; into a folder of %d "
        "files: %.2f ms a character, %.3f times the empty folder's (within 1.05)\n",
        target, kCharacters, empty / kCharacters * 1e3, empty / compose, empty / derived, filled,
        full / kCharacters * 1e3, full / empty);
    std::system(("rm -rf '" + folder + "/" + into_full + "'").c_str());
  }
  std::system(("rm -rf '" + folder + "'").c_str());
  return failed;
}
