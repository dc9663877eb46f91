// The updater's process: its window, the wait for the editor, the job and the restart.
#pragma once

#include <string>
#include <vector>

// The program folder is the folder of the running executable.
int RunUpdater(int argc, char** argv);
// The run with the given installation folder (native).
int RunUpdaterIn(const std::string& folder, int argc, char** argv);

// [SECTION] Test hooks
// Answers for a run without a user. Empty in the shipped program; tests set them, and the
// stand-in updater of the end-to-end tests sets them from its environment (message boxes are
// answered through the platform's scripts, platform/testing.h).
struct UpdaterTestHooks {
  // The newer-file dialog's answers, front first; the dialog still opens and closes.
  std::vector<int> newer_answers = {};
  bool press_exit = false;  // "Exit" is pressed as soon as the job is done
  // Told every status text as the window shows it: a test acts at a moment of the run (a wait's
  // second try) instead of after a pause.
  void (*on_status)(const std::string& text) = nullptr;
};

void SetUpdaterTestHooks(const UpdaterTestHooks& hooks);

// What the window showed when it closed, for tests: the log list's lines (newest first, each
// "<icon> <text>"), the status line, and whether "Exit" was ever enabled while the job ran.
const std::vector<std::string>& UpdaterClosingLog();
const std::string& UpdaterClosingStatus();
const std::vector<std::string>& UpdaterStatusHistory();  // every status text, in order
bool UpdaterExitEnabledDuringJob();
