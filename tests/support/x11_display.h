// What the X server itself knows about the windows of a session: the mapped top-level windows
// with their titles, kinds, boxes and programs, whether a window's program still answers, and
// when it has handled the input sent to it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/x11_harness.h"

struct ScreenWindow {
  unsigned long id = 0;
  std::string title;
  // The last word of the window's _NET_WM_WINDOW_TYPE ("NORMAL", "DIALOG", "POPUP_MENU",
  // "DROPDOWN_MENU", "COMBO", "TOOLTIP", "UTILITY" ...), "" when it has none.
  std::string kind;
  int x = 0, y = 0, width = 0, height = 0;
  long pid = 0;  // the process that made it (_NET_WM_PID), 0 when it names none
};

// The mapped children of the root window, bottom to top.
std::vector<ScreenWindow> ListScreenWindows(const X11Session& s);

// Every child of the root window, mapped or not, one line each (identifier, map state, title,
// kind, box, program, override-redirect): what a failure report shows of the screen.
std::string DescribeScreenWindows(const X11Session& s);

// Sends the window manager's ping to the window and waits up to ms for the program's answer,
// which only its event loop gives. Returns 0 when it answered, -1 when not.
int PingWindow(const X11Session& s, unsigned long window, int ms);

// Sends the window the close request a window manager sends for its close box
// (WM_DELETE_WINDOW). Returns 0, or -1 when the window is gone.
int SendCloseRequest(const X11Session& s, unsigned long window);

// The program (its process, as its windows name it) whose window lies on top at the screen
// point, or that has the keyboard focus; 0 when no program's window is there.
long ProgramAt(const X11Session& s, int x, int y);
long ProgramWithFocus(const X11Session& s);

// Waits until the program has taken everything the X server handed it so far, and what that
// posted in turn, and shows no progress window (a question it asks meanwhile waits for the
// user, so that counts as done): its event loop answers three pings in a row, each sent after
// the answer to the one before. Returns 0 then, or at once when no window of the program is on
// the screen; -1 when the program did not answer within ms.
int WaitProgramIdle(const X11Session& s, long pid, int ms);

// The boxes a window asks a window manager to offer in its caption, from the Motif hints that
// toolkits set (a window without them gets every box).
struct CaptionBoxes {
  bool minimize = true, maximize = true, close = true;
};
CaptionBoxes WindowCaptionBoxes(const X11Session& s, unsigned long window);
