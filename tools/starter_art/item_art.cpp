// Items of the first library and their colour variants: headgear over the hair, things held or
// carried, capes and cloaks. Headgear cuts away the hair that would stick out through its crown
// (delete group); a cape, a sword on the back, a staff and a spear lie behind the character
// where the body would hide them (behind flags).
#include "tools/starter_art/item_parts.h"

namespace {

// [SECTION] Headgear
// A pointed hat in the cloth colour with a band round it.
void DrawConeHat(Art* art, const Style& style, Rgb cloth_rgb, const Ramp& band_ramp) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(cloth_rgb));
  const Material band = AddRamp(art, 2, band_ramp);
  ForEachFrame(art, style, [&](const Frame& f) {
    // On the fringe line, the cone as high as the frame allows; its tip bends over and droops
    // (to the side seen from front or back, backwards in profile).
    const int brim = BrimRow(f);
    Mask m;
    ClearMask(&m);
    const int base = brim - 1;
    const int half = (f.hx1 - f.hx0) / 2 + 1;
    const int dir = f.view == kViewSide ? -1 : f.view == kViewFront ? 1 : -1;
    int tip_x = kCentre;
    for (int y = 0; y <= base; ++y) {
      const double t = static_cast<double>(base - y) / base;  // 0 at the base, 1 at the tip
      const int w = static_cast<int>(half * (1.0 - t) + 0.5);
      const int cx = kCentre + dir * static_cast<int>(3.0 * t * t + 0.5);
      if (y == 1) tip_x = cx;
      MaskSpan(&m, f.pen, y, cx - w, cx + w);
    }
    MaskPixel(&m, f.pen, tip_x + dir, 1);
    MaskPixel(&m, f.pen, tip_x + 2 * dir, 2);
    // The brim, wider than the head.
    const int wide = f.view == kViewSide ? 3 : 2;
    MaskSpan(&m, f.pen, brim, f.hx0 - wide, f.hx1 + wide);
    PaintPart(f.pen, m, cloth, kLitRound);
    // A band round the cone just over the brim, a shadow under the brim's edge.
    for (int x = 0; x < kFrameWidth; ++x) {
      const int dx = DrawnX(f.pen, x);
      if (InMask(m, dx, base) && InMask(m, dx, base - 1) && Get(f.pen, x, base) != kEntryOutline)
        Put(f.pen, x, base, ShadeOf(band, x % 3 == 0 ? kLight : kBase));
      if (InMask(m, dx, brim) && Get(f.pen, x, brim) != kEntryOutline)
        Put(f.pen, x, brim, ShadeOf(cloth, kDark));
    }
    CutHairAbove(f, m, brim - 1);
  });
}

void DrawHoodIn(Art* art, const Style& style, Rgb cloth_rgb, Rgb lining_rgb) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(cloth_rgb));
  const Material lining = AddRamp(art, 2, RampOf(lining_rgb));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    static const int kTop[] = {3, 1, 0}, kTopBig[] = {4, 2, 1, 0};
    const int* top = f.hx1 - f.hx0 >= 13 ? kTopBig : kTop;
    Mask m, face;
    ClearMask(&m);
    ClearMask(&face);
    const int drape = f.shoulder_y + 1;
    if (f.view == kViewSide) {
      MaskRounded(&m, f.pen, f.hx0 - 2, f.hy0 - 2, f.hx1 + 1, f.hy1, top, nullptr);
      MaskRect(&m, f.pen, s.side_torso_x0 - 1, f.hy1, s.side_torso_x1 + 1, drape);
      MaskRect(&m, f.pen, f.hx0 - 3, f.hy0 + 2, f.hx0 - 2, f.hy1);
      // The face shows in front of the ear.
      MaskRect(&face, f.pen, kCentre + 1, s.eye_y + f.bob - 2, f.hx1 + 2, f.hy1 + 1);
    } else {
      MaskRounded(&m, f.pen, f.hx0 - 2, f.hy0 - 2, f.hx1 + 2, f.hy1 + 1, top, nullptr);
      MaskRect(&m, f.pen, kCentre - s.torso_half - 2, f.hy1, kCentre + s.torso_half + 2, drape);
      if (f.view == kViewFront) {
        static const int kCut[] = {1, 0};
        MaskRounded(&face, f.pen, f.hx0, s.eye_y + f.bob - 2, f.hx1, f.hy1 + 1, kCut, kCut);
      } else {
        MaskPixel(&m, f.pen, kCentre - 1, f.hy0 - 3);
        MaskPixel(&m, f.pen, kCentre, f.hy0 - 3);
      }
    }
    MaskSubtract(&m, face);
    PaintPart(f.pen, m, cloth, kLitRound);
    if (f.view == kViewBack)
      for (int y = f.hy0 - 1; y <= f.hy1; ++y) {
        PutOver(f.pen, kCentre, y, ShadeOf(cloth, kDark));
        PutOver(f.pen, kCentre - 1, y, ShadeOf(cloth, kLight));
      }
    // The hood's shadowed inside along the top of the face.
    Mask rim = face;
    GrowMask(&rim);
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x)
        if (InMask(rim, x, y) && InMask(m, x, y) && y < s.eye_y + f.bob + s.eye_h)
          Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(lining, kBase));
    CutHairAbove(f, m, f.hy0);
  });
}

