// The updater's window and run: log list, status line, "Exit", the newer-file dialog, the wait
// for the editor, the job, the closing question and the restart of the editor.
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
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

// [SECTION] State
// What tests answer in place of a user; the newer-file answers are taken from the front.
UpdaterTestHooks g_test_hooks;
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
  if (g_test_hooks.on_status) g_test_hooks.on_status(text);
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
  ShowWindow(kWindowNewerFile, true);
  ActivateWindow(kWindowNewerFile);
  DiscardEvents();
  int answer = 0;
  std::vector<int>& script = g_test_hooks.newer_answers;
  if (!script.empty()) {
    ProcessMessages();
    answer = script.front();
    script.erase(script.begin());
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
  if (OpenWindow(kWindowUpdater, kUpdaterTitle, kCentred, kCentred, 400, 425,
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
  // A window nobody sees cannot be answered: the user must read the log and press "Exit".
  ShowWindow(kWindowUpdater, true);
  ActivateWindow(kWindowUpdater);
  return 0;
}

void WaitForExit() {
  if (g_test_hooks.press_exit) {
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

}  // namespace

void SetUpdaterTestHooks(const UpdaterTestHooks& hooks) {
  g_test_hooks = hooks;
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
  // A write beyond the file-size limit then fails with a log line instead of ending the run.
  signal(SIGXFSZ, SIG_IGN);
  // The installation folder, the lock that tells the editor the updater runs, the tables.
  if (SetProgramFolder(folder) != 0) return 1;
  HoldProgramLock(kUpdaterExe);
  Crc32Init();
  ResetAnswerForAll();
  // Without its window the run ends at once: nobody could read the log.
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
  // "start <program>": the program must have ended before its files are replaced. A termination
  // signal during the wait ends the run without a job and without a restart (the program still
  // runs).
  std::string program;
  if (argc > 1 && LowerAscii(argv[1]) == "start" && argc > 2) program = argv[2];
  bool program_ended = program.empty() || WaitForProgram(program) == 0;
  // Apply the packages found, or build one when there is none.
  std::vector<FoundPackage> found;
  if (program_ended) RunUpdateJob(std::time(nullptr), &found);
  // The user reads the log and ends the run.
  EnableControl(kControlExit, true);
  DiscardEvents();
  WaitForExit();
  // The question whether to delete the applied packages, then the window goes. A termination
  // signal skips the question: the packages stay.
  if (!found.empty() && !TerminationRequested()) RemoveAppliedPackages(found);
  KeepClosingView();
  CloseWindow(kWindowUpdater);
  ResetUpdateLogHooks();
  ResetHooks();
  PlatformStop();
  // The editor again, told not to hand over a second time.
  if (!program.empty() && program_ended && FileExists(program))
    StartProgram(NativePath(program), {"NoUpdate"}, ProgramFolder());
  return 0;
}
