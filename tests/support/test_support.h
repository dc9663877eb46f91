// Shared test helpers: a record of what the core showed through its hooks, scripted message-box
// answers, and temporary program folders.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

struct RecordedMessage {
  std::string title;
  std::string text;
  int buttons;
};

// Installs recording hooks: message boxes are recorded and answered from the script (front
// first; kAnswerOk or kAnswerYes when the script is empty), progress calls are recorded as
// "show:<l1>|<l2>", "line:<text>" and "hide".
void RecordHooks();
std::vector<RecordedMessage>& RecordedMessages();
std::vector<std::string>& RecordedProgress();
void ScriptAnswers(const std::vector<int>& answers);

// A fresh empty folder under the system's temporary folder, made the program folder; removed
// (with everything in it) by the destructor, which also restores the previous program folder.
struct TempProgramFolder {
  TempProgramFolder();
  ~TempProgramFolder();
  std::string path;      // native, ending in "/"
  std::string previous;  // program folder before
  // Writes a file (relative system path, created with its folders).
  void Write(const std::string& relative, const std::string& bytes) const;
  void MakeFolder(const std::string& relative) const;
};

std::string ReadFileText(const std::string& native_path);
// The most memory this process has held so far, in kilobytes (resident); a step that must not
// reserve much checks how far it raised it.
long PeakMemoryKilobytes();

// While it lives, this process may write files of at most `bytes` and ignores SIGXFSZ, so that
// a longer write fails as on a full disk (or, with `ignore_signal` false, takes the signal's
// default, which ends the process as the system would); the destructor restores both.
struct FileSizeLimit {
  explicit FileSizeLimit(long bytes, bool ignore_signal = true);
  ~FileSizeLimit();
  struct rlimit previous;
  void (*previous_handler)(int);
};

// Sends SIGTERM to this process, as a user's kill would; given to CallWhenIdle or a status hook,
// it comes at the moment of the run a test names.
void SendTermination();

// Limits of a velmor run: killed after `seconds` (0: never), files of at most `file_bytes`
// (0: no limit) with SIGXFSZ ignored, so that a longer write fails as on a full disk, and an
// address space of at most `memory_kilobytes` (0: no limit; sanitized builds cannot start
// under one).
struct RunLimits {
  int seconds = 120;
  long file_bytes = 0;
  long memory_kilobytes = 0;
  // The descriptors the run may hold open at once (0: as this process may).
  int open_files = 0;
  // False: SIGXFSZ keeps its default for the run, as a user's "ulimit -f" leaves it, so that
  // what velmor does about it is what is tested.
  bool size_signal_ignored = true;
};

// Runs the built velmor in the folder (native, "" for the current one) with the arguments as
// shell words. Returns its exit code (-1 when it could not run or was killed), with standard
// output and error; the error output goes through a file outside the folder, so scans of the
// folder never see it.
int RunVelmor(const std::string& folder, const std::string& args, std::string* out = nullptr,
              std::string* err = nullptr, const RunLimits& limits = {});
