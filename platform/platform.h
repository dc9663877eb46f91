// Windows, controls, menus, timers and dialogs addressed by small integer identifiers, and the one
// event queue that every window feeds. The programs see no Qt type: Qt signals and event filters
// only push events onto the queue, and WaitEvent blocks in Qt's event processing until one is
// queued. Identifiers are chosen by the caller and are unique across windows, controls, menus
// and timers of a program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// [SECTION] Events
// Mouse, timer and close events carry the Windows message numbers the handlers test for; control
// and menu events have numbers of their own.
enum EventKind {
  kEventNone = 0,
  kEventMove = 0x3,         // a watched window moved (WatchWindow)
  kEventSize = 0x05,        // the client area's size changed: x, y its new width and height
  kEventActivate = 0x6,     // a watched window became the active window (WatchWindow)
  kEventClose = 0x10,       // a request to close the window (close box, logout, Ctrl-C)
  kEventTimer = 0x113,      // id: the timer
  kEventScroll = 0x114,     // id: the scroll bar; sub: a ScrollRequest; x: the thumb position
  kEventMouseMove = 0x200,  // x, y in the window's client area
  kEventLeftDown = 0x201,
  kEventLeftUp = 0x202,  // x, y as for the press; the control that had the press reports it
  kEventRightDown = 0x204,
  kEventMouseLeave = 0x2A3,  // id: the picture or picture button the pointer left
  kEventMenuClosed = 0x212,  // id: the pop-up menu; follows the command chosen from it, if any
  kEventWheel = 0x20A,       // id: the container under the pointer; sub: notches, + upwards
  kEventControl = 0x8001,    // id: the control; sub: what happened
  kEventMenu = 0x8002,       // id: the menu command
  // A right click on a control that reports them (ReportContextClicks): id the control, sub the
  // tab under the pointer for a tab strip (-1 none), x, y in the control.
  kEventContextMenu = 0x7B,
  // A local file dropped on a window that takes drops (AcceptFileDrops): sub the drop's number
  // for DroppedFile, x, y in the client area.
  kEventDrop = 0x233,
  // A key of a control that reports them (ReportKeys), or a window's tab-switching key
  // (ReportTabSwitchKeys): id the control (0 for the window's keys), sub a KeyCode.
  kEventKey = 0x100,
};

// The keys a control reports, and its gaining and losing of the keyboard focus.
enum KeyCode {
  kKeyLeft = 1,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyHome,
  kKeyEnd,
  kKeyPageUp,
  kKeyPageDown,
  kKeyEnter,  // Return, Enter and the space bar
  kKeyFocusIn,
  kKeyFocusOut,
  kKeyNextTab,      // Ctrl+Tab
  kKeyPreviousTab,  // Ctrl+Shift+Tab
};

// Sub-kinds of a control event.
enum ControlSub {
  kSubClicked = 0,  // push, check and option buttons, pictures
  kSubChanged = 1,  // edit text, spin value, track bar, drop-down selection, tab selection
};

// What the user asked a scroll bar for; the panels turn each into a new offset.
enum ScrollRequest {
  kScrollLineUp = 0,  // up or left
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,  // the thumb was released at x
  kScrollThumbTrack = 5,     // the thumb is being dragged, now at x
  kScrollTop = 6,
  kScrollBottom = 7,
};

struct Event {
  int kind = kEventNone;
  int window = 0;  // identifier of the window the event belongs to
  int id = 0;      // control, menu command or timer
  int sub = 0;
  int x = 0;
  int y = 0;
  // The control's new value in a kSubChanged event: the spin field's or track bar's value, the
  // drop-down's selected item, the tab strip's current tab. Handlers take it from here rather
  // than read the control back, which may have moved on since the event was queued.
  int value = 0;
};

