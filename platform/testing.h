// What tests use of the platform and the programs never do: scripted answers for message boxes
// and dialogs, records of what would have been shown or opened, the idle call that ends start-up
// measurements, and read-backs of menus and controls.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// [SECTION] Events
// Takes a queued event without waiting, after processing pending window messages; false if none.
bool PollEvent(Event* event);
void SleepMilliseconds(int milliseconds);
// Calls `idle` once, the first time the program waits for the user: WaitEvent finds nothing left
// to do (the windows shown so far are painted and no event waits), or a message box waits for its
// answer. Start-up measurements end there; tests send a signal there.
void CallWhenIdle(void (*idle)());
// Forgets a termination signal that a test raised.
void ClearTerminationRequest();
// What the platform holds beyond a fresh start's state, by name ("queue", "box script", ...):
// nothing right after a PlatformStart that follows a PlatformStop.
std::vector<std::string> PlatformLeftovers();

// [SECTION] Dialogs
// Message boxes are then answered from the script (front first; the first button when it runs
// out) and recorded instead of shown.
void ScriptMessageBoxes(const std::vector<int>& answers);
struct ShownMessageBox {
  std::string title;
  std::string text;
  int buttons;
};
const std::vector<ShownMessageBox>& ShownMessageBoxes();
// The texts of the buttons a message box with these buttons (common/hooks.h) shows, in order.
std::vector<std::string> MessageBoxButtonTexts(int buttons);
// File and colour dialogs then take their answers from these scripts instead of asking: a path
// ("" cancels) and a colour (-1 cancels). An empty script cancels.
void ScriptFileDialogs(const std::vector<std::string>& paths);
void ScriptColorDialogs(const std::vector<int>& colors);
// Scripted file dialogs confirm with these filters (front first); when the script runs out they
// keep the filter the caller chose. Every scripted file dialog is recorded; ScriptFileDialogs
// clears the record.
void ScriptFileDialogFilters(const std::vector<int>& filters);
struct ShownFileDialog {
  bool save;
  std::string title;
  std::string folder;
  std::string name;
  std::vector<FileFilter> filters;
  int selected;
};
const std::vector<ShownFileDialog>& ShownFileDialogs();
// The colour dialog. Returns 0 with the chosen colour (R + 256 G + 65536 B), or -1.
int ChooseColor(int initial, int* color);
// Message boxes, file and colour dialogs ask the user again, as before the first script, and
// their records are empty: a test case that scripted them ends so.
void EndDialogScripts();
// Empties the clipboard, as a test case that put a picture there leaves it.
void ClearClipboard();

// [SECTION] Desktop
// From now on OpenWebAddress, OpenLocalPage and StartHelpViewer record what they would open
// ("web <address>", "page <native path>#<fragment>", "viewer <program> <args...>") and succeed
// without starting anything; the record starts empty.
void RecordDesktopOpenings();
const std::vector<std::string>& DesktopOpenings();
// From now on StartProgram notes the native path of every program it starts (and still starts
// it), so a test can tell that nothing was started without waiting to see; the note starts
// empty.
void NoteStartedPrograms();
const std::vector<std::string>& StartedPrograms();

// [SECTION] Keyboard
// Delivers a key press to the widget with the keyboard focus (or the active window), as the
// keyboard would: "Left", "Return", "Tab", "Escape", "Ctrl+Tab", "Ctrl+Shift+Tab", "Shift+Tab".
// Returns 0, or -1 for an unknown key or nothing to deliver it to.
int SendKeyPress(const std::string& keys);

// [SECTION] Window tree
// Writes every window (its menus first) and then every control, one line each, tab-separated:
//   window ID VISIBLE X Y W H CLIENT_W CLIENT_H MENU_HEIGHT TITLE
//   menu WINDOW DEPTH TITLE / item WINDOW DEPTH CHECKABLE CHECKED ENABLED TEXT SHORTCUT /
//   separator WINDOW DEPTH
//   control ID WINDOW PARENT TYPE VISIBLE ENABLED X Y W H IMAGE_W IMAGE_H COUNT TEXT [ITEMS...]
// PARENT is the control it lies in (0: the window's client area); TYPE numbers push, check,
// option, static, drop-down, number, track, tab, picture, tree, container, scroll bar, picture
// button and edit from 1; ITEMS are a drop-down's or tab bar's COUNT texts, or a number's or
// track's minimum and maximum. Tabs, line breaks and backslashes in texts are escaped as \t, \n
// and \\. Returns 0, or -1 when the file cannot be written.
int WriteWidgetTree(const std::string& native_path);

// [SECTION] Mouse
// Delivers a press and release of the left button at (x, y) of the control, as the pointer
// would. Returns 0, or -1 for an unknown control.
int DeliverLeftClick(int id, int x, int y);

// [SECTION] Dropped files
// Drops the file on the window at (x, y) of its client area through the same drag and drop
// events the window system delivers, as for a user's drop. Returns 0 when the window took it,
// else -1.
int DeliverFileDrop(int window, const std::string& path, int x, int y);

// [SECTION] Windows
// Resizes a sizable window so that its client area gets that size, as the user's dragging does
// (never below the smallest size); the size event follows.
void SetClientSize(int id, int width, int height);

// [SECTION] Read-backs of menus and controls
int ListItemCount(int id);  // drop-down entries or tabs
// The image a picture or a picture button shows. Returns 0, or -1 when it shows none.
int PictureImage(int id, std::vector<uint8_t>* rgb, int* width, int* height);
int ScrollBarPosition(int id);
// What a menu holds, in order, for tests and checks: commands, separators and submenus.
struct MenuItemInfo {
  int id;  // 0 for a separator
  std::string text;
  bool submenu;
  bool checked;
  std::string shortcut;
  std::string shortcut_shown;  // as the menu shows it, in the toolkit's language ("Strg+O")
};
std::vector<MenuItemInfo> MenuItems(int menu);
// The menus of the window's menu bar, in order.
std::vector<MenuItemInfo> MenuBarItems(int window);
// The text of a menu or menu command; "" for an unknown identifier.
std::string MenuText(int id);
// Whether a menu command carries its check mark.
bool MenuChecked(int id);
bool MenuCommandEnabled(int id);
// The text of one tab of a tab strip or one entry of a drop-down list.
std::string ListItemText(int id, int index);
// A control's top-left corner in its window's client area and its size.
void ControlPlacement(int id, int* x, int* y, int* width, int* height);
// A control's place and size in its parent (client area or container). Returns 0, or -1.
int ControlRect(int id, int* x, int* y, int* w, int* h);
bool ControlVisible(int id);  // shown, and so are the containers around it
// The text shown when the pointer rests on the control; "" for none.
std::string ControlToolTip(int id);
// The window's client area painted as a screen with that device pixel ratio shows it (1.5 for a
// desktop at 150 %): R G B rows from the top, its size in device pixels. Returns 0, or -1.
int RenderClientArea(int window, double ratio, std::vector<uint8_t>* rgb, int* width, int* height);
