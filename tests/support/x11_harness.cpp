// The end-to-end harness: an Xvfb server, programs started in a copied program folder, xdotool
// input that returns once its program has handled it, and screenshots through ImageMagick's
// import.
#include "tests/support/x11_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/x11_display.h"

namespace fs = std::filesystem;

namespace {

// How often a wait looks again at what it waits for.
constexpr int kPollMs = 20;

int MsUntil(std::chrono::steady_clock::time_point end) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
          .count());
}

std::string Quote(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// Ends a child: SIGTERM, then SIGKILL when it has not ended after wait_ms.
void EndChild(pid_t* pid, int wait_ms) {
  if (*pid <= 0) return;
  kill(*pid, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < wait_ms; waited += 50) {
    if (waitpid(*pid, &status, WNOHANG) == *pid) {
      *pid = -1;
      return;
    }
    SleepMs(50);
  }
  kill(*pid, SIGKILL);
  waitpid(*pid, &status, 0);
  *pid = -1;
}

}  // namespace

int StartX11Session(X11Session* s, std::string* why) {
  // Xvfb picks a free display itself and writes its number to the descriptor given.
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "pipe failed";
    return -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    const std::string screen =
        std::to_string(s->screen_width) + "x" + std::to_string(s->screen_height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    *why = "fork failed";
    return -1;
  }
  s->server = pid;
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    EndChild(&s->server, 2000);
    *why = "Xvfb did not start (is the package xvfb installed?)";
    return -1;
  }
  s->display = ":" + number;
  int status = 0;
  RunX(*s, "xdotool version", &status);
  if (status != 0) {
    StopX11Session(s);
    *why = "xdotool does not run (is the package xdotool installed?)";
    return -1;
  }
  char pattern[] = "/tmp/velmor-x11-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    StopX11Session(s);
    *why = "mkdtemp failed";
    return -1;
  }
  std::string root = pattern;
  s->folder = root + "/program/";
  std::error_code ec;
  fs::copy(VELMOR_PROGRAM_DIR, s->folder, fs::copy_options::recursive, ec);
  if (ec) {
    StopX11Session(s);
    *why = "cannot copy the program folder: " + ec.message();
    return -1;
  }
  // A fresh start: no preferences of an earlier run.
  fs::remove(s->folder + "Velmor.EX.ini", ec);
  if (s->failure_dir.empty()) s->failure_dir = std::string(VELMOR_BINARY_DIR) + "/x11-failures/";
  return 0;
}

void StopX11Session(X11Session* s) {
  EndChild(&s->program, 5000);
  EndChild(&s->server, 2000);
  if (!s->folder.empty()) {
    std::error_code ec;
    fs::remove_all(fs::path(s->folder).parent_path().parent_path(), ec);
    s->folder.clear();
  }
}

