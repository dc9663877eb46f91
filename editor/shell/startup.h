// The start-up decisions of the editor that touch only files: finishing a pending replacement of
// the updater, the hand-over to the updater, and the scans for sets and languages.
#pragma once

#include <string>

#include "common/program_names.h"

// How long the start-up waits for a running updater to free its executable.
constexpr int kReplacementWaitMs = 10000;

enum ReplacementResult {
  kReplacementNone = 0,     // no ".NEW" file of more than 0 bytes
  kReplacementDone = 1,     // the new updater is in place
  kReplacementGaveUp = -1,  // the old one never became free; ".NEW" kept for the next start
  kReplacementFailed = -2,  // delete or rename failed; ".NEW" kept
};
// Renames "Velmor.Updater.exe.NEW" over "Velmor.Updater.exe" once no running updater holds it,
// trying every 100 ms for at most wait_ms; a missing "Velmor.Updater.exe" is replaced at once.
int FinishUpdaterReplacement(int wait_ms);

// True when the editor must hand over: the argument is not "noupdate" in any letter case and the
// first "*.update" file of the program folder in listing order that is not recorded as applied
// in full (kAppliedPackagesRecord) has more than 0 bytes.
bool HandOverWanted(const std::string& first_argument);

// The file the command line asks to open at start, as the desktop entry passes it: the first
// argument, or the second when the first is "noupdate" (any case); an argument beginning with
// "-" is none. A relative path is taken against start_folder (native, ending in "/": the
// current folder the editor was started in). "" when there is none.
std::string FileToOpen(int argc, char** argv, const std::string& start_folder);

// Fills g_shell->set_names: folders of the program folder, in listing order, not beginning with
// ".", that hold a folder "head"; at most 100.
void ScanSets();
// Fills g_shell->language_names: folders inside "language\" not beginning with "."; at most 100.
void ScanLanguages();