// A helmet with a plume on its crest, or with horns.
void DrawHelm(Art* art, const Style& style, bool horns) {
  StartArt(art);
  const Material steel = AddRamp(art, 1, Steel());
  const Material plume = AddRamp(art, 2, horns ? RampOf(226, 214, 180) : RampOf(200, 50, 50));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int brow = s.eye_y + f.bob - 1;
    static const int kTop[] = {3, 1, 0}, kTopBig[] = {4, 2, 1, 0};
    const int* top = f.hx1 - f.hx0 >= 13 ? kTopBig : kTop;
    Mask m;
    ClearMask(&m);
    if (f.view == kViewBack) {
      MaskRounded(&m, f.pen, f.hx0 - 1, f.hy0 - 2, f.hx1 + 1, f.hy1 - 1, top, nullptr);
    } else if (f.view == kViewFront) {
      MaskRounded(&m, f.pen, f.hx0 - 1, f.hy0 - 2, f.hx1 + 1, brow - 1, top, nullptr);
      MaskRect(&m, f.pen, f.hx0 - 1, brow, f.hx0, s.mouth_y + f.bob - 1);
      MaskRect(&m, f.pen, f.hx1, brow, f.hx1 + 1, s.mouth_y + f.bob - 1);
      MaskRect(&m, f.pen, kCentre, brow, kCentre, brow + s.eye_h);
    } else {
      MaskRounded(&m, f.pen, f.hx0 - 1, f.hy0 - 2, f.hx1 + 1, brow - 1, top, nullptr);
      MaskRect(&m, f.pen, f.hx0 - 1, brow, kCentre - 1, f.hy1);
      MaskPixel(&m, f.pen, f.hx1 + 1, brow);
    }
    PaintPart(f.pen, m, steel, kLitMetal);
    if (f.view == kViewBack) {
      // A ridge over the crown and a rim along the neck guard.
      for (int y = f.hy0 - 1; y < f.hy1 - 2; ++y) Put(f.pen, kCentre, y, ShadeOf(steel, kLight));
      for (int y = f.hy0; y < f.hy1 - 2; ++y) Put(f.pen, kCentre + 1, y, ShadeOf(steel, kDark));
      for (int x = f.hx0; x <= f.hx1; ++x)
        PutOver(f.pen, x, f.hy1 - 2, ShadeOf(steel, x % 3 == 1 ? kLight : kDark));
    }
    // A band with rivets along the lower edge of the bowl, a plume on the crest.
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(m, DrawnX(f.pen, x), brow - 1) && f.view != kViewBack)
        Put(f.pen, x, brow - 1, ShadeOf(steel, x % 3 == 1 ? kLight : kDark));
    Mask p;
    ClearMask(&p);
    if (horns) {
      // Curving out of the temples and up.
      if (f.view == kViewSide) {
        MaskLine(&p, f.pen, kCentre - 1, f.hy0 + 1, kCentre + 1, f.hy0 - 1, 2);
        MaskLine(&p, f.pen, kCentre + 2, f.hy0 - 2, kCentre + 2, f.hy0 - 3, 1);
      } else {
        for (int side = -1; side <= 1; side += 2) {
          const int x = side < 0 ? f.hx0 - 1 : f.hx1 + 1;
          MaskLine(&p, f.pen, x, f.hy0 + 2, x + 2 * side, f.hy0, 2);
          MaskLine(&p, f.pen, x + 2 * side + (side > 0 ? 1 : 0), f.hy0 - 1,
                   x + 2 * side + (side > 0 ? 1 : 0), f.hy0 - 3, 1);
        }
      }
      PaintPart(f.pen, p, plume, kLitLimb);
    } else {
      if (f.view == kViewSide) {
        MaskRect(&p, f.pen, f.hx0 + 2, f.hy0 - 3, f.hx0 + 7, f.hy0 - 3);
        MaskRect(&p, f.pen, f.hx0, f.hy0 - 2, f.hx0 + 1, f.hy0 + 1);
      } else {
        MaskRect(&p, f.pen, kCentre - 1, f.hy0 - 4, kCentre + 1, f.hy0 - 2);
      }
      PaintPart(f.pen, p, plume, kLitHair);
    }
    Mask both = m;
    MaskAdd(&both, p);
    CutHairAbove(f, both, brow);
  });
}

