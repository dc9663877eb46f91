// Benchmark of creating a file under a program-named path in a folder of 100,000 entries, next
// to creating one in an empty folder in the same run, and next to the listing of the full folder
// that each new file used to cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/files.h"
#include "common/folder_names.h"

namespace {

constexpr int kFullFolder = 100000;
char g_folder[64] = "/tmp/velmor-new-file-bench-XXXXXX";
const char kBytes[] = "a small file of its own";

// The full folder "Full" holds kFullFolder files, made by the system calls (fast); "Empty" none.
void MakeFolders() {
  CreateFolder("Full");
  CreateFolder("Empty");
  const std::string full = std::string(g_folder) + "/Full/";
  for (int i = 0; i < kFullFolder; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Entry%06d.kfr", i);
    const int fd = open((full + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) close(fd);
  }
}

// A new name each time, written as the program writes its files (synced, renamed into place)
// and removed again untimed, so that the folder keeps its size; the name is in lower case where
// the full folder's names begin with a capital, so that it is matched ignoring case.
void CreateFiles(benchmark::State& state, const char* folder) {
  int n = 0;
  for (auto _ : state) {
    char name[64];
    std::snprintf(name, sizeof name, "%s\\new%07d.kfr", folder, n++);
    if (WriteFileAtomic(name, kBytes, sizeof kBytes) != 0) state.SkipWithError("write failed");
    state.PauseTiming();
    DeleteFile(name);
    state.ResumeTiming();
  }
}

void BM_NewFileInFullFolder(benchmark::State& state) {
  CreateFiles(state, "full");
}
BENCHMARK(BM_NewFileInFullFolder)->Unit(benchmark::kMicrosecond);

void BM_NewFileInEmptyFolder(benchmark::State& state) {
  CreateFiles(state, "empty");
}
BENCHMARK(BM_NewFileInEmptyFolder)->Unit(benchmark::kMicrosecond);

// What each new file cost before the listing was kept: the full folder read to find its name.
void BM_PlainResolveInFullFolder(benchmark::State& state) {
  const std::string full = std::string(g_folder) + "/Full/";
  for (auto _ : state) benchmark::DoNotOptimize(ResolveFolderEntryPlain(full, "new.kfr"));
}
BENCHMARK(BM_PlainResolveInFullFolder)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  if (!mkdtemp(g_folder) || SetProgramFolder(g_folder) != 0) return 1;
  MakeFolders();
  RecordingReporter r;
  benchmark::RunSpecifiedBenchmarks(&r);
  const double full = r.Seconds("BM_NewFileInFullFolder"),
               empty = r.Seconds("BM_NewFileInEmptyFolder"),
               plain = r.Seconds("BM_PlainResolveInFullFolder");
  const double full_cpu = r.CpuSeconds("BM_NewFileInFullFolder"),
               empty_cpu = r.CpuSeconds("BM_NewFileInEmptyFolder");
  if (full > 0 && empty > 0)
    std::printf(
        "new file in a folder of %d entries: %.3f ms (processor %.3f ms); in an empty folder "
        "%.3f ms (processor %.3f ms); %.3f ms more (at most 1), %.2f times the empty folder\n",
        kFullFolder, full * 1e3, full_cpu * 1e3, empty * 1e3, empty_cpu * 1e3, (full - empty) * 1e3,
        full / empty);
  if (plain > 0)
    std::printf("reading the full folder to find one name (each new file's cost before): %.2f ms\n",
                plain * 1e3);
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
