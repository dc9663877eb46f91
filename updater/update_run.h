// The updater's run without its window: the wait for the editor and the choice between applying
// the packages found and building one. The window and the velmor tool share it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "updater/package_apply.h"

// Waits until no running program holds the executable: the status line shows "Wait for end of
// <program> " and one more "." after each failed attempt, one attempt every 100 ms. Returns 0 at
// once when the executable does not exist (there is nothing to wait for), or -1 when the wait
// was given up because the program is to end (StopRequested).
int WaitForProgram(const std::string& program);

// An installation folder the updater cannot write (a system package, updated by its package
// manager) is left alone: logs "Can't write the folder <folder>: nothing is updated here." with
// the failure icon and returns -1; returns 0 for a folder it can write.
int RequireWritableFolder();

// Searches the packages; applies every one in order that is not recorded as applied (logging
// "Already applied: <name>" with the notice icon for those, result 0), records those whose
// script was run, and rewrites updatelist.ini, or builds a
// package (dated by `now`) when none was found. Fills `found` with the packages found and, when
// given, `results` with ApplyPackage's result for each. Returns 0, or -1 when a package was not
// applied (checksum mismatch, no container), the list could not be written, or the build gave
// no package (result -1 or -2; nothing to do is no failure), or the folder cannot be written
// (RequireWritableFolder; nothing searched).
int RunUpdateJob(std::time_t now, std::vector<FoundPackage>* found,
                 std::vector<int>* results = nullptr);