// Starts the platform (once, before any window). Returns 0, or -1 when no display can be used.
int PlatformStart(int argc, char** argv);
// Closes every window and ends the platform.
void PlatformStop();
// Starts loading the font configuration on the background worker, for a program that is about to
// make windows with text: called before PlatformStart, it overlaps the platform's own start.
void LoadFontsAhead();
// Blocks until an event is queued and returns it. While nothing waits, idle_work (if given) is
// called again and again until it returns false (no work left); then the wait blocks.
Event WaitEvent(bool (*idle_work)() = nullptr);
// Processes pending window messages without waiting (repaints during long work); the events
// they produce stay queued.
void ProcessMessages();
// Drops every queued event.
void DiscardEvents();
// Queues an event (tests inject events this way).
void PostEvent(const Event& event);
// Turns SIGTERM and SIGINT into a close request of the window. Called first thing, before
// PlatformStart if need be: a signal that comes before the event loop runs waits for it.
void CloseOnTermination(int window);
// True once a termination signal has arrived. Modal loops that drop the events of other windows
// leave when it is set, so that the close request reaches the main loop.
bool TerminationRequested();

// [SECTION] Windows
enum WindowStyle {
  kStyleCaption = 1,       // title bar
  kStyleCloseBox = 2,      // system menu with close box
  kStyleSizable = 4,       // sizing border
  kStyleMinMax = 8,        // minimise and maximise boxes
  kStyleTopmost = 16,      // kept above other windows
  kStyleTool = 32,         // tool window
  kStyleBorderless = 64,   // no frame and no caption
  kStyleMinimize = 128,    // minimise box only
  kStyleNoActivate = 256,  // never takes the focus, not even when shown
};
constexpr int kCentred = -100000;  // x or y: centre on the screen

// Opens a window with the given client size: the area below the menu bar, where controls are
// placed and mouse positions are measured. A captioned tool window too narrow for its title is
// made wider, its client area centred in it. Returns 0, or -1.
int OpenWindow(int id, const std::string& title, int x, int y, int width, int height, int style);
// Closes the window with its controls, menus and timers; its queued events are dropped and none
// follows.
void CloseWindow(int id);
bool WindowExists(int id);
// Shows or hides the window; a window that comes onto the screen is mapped and painted before
// this returns (pending events are processed), one already shown is left as it is.
void ShowWindow(int id, bool visible);
// Shows the window without processing pending events: it is painted at the next wait for events.
// For a window a program shows while it is still making its contents, which that wait paints
// once, whole.
void ShowWindowUnpainted(int id);
bool WindowVisible(int id);
void SetWindowTitle(int id, const std::string& title);
std::string WindowTitle(int id);
void ActivateWindow(int id);
int ActiveWindow();  // identifier of the active window, 0 when none of ours
void MaximizeWindow(int id);
bool WindowMaximized(int id);
// Outer top-left corner and client size (the menu bar not included).
void WindowPlacement(int id, int* x, int* y, int* width, int* height);
// The height of the window's menu bar, 0 while it has none. A sizable window is opened with a
// height that counts its menu bar.
int MenuBarHeight(int id);
void SetMinimumClientSize(int id, int width, int height);
// Outer rectangle (frame included) in screen pixels.
void WindowFrame(int id, int* x, int* y, int* width, int* height);
// Moves the window's outer top-left corner to (x, y).
void MoveWindow(int id, int x, int y);
// The window's moves and its activation become events (kEventMove, kEventActivate).
void WatchWindow(int id);
// The window's controls use the small dialog font (11 pixels, condensed where the system has
// it), for layouts made for it.
void UseSmallFont(int id);
// While the window is shown no other window of the program takes input. Call before showing it.
void SetWindowModal(int id);
// The cursor's position in screen pixels.
void CursorPosition(int* x, int* y);

// The colour windows are filled with (R + 256 G + 65536 B).
int WindowBackgroundColor();

