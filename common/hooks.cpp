// The installed user hooks and their stderr defaults.
#include "common/hooks.h"

#include <cstdio>

namespace {

int DefaultMessageBox(const std::string& title, const std::string& text, int buttons) {
  // Works on a copy because text is const; only carriage returns turn into spaces, so "a\r\nb"
  // prints as "a ", a line feed, then "b".
  std::string flat = text;
  for (char& c : flat)
    if (c == '\r') c = ' ';
  std::fprintf(stderr, "%s: %s\n", title.c_str(), flat.c_str());
  // Any value other than the two yes/no sets, even one outside MessageButtons, is answered with
  // kAnswerOk.
  return buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel ? kAnswerYes : kAnswerOk;
}
void DefaultShowProgress(const std::string&, const std::string&) {}
void DefaultSetProgressLine(const std::string&) {}
void DefaultHideProgress() {}
void DefaultServiceWindow() {}

// Filled by position, so the order must follow Hooks; the last two share one signature, and
// swapping them would still compile.
const Hooks kDefaultHooks = {DefaultMessageBox, DefaultShowProgress, DefaultSetProgressLine,
                             DefaultHideProgress, DefaultServiceWindow};

// The hooks in force; every member is non-null.
Hooks g_hooks = kDefaultHooks;

}  // namespace

// Replaces the whole set: a null member goes back to the default, not to the hook installed
// before. A member added to Hooks needs its own fallback here.
void InstallHooks(const Hooks& hooks) {
  g_hooks.message_box = hooks.message_box ? hooks.message_box : kDefaultHooks.message_box;
  g_hooks.show_progress = hooks.show_progress ? hooks.show_progress : kDefaultHooks.show_progress;
  g_hooks.set_progress_line =
      hooks.set_progress_line ? hooks.set_progress_line : kDefaultHooks.set_progress_line;
  g_hooks.hide_progress = hooks.hide_progress ? hooks.hide_progress : kDefaultHooks.hide_progress;
  g_hooks.service_window =
      hooks.service_window ? hooks.service_window : kDefaultHooks.service_window;
}

void ResetHooks() { g_hooks = kDefaultHooks; }

// Calls through without a null check, relying on InstallHooks to have replaced null members.
int MessageBox(const std::string& title, const std::string& text, int buttons) {
  return g_hooks.message_box(title, text, buttons);
}
void ShowProgress(const std::string& line1, const std::string& line2) {
  g_hooks.show_progress(line1, line2);
}
void SetProgressLine(const std::string& text) { g_hooks.set_progress_line(text); }
void HideProgress() { g_hooks.hide_progress(); }
void ServiceWindow() { g_hooks.service_window(); }