void DrawHelmet(Art* art, const Style& style) {
  DrawHelm(art, style, false);
}
void DrawHornedHelmet(Art* art, const Style& style) {
  DrawHelm(art, style, true);
}

void DrawCrownIn(Art* art, const Style& style, const Ramp& metal, Rgb gem_rgb) {
  StartArt(art);
  const Material gold = AddRamp(art, 1, metal);
  const Material gem = AddRamp(art, 2, RampOf(gem_rgb));
  ForEachFrame(art, style, [&](const Frame& f) {
    const int band = f.hy0 - 1;
    const int x0 = f.hx0 + 1, x1 = f.view == kViewSide ? f.hx1 - 2 : f.hx1 - 1;
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, x0, band, x1, band + 1);
    for (int x = x0; x <= x1; x += 2) MaskPixel(&m, f.pen, x, band - 1);
    MaskPixel(&m, f.pen, x0, band - 2);
    MaskPixel(&m, f.pen, x1, band - 2);
    MaskPixel(&m, f.pen, (x0 + x1) / 2, band - 2);
    PaintPart(f.pen, m, gold, kLitMetal);
    const int mid = (x0 + x1) / 2;
    if (f.view != kViewBack) {
      Put(f.pen, mid, band + 1, ShadeOf(gem, kBase));
      Put(f.pen, mid, band, ShadeOf(gem, kLight));
    }
  });
}

void DrawCap(Art* art, const Style& style) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(150, 50, 60));
  const Material feather = AddRamp(art, 2, RampOf(236, 230, 200));
  ForEachFrame(art, style, [&](const Frame& f) {
    const int brim = BrimRow(f) - 1;
    Mask m;
    ClearMask(&m);
    // A soft cap sagging to one side.
    static const int kTop[] = {3, 1, 0};
    MaskRounded(&m, f.pen, f.hx0 - 1, f.hy0 - 2, f.hx1 + 1, brim, kTop, nullptr);
    if (f.view == kViewSide) {
      MaskRect(&m, f.pen, f.hx0 - 3, f.hy0, f.hx0 - 1, f.hy0 + 2);
    } else {
      MaskRect(&m, f.pen, f.hx1 + 1, f.hy0, f.hx1 + 2, f.hy0 + 2);
    }
    PaintPart(f.pen, m, cloth, kLitRound);
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(m, DrawnX(f.pen, x), brim)) Put(f.pen, x, brim, ShadeOf(cloth, kDark));
    Mask p;
    ClearMask(&p);
    const int fx = f.view == kViewSide ? f.hx0 - 1 : f.view == kViewFront ? f.hx1 - 1 : f.hx0 + 1;
    const int lean = f.view == kViewSide ? -1 : f.view == kViewFront ? 1 : -1;
    MaskLine(&p, f.pen, fx, f.hy0, fx + 3 * lean, f.hy0 - 4, 2);
    PaintPart(f.pen, p, feather, kLitLimb);
    Mask both = m;
    MaskAdd(&both, p);
    CutHairAbove(f, both, brim);
  });
}

