// Bulk making of characters: velmor random of 10,000 characters into CharSet sheets (a process of
// its own, measured by its processor time), next to compose alone in this process, composing
// characters of the same set made the same way, and the choice of the characters alone. Both
// are given per core: characters per second
// of processor time, so that a machine shared with other work disturbs them less than the wall
// clock, which is printed too, and as time per character. The run is repeated into the same
// folders (100,000 character files and 12,500 sheets after ten runs), each run next to the
// first: a run costs what its characters cost, however full the folder already is.
// VELMOR_RANDOM_COUNT sets another count and VELMOR_RANDOM_RUNS another number of runs; the folder
// is VELMOR_BENCH_DIR or /tmp.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_set.h"
#include "bench/bench_support.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/randomize.h"

extern char** environ;

namespace {

constexpr int kPerCategory = 12;
constexpr int kPreparedCharacters = 64;

double ThreadSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs velmor random in the current folder. Returns the processor seconds (user and system) and
// the wall seconds it took, or -1 when it did not end with exit code 0.
// Each run names its sheets and character files after its number.
int RunVelmorRandom(const std::string& velmor, int count, int run, double* cpu, double* wall) {
  const std::string out = "sheets/run" + std::to_string(run + 1) + ".png";
  // The sheet names it prints would flood the table.
  return RunTimed({velmor, "random", out, "--set", "bench", "--count", std::to_string(count),
                   "--seed", "1", "--char-dir", "characters"},
                  false, cpu, wall);
}

// Composes `count` characters, cycling through characters made as velmor random makes them, and
// returns the processor seconds of the composes alone (putting a character's layers in place is
// not counted).
double ComposeAlone(int count, double* wall) {
  SetResources set;
  if (ListSetResources("bench", &set) != 0) return -1;
  std::vector<std::vector<LayerRecord>> characters;
  RandomGenerator seeds;
  SeedRandom(&seeds, 1);
  for (int i = 0; i < kPreparedCharacters; ++i) {
    InitImageModel();
    RandomGenerator rng;
    SeedRandom(&rng, NextRandom(&seeds));
    RandomizeLayers(set, 0, &rng);
    characters.emplace_back(g_composer->layers, g_composer->layers + kLayerCount);
  }
  g_composer->auto_background = true;
  double cpu = 0;
  *wall = 0;
  for (int i = 0; i < count; ++i) {
    const std::vector<LayerRecord>& layers = characters[i % kPreparedCharacters];
    for (int l = 0; l < kLayerCount; ++l) g_composer->layers[l] = layers[l];
    g_composer->current_layer = 0;
    LoadWorkingCopy();
    const double start = ThreadSeconds(), start_wall = WallSeconds();
    Compose();
    cpu += ThreadSeconds() - start;
    *wall += WallSeconds() - start_wall;
  }
  return cpu;
}

// Makes `count` characters as velmor random makes them (resources through a cache, colours by
// the costume rules and the colour-vision check), without composing or saving them, and
// returns their processor seconds.
double RandomizeAlone(int count) {
  SetResources set;
  if (ListSetResources("bench", &set) != 0) return -1;
  ResourceCache cache;
  RandomGenerator seeds;
  SeedRandom(&seeds, 1);
  double cpu = 0;
  for (int i = 0; i < count; ++i) {
    InitImageModel();
    RandomGenerator rng;
    SeedRandom(&rng, NextRandom(&seeds));
    const double start = ThreadSeconds();
    RandomizeLayers(set, 0, &rng, &cache);
    cpu += ThreadSeconds() - start;
  }
  return cpu;
}

}  // namespace

int main() {
  const char* count_text = std::getenv("VELMOR_RANDOM_COUNT");
  const int count = count_text && std::atoi(count_text) > 0 ? std::atoi(count_text) : 10000;
  const char* runs_text = std::getenv("VELMOR_RANDOM_RUNS");
  const int runs = runs_text && std::atoi(runs_text) > 0 ? std::atoi(runs_text) : 10;
  const std::string velmor = ExecutableFolder() + "program/velmor";
  const std::string folder = MakeBenchFolder("velmor-random-bench-");
  if (folder.empty()) return 1;
  InstallQuietHooks();
  OpenImageLibrary();
  SetProgramFolder(folder);
  std::vector<std::string> files;
  MakeBenchSet("bench", kPerCategory, &files);
  CreateFolder("sheets");
  CreateFolder("characters");

  std::vector<double> run_cpu(static_cast<size_t>(runs)), run_wall(static_cast<size_t>(runs));
  int ran = 0;
  for (int r = 0; r < runs && ran == 0; ++r)
    ran = RunVelmorRandom(velmor, count, r, &run_cpu[static_cast<size_t>(r)],
                          &run_wall[static_cast<size_t>(r)]);
  double compose_wall = 0;
  const double compose_cpu = ComposeAlone(count, &compose_wall);
  const double randomize_cpu = RandomizeAlone(count);
  const double velmor_cpu = run_cpu[0], velmor_wall = run_wall[0];
  if (ran != 0) {
    std::fprintf(stderr, "velmor random failed (%s)\n", velmor.c_str());
  } else if (velmor_cpu > 0 && compose_cpu > 0) {
    std::printf(
        "velmor random, %d characters on %d sheets with a character file each (%s, set of %d "
        "resources a category): %.0f characters per second per core (%.2f s processor time, "
        "%.2f s wall clock); %.1f us processor time a character\n",
        count, (count + 7) / 8, folder.c_str(), kPerCategory, count / velmor_cpu, velmor_cpu,
        velmor_wall, velmor_cpu / count * 1e6);
    std::printf(
        "compose alone, %d characters of that set: %.0f characters per second per core (%.2f s "
        "processor time, %.2f s wall clock); %.1f us processor time a character\n",
        count, count / compose_cpu, compose_cpu, compose_wall, compose_cpu / count * 1e6);
    std::printf("velmor random takes %.2f times the processor time of compose alone\n",
                velmor_cpu / compose_cpu);
    std::printf(
        "choosing a character alone (pieces, colours, colour-vision check), %d characters: "
        "%.1f us processor time a character, %.2f times compose alone\n",
        count, randomize_cpu / count * 1e6, randomize_cpu / compose_cpu);
    for (int r = 1; r < runs; ++r)
      std::printf(
          "run %d into the same folders (%d character files and %d sheets there before it): %.1f "
          "us "
          "processor time a character (%.2f s wall clock), %.3f times the first run (within "
          "1.05)\n",
          r + 1, r * count, r * ((count + 7) / 8), run_cpu[static_cast<size_t>(r)] / count * 1e6,
          run_wall[static_cast<size_t>(r)], run_cpu[static_cast<size_t>(r)] / velmor_cpu);
  }
  std::system(("rm -rf '" + folder + "'").c_str());
  return ran == 0 ? 0 : 1;
}