// [SECTION] Controls
enum TextAlign { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
int AddPushButton(int id, int window, int x, int y, int w, int h, const std::string& text);
int AddCheckBox(int id, int window, int x, int y, int w, int h, const std::string& text);
// Option buttons of one window and one group exclude each other.
int AddOptionButton(int id, int window, int group, int x, int y, int w, int h,
                    const std::string& text);
int AddStaticText(int id, int window, int x, int y, int w, int h, const std::string& text,
                  int align, bool sunken);
int AddDropDown(int id, int window, int x, int y, int w, int h);
int AddNumberField(int id, int window, int x, int y, int w, int h, int minimum, int maximum);
int AddTrackBar(int id, int window, int x, int y, int w, int h, int minimum, int maximum);
// A tab strip; a click on it gives it the keyboard focus.
int AddTabStrip(int id, int window, int x, int y, int w, int h);
// A one-line field of text the user types (ControlText reads it, SetControlText sets it); each
// change the user makes gives kSubChanged.
int AddEditField(int id, int window, int x, int y, int w, int h, const std::string& text);
// A one-line field for a search, showing the hint while empty: each change the user makes gives
// kSubChanged, Escape empties it (a change too, when it held text), and Down and Return give
// kEventKey events with its identifier (kKeyDown, kKeyEnter), to lead on into what it searches.
int AddSearchField(int id, int window, int x, int y, int w, int h, const std::string& hint);
// The hint a search field shows while empty.
void SetSearchFieldHint(int id, const std::string& hint);
// A picture: shows an RGB image (see SetPictureImage); clicks give kSubClicked.
int AddPicture(int id, int window, int x, int y, int w, int h);
// A log list: one level of lines with 16 x 16 icons.
int AddTreeView(int id, int window, int x, int y, int w, int h);
void DestroyControl(int id);
bool ControlExists(int id);
void MoveControl(int id, int x, int y, int w, int h);
void ShowControl(int id, bool visible);
void EnableControl(int id, bool enabled);
bool ControlEnabled(int id);
void SetControlText(int id, const std::string& text);
std::string ControlText(int id);
// Check state, option state, number, track bar position, drop-down or tab selection (-1 none).
void SetControlValue(int id, int value);
int ControlValue(int id);
void AddListItem(int id, const std::string& text);  // drop-down entries and tabs
void ClearListItems(int id);
void SetToolTip(int id, const std::string& text);
// rgb: width*height*3 bytes, rows from the top.
void SetPictureImage(int id, const uint8_t* rgb, int width, int height);
// Over the control the pointer is a cross, for picking single pixels.
void SetCrossCursor(int id);
// A number field without its up and down buttons: a plain field for digits.
void HideSpinButtons(int id);
// Icons of a tree view, by number; transparent: RGB value (R + 256 G + 65536 B) drawn clear, or -1.
void SetTreeIcon(int id, int icon, const uint8_t* rgb, int width, int height, int transparent);
// Inserts a line at the top; icon -1 for none.
void TreeInsertTop(int id, const std::string& text, int icon);
int TreeLineCount(int id);
std::string TreeLineText(int id, int index);  // 0 is the top line

// The pointing hand over a control (links), kept while the pointer is over it.
void SetControlHandCursor(int id);
// A static text that breaks its lines at word boundaries to fit its width, read from its top.
void SetTextWrap(int id, bool wrap);
// Right clicks on the control become kEventContextMenu events instead of a right click of its
// window.
void ReportContextClicks(int id);
// The text of one tab of a tab strip or one entry of a drop-down list.
void SetListItemText(int id, int index, const std::string& text);

// [SECTION] Containers, scroll bars and picture buttons
// A plain area that holds controls and clips them, inside the window's client area (parent 0) or
// inside another container. framed: drawn as a sunken panel. Wheel turns over it or over its
// controls become kEventWheel events of the innermost container. Returns 0, or -1.
int AddContainer(int id, int window, int parent, int x, int y, int w, int h, bool framed);
// A scroll bar in the client area; the user's requests become kEventScroll events, and the
// program sets the position itself (SetScrollBar). Returns 0, or -1.
int AddScrollBar(int id, int window, bool vertical, int x, int y, int w, int h);
// Range of positions minimum to maximum (the thumb's top), page size, position. A bar whose
// range is empty is shown disabled.
void SetScrollBar(int id, int minimum, int maximum, int page, int position);
// The width of a vertical scroll bar, the height of a horizontal one.
int ScrollBarExtent();
// A light button that shows an image (SetPictureButtonImage) centred; cheap enough for
// thousands. A left click gives kSubClicked; presses and moves give mouse events with its id.
// container: 0 for the client area, else a container. Returns 0, or -1.
int AddPictureButton(int id, int window, int container, int x, int y, int w, int h);
// rgb: width*height*3 bytes, rows from the top; null clears the image.
void SetPictureButtonImage(int id, const uint8_t* rgb, int width, int height);
// Gives a picture button another identifier, keeping its widget, place and image: a grid that
// shows a few buttons at a time moves them from entry to entry. Its later events carry the new
// identifier; when the pointer rests on it, the old one is reported as left. Returns 0, or -1
// (no such picture button, or the new identifier is taken).
int RebindPictureButton(int id, int new_id);
// Draws or removes the keyboard focus mark of a picture button (a frame inside its edge, outside
// its image).
void SetPictureButtonFocus(int id, bool focused);
// The rectangle of a tab of a tab strip in its client coordinates. Returns 0, or -1.
int TabRect(int id, int index, int* x, int* y, int* w, int* h);
// Suspends painting of a window while it is rearranged; resuming repaints it whole.
void SetWindowRedraw(int id, bool on);
// The text shown when the pointer rests on the control; "" for none.
void SetControlToolTip(int id, const std::string& text);

// [SECTION] Keyboard
// The container takes the keyboard focus by Tab and by clicks into it; while it has the focus,
// the keys of KeyCode become kEventKey events with its identifier, as do gaining and losing the
// focus. Other keys keep their usual meaning (Tab moves on). Returns 0, or -1.
int ReportKeys(int container);
// Ctrl+Tab and Ctrl+Shift+Tab anywhere in the window become kEventKey events of the window with
// id 0 (kKeyNextTab, kKeyPreviousTab) instead of moving the focus.
void ReportTabSwitchKeys(int window);
// Escape anywhere in the window (no modifier) becomes a close request of the window
// (kEventClose), as its close box gives.
void CloseOnEscape(int window);
// The control that has the keyboard focus, 0 when none of ours has it.
int FocusedControl();
// Gives the control the keyboard focus (its window becomes the active one).
void FocusControl(int id);

// [SECTION] Menus
// A menu bar of a window, and pop-up menus inside it or inside each other; parent 0 for the bar.
// The first menu on the bar makes a fixed-size window taller by the bar's height, its client
// area keeping its size; a sizable window keeps its size, and its client area gives the bar its
// height (a size event tells the smaller client size). Controls keep their places in the client
// area either way.
int AddMenu(int id, int window, int parent, const std::string& text);
int AddMenuCommand(int id, int menu, const std::string& text);
void AddMenuSeparator(int menu);
void SetMenuChecked(int id, bool checked);
void SetMenuText(int id, const std::string& text);
// Shows a pop-up menu at the cursor; its command arrives as an event.
void PopUpMenu(int menu);
// A pop-up menu of the window that is not on its menu bar; shown with PopUpMenu. When it closes,
// kEventMenuClosed is queued, after the command chosen from it. Returns 0, or -1.
int AddPopUpMenu(int id, int window);

// Removes every menu and command of the window's menu bar (its pop-up menus too); their
// identifiers become free for a new bar, and the bar itself keeps its place.
void ClearMenuBar(int window);
// A command's keyboard shortcut in the portable form ("Ctrl+O", "Ctrl+Shift+C", "F1"); "" none.
void SetMenuShortcut(int id, const std::string& keys);
void EnableMenuCommand(int id, bool enabled);
// A further keyboard shortcut of a command ("Ctrl+Y"), beside the one it has.
void AddMenuShortcut(int id, const std::string& keys);

// [SECTION] Timers
// A timer belongs to its window: its ticks are the window's events, and closing the window stops
// it. Returns 0, or -1 when the window does not exist or the identifier is taken.
int StartTimer(int id, int window, int milliseconds);
void StopTimer(int id);

// [SECTION] Dialogs and the clipboard
// A modal message box (buttons and answers as in common/hooks.h).
int ShowMessageBox(const std::string& title, const std::string& text, int buttons);
// A file dialog with a list of filters. One filter: a description and its wildcards.
struct FileFilter {
  std::string description;
  std::vector<std::string> wildcards;  // "*.png", "*.*" (every file)
};
// Opens in `folder` (native; "" for the platform's default folder) with `name` proposed and
// filter *selected chosen. Returns 0 with the chosen native path and in *selected the filter the
// user confirmed with, or -1 when the user cancels. The dialog does not ask before overwriting
// and never changes the current folder.
int ChooseFileFiltered(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                       int* selected, const std::string& folder, const std::string& name,
                       std::string* path);
// The colour dialog with 16 custom colours (R + 256 G + 65536 B) shown and taken back: what the
// user changes in them is written into custom. Returns 0 with the chosen colour, or -1.
int ChooseColorWithCustom(int initial, int custom[16], int* color);
// A folder dialog opening in `folder` (native; "" for the platform's default). Returns 0 with the
// chosen folder's native path, or -1 when the user cancels. Scripted file dialogs answer it too
// (recorded without filters).
int ChooseFolder(const std::string& title, const std::string& folder, std::string* path);
// The clipboard's picture. Returns 0, or -1 (nothing put, or no picture there). An alpha plane
// (width*height bytes, 255 opaque) puts or takes its transparency along; a picture taken without
// transparency leaves alpha empty.
int PutClipboardImage(const uint8_t* rgb, int width, int height, const uint8_t* alpha = nullptr);
int TakeClipboardImage(std::vector<uint8_t>* rgb, int* width, int* height,
                       std::vector<uint8_t>* alpha = nullptr);

// The toolkit's own words (the buttons of message boxes and dialogs, the key names of menu
// shortcuts) in the language of the ISO 639 code ("de"), from the toolkit's installed
// translations; "" or a language without them gives English. Returns 0, or -1 when the
// translations of that language could not be loaded (English is used then).
int UseToolkitLanguage(const std::string& code);

// [SECTION] Desktop and system
// Opens a web address in the desktop's browser. Returns 0, or -1.
int OpenWebAddress(const std::string& address);
// Opens a local file (native path) in the desktop's browser, at the fragment when it is not "".
int OpenLocalPage(const std::string& native_path, const std::string& fragment);
// Starts a help viewer program with its arguments (never through a shell); it stays the
// editor's until EndHelpViewer or the next StartHelpViewer. Returns 0, or -1.
int StartHelpViewer(const std::string& native_program, const std::vector<std::string>& args);
// Ends the help viewer that StartHelpViewer started, if it still runs.
void EndHelpViewer();
// The screen's pixels in the rectangle (screen pixels), R G B rows from the top, black where
// there is no screen. Returns 0, or -1 when the platform has no screen to read (all black).
int GrabScreen(int x, int y, int width, int height, std::vector<uint8_t>* rgb);
// Starts a program without waiting for it. Returns 0, or -1.
int StartProgram(const std::string& native_path, const std::vector<std::string>& args,
                 const std::string& native_folder);

// [SECTION] Dropped files
// The window takes drops of local files: each drop becomes one kEventDrop for the first local
// file it carries; drags of anything else are refused.
void AcceptFileDrops(int window);
// The native path of the drop with the number (an event's sub); "" when it is not known.
std::string DroppedFile(int number);