int StartProgramIn(X11Session* s, const std::string& name, const std::vector<std::string>& args) {
  std::string exe = s->folder + name;
  const std::string root = SessionRoot(*s);
  const std::string err = root + name + ".stderr";
  pid_t pid = fork();
  if (pid == 0) {
    // A test that dies takes its program with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("DISPLAY", s->display.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    // Caches that the desktop libraries keep until exit are not the editor's leaks.
    const std::string supp = root + "lsan.supp";
    if (FILE* f = std::fopen(supp.c_str(), "w")) {
      std::fputs("leak:libfontconfig\nleak:libdbus\n", f);
      std::fclose(f);
    }
    setenv("LSAN_OPTIONS", ("suppressions=" + supp).c_str(), 1);
    // Help pages go to a browser stand-in that notes the address and ends at once, so no real
    // browser starts, waits or outlives the flow.
    const std::string stubs = root + "stubs";
    fs::create_directories(stubs);
    for (const char* browser : {"xdg-open", "x-www-browser", "sensible-browser", "www-browser"}) {
      const std::string path = stubs + "/" + browser;
      if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fprintf(f, "#!/bin/sh\necho \"$@\" >> '%sbrowser.log'\n", root.c_str());
        std::fclose(f);
        chmod(path.c_str(), 0755);
      }
    }
    setenv("PATH", (stubs + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")).c_str(), 1);
    setenv("BROWSER", (stubs + "/xdg-open").c_str(), 1);
    // Sanitizer reports go to the error file, which the flows read.
    int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 2);
      dup2(fd, 1);
    }
    if (chdir(s->folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  s->program = pid;
  return 0;
}

int WaitProgramEnd(X11Session* s, int ms) {
  if (s->program <= 0) return -1;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (waitpid(s->program, &status, WNOHANG) == s->program) {
      s->program = -1;
      return status;
    }
    if (MsUntil(end) <= 0) return -1;
    SleepMs(kPollMs);
  }
}

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int RunCommand(const std::string& command, std::string* out) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int rc = pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string RunX(const X11Session& s, const std::string& command, int* status) {
  std::string out;
  const int rc = RunCommand("DISPLAY=" + s.display + " " + command, &out);
  if (status) *status = rc;
  return out;
}

bool IsComposerTitle(const std::string& title) {
  static const char* const kOtherWindows[] = {"Velmor.EX - CharSet-Generator", "Velmor.EX - Import",
                                              "Velmor.EX - Preview", "Velmor.EX - Image"};
  for (const char* other : kOtherWindows)
    if (title == other) return false;
  return title == "Velmor.EX" || title == "Velmor.EX *" || title.rfind("Velmor.EX - ", 0) == 0;
}

namespace {

bool TitleMatches(const std::string& wanted, const std::string& title) {
  return title == wanted || (wanted == "Velmor.EX" && IsComposerTitle(title));
}

int FindWindow(const X11Session& s, const std::string& title, WindowBox* box, long* pid = nullptr) {
  // Several windows may share a title (the progress window is titled like the composer): the
  // largest one is meant.
  const ScreenWindow* best = nullptr;
  const std::vector<ScreenWindow> windows = ListScreenWindows(s);
  for (const ScreenWindow& w : windows)
    if (TitleMatches(title, w.title) &&
        (best == nullptr || w.width * w.height > best->width * best->height))
      best = &w;
  if (best == nullptr) return -1;
  if (box) *box = {best->id, best->x, best->y, best->width, best->height};
  if (pid) *pid = best->pid;
  return 0;
}

}  // namespace

int WaitWindow(X11Session& s, const std::string& title, WindowBox* box, int ms,
               const std::string& what, int min_width) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    WindowBox found;
    long pid = 0;
    if (FindWindow(s, title, &found, &pid) == 0 && found.width >= min_width) {
      // A window just mapped has not yet been painted, nor given the keyboard, which its
      // program does once it learns of the mapping.
      if (pid > 0 && WaitProgramIdle(s, pid, MsUntil(end)) != 0) break;
      if (box) *box = found;
      return 0;
    }
    if (MsUntil(end) <= 0) break;
    SleepMs(kPollMs);
  }
  SaveFailureScreenshot(s, what.empty() ? title : what);
  return -1;
}

void SaveFailureScreenshot(const X11Session& s, const std::string& what) {
  std::error_code ec;
  fs::create_directories(s.failure_dir, ec);
  std::string name = what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  SaveScreenshot(s, s.failure_dir + name + ".png");
}

int WaitWindowGone(X11Session& s, const std::string& title, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (FindWindow(s, title, nullptr) != 0) return 0;
    if (MsUntil(end) <= 0) return -1;
    SleepMs(kPollMs);
  }
}

int WaitIdle(const X11Session& s, int ms) {
  return s.program > 0 ? WaitProgramIdle(s, s.program, ms) : 0;
}

