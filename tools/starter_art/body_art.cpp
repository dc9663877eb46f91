// Bodies: skin (group 1), underwear (group 2) and shoes (group 3) on the set's skeleton. The
// builds differ in arm and chest width within the room every suit covers.
#include "tools/starter_art/designs.h"

namespace {

struct Build {
  int arm_width;  // 2 slim, 3 broad
  bool top;       // a band over the chest
  bool muscles;   // chest and belly lines
  int cloth_r, cloth_g, cloth_b;
};

void DrawBody(Art* art, const Style& style, const Build& b) {
  StartArt(art);
  const Material skin = AddRamp(art, 1, SkinRamp());
  const Material cloth = AddRamp(art, 2, RampOf(b.cloth_r, b.cloth_g, b.cloth_b));
  const Material shoes = AddRamp(art, 3, RampOf(120, 78, 50));
  ForEachFrame(art, style, [&](const Frame& f) {
    Mask m;
    // The neck, in the shadow of the chin.
    ClearMask(&m);
    MaskRect(&m, f.pen, kCentre - 1, style.neck_y + f.bob, kCentre + 1, f.shoulder_y);
    if (f.view == kViewSide)
      MaskRect(&m, f.pen, kCentre - 2, style.neck_y + f.bob, kCentre, f.shoulder_y);
    PaintPart(f.pen, m, skin, kLitLimb);
    ForEachPart(f, [&](FigurePart part, int i) {
      ClearMask(&m);
      if (part == kPartLeg) {
        MaskLeg(&m, f, i, 0, f.hip_y, AnkleY(f, i));
        if (f.view == kViewSide && i == 0) {
          PaintPartDarker(f.pen, m, skin, kLitLimb);
        } else {
          PaintPart(f.pen, m, skin, kLitLimb);
        }
        ClearMask(&m);
        MaskFoot(&m, f, i, 0);
        PaintPart(f.pen, m, shoes, kLitFlat);
        // The shorts' leg, over the line the leg drew across the hips (a near leg in profile
        // comes after the torso).
        ClearMask(&m);
        MaskLeg(&m, f, i, 0, f.hip_y - 1, f.hip_y + 1);
        PaintFill(f.pen, m, cloth, kLitFlat);
      } else if (part == kPartArm) {
        MaskArm(&m, f, i, b.arm_width, f.hand[i].y);
        if (f.view == kViewSide && i == 0) {
          PaintPartDarker(f.pen, m, skin, kLitLimb);
        } else {
          PaintPart(f.pen, m, skin, kLitLimb);
        }
      } else if (part == kPartTorso) {
        MaskTorso(&m, f, 0, f.shoulder_y, f.hip_y - 1);
        // A chest that shows in profile.
        if (b.top || b.muscles) MaskChest(&m, f);
        PaintPart(f.pen, m, skin, kLitRound);
        if (b.muscles && f.view == kViewFront) {
          for (int x = kCentre - 2; x <= kCentre + 2; ++x)
            if (x != kCentre) Put(f.pen, x, f.shoulder_y + 2, ShadeOf(skin, kDark));
          Put(f.pen, kCentre, f.shoulder_y + 3, ShadeOf(skin, kDark));
        }
        // Underwear: a band over the chest, shorts over the hips and the tops of both legs.
        if (b.top) {
          ClearMask(&m);
          MaskTorso(&m, f, 0, f.shoulder_y + 1, f.shoulder_y + 2);
          MaskChest(&m, f);
          PaintFill(f.pen, m, cloth, kLitFlat);
        }
        ClearMask(&m);
        MaskTorso(&m, f, 0, f.hip_y - 2, f.hip_y - 1);
        for (int k = 0; k < 2; ++k) MaskLeg(&m, f, k, 0, f.hip_y, f.hip_y + 1);
        PaintPart(f.pen, m, cloth, kLitFlat);
      }
    });
  });
}

void DrawSlim(Art* art, const Style& style) {
  DrawBody(art, style, Build{2, false, false, 226, 222, 206});
}
void DrawBroad(Art* art, const Style& style) {
  DrawBody(art, style, Build{3, false, true, 226, 222, 206});
}
void DrawSlender(Art* art, const Style& style) {
  DrawBody(art, style, Build{2, true, false, 236, 226, 216});
}
void DrawCurvy(Art* art, const Style& style) {
  DrawBody(art, style, Build{3, true, false, 236, 226, 216});
}

}  // namespace

const Design kBodyDesigns[] = {
    {"broad", DrawBroad}, {"curvy", DrawCurvy}, {"slender", DrawSlender},
    {"slim", DrawSlim},   {nullptr, nullptr},
};
