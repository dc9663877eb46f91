// What the benchmark programs share: a reporter that keeps each benchmark's result for the ratio
// lines printed after the table, and repeated, interleaved runs by default.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/resident_size.h"
#include "common/hooks.h"

// Records the seconds per iteration (wall clock and the process's processor time) and the bytes
// per second of every benchmark, by its name: the median of its repetitions when repeated, else
// its one run.
struct RecordingReporter : benchmark::ConsoleReporter {
  std::map<std::string, double> seconds;
  std::map<std::string, double> cpu_seconds;
  std::map<std::string, double> bytes_per_second;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.str();
      seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      cpu_seconds[name] =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) bytes_per_second[name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // 0 when the benchmark did not run (filtered out).
  double Seconds(const std::string& name) const {
    auto it = seconds.find(name);
    return it == seconds.end() ? 0.0 : it->second;
  }
  // Processor time: on a machine shared with other work the wall clock also counts the time
  // others had the processor, the processor time only this program's work (not its waits).
  double CpuSeconds(const std::string& name) const {
    auto it = cpu_seconds.find(name);
    return it == cpu_seconds.end() ? 0.0 : it->second;
  }
  double BytesPerSecond(const std::string& name) const {
    auto it = bytes_per_second.find(name);
    return it == bytes_per_second.end() ? 0.0 : it->second;
  }
};

// benchmark::Initialize, with each benchmark run five times, interleaved with the others, unless
// the command line says how often: the machines these run on are shared, and a ratio of two
// medians taken side by side is steadier than one of two single runs.
inline void InitializeBenchmarks(int* argc, char** argv) {
  static std::vector<char*> args;
  args.assign(argv, argv + *argc);
  bool given = false;
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) given = true;
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  if (!given) args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
}

// Hooks that answer every message box with OK and show nothing: a benchmark measures the work,
// not a window.
inline void InstallQuietHooks() {
  Hooks quiet = {};
  quiet.message_box = [](const std::string&, const std::string&, int) -> int { return kAnswerOk; };
  quiet.show_progress = [](const std::string&, const std::string&) {};
  quiet.set_progress_line = [](const std::string&) {};
  quiet.hide_progress = [] {};
  InstallHooks(quiet);
}
