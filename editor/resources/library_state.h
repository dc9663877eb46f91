// The library's state in one structure, reached through one pointer: the five resource lists of
// the current set, the checks of their files made in idle time and ahead on the background
// worker, the listing made ahead, the transfer buffer the resource reader fills, the scroll
// panels that show the lists and the count behind fresh random seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/background.h"
#include "common/files.h"
#include "editor/image/layers.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"
#include "editor/widgets/scroll_panel.h"

// The folders of one set, listed on the background worker while the start-up makes its
// windows, and the entries of the five lists made from them, awaited by the next rebuild
// (whatever set it lists) or when the state goes. The task writes `lists` alone until its ticket
// is awaited.
struct ListingAhead {
  std::string set_name;  // the set listed; "" when none was asked
  // Each category's entries as the rebuild makes them from its folder's "*.kfr" listing
  // (MakeListEntries), before it checks and sorts them.
  std::vector<ResourceEntry> lists[kCategoryCount];
  int ticket = 0;  // the worker's ticket; 0 when none was asked
  ~ListingAhead() { AwaitBackground(ticket); }
};

// One file of the checks made ahead: named by the listing task, its result filled in by the
// check task, taken once by the editor.
struct CheckAhead {
  std::string name;      // the file's name in the category folder
  bool decided = false;  // `check` holds its result, not taken yet
  ResourceCheck check;   // what the check found; its pixels are owned here until taken
  // Who checks it (kCheckWaiting, ...): the worker, or the editor itself when it wants the file
  // before the worker has begun it. Read and written through std::atomic_ref, by both.
  int state = 0;
};
// The states of a CheckAhead: nobody has begun it; the worker checks it; the worker has checked
// it (`decided` and `check` are its result); the editor took it to check itself.
enum CheckAheadState { kCheckWaiting = 0, kCheckRunning, kCheckDone, kCheckTakenHere };

// The first files of one category of the set listed ahead, checked on the worker after the
// listing as ProbeResource would check them when their cells are first seen: the start-up's
// first screen of thumbnails. What no entry took is dropped (DropChecksAhead).
struct ChecksAhead {
  std::string prefix;             // the category folder as entry paths begin, "set\body\"
  std::string folder;             // the same folder as a system path, "/"-ended
  std::vector<CheckAhead> files;  // sorted by name
  // The files are checked in runs of kChecksAheadRun, each a task of its own.
  int listed = 0;  // the listing's ticket, which names the files; 0 when none runs
  int ticket = 0;  // the last run's ticket: once it is done, every run is; 0 when none runs
  // Set while DropChecksAhead awaits the runs: they then check no further file. Read and written
  // through std::atomic_ref, as the runs read it on the worker.
  bool dropped = false;
  ~ChecksAhead() {
    AwaitBackground(ticket);
    for (CheckAhead& f : files) std::free(f.check.rgb);
  }
};

// [SECTION] Library state
struct LibraryState {
  // The five lists of the current set (Body, Head, Hair, Suit, Item), "leer.kfr" first in each.
  std::vector<ResourceEntry> resource_lists[kCategoryCount];
  int resource_entry_count = 0;  // entries made by the last rebuild (the running count plus one)
  // Goes up whenever the lists change (a rebuild, an entry inserted): what was worked out from
  // the lists before is known stale without looking at them.
  unsigned lists_changed = 0;
  // The entries of the last rebuild in the order they were made (category, index in its list),
  // for the checks made in idle time.
  std::vector<std::pair<int, int>> check_order;
  size_t check_next = 0;        // the next entry of check_order the idle check looks at
  bool empty_reported = false;  // "leer.kfr", held by every list, was reported in this rebuild
  // The files of one rebuild or check pass that could not be read, each with the UI text its
  // message begins with, in the order they were found: named in one message at the pass's end.
  std::vector<std::pair<int, std::string>> damaged;
  // A check pass is running: a message box of a check waits in a loop that might come back.
  bool checking = false;
  ListingAhead listing_ahead;  // the set's folders listed on the worker at start-up
  ChecksAhead checks_ahead;    // the first screen's files checked on the worker after it
  // The last resource file read: filled only by the resource reader, read by assignment and by
  // the import window's load.
  ResourceBuffer transfer_buffer = {};
  // The scroll panels that show the five lists (the composer's library panels) and the one in
  // use.
  ScrollPanels panels;
  uint64_t seeds_made = 0;  // fresh random seeds handed out, mixed into the next one
};

// The library's state: the program's one instance from before main on. Tests may point it at a
// state of their own.
extern LibraryState* g_library;

// Brings the state back to a fresh program's: awaits the work on the worker, frees the lists'
// thumbnails (their image slots) and the checks' pixels, empties the panel records (their
// windows are the platform's) and clears the transfer buffer.
void ResetLibraryState();