namespace {

// xdotool's wait for a move never ends when the pointer is there already: it first goes a pixel
// beside the point, without waiting, and then to the point.
std::string MoveTo(int x, int y) {
  return "mousemove " + std::to_string(x + 1) + " " + std::to_string(y) + " mousemove --sync " +
         std::to_string(x) + " " + std::to_string(y) + " ";
}

// Waits until the program that was sent the input has handled it; the program is the one found
// before the input went, so that input which closes its window still counts. Input that went to
// no program's window waits for the session's program.
void AfterInput(const X11Session& s, long pid, const std::string& input) {
  if (pid <= 0) pid = s.program;
  if (pid <= 0 || WaitProgramIdle(s, pid, kWindowWaitMs) == 0) return;
  SaveFailureScreenshot(s, "busy_after_input");
  ADD_FAILURE() << "the program " << pid << " did not handle \"" << input << "\" within "
                << kWindowWaitMs << " ms; the windows:\n"
                << DescribeScreenWindows(s);
}

// Two presses of a button on nearly the same spot within the toolkit's double-click interval
// (400 ms, 5 pixels by default) are a double click, which a menu title takes as a second press
// that closes the menu the first opened again. A press meant alone therefore comes once the
// interval since the last one there has passed, with a margin, as it would from a hand.
constexpr int kDoubleClickMs = 400 + 100;
constexpr int kDoubleClickDistance = 5 + 5;

// The harness's last press of a button, the time it had reached the server by.
struct Press {
  int x = 0, y = 0, button = 0;
  std::chrono::steady_clock::time_point at;
};
Press g_last_press;  // button 0 before the first

// Presses the button at the point through the xdotool command (which goes there and presses):
// not as the second half of a double click.
void PressAlone(const X11Session& s, int x, int y, int button, const std::string& command) {
  const Press& last = g_last_press;
  if (last.button == button && std::abs(last.x - x) <= kDoubleClickDistance &&
      std::abs(last.y - y) <= kDoubleClickDistance)
    std::this_thread::sleep_until(last.at + std::chrono::milliseconds(kDoubleClickMs));
  RunX(s, command);
  g_last_press = {x, y, button, std::chrono::steady_clock::now()};
}

}  // namespace

void Click(const X11Session& s, int x, int y, int button) {
  const long pid = ProgramAt(s, x, y);
  const std::string input = MoveTo(x, y) + "click " + std::to_string(button);
  PressAlone(s, x, y, button, "xdotool " + input);
  AfterInput(s, pid, input);
}

void Drag(const X11Session& s, int x0, int y0, int x1, int y1) {
  // Each step is taken before the next comes, as a hand's would be.
  const long pid = ProgramAt(s, x0, y0);
  const std::string press = MoveTo(x0, y0) + "mousedown 1";
  PressAlone(s, x0, y0, 1, "xdotool " + press);
  AfterInput(s, pid, press);
  for (const std::string& step : {MoveTo(x1, y1), std::string("mouseup 1")}) {
    RunX(s, "xdotool " + step);
    AfterInput(s, pid, step);
  }
}

void MovePointer(const X11Session& s, int x, int y) {
  const long pid = ProgramAt(s, x, y);
  RunX(s, "xdotool " + MoveTo(x, y));
  AfterInput(s, pid, MoveTo(x, y));
}

void Keys(const X11Session& s, const std::string& keys) {
  const long pid = ProgramWithFocus(s);
  RunX(s, "xdotool key " + keys);
  AfterInput(s, pid, keys);
}

void Type(const X11Session& s, const std::string& text) {
  const long pid = ProgramWithFocus(s);
  // At a typist's pace: the toolkit's file dialog reads the folders of a typed path in the
  // background and, typed at once, now and then takes the path for a folder to go to.
  RunX(s, "xdotool type --delay 30 " + Quote(text));
  AfterInput(s, pid, text);
}

int GrabScreen(const X11Session& s, std::vector<uint8_t>* rgb, int* width, int* height) {
  std::string raw = RunX(s, "import -window root -depth 8 rgb:-");
  if (raw.size() != static_cast<size_t>(s.screen_width) * s.screen_height * 3) return -1;
  rgb->assign(raw.begin(), raw.end());
  *width = s.screen_width;
  *height = s.screen_height;
  return 0;
}

void SeedPreferences(const X11Session& s, const std::string& lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  if (FILE* f = std::fopen((s.folder + "Velmor.EX.ini").c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

std::string SessionRoot(const X11Session& s) {
  return fs::path(s.folder).parent_path().parent_path().string() + "/";
}

int SaveScreenshot(const X11Session& s, const std::string& path) {
  int status = 0;
  RunX(s, "import -window root " + Quote(path), &status);
  return status == 0 ? 0 : -1;
}
