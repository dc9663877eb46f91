// The two figure styles and the frame skeletons: standing pose in the middle column, the two
// walking steps either side of it, with the upper body one row lower while the legs are apart.
#include "tools/starter_art/rig.h"

#include <cmath>

// Grown-up proportions: a head of 9 rows on a body of 18.
const Style kNormalStyle = {
    .folder = "normal",
    .head_x0 = 7,
    .head_x1 = 15,
    .head_y0 = 4,
    .head_y1 = 12,
    .eye_y = 8,
    .eye_h = 2,
    .eye_w = 1,
    .eye_x = 9,
    .side_eye_x = 14,
    .mouth_y = 11,
    .neck_y = 12,
    .shoulder_y = 16,
    .hip_y = 22,
    .ground_y = 30,
    .torso_half = 3,
    .side_torso_x0 = 8,
    .side_torso_x1 = 13,
    .hand_y = 23,
};

// Big heads on short bodies: a head of 13 rows on a body of 11.
const Style kChibiStyle = {
    .folder = "chibi",
    .head_x0 = 4,
    .head_x1 = 18,
    .head_y0 = 5,
    .head_y1 = 17,
    .eye_y = 11,
    .eye_h = 3,
    .eye_w = 2,
    .eye_x = 7,
    .side_eye_x = 15,
    .mouth_y = 15,
    .neck_y = 17,
    .shoulder_y = 20,
    .hip_y = 25,
    .ground_y = 30,
    .torso_half = 3,
    .side_torso_x0 = 8,
    .side_torso_x1 = 13,
    .hand_y = 25,
};

// [SECTION] Skeletons
Frame MakeFrame(Art* art, const Style& style, int column, int row) {
  Frame f = {};
  f.pen = FramePen(art, column, row, row == 3);
  f.s = &style;
  f.dir = row;
  f.view = row == 0 ? kViewBack : row == 2 ? kViewFront : kViewSide;
  f.step = column;
  f.bob = column == 1 ? 0 : 1;
  f.hx0 = style.head_x0;
  f.hx1 = style.head_x1;
  f.hy0 = style.head_y0 + f.bob;
  f.hy1 = style.head_y1 + f.bob;
  f.shoulder_y = style.shoulder_y + f.bob;
  f.hip_y = style.hip_y + f.bob;
  const int ankle_y = style.ground_y - 2;
  if (f.view != kViewSide) {
    // Step 0 puts the left foot forward: on the viewer's right seen from the front, on the
    // viewer's left seen from behind. The other foot is lifted, its arm swings forward.
    int forward = -1;
    if (column != 1) forward = (column == 0) == (f.view == kViewFront) ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
      const int side = i == 0 ? -1 : 1;
      f.arm_side[i] = side;
      const int inner = kCentre + side * (style.torso_half + 1);
      f.shoulder[i] = {inner, f.shoulder_y};
      f.hand[i] = {inner, style.hand_y + f.bob - (forward >= 0 && forward != i ? 1 : 0)};
      const int leg_centre = kCentre + side * (style.torso_half - 1);
      f.hip[i] = {leg_centre, f.hip_y};
      f.lift[i] = forward >= 0 && forward != i ? 2 : 0;
      f.ankle[i] = {leg_centre, ankle_y - f.lift[i]};
    }
  } else {
    // Facing right, the near limbs are the right ones: step 2 (right foot forward) swings the
    // near leg forward and the near arm back; step 0 the other way round.
    const int reach = 2;
    int near_leg = 0, near_arm = 0;
    if (column == 0) near_leg = -reach, near_arm = reach;
    if (column == 2) near_leg = reach, near_arm = -reach;
    const int leg_swing[2] = {-near_leg, near_leg};
    const int arm_swing[2] = {-near_arm, near_arm};
    for (int i = 0; i < 2; ++i) {
      f.shoulder[i] = {kCentre - 1, f.shoulder_y};
      f.hand[i] = {kCentre - 1 + arm_swing[i], style.hand_y + f.bob - (arm_swing[i] ? 1 : 0)};
      f.hip[i] = {kCentre, f.hip_y};
      f.lift[i] = leg_swing[i] < 0 ? 1 : 0;
      f.ankle[i] = {kCentre + leg_swing[i], ankle_y - f.lift[i]};
    }
  }
  return f;
}

int AnkleY(const Frame& f, int i) {
  return f.ankle[i].y;
}

