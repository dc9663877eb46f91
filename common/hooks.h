// The few ways the Qt-free core reaches the user: message boxes, the progress window and servicing
// the window during long work. Each program installs its own hooks at start; until then the
// defaults write to stderr and answer message boxes with their first button.
#pragma once

#include <string>

// Button sets of a message box.
enum MessageButtons { kButtonsOk = 0, kButtonsYesNo = 1, kButtonsOkCancel = 2, kButtonsYesNoCancel = 3 };

// Answers, numbered as the platform's message boxes number them.
enum MessageAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct Hooks {
  // Shows a message box and returns the answer (a MessageAnswer).
  int (*message_box)(const std::string& title, const std::string& text, int buttons);
  void (*show_progress)(const std::string& line1, const std::string& line2);
  void (*set_progress_line)(const std::string& text);
  void (*hide_progress)();
  // Processes pending window messages without waiting (long operations call it between steps).
  void (*service_window)();
};

// Installs hooks; a null member keeps the default (stderr) behaviour for that hook.
void InstallHooks(const Hooks& hooks);
// Back to the stderr defaults.
void ResetHooks();

int MessageBox(const std::string& title, const std::string& text, int buttons = kButtonsOk);
void ShowProgress(const std::string& line1, const std::string& line2);
void SetProgressLine(const std::string& text);
void HideProgress();
void ServiceWindow();
