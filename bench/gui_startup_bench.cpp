// The editor's start-up, from process start until its windows are painted and its loop waits,
// with a set of 200 resources and with one whose Body category holds 10,000, next to a bare
// program that opens one empty window on the same platform layer; and the resident size of each
// at that moment, also with a 1,000-resource set.
// The bare window is a program of its own (bench/startup_bare_window.cpp), which loads only the
// platform layer's libraries. The same window opened by this program, which loads the editor's
// libraries too, is measured beside it: the reference of the figures before it existed.
// Each editor is a program of its own (bench/startup_editor.cpp) that links what the editor's
// program links: this one also loads the benchmark library, which the editor never does.
// The goal's reference is the plain-Qt program (bench/startup_plain_qt.cpp) making the window tree
// the editor made with that set: a child mode writes the tree once the editor first waits, and
// the plain program builds it from that file with Qt's own widgets. The goal's figure is also
// taken from pairs of the two started one right after the other: the median of the pairs' ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_set.h"
#include "bench/bench_support.h"
#include "bench/startup_child.h"
#include "common/files.h"
#include "editor/imageio/freeimage_binding.h"
#include "platform/testing.h"

extern char** environ;

namespace {

std::string g_self;    // this program's path, started again for each measurement
std::string g_editor;  // the editor's program, next to this one
std::string g_bare;    // the bare window's program, next to this one
std::string g_plain;   // the plain-Qt program, next to this one
std::string g_tree200 = "/tmp/velmor-startup-tree-200",
            g_tree10000 = "/tmp/velmor-startup-tree-10000";
char g_small[64] = "/tmp/velmor-startup-200-XXXXXX";
char g_large[64] = "/tmp/velmor-startup-1000-XXXXXX";
char g_huge[64] = "/tmp/velmor-startup-10000-XXXXXX";
char g_empty[64] = "/tmp/velmor-startup-0-XXXXXX";

// A program folder with the set, "leer.kfr" and preferences that open no tips window, so that
// a first run's help does not start a browser.
// With `body` above 0 the set's Body category holds that many resources, the others none; with
// neither, the set holds no resource (the editor's own start-up, without a library to read).
void MakeProgramFolder(char* folder, int per_category, int body = 0) {
  if (!mkdtemp(folder) || SetProgramFolder(folder) != 0) std::abort();
  std::vector<std::string> files;
  if (per_category == 0 && body == 0) {
    MakeBenchResource(0, "leer.kfr");
    CreateFolder("bench");
    CreateFolder("bench\\head");
  } else if (body > 0) {
    MakeBenchResource(0, "leer.kfr");
    MakeLargeCategory("bench", kCategoryBody, body, &files);
  } else {
    MakeBenchSet("bench", per_category, &files);
  }
  std::ofstream(std::string(folder) + "/Velmor.EX.ini") << "[global]\r\nopendidyouknow=0\r\n";
}

// Starts the program with the arguments and waits for its report. Returns the seconds from the
// start to the report, or -1.
double TimeChild(const std::string& program, const std::vector<std::string>& mode,
                 long* resident_kb) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end first: it may be the report descriptor's number itself.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], kStartupReportFd);
  std::string path = program;
  std::vector<char*> argv = {path.data()};
  std::vector<std::string> copies = mode;
  for (std::string& m : copies) argv.push_back(m.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  char line[32] = {};
  const ssize_t n = read(fds[0], line, sizeof line - 1);
  const auto end = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (n <= 0) return -1;
  *resident_kb = std::strtol(line, nullptr, 10);
  return std::chrono::duration<double>(end - start).count();
}

// Last resident size: bare, editor with 200, with 1,000, with 10,000 resources, with none, bare
// inside this program.
long g_resident[8];  // ... then the plain-Qt trees of 200 and of 10,000

// Measures this program in a child mode, or with `program` another one.
void Measure(benchmark::State& state, const std::vector<std::string>& mode, long* resident,
             const std::string& program = g_self) {
  for (auto _ : state) {
    const double seconds = TimeChild(program, mode, resident);
    if (seconds < 0) {
      state.SkipWithError("the child did not report");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

// Paired start-ups of the goal: the plain-Qt program and the editor one right after the other,
// the one first that went second in the pair before, so that both of a pair meet the same load
// of a shared machine. Each pair's ratio is kept: on such a machine a load that comes and goes
// within a run moves the means of separate benchmarks apart, the median of paired ratios far
// less.
struct Pairs {
  std::vector<double> editor, plain, ratio;
};
Pairs g_pairs[2];  // with 200 resources, with 10,000

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void MeasurePairs(benchmark::State& state, Pairs* pairs, const std::vector<std::string>& editor,
                  const std::string& tree) {
  long ignored = 0;
  for (auto _ : state) {
    const bool plain_first = pairs->ratio.size() % 2 == 0;
    double plain = plain_first ? TimeChild(g_plain, {tree}, &ignored) : 0;
    const double edited = TimeChild(g_editor, editor, &ignored);
    if (!plain_first) plain = TimeChild(g_plain, {tree}, &ignored);
    if (plain <= 0 || edited <= 0) {
      state.SkipWithError("a child did not report");
      break;
    }
    pairs->editor.push_back(edited);
    pairs->plain.push_back(plain);
    pairs->ratio.push_back(edited / plain);
    state.SetIterationTime(edited);
  }
}

void BM_EditorWith200PairedWithPlainQt(benchmark::State& state) {
  MeasurePairs(state, &g_pairs[0], {"--child=editor", g_small}, g_tree200);
}
BENCHMARK(BM_EditorWith200PairedWithPlainQt)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

void BM_EditorWith10000PairedWithPlainQt(benchmark::State& state) {
  MeasurePairs(state, &g_pairs[1], {"--child=editor", g_huge}, g_tree10000);
}
BENCHMARK(BM_EditorWith10000PairedWithPlainQt)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

void BM_PlainQtTreeOf200(benchmark::State& state) {
  Measure(state, {g_tree200}, &g_resident[6], g_plain);
}
BENCHMARK(BM_PlainQtTreeOf200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PlainQtTreeOf10000(benchmark::State& state) {
  Measure(state, {g_tree10000}, &g_resident[7], g_plain);
}
BENCHMARK(BM_PlainQtTreeOf10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareWindow(benchmark::State& state) {
  Measure(state, {}, &g_resident[0], g_bare);
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareWindowInThisProgram(benchmark::State& state) {
  Measure(state, {"--child=bare"}, &g_resident[5]);
}
BENCHMARK(BM_BareWindowInThisProgram)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_EditorWith200(benchmark::State& state) {
  Measure(state, {"--child=editor", g_small}, &g_resident[1], g_editor);
}
BENCHMARK(BM_EditorWith200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EditorWith1000(benchmark::State& state) {
  Measure(state, {"--child=editor", g_large}, &g_resident[2], g_editor);
}
BENCHMARK(BM_EditorWith1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EditorWith10000(benchmark::State& state) {
  Measure(state, {"--child=editor", g_huge}, &g_resident[3], g_editor);
}
BENCHMARK(BM_EditorWith10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EditorWithEmptySet(benchmark::State& state) {
  Measure(state, {"--child=editor", g_empty}, &g_resident[4], g_editor);
}
BENCHMARK(BM_EditorWithEmptySet)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 2 && std::strcmp(argv[1], "--child=bare") == 0) return RunBareWindow(1, argv);
  g_self = std::filesystem::canonical("/proc/self/exe").string();
  g_bare = std::filesystem::path(g_self).replace_filename("startup_bare_window").string();
  g_editor = std::filesystem::path(g_self).replace_filename("startup_editor").string();
  InitializeBenchmarks(&argc, argv);
  OpenImageLibrary();
  MakeProgramFolder(g_small, 40);
  MakeProgramFolder(g_large, 200);
  MakeProgramFolder(g_huge, 0, 10000);
  MakeProgramFolder(g_empty, 0);
  g_plain = std::filesystem::path(g_self).replace_filename("startup_plain_qt").string();
  long ignored = 0;
  if (TimeChild(g_editor, {"--child=tree", g_small, g_tree200}, &ignored) < 0 ||
      TimeChild(g_editor, {"--child=tree", g_huge, g_tree10000}, &ignored) < 0) {
    std::fprintf(stderr, "the editor did not write its window tree\n");
    return 1;
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = reporter.Seconds("BM_BareWindow/iterations:3/manual_time");
  const double bare_here = reporter.Seconds("BM_BareWindowInThisProgram/iterations:3/manual_time");
  const struct {
    const char* name;
    const char* what;
    const char* bound;
  } kStarts[] = {
      {"BM_EditorWithEmptySet/iterations:3/manual_time", "no resource",
       "the floor of the two below"},
      {"BM_EditorWith200/iterations:3/manual_time", "200 resources", "at most 1.5"},
      {"BM_EditorWith10000/iterations:3/manual_time", "10,000 resources in one category",
       "at most 2"},
  };
  for (const auto& k : kStarts) {
    const double editor = reporter.Seconds(k.name);
    if (bare > 0 && editor > 0)
      std::printf(
          "start-up to the first idle wait: editor with %s %.0f ms, bare window %.0f ms: %.2f "
          "times (%s)\n",
          k.what, editor * 1e3, bare * 1e3, editor / bare, k.bound);
  }
  const struct {
    const char* editor;
    const char* plain;
    const char* what;
  } kPlain[] = {
      {"BM_EditorWith200/iterations:3/manual_time", "BM_PlainQtTreeOf200/iterations:3/manual_time",
       "200 resources"},
      {"BM_EditorWith10000/iterations:3/manual_time",
       "BM_PlainQtTreeOf10000/iterations:3/manual_time", "10,000 resources in one category"},
  };
  for (const auto& k : kPlain) {
    const double editor = reporter.Seconds(k.editor), plain = reporter.Seconds(k.plain);
    if (editor > 0 && plain > 0)
      std::printf(
          "start-up to the first idle wait: editor with %s %.1f ms, plain Qt making the same "
          "window tree %.1f ms: %.2f times (at most 1.2)\n",
          k.what, editor * 1e3, plain * 1e3, editor / plain);
  }
  const char* kPaired[2] = {"200 resources", "10,000 resources in one category"};
  for (int k = 0; k < 2; ++k) {
    const Pairs& p = g_pairs[k];
    if (!p.ratio.empty())
      std::printf(
          "start-up to the first idle wait, %zu pairs of start-ups one right after the other "
          "(medians): editor with %s %.1f ms, plain Qt making the same window tree %.1f ms: the "
          "pairs' ratio %.2f times (at most 1.2)\n",
          p.ratio.size(), kPaired[k], Median(p.editor) * 1e3, Median(p.plain) * 1e3,
          Median(p.ratio));
  }
  if (bare > 0 && bare_here > 0)
    std::printf(
        "the bare window opened by this program, with the editor's libraries loaded: %.0f ms, "
        "%.2f times its own program's\n",
        bare_here * 1e3, bare_here / bare);
  std::printf(
      "resident size then: bare window %ld KB (%ld KB in this program), editor with 200 "
      "resources %ld KB, with 1,000 resources %ld KB, with 10,000 resources %ld KB, with none "
      "%ld KB; plain Qt with the tree of 200 %ld KB, of 10,000 %ld KB\n",
      g_resident[0], g_resident[5], g_resident[1], g_resident[2], g_resident[3], g_resident[4],
      g_resident[6], g_resident[7]);
  benchmark::Shutdown();
  ReleaseImageLibrary();
  // Kept for profiling a start-up by hand: startup_editor --child=editor <folder>.
  if (std::getenv("VELMOR_KEEP_FOLDERS") != nullptr) {
    std::printf("folders kept: %s %s %s %s\n", g_small, g_large, g_huge, g_empty);
    return 0;
  }
  std::filesystem::remove_all(g_small);
  std::filesystem::remove_all(g_large);
  std::filesystem::remove_all(g_huge);
  std::filesystem::remove_all(g_empty);
  std::filesystem::remove(g_tree200);
  std::filesystem::remove(g_tree10000);
  return 0;
}