void DrawBandanaIn(Art* art, const Style& style, Rgb cloth_rgb) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(cloth_rgb));
  ForEachFrame(art, style, [&](const Frame& f) {
    const int y = BrimRow(f) - 1;
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, f.hx0 - 1, y - 1, f.hx1 + 1, y);
    if (f.view == kViewBack) {
      MaskRect(&m, f.pen, kCentre - 1, y + 1, kCentre, y + 4);
      MaskRect(&m, f.pen, kCentre + 1, y + 1, kCentre + 1, y + 3);
    } else if (f.view == kViewSide) {
      MaskRect(&m, f.pen, f.hx0 - 2, y, f.hx0 - 1, y + 3);
      MaskPixel(&m, f.pen, f.hx0 - 3, y + 3);
    }
    PaintPart(f.pen, m, cloth, kLitFlat);
    // White spots.
    for (int x = f.hx0; x <= f.hx1; x += 3) PutOver(f.pen, x, y - 1, ShadeOf(cloth, kLight));
  });
}

void DrawGlasses(Art* art, const Style& style) {
  StartArt(art);
  const Material frame = AddRamp(art, 1, RampOf(120, 100, 80));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int y0 = s.eye_y + f.bob - 1, y1 = s.eye_y + f.bob + s.eye_h;
    const uint8_t rim = ShadeOf(frame, kDark), shine = ShadeOf(frame, kLight);
    if (f.view == kViewFront) {
      for (int side = 0; side < 2; ++side) {
        auto at = [&](int x) { return side == 0 ? x : 2 * kCentre - x; };
        const int x0 = s.eye_x - 2, x1 = s.eye_x + s.eye_w;
        // Lit top rim, dark sides and bottom.
        for (int x = x0; x <= x1; ++x) {
          Put(f.pen, at(x), y0, rim);
          Put(f.pen, at(x), y1, kEntryOutline);
        }
        for (int y = y0 + 1; y < y1; ++y) {
          Put(f.pen, at(x0), y, kEntryOutline);
          Put(f.pen, at(x1), y, kEntryOutline);
        }
        Put(f.pen, at(x0 + 1), y0, shine);
      }
      for (int x = s.eye_x + s.eye_w + 1; x < 2 * kCentre - s.eye_x - s.eye_w; ++x)
        Put(f.pen, x, y0 + 1, rim);
      Put(f.pen, f.hx0 - 1, y0 + 1, rim);
      Put(f.pen, f.hx1 + 1, y0 + 1, rim);
    } else if (f.view == kViewSide) {
      const int ex = s.side_eye_x;
      for (int y = y0; y <= y1; ++y) Put(f.pen, ex + 1, y, kEntryOutline);
      Put(f.pen, ex, y0, rim);
      Put(f.pen, ex, y1, kEntryOutline);
      for (int x = kCentre - 1; x < ex; ++x) Put(f.pen, x, y0 + 1, rim);
      Put(f.pen, ex + 1, y0, shine);
    } else {
      // From behind only the ends of the temples show.
      Put(f.pen, f.hx0 - 1, y0 + 1, rim);
      Put(f.pen, f.hx0 - 2, y0 + 1, kEntryOutline);
      Put(f.pen, f.hx1 + 1, y0 + 1, rim);
      Put(f.pen, f.hx1 + 2, y0 + 1, kEntryOutline);
    }
  });
}

