// A real X server for end-to-end tests: Xvfb without a window manager, the programs started in a
// copy of the program folder, real pointer and keyboard input through xdotool that waits for the
// program instead of a fixed time, and screenshots read back as pixels.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// How long a flow waits for a window before it fails.
constexpr int kWindowWaitMs = 20000;

struct X11Session {
  pid_t server = -1;
  std::string display;  // ":N"
  pid_t program = -1;
  std::string folder;       // the copied program folder, native, ending in "/"
  std::string failure_dir;  // where screenshots of failed waits go
  // The screen's size in pixels; another one is set before StartX11Session.
  int screen_width = 1280, screen_height = 1024;
};

// Starts Xvfb (the session's screen size, 24 bits) on a free display and copies the built program
// folder into a fresh temporary folder. Returns 0, or -1 with the reason in *why.
int StartX11Session(X11Session* s, std::string* why);
// Ends the program (SIGTERM, then SIGKILL after 5 s), the server, and removes the folder.
void StopX11Session(X11Session* s);

// Writes the preferences file the program reads at start; the lines end in LF here and CR LF in
// the file.
void SeedPreferences(const X11Session& s, const std::string& lines);
// The temporary folder that holds the program folder, the error files and browser.log (the
// addresses the stand-in browser was asked to open); ends in "/".
std::string SessionRoot(const X11Session& s);

// Starts a program of the folder (relative name) with the arguments; stderr goes to
// <folder>/../<name>.stderr; help pages go to a stand-in browser. Returns 0, or -1.
int StartProgramIn(X11Session* s, const std::string& name, const std::vector<std::string>& args);
// Waits up to ms for the started program to end; its exit status (as waitpid gives), or -1.
int WaitProgramEnd(X11Session* s, int ms);

// Runs a command (no display needed); its exit status, or -1, and its output in *out when given.
int RunCommand(const std::string& command, std::string* out = nullptr);
// Runs a command with DISPLAY set to the session's display; returns its standard output, or ""
// when it failed.
std::string RunX(const X11Session& s, const std::string& command, int* status = nullptr);

// A pause of a poll loop that waits for a condition; never a wait of its own.
void SleepMs(int ms);

struct WindowBox {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // outer box on the screen
};
// Whether a window title is the composer's: "Velmor.EX", or after it the character's name and
// the mark of unsaved changes.
bool IsComposerTitle(const std::string& title);
// Waits for a visible window whose title is exactly `title` ("Velmor.EX": any composer title) and
// that is at least min_width wide
// (windows may share a title: the progress window is titled like the composer), and for its
// program to have painted it and taken what its mapping brings. On a timeout a screenshot goes
// to the failure folder named after `what`. Returns 0, or -1.
int WaitWindow(X11Session& s, const std::string& title, WindowBox* box, int ms = kWindowWaitMs,
               const std::string& what = "", int min_width = 0);
// The CharSet generator's client area (298 x 316) is the bottom of its window, below its menu
// bar: the screen y of its top.
constexpr int kCharsetClientHeight = 316;
inline int CharsetClientTop(const WindowBox& charset) {
  return charset.y + charset.height - kCharsetClientHeight;
}
// Waits until no visible window has the title. Returns 0, or -1.
int WaitWindowGone(X11Session& s, const std::string& title, int ms = kWindowWaitMs);
// Waits until the session's program has handled all it was sent and shows no progress (see
// WaitProgramIdle). Returns 0, or -1.
int WaitIdle(const X11Session& s, int ms = kWindowWaitMs);

// Real input at screen coordinates. Each returns once the program that took it has handled it
// and shows no progress, and fails the test when it did not within kWindowWaitMs.
void Click(const X11Session& s, int x, int y, int button = 1);
void Drag(const X11Session& s, int x0, int y0, int x1, int y1);
void MovePointer(const X11Session& s, int x, int y);
void Keys(const X11Session& s, const std::string& keys);  // xdotool key syntax: "ctrl+s Return"
void Type(const X11Session& s, const std::string& text);

// A pixel of RGB bytes in rows of the width (a screen grab, a picture read back).
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline Rgb ScreenPixel(const std::vector<uint8_t>& rgb, int width, int x, int y) {
  const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * width + x);
  return {p[0], p[1], p[2]};
}

// The screen as RGB bytes, rows from the top, of the session's screen size. Returns 0, or -1.
int GrabScreen(const X11Session& s, std::vector<uint8_t>* rgb, int* width, int* height);
// Saves the screen into the failure folder as <what>.png for the reader of a failed flow.
void SaveFailureScreenshot(const X11Session& s, const std::string& what);
// Saves the screen as PNG to the path. Returns 0, or -1.
int SaveScreenshot(const X11Session& s, const std::string& path);
