// What the benchmark programs share: a reporter that keeps each benchmark's result for the ratio
// lines printed after the table, repeated, interleaved runs by default, their scratch folder and
// the timing of a program they start.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// A fresh folder under VELMOR_BENCH_DIR (/tmp when unset: on a disk the syncs of the files
// written wait for it), its name `prefix` and six random characters; "" when none could be made.
inline std::string MakeBenchFolder(const std::string& prefix) {
  const char* base = std::getenv("VELMOR_BENCH_DIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

// Runs the program (args[0] its path) in the current folder, its output, and its error output
// too when quiet_errors, thrown away. Returns 0 when it ended with exit code 0, else -1; *cpu
// gets its processor seconds (user and system) and *wall, when given, the seconds it took.
inline int RunTimed(std::vector<std::string> args, bool quiet_errors, double* cpu,
                    double* wall = nullptr) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (quiet_errors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (wall) *wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}
