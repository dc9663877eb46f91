// The progress window: created once at start-up, then only shown and hidden.
#include "editor/shell/progress_window.h"

#include "common/program_names.h"
#include "editor/shell/identifiers.h"
#include "platform/platform.h"

int CreateProgressWindow() {
  if (OpenWindow(kWindowProgress, kEditorTitle, kCentred, kCentred, 200, 60,
                 kStyleCaption | kStyleTopmost | kStyleTool) != 0)
    return -1;
  AddStaticText(kProgressLine1, kWindowProgress, 5, 10, 190, 20, "", kAlignCentre, false);
  AddStaticText(kProgressLine2, kWindowProgress, 5, 30, 190, 20, "", kAlignCentre, false);
  ShowWindow(kWindowProgress, true);
  return 0;
}

// Each change is painted at once: the operations that show progress run without returning to
// the event loop until they end.
void ProgressWindowShow(const std::string& line1, const std::string& line2) {
  SetControlText(kProgressLine1, line1);
  SetControlText(kProgressLine2, line2);
  ShowWindow(kWindowProgress, true);
  ActivateWindow(kWindowProgress);
  ProcessMessages();
}

void ProgressWindowSetLine(const std::string& text) {
  SetControlText(kProgressLine2, text);
  ProcessMessages();
}

void ProgressWindowHide() {
  ShowWindow(kWindowProgress, false);
}
