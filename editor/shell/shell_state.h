// The shell's state in one structure, reached through one pointer: the preferences and what
// their file keeps beside them, the set and language names, the texts of the current language,
// the event loop's flags, the progress window, the dialogs' memory, the per-user folder, the
// window table's rows and how the run began and ended.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/ui_text.h"

struct WindowRow;

// [SECTION] Progress window
// What the progress window knows of the operation it shows (progress_window.cpp).
struct ProgressState {
  using Clock = std::chrono::steady_clock;
  Clock::time_point shown_at;    // when the current operation began to show progress
  Clock::time_point painted_at;  // when the window was last painted
  // Between a show and its hide, the start-up's included; the window itself may not be up yet.
  bool showing = false;
};

// [SECTION] Shell state
struct ShellState {
  // Preferences ("Velmor.EX.ini", preferences.h): the live settings, defaults until
  // ReadPreferences runs.
  Preferences prefs;
  // Colours of the scheme entries "Blue" to "White" as the file gives them; never changed by the
  // editor, written back as read.
  Color preset_colors[kPresetColorCount] = {};
  bool first_run = false;            // the preferences file could not be opened at start-up
  bool preferences_refused = false;  // it was a link or no regular file: neither read nor written
  // The windows' state the writer takes the placement keys from; the shell fills it before
  // shutdown, ReadPreferences starts it at the values read.
  ShutdownWindowState shutdown_placement;
  std::string set_file;  // "setfile" as read; the writer takes the current set's name instead
  // A stored "setfile" that named no set found while "set" named none either: the first set is
  // shown in its place, and while it stays current the stored name is written back, so a set
  // folder that was missing for one start is found again at the next.
  std::string unfound_set_file;

  // Names (names.h), filled by the start-up scans.
  std::string set_names[kMaxSets];  // set folder names in listing order; "" from set_count on
  int set_count = 0;                // how many of set_names hold a set, 0 to 100
  // Folder names inside "language\" in listing order; "" from language_count on.
  std::string language_names[kMaxLanguages];
  int language_count = 0;  // how many of language_names hold a language, 0 to 100

  // Texts (ui_text.h) of the current language, each "|" already a carriage return; the entry
  // after the last is always empty. ResetUiTexts puts the built-in ones back.
  std::string ui_text[kUiTextCount + 1];
  std::string tip_text[kTipCount + 1];  // the tips; the empty entry at kTipCount ends them
  // Lines of the current "folders.lan" that began with "/", without it, in file order.
  std::vector<std::string> folder_name_entries;

  LoopState loop;          // the event loop's own flags (loop_state.h)
  ProgressState progress;  // the progress window's operation

  // Dialogs (file_dialogs.h), remembered for the run.
  int selected_pattern = 0;    // the pair the user confirmed in the last file dialog, from 0
  int custom_colors[16] = {};  // the colour dialog's custom colours: black at start

  // The program folder is the per-user copy (user_folder.h), not the installed folder.
  bool per_user_folder = false;
  // The window table's rows the program installed (window_table.h), ending with a null entry;
  // null while none is installed, so that the core and its tests run without any window.
  const WindowRow* const* window_rows = nullptr;

  // The run. Another editor already ran on this program folder when this one started: the
  // preferences and the session are then its to write.
  bool second_editor = false;
  int run_end = 0;  // how the last run of the editor ended (EditorRunEnd, editor/app/editor_app.h)
};

// The shell's state: the program's one instance, its texts the built-in ones from before main
// on. Tests may point it at a state of their own.
extern ShellState* g_shell;

// Brings the state g_shell points at back to that of a fresh program: every field as declared,
// the built-in texts and tips, no window rows.
void ResetShellState();
