// The updater's window and run: log list, status line, "Exit", the newer-file dialog, the wait
// for the editor, the job, the closing question and the restart of the editor.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "platform/platform.h"
#include "updater/crc32.h"
#include "updater/date_value.h"
#include "updater/log_icons.h"
#include "updater/package_apply.h"
#include "updater/update_log.h"
#include "updater/update_run.h"
#include "updater/updater_app.h"

namespace {

// [SECTION] Identifiers
// The main window's controls keep their numbers 1 to 4.
enum UpdaterIds {
  kControlLog = 1,
  kControlExit = 2,
  kControlStatus = 3,
  kControlCredit = 4,
  kWindowUpdater = 100,
  kWindowNewerFile = 200,
  kNewerTextFirst = 201,    // seven lines, 201 to 207
  kNewerButtonFirst = 211,  // "Yes", "Yes, all", "No", "No, all": 211 to 214
};

const char kUpdaterExe[] = "Velmor.Updater.exe";

// [SECTION] State
// Answers of the newer-file dialog scripted by tests, front first.
std::deque<int> g_newer_script;
// "Exit" is pressed by itself once the job is done (tests).
bool g_press_exit = false;
// What the window showed when it closed, and whether "Exit" was enabled during the job.
std::vector<std::string> g_closing_log;
std::string g_closing_status;
std::vector<std::string> g_status_history;  // every status text of the run, in order
bool g_exit_enabled_during_job = false;
// The icon slot of each log line, newest first, kept beside the tree for the closing copy.
std::vector<int> g_line_icons;

// [SECTION] Log, status and servicing

void WindowLogLine(const std::string& text, int icon) {
  TreeInsertTop(kControlLog, text, icon);
  g_line_icons.insert(g_line_icons.begin(), icon);
}

void WindowSetStatus(const std::string& text) {
  SetControlText(kControlStatus, text);
  g_status_history.push_back(text);
}

// Repaints and throws away what the user did meanwhile: the close box has no effect while the
// job runs.
void WindowService() {
  ProcessMessages();
  DiscardEvents();
  if (ControlEnabled(kControlExit)) g_exit_enabled_during_job = true;
}

// [SECTION] Newer-file dialog

int WindowAskNewerFile(const std::string& path, int64_t existing_date, int64_t update_date) {
  if (OpenWindow(kWindowNewerFile, "Updater - Newer File ?", kCentred, kCentred, 400, 195,
                 kStyleCaption) != 0)
    return kNewerNo;
  const std::string lines[7] = {"Found a newer File than in the Update",
                                path,
                                "Date of exist file:",
                                FormatDateValue(existing_date),
                                "Date of update file:",
                                FormatDateValue(update_date),
                                "Overwrite the file?"};
  const int line_y[7] = {5, 25, 50, 70, 95, 115, 140};
  for (int i = 0; i < 7; ++i)
    AddStaticText(kNewerTextFirst + i, kWindowNewerFile, 10, line_y[i], 380, 20, lines[i],
                  kAlignCentre, false);
  const char* buttons[4] = {"Yes", "Yes, all", "No", "No, all"};
  const int button_x[4] = {10, 107, 204, 301};
  for (int i = 0; i < 4; ++i)
    AddPushButton(kNewerButtonFirst + i, kWindowNewerFile, button_x[i], 165, 89, 25, buttons[i]);
  ActivateWindow(kWindowNewerFile);
  DiscardEvents();
  int answer = 0;
  if (!g_newer_script.empty()) {
    ProcessMessages();
    answer = g_newer_script.front();
    g_newer_script.pop_front();
  }
  while (answer == 0) {
    // A termination signal answers as this window's close request does; its close request for
    // the main window is among the events dropped here.
    if (TerminationRequested()) {
      answer = kNewerNo;
      break;
    }
    Event event = WaitEvent();
    if (event.window != kWindowNewerFile) continue;
    if (event.kind == kEventClose) answer = kNewerNo;
    if (event.kind == kEventControl && event.id >= kNewerButtonFirst &&
        event.id < kNewerButtonFirst + 4)
      answer = event.id - kNewerButtonFirst + 1;
  }
  CloseWindow(kWindowNewerFile);
  DiscardEvents();
  return answer;
}

// [SECTION] Window

int CreateUpdaterWindow() {
  if (OpenWindow(kWindowUpdater, "Updater", kCentred, kCentred, 400, 425,
                 kStyleCaption | kStyleCloseBox) != 0)
    return -1;
  AddTreeView(kControlLog, kWindowUpdater, 10, 10, 380, 325);
  uint8_t rgb[kLogIconSize * kLogIconSize * 3];
  for (int slot = 0; slot < kLogIconCount; ++slot) {
    DrawLogIcon(slot, rgb);
    SetTreeIcon(kControlLog, slot, rgb, kLogIconSize, kLogIconSize, kLogIconTransparent);
  }
  AddStaticText(kControlStatus, kWindowUpdater, 10, 340, 380, 20, "", kAlignLeft, true);
  AddPushButton(kControlExit, kWindowUpdater, 10, 365, 380, 25, "Exit");
  AddStaticText(kControlCredit, kWindowUpdater, 10, 395, 380, 20,
                "Velmor.Updater - written for Velmor.EX by its developers", kAlignCentre, false);
  EnableControl(kControlExit, false);
  return 0;
}

void WaitForExit() {
  if (g_press_exit) {
    Event exit;
    exit.kind = kEventControl;
    exit.window = kWindowUpdater;
    exit.id = kControlExit;
    exit.sub = kSubClicked;
    PostEvent(exit);
  }
  for (;;) {
    // The close request of a termination signal may have been discarded during the job.
    if (TerminationRequested()) return;
    Event event = WaitEvent();
    if (event.window != kWindowUpdater) continue;
    if (event.kind == kEventClose) return;
    if (event.kind == kEventControl && event.id == kControlExit && ControlEnabled(kControlExit))
      return;
  }
}

void KeepClosingView() {
  g_closing_log.clear();
  int count = TreeLineCount(kControlLog);
  for (int i = 0; i < count; ++i) {
    int icon = i < static_cast<int>(g_line_icons.size()) ? g_line_icons[i] : -1;
    g_closing_log.push_back(std::to_string(icon) + " " + TreeLineText(kControlLog, i));
  }
  g_closing_status = ControlText(kControlStatus);
}

std::vector<int> ParseNumbers(const std::string& text) {
  std::vector<int> numbers;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    numbers.push_back(std::atoi(text.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  return numbers;
}

// VELMOR_UPDATER_TEST: "newer=<answers>;box=<answers>;exit", each part optional.
void ScriptFromEnvironment() {
  const char* value = std::getenv("VELMOR_UPDATER_TEST");
  if (!value) return;
  std::string text = value;
  std::vector<int> newer, boxes;
  bool exit = false, any_box = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t semicolon = text.find(';', start);
    if (semicolon == std::string::npos) semicolon = text.size();
    std::string part = text.substr(start, semicolon - start);
    if (part.rfind("newer=", 0) == 0) newer = ParseNumbers(part.substr(6));
    if (part.rfind("box=", 0) == 0) {
      boxes = ParseNumbers(part.substr(4));
      any_box = true;
    }
    if (part == "exit") exit = true;
    start = semicolon + 1;
  }
  ScriptUpdaterRun(newer, boxes, exit);
  if (!any_box) ScriptMessageBoxes({});
}

}  // namespace

void ScriptUpdaterRun(const std::vector<int>& newer_answers, const std::vector<int>& box_answers,
                      bool press_exit) {
  g_newer_script.assign(newer_answers.begin(), newer_answers.end());
  ScriptMessageBoxes(box_answers);
  g_press_exit = press_exit;
}

const std::vector<std::string>& UpdaterClosingLog() {
  return g_closing_log;
}
const std::string& UpdaterClosingStatus() {
  return g_closing_status;
}
const std::vector<std::string>& UpdaterStatusHistory() {
  return g_status_history;
}
bool UpdaterExitEnabledDuringJob() {
  return g_exit_enabled_during_job;
}

int RunUpdater(int argc, char** argv) {
  ScriptFromEnvironment();
  return RunUpdaterIn(ExecutableFolder(), argc, argv);
}

int RunUpdaterIn(const std::string& folder, int argc, char** argv) {
  g_closing_log.clear();
  g_closing_status.clear();
  g_exit_enabled_during_job = false;
  g_line_icons.clear();
  g_status_history.clear();
  // SIGTERM and SIGINT end the run through its shutdown, also when they come early: first thing.
  CloseOnTermination(kWindowUpdater);
  // 1. The installation folder, the lock that tells the editor the updater runs, the tables.
  if (SetProgramFolder(folder) != 0) return 1;
  HoldProgramLock(kUpdaterExe);
  Crc32Init();
  ResetAnswerForAll();
  // 2.-4. The window with its icons and controls; without it the run ends at once.
  if (PlatformStart(argc, argv) != 0) {
    std::fprintf(stderr, "Velmor.Updater needs a display.\n");
    return 1;
  }
  if (CreateUpdaterWindow() != 0) {
    PlatformStop();
    return 1;
  }
  Hooks hooks = {};
  hooks.message_box = ShowMessageBox;
  hooks.service_window = WindowService;
  InstallHooks(hooks);
  InstallUpdateLogHooks(
      {WindowLogLine, WindowSetStatus, WindowService, WindowAskNewerFile, TerminationRequested});
  ProcessMessages();
  // 5.-6. "start <program>": wait until the program has ended. A termination signal during the
  // wait ends the run without a job and without a restart (the program still runs).
  std::string program;
  if (argc > 1 && LowerAscii(argv[1]) == "start" && argc > 2) program = argv[2];
  bool program_ended = program.empty() || WaitForProgram(program) == 0;
  // 7.-8. Apply what was found, or build a package.
  std::vector<FoundPackage> found;
  if (program_ended) RunUpdateJob(std::time(nullptr), &found);
  // 9.-10. The user reads the log and ends the run.
  EnableControl(kControlExit, true);
  DiscardEvents();
  WaitForExit();
  // 11. The closing question, then the window goes. A termination signal skips the question:
  // the packages stay.
  if (!found.empty() && !TerminationRequested()) RemoveAppliedPackages(found);
  KeepClosingView();
  CloseWindow(kWindowUpdater);
  ResetUpdateLogHooks();
  ResetHooks();
  PlatformStop();
  // 12. The editor again, told not to hand over a second time.
  if (!program.empty() && program_ended && FileExists(program))
    StartProgram(NativePath(program), {"NoUpdate"}, ProgramFolder());
  return 0;
}
