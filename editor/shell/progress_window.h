// The progress window: two centred lines that name a long operation and its object.
#pragma once

#include <string>

// Creates the window with both lines empty, showing from now on as an operation does (start-up
// only). Returns 0, or -1.
int CreateProgressWindow();
// True while an operation shows progress, whether or not it has lasted long enough to be on the
// screen.
bool ProgressShowing();
// The hooks the editor installs for ShowProgress, SetProgressLine and HideProgress.
void ProgressWindowShow(const std::string& line1, const std::string& line2);
void ProgressWindowSetLine(const std::string& text);
void ProgressWindowHide();