// [SECTION] Limb shapes
void MaskArm(Mask* mask, const Frame& f, int i, int width, int to_y) {
  if (f.view != kViewSide) {
    const int inner = f.shoulder[i].x, outer = inner + f.arm_side[i] * (width - 1);
    const int x0 = inner < outer ? inner : outer, x1 = inner < outer ? outer : inner;
    MaskRect(mask, f.pen, x0, f.shoulder[i].y, x1, to_y);
    return;
  }
  const Point a = f.shoulder[i], b = f.hand[i];
  // The point of the shoulder-to-hand line on row to_y (the line may stop short of the hand).
  const double t = b.y == a.y ? 1.0 : static_cast<double>(to_y - a.y) / (b.y - a.y);
  const int end_x = static_cast<int>(std::floor(a.x + (b.x - a.x) * t + 0.5));
  MaskLine(mask, f.pen, a.x, a.y, end_x, to_y, width);
}

void MaskLeg(Mask* mask, const Frame& f, int i, int extra, int from_y, int to_y) {
  if (f.view != kViewSide) {
    MaskRect(mask, f.pen, f.hip[i].x - 1 - extra, from_y, f.hip[i].x + 1 + extra, to_y);
    return;
  }
  const Point a = f.hip[i], b = f.ankle[i];
  const double t0 = static_cast<double>(from_y - a.y) / (b.y - a.y);
  const double t1 = static_cast<double>(to_y - a.y) / (b.y - a.y);
  const int x0 = static_cast<int>(std::floor(a.x + (b.x - a.x) * t0 + 0.5));
  const int x1 = static_cast<int>(std::floor(a.x + (b.x - a.x) * t1 + 0.5));
  MaskLine(mask, f.pen, x0, from_y, x1, to_y, 3 + 2 * extra);
}

void MaskFoot(Mask* mask, const Frame& f, int i, int extra) {
  const int x = f.ankle[i].x, y = f.ankle[i].y;
  if (f.view != kViewSide) {
    // A little wider than the leg, outward.
    const int outward = i == 0 ? -1 : 1;
    const int x0 = x - 1 + (outward < 0 ? -1 : 0) - extra;
    const int x1 = x + 1 + (outward > 0 ? 1 : 0) + extra;
    MaskRect(mask, f.pen, x0, y + 1 - extra, x1, y + 2);
    return;
  }
  MaskSpan(mask, f.pen, y + 1 - extra, x - 1 - extra, x + 1 + extra);
  if (extra > 0) MaskSpan(mask, f.pen, y + 1, x - 1 - extra, x + 2 + extra);
  MaskSpan(mask, f.pen, y + 2, x - 1 - extra, x + 2 + extra);
}

void MaskTorso(Mask* mask, const Frame& f, int extra, int y0, int y1) {
  int x0 = kCentre - f.s->torso_half - extra, x1 = kCentre + f.s->torso_half + extra;
  if (f.view == kViewSide) x0 = f.s->side_torso_x0 - extra, x1 = f.s->side_torso_x1 + extra;
  for (int y = y0; y <= y1; ++y) {
    // Round shoulders: the first torso row is one column narrower at each end.
    const int cut = y == f.shoulder_y - extra && y == y0 ? 1 : 0;
    MaskSpan(mask, f.pen, y, x0 + cut, x1 - cut);
  }
}

void MaskChest(Mask* mask, const Frame& f) {
  if (f.view != kViewSide) return;
  MaskRect(mask, f.pen, f.s->side_torso_x1 + 1, f.shoulder_y + 1, f.s->side_torso_x1 + 1,
           f.shoulder_y + 2);
}

void GrowMask(Mask* mask) {
  Mask grown = *mask;
  for (int y = 0; y < kFrameHeight; ++y) {
    grown.row[y] |= (mask->row[y] << 1 | mask->row[y] >> 1) & ((1u << kFrameWidth) - 1);
    if (y > 0) grown.row[y] |= mask->row[y - 1];
    if (y + 1 < kFrameHeight) grown.row[y] |= mask->row[y + 1];
  }
  *mask = grown;
}

void MaskBareArms(Mask* mask, const Frame& f, int from) {
  Mask arms;
  ClearMask(&arms);
  for (int i = f.view == kViewSide ? 1 : 0; i < 2; ++i) MaskArm(&arms, f, i, 3, f.hand[i].y);
  for (int y = 0; y < from && y < kFrameHeight; ++y) arms.row[y] = 0;
  MaskAdd(mask, arms);
}

// [SECTION] Head shapes
void MaskSkullBox(Mask* mask, const Frame& f) {
  const bool big = f.s->head_x1 - f.s->head_x0 >= 13;
  static const int kTopSmall[] = {2, 1, 0}, kBottomSmall[] = {2, 1, 0};
  static const int kTopBig[] = {4, 2, 1, 0}, kBottomBig[] = {3, 1, 0};
  MaskRounded(mask, f.pen, f.hx0, f.hy0, f.hx1, f.hy1, big ? kTopBig : kTopSmall,
              big ? kBottomBig : kBottomSmall);
}
