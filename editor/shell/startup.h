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
// first "*.update" file of the program folder in listing order has more than 0 bytes.
bool HandOverWanted(const std::string& first_argument);

// Fills SetNames: folders of the program folder, in listing order, not beginning with ".", that
// hold a folder "head"; at most 100.
void ScanSets();
// Fills LanguageNames: folders inside "language\" not beginning with "."; at most 100.
void ScanLanguages();
