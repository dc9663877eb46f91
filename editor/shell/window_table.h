// The editor's window table: one row per window (or group of windows handled together), so that
// the event loop, relabelling after a language switch, the placement writer and shutdown walk
// the rows instead of naming every window.
#pragma once

struct Event;

struct WindowRow {
  const char* name;
  // Identifiers of the row's windows, controls, menus and timers (editor/shell/identifiers.h).
  // An event belongs to the row whose block holds its window.
  int first_id, last_id;
  // Image slots the row draws into (editor/image/image_slots.h); first > last for none.
  int first_slot, last_slot;
  // Each function may be null. handle: one event of the row's windows; relabel: every text
  // again in the current language; save_placement: the row's window state into the preferences
  // before they are written; close: the row's windows closed at shutdown; follow_up: after
  // every event, whatever window it came from, once the composer has shown its character, so
  // that a window showing the character follows each change at once.
  void (*handle)(const Event& event);
  void (*relabel)();
  void (*save_placement)();
  void (*close)();
  void (*follow_up)();
};

// The program hands its rows over at start-up, in the order relabelling and shutdown walk them,
// ending with a null entry; the table keeps the pointer. Null installs the empty table.
void InstallWindowTable(const WindowRow* const* rows);
// The installed rows (g_shell->window_rows, shell_state.h); empty until a program installs its
// own.
const WindowRow* const* WindowTable();

// The row whose identifier block holds the window, or null (the composer branch then serves
// the event).
const WindowRow* WindowRowFor(int window);

// 0 when no two rows' identifier blocks or slot ranges overlap, else -1 with the two rows'
// names in *first and *second.
int CheckWindowTable(const WindowRow* const* rows, const char** first, const char** second);