void DrawEyepatch(Art* art, const Style& style) {
  StartArt(art);
  const Material leather = AddRamp(art, 1, RampOf(70, 50, 44));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int y = s.eye_y + f.bob;
    const uint8_t strap = ShadeOf(leather, kDark);
    if (f.view == kViewFront) {
      // Over the right eye (the viewer's left), the strap across the brow.
      Mask m;
      ClearMask(&m);
      MaskRect(&m, f.pen, s.eye_x - 1, y, s.eye_x + s.eye_w - 1, y + s.eye_h - 1);
      PaintPart(f.pen, m, leather, kLitRound);
      for (int x = s.eye_x + s.eye_w; x <= f.hx1; ++x)
        Put(f.pen, x, y - 1 - (x - s.eye_x - s.eye_w) / 3, strap);
      for (int x = f.hx0; x < s.eye_x - 1; ++x) Put(f.pen, x, y, strap);
    } else if (f.view == kViewSide) {
      // Facing right the patch is on the near side.
      Mask m;
      ClearMask(&m);
      MaskRect(&m, f.pen, s.side_eye_x - 1, y, s.side_eye_x, y + s.eye_h - 1);
      PaintPart(f.pen, m, leather, kLitRound);
      for (int x = f.hx0 + 1; x < s.side_eye_x - 2; ++x) Put(f.pen, x, y - 1, strap);
    } else {
      for (int x = f.hx0 - 1; x <= f.hx1 + 1; ++x) Put(f.pen, x, y - 1, strap);
      Put(f.pen, kCentre, y, ShadeOf(leather, kBase));
    }
  });
}

void DrawWizardHat(Art* art, const Style& style) {
  DrawConeHat(art, style, {64, 70, 150}, Gold());
}
void DrawWitchHat(Art* art, const Style& style) {
  DrawConeHat(art, style, {50, 44, 60}, RampOf(130, 70, 160));
}
void DrawHood(Art* art, const Style& style) {
  DrawHoodIn(art, style, {96, 110, 80}, {70, 50, 40});
}
void DrawHoodRed(Art* art, const Style& style) {
  DrawHoodIn(art, style, {180, 40, 44}, {90, 30, 34});
}
void DrawHoodBlack(Art* art, const Style& style) {
  DrawHoodIn(art, style, {52, 50, 62}, {30, 28, 36});
}
void DrawHoodMonk(Art* art, const Style& style) {
  DrawHoodIn(art, style, {130, 96, 64}, {80, 56, 40});
}
void DrawCrown(Art* art, const Style& style) {
  DrawCrownIn(art, style, Gold(), {200, 30, 60});
}
void DrawCrownSilver(Art* art, const Style& style) {
  DrawCrownIn(art, style, RampOf(200, 204, 214), {60, 110, 210});
}
void DrawBandana(Art* art, const Style& style) {
  DrawBandanaIn(art, style, {200, 60, 50});
}
void DrawBandanaBlue(Art* art, const Style& style) {
  DrawBandanaIn(art, style, {50, 80, 160});
}

// [SECTION] Carried
constexpr int kHoodPoint[] = {2, 1, 0};

// A cape to the knees, or a cloak to the ankles; a cloak may have its hood down on the back
// and a collar (group 3).
struct CapeSpec {
  Rgb cloth, lining;
  bool cloak;
  bool hood;
  bool collar;
  Rgb collar_rgb;
};

