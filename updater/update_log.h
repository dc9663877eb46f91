// How the updater's jobs report: log lines with icons, the status line, servicing the window and
// the newer-file question. The window or the velmor tool installs the hooks.
#pragma once

#include <cstdint>
#include <string>

// Icon slots of a log line.
enum LogIcon {
  kIconNone = -1,
  kIconFailure = 0,  // red cross: "Can't ", "Don't ", checksum errors
  kIconSuccess = 1,  // green tick
  kIconPackage = 2,  // yellow double arrow: "Updatefile: "
  kIconCreated = 3,  // sheet with a tick: a file written, a "create" to-do item
  kIconNotice = 4,   // yellow exclamation mark
  kIconSheet = 5,    // sheet of paper: a "delete" or "remove" to-do item
};

// Answers of the newer-file question.
enum NewerFileAnswer { kNewerYes = 1, kNewerYesAll = 2, kNewerNo = 3, kNewerNoAll = 4 };

struct UpdateLogHooks {
  void (*log_line)(const std::string& text, int icon);
  void (*set_status)(const std::string& text);
  // Processes pending window messages without waiting and discards their events.
  void (*service_window)();
  // path, date value of the installed file, date value of the file in the package -> answer.
  int (*ask_newer_file)(const std::string& path, int64_t existing_date, int64_t update_date);
  // True when the program is to end (a termination signal): waits give up.
  bool (*stop_requested)();
};

// Installs the hooks; a null member keeps the default (log and status dropped, servicing through
// the common hooks, the question answered "No", never stopped).
void InstallUpdateLogHooks(const UpdateLogHooks& hooks);
void ResetUpdateLogHooks();

void LogLine(const std::string& text, int icon);
void SetStatus(const std::string& text);
void ServiceUpdateWindow();
int AskNewerFile(const std::string& path, int64_t existing_date, int64_t update_date);
bool StopRequested();
