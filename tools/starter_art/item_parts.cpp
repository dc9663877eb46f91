// The materials, headgear rows and hands the item designs share.
#include "tools/starter_art/item_parts.h"

// [SECTION] Materials
Ramp Steel() {
  return RampOf(176, 184, 196);
}
Ramp Gold() {
  return RampOf(232, 186, 56);
}
Ramp Wood() {
  return RampOf(140, 96, 56);
}
Ramp Leather() {
  return RampOf(110, 70, 44);
}

// [SECTION] Headgear
int BrimRow(const Frame& f) {
  return f.s->eye_y + f.bob - 2;
}

void CutHairAbove(const Frame& f, const Mask& hat, int brim) {
  Mask keep = hat;
  GrowMask(&keep);
  const uint8_t hole = DeleteEntry(f.pen.art);
  const int bottom = brim < f.hy0 + 1 ? brim : f.hy0 + 1;
  for (int y = 0; y < bottom; ++y)
    for (int x = f.hx0; x <= f.hx1; ++x)
      if (!InMask(keep, DrawnX(f.pen, x), y)) Put(f.pen, x, y, hole);
}

// [SECTION] Hands
// Seen from the front the right hand is on the viewer's left (limb 0), from behind on the
// right (limb 1); in profile it is the near hand facing right and the far one facing left.
static Grip GripOf(const Frame& f, bool right) {
  Grip g{};
  if (f.view == kViewSide) {
    const bool near = right == (f.dir == 1);
    const int i = near ? 1 : 0;
    g.fist = {f.hand[i].x, f.hand[i].y - 1};
    g.out = 1;
    g.side = true;
    g.far = !near;
    return g;
  }
  const bool viewer_left = right == (f.view == kViewFront);
  const int i = viewer_left ? 0 : 1;
  g.out = viewer_left ? -1 : 1;
  g.fist = {f.hand[i].x + g.out, f.hand[i].y - 1};
  return g;
}

Grip RightGrip(const Frame& f) {
  return GripOf(f, true);
}
Grip LeftGrip(const Frame& f) {
  return GripOf(f, false);
}

void PaintHeld(const Grip& g, const Pen& pen, const Mask& mask, Material material,
               Lighting lighting) {
  if (g.far) {
    PaintPartDarker(pen, mask, material, lighting);
  } else {
    PaintPart(pen, mask, material, lighting);
  }
}

// [SECTION] Tables
const Design* const kItemKindDesigns[] = {kHeadgearDesigns, kWornDesigns, kHeldDesigns, kPetDesigns,
                                          nullptr};
