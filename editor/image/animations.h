// The animations every character has besides the walk, derived from its own composed walk frames
// (a 72 x 128 cell, -1 empty) when they are shown or exported: the table of animations and the
// rules that turn a walk frame into a pose. Nothing of a stored character changes.
#pragma once

#include <vector>

#include "editor/image/layers.h"

enum AnimationId {
  kAnimationWalk = 0,
  kAnimationIdle,
  kAnimationRun,
  kAnimationJump,
  kAnimationHurt,
  kAnimationCollapse,
  kAnimationSpin,
  kAnimationCount,
};

// How a pose moves the walk frame it is made from. Every move is by whole pixels, so the pose
// holds only the walk frame's colours (and the flash colour): no blending.
struct AnimationPose {
  int column;      // the walk column (0 to 2) the pose is made from
  int turn;        // the direction row is the animation's row + turn, modulo 4 (spin)
  int upper_down;  // the part above the waist moved down by this many pixels (feet stay)
  int lean;        // the part above the waist moved this many pixels towards the facing side
  int lift;        // the whole frame moved up by this many pixels (negative: down)
  int knock;       // the whole frame moved this many pixels away from the facing side
  bool flash;      // every opaque pixel in kAnimationFlashColor
  bool lying;      // the frame turned a quarter, lying on the standing frame's lowest row
  int duration_ms;
};

struct AnimationInfo {
  const char* name;  // the word exports and `velmor --animations` use
  const AnimationPose* poses;
  int frame_count;
  bool loop;        // false: played once, the last frame held
  int frame_width;  // 24, or 32 where a pose lies down (the frame centred, feet on the bottom)
};
// By AnimationId; walk is first and is the cell's own frames (columns 0, 1, 2, 1 at 300 ms).
extern const AnimationInfo kAnimations[kAnimationCount];

// The waist: rows of a 32-pixel frame above this one are the upper body that breathes, leans and
// sinks; this row and those below (legs and feet) stay. The starter art's belts and hands sit on
// rows 19 to 21, so the hands go with the body and the feet never move.
constexpr int kAnimationWaistRow = 20;
// The hurt flash: the one colour a derived frame may have that the walk frames do not.
constexpr Color kAnimationFlashColor = MakeColor(255, 255, 255);
constexpr int kAnimationMaxFrameWidth = 32;

// The animation named by the word, or -1.
int AnimationByName(const char* name);

// Frame `frame` of the animation in direction `row` (the cell's rows: 0 back, 1 right, 2 front,
// 3 left), made from the cell: `out` gets kAnimations[animation].frame_width x 32 pixels, row by
// row, -1 empty. Returns 0, or -1 for an animation, row or frame out of range.
int DeriveAnimationFrame(const Color* cell, int animation, int row, int frame, Color* out);

// Every frame of the animation in the four directions as one picture: the rows as in the cell,
// one column per frame (frame_count x frame_width by 128), -1 empty. Returns 0, or -1.
int DeriveAnimationSheet(const Color* cell, int animation, std::vector<Color>* sheet, int* width);
