// The figure styles of the starter library and the skeleton of each of the twelve frames: where
// head, torso, arms and legs are in every direction and walking step. Every part of a set is
// drawn on the same skeleton, so heads sit on every body, hair on every head and suits on every
// body of the set.
#pragma once

#include "tools/starter_art/canvas.h"

// [SECTION] Styles
struct Style {
  const char* folder;  // set folder name
  // Head fill box, the same in every view (the side view adds the nose in front of it).
  int head_x0, head_x1, head_y0, head_y1;
  // Face: eye rows and size, the columns of the viewer's left eye (the right one mirrors it),
  // the side view's eye column, the mouth row.
  int eye_y, eye_h, eye_w, eye_x, side_eye_x, mouth_y;
  // Body rows: neck top (hidden under the chin), first torso row, first leg row, lowest foot row.
  int neck_y, shoulder_y, hip_y, ground_y;
  // Front torso columns kCentre - torso_half .. kCentre + torso_half; side torso columns.
  int torso_half, side_torso_x0, side_torso_x1;
  int hand_y;  // last row of a hanging hand
};

extern const Style kNormalStyle;
extern const Style kChibiStyle;

// [SECTION] Frames
enum View { kViewBack = 0, kViewSide = 1, kViewFront = 2 };

struct Point {
  int x, y;
};

// One frame's skeleton. Limbs: in the front and back views index 0 is the limb on the viewer's
// left and 1 the one on the viewer's right; in the side view 0 is the far limb and 1 the near one
// (the side view faces right; the left view is its mirror).
struct Frame {
  Pen pen;
  const Style* s;
  int dir;   // row: 0 back, 1 right, 2 front, 3 left
  int view;  // kViewBack, kViewSide or kViewFront
  int step;  // column: 0 left foot forward, 1 standing, 2 right foot forward
  int bob;   // 1 in the walking steps: everything above the hips one row lower
  // Head box and body rows with the bob applied.
  int hx0, hx1, hy0, hy1;
  int shoulder_y, hip_y;
  Point shoulder[2], hand[2];
  Point hip[2], ankle[2];
  int lift[2];      // rows a foot is raised off the ground
  int arm_side[2];  // front and back: -1 the arm hangs on the viewer's left, +1 on the right
};

// The skeleton of frame (column, row) of a style, with its pen into the art.
Frame MakeFrame(Art* art, const Style& style, int column, int row);

// Calls draw(frame) for the twelve frames, back row first.
template <class Draw>
void ForEachFrame(Art* art, const Style& style, Draw draw) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) draw(MakeFrame(art, style, column, row));
}

// [SECTION] Limb shapes
// An arm from the shoulder down to the given row, `width` columns wide: in the front and back
// views it grows outward from the torso's side, in the side view it is a line to the hand.
void MaskArm(Mask* mask, const Frame& f, int i, int width, int to_y);
// A leg from the hip row down to the ankle, 3 columns wide plus `extra` on each side.
void MaskLeg(Mask* mask, const Frame& f, int i, int extra, int from_y, int to_y);
// The foot of a leg (2 rows; toes forward in the side view), `extra` columns larger each way.
void MaskFoot(Mask* mask, const Frame& f, int i, int extra);
// The torso from row y0 to y1, `extra` columns wider on each side than the body's.
void MaskTorso(Mask* mask, const Frame& f, int extra, int y0, int y1);
// The chest in profile: one column in front of the torso for two rows under the shoulder.
void MaskChest(Mask* mask, const Frame& f);
// The ankle's row (the foot lies below it).
int AnkleY(const Frame& f, int i);

// [SECTION] Drawing order
enum FigurePart { kPartArm, kPartLeg, kPartTorso, kPartSkirt };

// Calls paint(part, limb index) back to front: in the side view the far arm and leg, the torso,
// the near leg, a skirt over both legs, the near arm; seen from the front or back both legs, the
// torso, the skirt, both arms. Each part's outline falls over the parts before it, which draws
// the lines between them.
template <class Paint>
void ForEachPart(const Frame& f, Paint paint) {
  if (f.view == kViewSide) {
    paint(kPartArm, 0);
    paint(kPartLeg, 0);
    paint(kPartTorso, -1);
    paint(kPartLeg, 1);
    paint(kPartSkirt, -1);
    paint(kPartArm, 1);
  } else {
    paint(kPartLeg, 0);
    paint(kPartLeg, 1);
    paint(kPartTorso, -1);
    paint(kPartSkirt, -1);
    paint(kPartArm, 0);
    paint(kPartArm, 1);
  }
}

// The bare arms below row `from` at the widest build: clothes drawn over the body leave them and
// their outline free, so the body's forearms and hands stay in front of the clothes. In profile
// only the near arm counts; the far one is behind the torso.
void MaskBareArms(Mask* mask, const Frame& f, int from);
// Grows a mask by one pixel to the four sides.
void GrowMask(Mask* mask);

// [SECTION] Head shapes
// The plain skull every head of the set is drawn on: the head box with rounded corners. Hair
// that lies flat on the scalp (shaved heads, stubble) stays inside it.
void MaskSkullBox(Mask* mask, const Frame& f);