void DrawCapeIn(Art* art, const Style& style, const CapeSpec& c) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(c.cloth));
  const Material lining = AddRamp(art, 2, RampOf(c.lining));
  const Material collar = c.collar ? AddRamp(art, 3, RampOf(c.collar_rgb)) : 0;
  art->res.behind = kBehindRight | kBehindFront | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int top = f.shoulder_y - 1;
    const int hem = c.cloak ? s.ground_y - 1 : (f.hip_y + s.ground_y) / 2 + 1;
    const int sway = f.step == 1 ? 0 : 1;
    Mask m;
    ClearMask(&m);
    for (int y = top; y <= hem; ++y) {
      const int grow = (y - top) * 2 / (hem - top);
      if (f.view == kViewSide) {
        const int back = s.side_torso_x0 - 1 - (y - top) / 3 - (y > top + 3 ? sway : 0);
        MaskSpan(&m, f.pen, y, back, s.side_torso_x1 - 2);
      } else {
        int x0 = kCentre - s.torso_half - 3 - grow, x1 = kCentre + s.torso_half + 3 + grow;
        if (y == hem && sway) (f.step == 0 ? x1 : x0) += f.step == 0 ? -1 : 1;
        MaskSpan(&m, f.pen, y, x0, x1);
      }
    }
    PaintPart(f.pen, m, cloth, kLitFlat);
    if (f.view == kViewBack) {
      // Folds down the back, the collar over the shoulders.
      for (int y = top + 2; y < hem; ++y) {
        const int spread = (y - top) / 4;
        for (int fold : {kCentre - 3 - spread, kCentre + 1, kCentre + 4 + spread}) {
          if (y < top + 4 && fold == kCentre + 1) continue;
          PutOver(f.pen, fold, y, ShadeOf(cloth, kDark));
          PutOver(f.pen, fold - 1, y, ShadeOf(cloth, kLight));
        }
      }
      for (int x = kCentre - s.torso_half - 2; x <= kCentre + s.torso_half + 2; ++x)
        Put(f.pen, x, top, ShadeOf(cloth, kLight));
    } else {
      // Seen from the front its lining shows inside the hem; the body hides all but the edges.
      if (f.view == kViewFront) {
        Mask inside = m;
        Mask outside;
        for (int y = 0; y < kFrameHeight; ++y) outside.row[y] = ~m.row[y];
        GrowMask(&outside);
        GrowMask(&outside);
        MaskSubtract(&inside, outside);
        PaintFill(f.pen, inside, lining, kLitFlat);
      }
    }
    if (c.hood) {
      // The hood lies in folds between the shoulders.
      Mask h;
      ClearMask(&h);
      if (f.view == kViewSide) {
        MaskRect(&h, f.pen, s.side_torso_x0 - 2, top - 1, s.side_torso_x0, top + 3);
      } else {
        MaskRounded(&h, f.pen, kCentre - 3, top, kCentre + 3, top + 4, nullptr, kHoodPoint);
      }
      PaintPart(f.pen, h, cloth, kLitRound);
      if (f.view == kViewBack) PutOver(f.pen, kCentre, top + 2, ShadeOf(cloth, kDeep));
    }
    if (c.collar) {
      Mask k;
      ClearMask(&k);
      if (f.view == kViewSide) {
        MaskRect(&k, f.pen, s.side_torso_x0 - 2, top - 1, s.side_torso_x1 - 1, top);
      } else {
        MaskRect(&k, f.pen, kCentre - s.torso_half - 3, top - 1, kCentre + s.torso_half + 3, top);
      }
      PaintPart(f.pen, k, collar, kLitHair);
    }
  });
}

constexpr CapeSpec kCape = {{170, 40, 50}, {226, 190, 80}, false, false, false, {}};
constexpr CapeSpec kCapeBlue = {{50, 80, 160}, {220, 220, 230}, false, false, false, {}};
constexpr CapeSpec kCloakRanger = {{70, 100, 60}, {110, 84, 56}, true, true, false, {}};
constexpr CapeSpec kCloakTravel = {{120, 94, 70}, {90, 70, 56}, true, true, false, {}};
constexpr CapeSpec kCloakRoyal = {{150, 30, 50}, {226, 190, 80}, true,
                                  false,         true,           {240, 236, 226}};
constexpr CapeSpec kCloakShadow = {{46, 44, 56}, {120, 40, 60}, true, true, false, {}};

void DrawBackpack(Art* art, const Style& style) {
  StartArt(art);
  const Material canvas = AddRamp(art, 1, RampOf(150, 120, 80));
  const Material straps = AddRamp(art, 2, Leather());
  const Material roll = AddRamp(art, 3, RampOf(80, 110, 150));
  const Material buckle = AddRamp(art, 4, Steel());
  art->res.behind = kBehindRight | kBehindFront | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int top = f.shoulder_y, bottom = f.hip_y - 1;
    Mask pack, bedroll;
    ClearMask(&pack);
    ClearMask(&bedroll);
    if (f.view == kViewSide) {
      // Behind the back, a bedroll on top.
      MaskRect(&pack, f.pen, s.side_torso_x0 - 3, top, s.side_torso_x0, bottom);
      MaskRect(&bedroll, f.pen, s.side_torso_x0 - 3, top - 2, s.side_torso_x0 + 1, top - 1);
    } else {
      MaskRect(&pack, f.pen, kCentre - s.torso_half, top, kCentre + s.torso_half, bottom);
      MaskRect(&bedroll, f.pen, kCentre - s.torso_half - 2, top - 2, kCentre + s.torso_half + 2,
               top - 1);
    }
    PaintPart(f.pen, pack, canvas, kLitRound);
    PaintPart(f.pen, bedroll, roll, kLitLimb);
    if (f.view == kViewBack) {
      // A flap with a buckle, straps round the bedroll.
      for (int x = kCentre - s.torso_half; x <= kCentre + s.torso_half; ++x)
        Put(f.pen, x, top + 2, ShadeOf(canvas, kDeep));
      Put(f.pen, kCentre, top + 3, ShadeOf(buckle, kLight));
      for (int k : {kCentre - 2, kCentre + 2})
        for (int y = top - 2; y <= top - 1; ++y) Put(f.pen, k, y, ShadeOf(straps, kBase));
    } else if (f.view == kViewSide) {
      Put(f.pen, s.side_torso_x0 - 2, top - 2, ShadeOf(straps, kBase));
      Put(f.pen, s.side_torso_x0 - 2, top - 1, ShadeOf(straps, kDark));
    }
  });
}

