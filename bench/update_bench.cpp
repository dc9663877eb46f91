// Speed of the updater: CRC-32 next to zlib's crc32 on the same buffer, and building a package
// for a tree of 2,000 files of 20 KiB next to reading those files once.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "updater/crc32.h"
#include "updater/package_build.h"
#include "updater/update_log.h"

namespace {

// Times two pairs of jobs and prints how they compare: Crc32 against zlib's crc32 over one shared
// buffer, and BuildPackage against a plain read of the files it packs. The buffer and the file
// tree are function-local statics, made on first use and shared by both halves of a pair. File
// names are relative to the program folder, so both tree benchmarks point it at the tree before
// they touch a file. main runs the benchmarks, takes the measured seconds back from the reporter
// for the ratios, and deletes the tree last.
constexpr size_t kCrcBytes = 16 << 20;
constexpr int kTreeFiles = 2000;
constexpr size_t kFileBytes = 20 << 10;

const std::vector<uint8_t>& CrcBuffer() {
  // Built by the first call, which both CRC benchmarks make before their timed loop; the fixed
  // seed gives the same bytes on every run.
  static std::vector<uint8_t> buffer = [] {
    std::vector<uint8_t> b(kCrcBytes);
    std::mt19937 rng(5);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
  }();
  return buffer;
}

void BM_Crc32(benchmark::State& state) {
  const auto& b = CrcBuffer();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32(b.data(), b.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_Crc32);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& b = CrcBuffer();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, b.data(), static_cast<uInt>(b.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_ZlibCrc32);

// A maintainer's tree of sprite-like files (runs of few colours with some noise), made once.
const std::string& Tree() {
  static std::string folder = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "velmor-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable copy that ends in a null byte.
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    std::string path = std::string(mkdtemp(name.data())) + "/";
    SetProgramFolder(path);
    std::mt19937 rng(9);
    std::vector<uint8_t> bytes(kFileBytes);
    for (int f = 0; f < kTreeFiles; ++f) {
      // 200 files to a folder gives set0 to set9: file 437 becomes set2\f437.kfr. The folder is
      // made at the first file of each group, before anything is written into it.
      std::string sub = "set" + std::to_string(f / 200);
      if (f % 200 == 0) CreateFolder(sub);
      for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = rng() % 8 == 0 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(i / 37 % 6);
      WriteFileAtomic(sub + "\\f" + std::to_string(f) + ".kfr", bytes.data(), bytes.size());
    }
    return path;
  }();
  return folder;
}

void RemovePackagesAndList() {
  std::vector<FolderEntry> entries;
  ListFolder(".", "*", &entries);
  // Only files at the top level go; the set folders, which hold the tree itself, stay for the next
  // iteration.
  for (const FolderEntry& e : entries)
    if (!e.is_folder) DeleteFile(e.name);
}

void BM_BuildPackage(benchmark::State& state) {
  SetProgramFolder(Tree());
  for (auto _ : state) {
    // Clearing the last build's output is kept out of the measured time.
    state.PauseTiming();
    RemovePackagesAndList();
    state.ResumeTiming();
    if (BuildPackage(1103889600) != kBuildDone) state.SkipWithError("build failed");
  }
  RemovePackagesAndList();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTreeFiles * kFileBytes));
}
// Seconds per run: once is enough next to the read of the same files.
BENCHMARK(BM_BuildPackage)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(1);

void BM_ReadTreeOnce(benchmark::State& state) {
  SetProgramFolder(Tree());
  std::vector<uint8_t> bytes;
  for (auto _ : state)
    for (int f = 0; f < kTreeFiles; ++f) {
      ReadWholeFile("set" + std::to_string(f / 200) + "\\f" + std::to_string(f) + ".kfr", &bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTreeFiles * kFileBytes));
}
BENCHMARK(BM_ReadTreeOnce)->Unit(benchmark::kMillisecond);

// The two comparisons, after the usual table.
void PrintRatios(const RecordingReporter& reporter) {
  double ours = reporter.Seconds("BM_Crc32"), zlib = reporter.Seconds("BM_ZlibCrc32");
  // Speeds are bytes over seconds, but the ratio divides times, zlib's by ours: 4 ms against 2 ms
  // prints 2.00 x. A benchmark without a positive time prints no line.
  if (ours > 0 && zlib > 0)
    std::printf("CRC-32: %.2f GB/s, zlib crc32: %.2f GB/s, ours at %.2f x zlib's speed\n",
                kCrcBytes / ours / 1e9, kCrcBytes / zlib / 1e9, zlib / ours);
  // The suffix is what the library adds for Iterations(2) and Repetitions(1); change it together
  // with the registration.
  double build = reporter.Seconds("BM_BuildPackage/iterations:2/repeats:1");
  double read = reporter.Seconds("BM_ReadTreeOnce");
  if (build > 0 && read > 0)
    std::printf(
        "package of %d files of 20 KiB: %.0f ms to build, %.1f ms to read them once "
        "(%.0f x)\n",
        kTreeFiles, build * 1e3, read * 1e3, build / read);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Tree(), ec);
  return 0;
}
