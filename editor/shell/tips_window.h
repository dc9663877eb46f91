// The tips window ("Did you know?").
#pragma once

#include "editor/shell/identifiers.h"

struct Event;
struct WindowRow;

enum TipsId {
  kTipsText = kWindowTips + 1,
  kTipsPrevious,
  kTipsNext,
  kTipsClose,
  kTipsDontShow,  // "Don't show me this again"
};

// Opens the tips window at tip "didyouknowentry" (tip 0 when that lies outside the tips); one that
// is open is closed first, which moves on to the next tip. Returns 0, or -1.
int OpenTipsWindow();
// Closes the window if it is open: the next opening shows the following tip, and the check box
// decides "opendidyouknow"; the composer window becomes active.
void CloseTipsWindow();
void TipsHandler(const Event& event);

extern const WindowRow kTipsWindowRow;