void DrawSword(Art* art, const Style& style) {
  StartArt(art);
  const Material blade = AddRamp(art, 1, Steel());
  const Material hilt = AddRamp(art, 2, Gold());
  const Material sheath = AddRamp(art, 3, Leather());
  art->res.behind = kBehindRight | kBehindFront | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    // Slung across the back: the hilt over the right shoulder, the tip at the left hip.
    Point pommel, tip;
    if (f.view == kViewSide) {
      pommel = {f.s->side_torso_x0 - 3, f.shoulder_y - 5};
      tip = {f.s->side_torso_x0 + 3, f.hip_y + 3};
    } else {
      const int side = f.view == kViewBack ? 1 : -1;
      // The hilt stands clear of the head, however wide the style draws it.
      const int clear = kCentre - f.hx0 + 2 > 7 ? kCentre - f.hx0 + 2 : 7;
      pommel = {kCentre + side * clear, f.shoulder_y - 5};
      tip = {kCentre - side * 5, f.hip_y + 3};
    }
    const int dx = tip.x - pommel.x, dy = tip.y - pommel.y;
    auto along = [&](int k, int of) {
      return Point{pommel.x + dx * k / of, pommel.y + dy * k / of};
    };
    const Point guard = along(3, 14), guard_end = along(4, 14);
    Mask m;
    ClearMask(&m);
    MaskLine(&m, f.pen, guard_end.x, guard_end.y, tip.x, tip.y, 2);
    PaintPart(f.pen, m, sheath, kLitLimb);
    Put(f.pen, tip.x, tip.y, ShadeOf(hilt, kDark));
    ClearMask(&m);
    MaskLine(&m, f.pen, pommel.x, pommel.y, guard.x, guard.y, 1);
    PaintPart(f.pen, m, hilt, kLitLimb);
    Put(f.pen, pommel.x, pommel.y, ShadeOf(blade, kLight));
    ClearMask(&m);
    MaskLine(&m, f.pen, guard.x - 2, guard.y + 1, guard.x + 2, guard.y - 1, 1);
    PaintPart(f.pen, m, hilt, kLitMetal);
  });
}

void DrawShield(Art* art, const Style& style) {
  StartArt(art);
  const Material face = AddRamp(art, 1, RampOf(60, 90, 160));
  const Material rim = AddRamp(art, 2, Steel());
  const Material emblem = AddRamp(art, 3, Gold());
  const Material wood = AddRamp(art, 4, Wood());
  // On the left arm: far from the viewer facing right, so behind the body there.
  art->res.behind = kBehindRight;
  ForEachFrame(art, style, [&](const Frame& f) {
    const int top = f.shoulder_y + 1, bottom = f.hip_y + 2;
    int cx = kCentre + 6;
    if (f.view == kViewBack) cx = kCentre - 6;
    if (f.view == kViewSide) cx = kCentre - 1;
    const bool front_face = f.view == kViewFront || f.dir == 3;
    // A heater shield: straight top, sides curving to a point.
    Mask m;
    ClearMask(&m);
    for (int y = top; y <= bottom; ++y) {
      const int from_bottom = bottom - y;
      const int half = from_bottom >= 4 ? 3 : from_bottom >= 2 ? 2 : from_bottom;
      MaskSpan(&m, f.pen, y, cx - half, cx + half - (f.view == kViewSide ? 0 : 0));
    }
    if (front_face) {
      PaintPart(f.pen, m, face, kLitRound);
      PaintBorder(f.pen, m, ShadeOf(rim, kBase));
      for (int y = top + 2; y <= bottom - 2; ++y) Put(f.pen, cx, y, ShadeOf(emblem, kBase));
      for (int x = cx - 1; x <= cx + 1; ++x) Put(f.pen, x, top + 3, ShadeOf(emblem, kLight));
    } else {
      PaintPart(f.pen, m, wood, kLitFlat);
      PaintBorder(f.pen, m, ShadeOf(rim, kDark));
      for (int x = cx - 2; x <= cx + 2; ++x) Put(f.pen, x, top + 3, ShadeOf(wood, kDeep));
    }
  });
}

