// The updater's report hooks and their defaults.
#include "updater/update_log.h"

#include "common/hooks.h"

namespace {

void DefaultLogLine(const std::string&, int) {}
void DefaultSetStatus(const std::string&) {}
// Falls back on ServiceWindow from the common hooks, so a caller that installed only those still
// gets its window serviced.
void DefaultService() {
  ServiceWindow();
}
int DefaultAsk(const std::string&, int64_t, int64_t) {
  return kNewerNo;
}
// With this default, WaitForProgram ends only when the program is gone or its file can be opened
// exclusively.
bool DefaultStop() {
  return false;
}

// The installed report hooks, defaults where none was given.
UpdateLogHooks g_update_log_hooks = {DefaultLogLine, DefaultSetStatus, DefaultService, DefaultAsk,
                                     DefaultStop};

}  // namespace

// Each member falls back by itself, so the table never holds null and the wrappers below call
// through it unchecked. A null member also replaces a hook installed earlier: passing only
// log_line puts the other four back to their defaults.
void InstallUpdateLogHooks(const UpdateLogHooks& hooks) {
  g_update_log_hooks.log_line = hooks.log_line ? hooks.log_line : DefaultLogLine;
  g_update_log_hooks.set_status = hooks.set_status ? hooks.set_status : DefaultSetStatus;
  g_update_log_hooks.service_window = hooks.service_window ? hooks.service_window : DefaultService;
  g_update_log_hooks.ask_newer_file = hooks.ask_newer_file ? hooks.ask_newer_file : DefaultAsk;
  g_update_log_hooks.stop_requested = hooks.stop_requested ? hooks.stop_requested : DefaultStop;
}

void ResetUpdateLogHooks() {
  InstallUpdateLogHooks({nullptr, nullptr, nullptr, nullptr, nullptr});
}

void LogLine(const std::string& text, int icon) {
  g_update_log_hooks.log_line(text, icon);
}
void SetStatus(const std::string& text) {
  g_update_log_hooks.set_status(text);
}
void ServiceUpdateWindow() {
  g_update_log_hooks.service_window();
}
// Both dates are int64_t, so swapped arguments would compile unnoticed: the installed file's date
// goes first.
int AskNewerFile(const std::string& path, int64_t existing_date, int64_t update_date) {
  return g_update_log_hooks.ask_newer_file(path, existing_date, update_date);
}
bool StopRequested() {
  return g_update_log_hooks.stop_requested();
}
