// The platform layer's state: one PlatformState for the program, reached through g_platform.
//
// PlatformStop brings it back to a fresh program's (ResetPlatformState), so that a PlatformStart
// after it, or the next test case, starts from nothing. What outlives a stop: the application
// object with the argc it was made with (deleting it would run the toolkit's own ending, which
// the programs have never run, and a start after a stop finds it ready), the scripts a test set
// for a run it drives (PlatformTesting), and the signal pipe with its flag, which the signal
// handler reaches and which therefore stay out of this struct (events.cpp).
#pragma once

#include <QPointer>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/background.h"
#include "platform/platform_internal.h"

class QApplication;
class QProcess;
class QTranslator;

// The font configuration's ticket on the background worker: awaited at the latest when the
// program ends, so that the worker never reads it while the process goes.
struct FontsTicket {
  int ticket = 0;  // 0 when none is loading or it was awaited
  ~FontsTicket() { AwaitBackground(ticket); }
};

// What tests script and what the platform records for them instead of showing or doing it.
// Scripts set while the platform runs go with its stop. Scripts set while it is stopped are for
// the program run a test drives next (the program starts and stops the platform itself): they
// hold through that run's stop, so that the test reads what the run showed and what it started
// on its way out, and the next PlatformStart, or the next script set while stopped, forgets them.
struct PlatformTesting {
  bool boxes_scripted = false;               // message boxes answered from box_answers
  std::deque<int> box_answers;               // message box answers still to give, front first
  std::vector<ShownMessageBox> shown_boxes;  // message boxes of scripted mode, in order
  bool files_scripted = false;               // file and folder dialogs answered from a script
  std::deque<std::string> file_answers;      // paths still to give ("" cancels)
  std::deque<int> filter_answers;            // filters the scripted file dialogs confirm with
  std::vector<ShownFileDialog> shown_files;  // file dialogs of scripted mode, in order
  bool colors_scripted = false;              // colour dialogs answered from color_answers
  std::deque<int> color_answers;             // colours still to give (-1 cancels)
  bool recording_openings = false;           // desktop openings recorded instead of done
  std::vector<std::string> openings;         // what the recording openers were asked, in order
  bool noting_starts = false;                // StartProgram notes what it starts
  std::vector<std::string> started;          // the programs started while noting, in order
  bool set_while_stopped = false;            // the scripts are for the run a test drives next
  bool left_by_run = false;                  // that run has stopped; only reading them is left
};

struct PlatformState {
  // [SECTION] Application and queue
  QApplication* app = nullptr;  // the one application object, kept for the process
  // The argc the application was made with: Qt keeps a reference to it for the application's
  // life.
  int argc = 0;
  bool started = false;                // between PlatformStart and PlatformStop
  std::deque<Event> queue;             // events not yet taken by the program, oldest first
  std::map<int, Entry> entries;        // every identifier in use: windows, controls, menus, timers
  QObject* window_filter = nullptr;    // turns window-system events of our widgets into events
  void (*idle_hook)() = nullptr;       // CallWhenIdle's function until the program first waits
  int termination_window = 0;          // window that receives a close request on SIGTERM/SIGINT
  QObject* signal_notifier = nullptr;  // reads the signal pipe in the event loop; null unwatched

  // [SECTION] Keyboard, context clicks and drops
  // The windows whose Ctrl+Tab and Ctrl+Shift+Tab become events, by identifier. Those that
  // Escape closes carry a property instead, which goes with the window.
  std::set<int> tab_switch_windows;
  QPointer<QObject> window_key_filter;  // on the application from the first watched window
  QObject* context_filter = nullptr;    // made with the first control reporting right clicks
  // The paths of the latest drops by number; older ones are forgotten, as their events were
  // handled long before.
  std::map<int, std::string> dropped;
  int next_drop = 1;               // the number of the next drop
  QObject* drop_filter = nullptr;  // made with the first window that takes drops

  // [SECTION] Fonts, words and the desktop
  // The font configuration loading on the worker. Reading it and its caches is the largest
  // single cost of the first text a program measures (a few milliseconds), and it needs nothing
  // the program makes. It is awaited before anything can measure text: the font library would
  // otherwise load its configuration a second time, in parallel, rather than wait for this one.
  FontsTicket fonts_ahead;
  QPointer<QTranslator>
      translator;              // the toolkit's words, a child of the application; null: English
  QProcess* viewer = nullptr;  // the running help viewer started here, or null

  PlatformTesting testing;  // scripts and records of tests
};

extern PlatformState* g_platform;

// Brings the state back to a fresh program's, keeping what outlives a stop (see above) and the
// scripts of a run a test drives. The Qt objects it held are deleted by the caller first.
void ResetPlatformState();
// Called by every function that sets a script or starts a record, before it does: forgets what
// a finished run left and notes when the scripts are set for the run a test drives next.
void BeginTestingChange();