// A pole carried upright in one hand: beside the body seen from the front or the back, behind
// it in profile, where the head would hide it otherwise.
void DrawPole(Art* art, const Style& style, bool staff) {
  StartArt(art);
  const Material wood = AddRamp(art, 1, Wood());
  const Material head = AddRamp(art, 2, staff ? RampOf(90, 180, 220) : Steel());
  art->res.behind = kBehindRight | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    // The staff in the left hand, the spear in the right.
    const bool viewer_right = (f.view == kViewFront) == staff;
    int x = viewer_right ? kCentre + 8 : kCentre - 8;
    if (f.view == kViewSide) x = kCentre + 2;
    const int top = staff ? 3 : 4, foot = f.s->ground_y - (f.view == kViewSide ? 1 : 0);
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, x, top, x + (staff ? 1 : 0), foot);
    PaintPart(f.pen, m, wood, kLitLimb);
    // A grip where the hand holds it.
    if (f.view != kViewSide) {
      const int grip = f.hand[viewer_right ? 1 : 0].y - 1;
      for (int y = grip; y <= grip + 1; ++y) {
        Put(f.pen, x, y, ShadeOf(wood, kDeep));
        if (staff) Put(f.pen, x + 1, y, ShadeOf(wood, kDeep));
      }
    }
    ClearMask(&m);
    if (staff) {
      MaskOval(&m, f.pen, x - 1, 0, x + 2, 3);
      PaintPart(f.pen, m, head, kLitRound);
      Put(f.pen, x, 1, ShadeOf(head, kLight));
    } else {
      MaskRect(&m, f.pen, x, 0, x, top - 1);
      MaskRect(&m, f.pen, x - 1, 2, x + 1, top - 2);
      PaintPart(f.pen, m, head, kLitMetal);
    }
  });
}

void DrawStaff(Art* art, const Style& style) {
  DrawPole(art, style, true);
}
void DrawSpear(Art* art, const Style& style) {
  DrawPole(art, style, false);
}

}  // namespace

const Design kItemDesigns[] = {
    {"backpack", DrawBackpack},
    {"bandana", DrawBandana},
    {"bandana_blue", DrawBandanaBlue},
    {"cap", DrawCap},
    {"cape", DrawWith<DrawCapeIn, kCape>},
    {"cape_blue", DrawWith<DrawCapeIn, kCapeBlue>},
    {"cloak_ranger", DrawWith<DrawCapeIn, kCloakRanger>},
    {"cloak_royal", DrawWith<DrawCapeIn, kCloakRoyal>},
    {"cloak_shadow", DrawWith<DrawCapeIn, kCloakShadow>},
    {"cloak_travel", DrawWith<DrawCapeIn, kCloakTravel>},
    {"crown", DrawCrown},
    {"crown_silver", DrawCrownSilver},
    {"eyepatch", DrawEyepatch},
    {"glasses", DrawGlasses},
    {"hat_witch", DrawWitchHat},
    {"helmet", DrawHelmet},
    {"hood", DrawHood},
    {"hood_black", DrawHoodBlack},
    {"hood_monk", DrawHoodMonk},
    {"hood_red", DrawHoodRed},
    {"horned_helmet", DrawHornedHelmet},
    {"shield", DrawShield},
    {"spear", DrawSpear},
    {"staff", DrawStaff},
    {"sword", DrawSword},
    {"wizard_hat", DrawWizardHat},
    {nullptr, nullptr},
};
