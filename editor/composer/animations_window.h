// The "Animations" window: the chosen animation of the character playing in the four directions
// at twice the size on the composer's background, the list of the animations and the frame
// timing. It follows every change of the character at once, as the preview does.
#pragma once

#include <string>

#include "editor/shell/identifiers.h"

struct WindowRow;

enum AnimationsId {
  kAnimationsTimer = kWindowAnimations + 1,  // one tick per frame, at the frame's duration
  kAnimationsPictureFirst,                   // rows 0 back, 1 right, 2 front, 3 left
  kAnimationsOptionFirst = kAnimationsPictureFirst + 4,  // one per AnimationId, walk first
  kAnimationsTimingLabel = kAnimationsOptionFirst + 16,
  kAnimationsTiming,  // every frame's duration, the shown one in brackets
  kAnimationsLoop,    // "looping" or "once, the last frame held"
  kAnimationsClose,
};

// The list's option of the animation (an AnimationId).
inline int AnimationsOption(int animation) {
  return kAnimationsOptionFirst + animation;
}

// How long an animation played once holds its last frame before it plays again, so that the
// window keeps showing it.
constexpr int kAnimationsHoldMs = 1200;

// Opens the window centred, playing the animation chosen last (idle at first), or brings the
// open one to the front. Returns 0, or -1.
int OpenAnimationsWindow();
// Closes the window if it is open; the composer window becomes active.
void CloseAnimationsWindow();
// Chooses the animation (an AnimationId): played from its first frame. Out of range does nothing.
void ChooseAnimation(int animation);
// The next frame, as the window's timer moves on: the last frame of a looping animation goes
// round to the first, that of one played once is held for kAnimationsHoldMs first.
void AdvanceAnimationsFrame();
// The text of the frame timing: every frame's duration, the one of `frame` in brackets.
std::string AnimationTimingText(int animation, int frame);

extern const WindowRow kAnimationsWindowRow;
