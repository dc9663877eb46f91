// The editor's process: start-up, the event loop and shutdown.
#pragma once

#include <string>

// Runs the editor from its executable's folder; returns the process exit code. An editor started
// while another one runs on the same folder leaves the preferences file to that one: it reads
// it but does not write it at shutdown.
int RunEditor(int argc, char** argv);
// The same with the program folder given (tests run the editor in a folder of their own).
int RunEditorIn(const std::string& program_folder, int argc, char** argv);

// Hands the editor's window rows to the window table and links the windows that do not include
// each other: the CharSet sheet to the export dialog, the import window's saved resource to the
// composer's library (RunEditorIn does it first thing; tests that build windows without running
// the editor call it themselves).
void InstallEditorWindows();

struct Event;
// One pass of the event loop: the per-event requests reset, the event handled by the row of its
// window (or the composer branch), then the composer's follow-up step.
void DispatchEditorEvent(const Event& event);
// The loop's idle work: the image library opened first (the start-up leaves it for the first
// idle moment) and its menu entry relabelled, then the set's files checked, a few milliseconds at
// a time. Returns false when none is left.
bool EditorIdleWork();

// How the last run ended: the hand-over happened, or it was wanted and the updater could not be
// started.
enum EditorRunEnd { kRunEndedNormally = 0, kRunHandedOver = 1, kRunNoDisplay = 2 };
// The EditorRunEnd of the last run is g_shell->run_end (editor/shell/shell_state.h).
