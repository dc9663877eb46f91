// The updater's process: its window, the wait for the editor, the job and the restart.
#pragma once

#include <string>
#include <vector>

// The program folder is the folder of the running executable.
int RunUpdater(int argc, char** argv);
// The run with the given installation folder (native).
int RunUpdaterIn(const std::string& folder, int argc, char** argv);

// Test hooks: the newer-file dialog takes its answers from the first list (it still opens and
// closes), message boxes from the second, and "Exit" is pressed as soon as the job is done.
// RunUpdater reads them from VELMOR_UPDATER_TEST ("newer=2,3;box=6;exit") so that tests can
// drive the real program.
void ScriptUpdaterRun(const std::vector<int>& newer_answers, const std::vector<int>& box_answers,
                      bool press_exit);
// What the window showed when it closed, for tests: the log list's lines (newest first, each
// "<icon> <text>"), the status line, and whether "Exit" was ever enabled while the job ran.
const std::vector<std::string>& UpdaterClosingLog();
const std::string& UpdaterClosingStatus();
const std::vector<std::string>& UpdaterStatusHistory();  // every status text, in order
bool UpdaterExitEnabledDuringJob();
