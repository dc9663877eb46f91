// Things worn on the face, at the neck, on the back and at the waist: masks and glasses,
// scarves and necklaces, a quiver and wings, belts and bags. Each family is one drawing with a
// row of parameters per piece.
#include <algorithm>

#include "tools/starter_art/item_parts.h"

namespace {

// [SECTION] Masks
enum MaskKind { kDomino, kCloth };

struct FaceMask {
  MaskKind kind;
  Rgb cloth;
};

void DrawFaceMask(Art* art, const Style& style, const FaceMask& fm) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(fm.cloth));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int eye = s.eye_y + f.bob;
    Mask m;
    ClearMask(&m);
    if (fm.kind == kDomino) {
      if (f.view == kViewFront) {
        MaskRect(&m, f.pen, f.hx0, eye - 1, f.hx1, eye + s.eye_h - 1);
      } else if (f.view == kViewSide) {
        MaskRect(&m, f.pen, s.side_eye_x - 2, eye - 1, f.hx1 + 1, eye + s.eye_h - 1);
      } else {
        MaskRect(&m, f.pen, f.hx0 - 1, eye, f.hx1 + 1, eye);
      }
      PaintPart(f.pen, m, cloth, f.view == kViewBack ? kLitFlat : kLitRound);
      // The eyes look through.
      if (f.view == kViewFront) {
        for (int y = eye; y < eye + s.eye_h; ++y)
          for (int x = s.eye_x; x < s.eye_x + s.eye_w; ++x) {
            Put(f.pen, x, y, kEntryBackground);
            Put(f.pen, 2 * kCentre - x, y, kEntryBackground);
          }
      } else if (f.view == kViewSide) {
        for (int y = eye; y < eye + s.eye_h; ++y) Put(f.pen, s.side_eye_x, y, kEntryBackground);
      }
    } else {
      // Over the nose and mouth, its knot at the back.
      const int top = eye + s.eye_h;
      if (f.view == kViewFront) {
        static const int kChin[] = {2, 1, 0};
        MaskRounded(&m, f.pen, f.hx0, top, f.hx1, f.hy1, nullptr, kChin);
      } else if (f.view == kViewSide) {
        MaskRect(&m, f.pen, kCentre, top, f.hx1 + 1, f.hy1 - 1);
        MaskRect(&m, f.pen, kCentre - 2, top, kCentre - 1, top);
      } else {
        MaskRect(&m, f.pen, f.hx0 - 1, top, f.hx1 + 1, top);
        MaskRect(&m, f.pen, kCentre, top + 1, kCentre + 1, top + 3);
      }
      PaintPart(f.pen, m, cloth, kLitFlat);
      if (f.view == kViewFront)
        for (int x = f.hx0 + 1; x < f.hx1; x += 2)
          PutOver(f.pen, x, top + 2, ShadeOf(cloth, kDark));
    }
  });
}

constexpr FaceMask kMaskDomino = {kDomino, {40, 40, 52}};
constexpr FaceMask kMaskCloth = {kCloth, {60, 64, 80}};
constexpr FaceMask kMaskBandit = {kCloth, {170, 50, 44}};

// [SECTION] Lenses
enum LensKind { kSunglasses, kGoggles, kRoundRims };

struct Lenses {
  LensKind kind;
  Rgb frame, glass;
};

void DrawLenses(Art* art, const Style& style, const Lenses& l) {
  StartArt(art);
  const Material frame = AddRamp(art, 1, RampOf(l.frame));
  const Material glass = AddRamp(art, 2, RampOf(l.glass));
  const Material strap = l.kind == kGoggles ? AddRamp(art, 3, Leather()) : 0;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int eye = s.eye_y + f.bob;
    const int y0 = eye - 1, y1 = eye + s.eye_h - (l.kind == kGoggles ? 0 : 1);
    const uint8_t side = l.kind == kGoggles ? ShadeOf(strap, kBase) : ShadeOf(frame, kDark);
    // A lens over the eye in the box, its rim in the frame colour; thin rims leave the eye free
    // behind clear glass.
    auto lens = [&](int x0, int x1) {
      Mask m;
      ClearMask(&m);
      MaskRect(&m, f.pen, x0, y0, x1, y1);
      PaintPart(f.pen, m, glass, kLitRound);
      Put(f.pen, x0, y0, ShadeOf(glass, kLight));
      PaintBorder(f.pen, m, ShadeOf(frame, kBase));
      Put(f.pen, x0, y0, ShadeOf(frame, kLight));
      if (l.kind == kRoundRims)
        for (int y = y0 + 1; y < y1; ++y)
          for (int x = x0 + 1; x < x1; ++x) Put(f.pen, x, y, kEntryBackground);
    };
    if (f.view == kViewFront) {
      const int x0 = s.eye_x - 1, x1 = s.eye_x + s.eye_w;
      lens(x0, x1);
      lens(2 * kCentre - x1, 2 * kCentre - x0);
      for (int x = x1 + 1; x < 2 * kCentre - x1; ++x) Put(f.pen, x, y0 + 1, ShadeOf(frame, kDark));
      for (int x = f.hx0 - 1; x < x0; ++x) Put(f.pen, x, y0 + 1, side);
      for (int x = 2 * kCentre - x0 + 1; x <= f.hx1 + 1; ++x) Put(f.pen, x, y0 + 1, side);
    } else if (f.view == kViewSide) {
      const int ex = s.side_eye_x;
      for (int x = f.hx0 - 1; x < ex; ++x) Put(f.pen, x, y0 + 1, side);
      lens(ex, ex + 1);
    } else {
      for (int x = f.hx0 - 1; x <= f.hx1 + 1; ++x)
        if (l.kind == kGoggles || x < f.hx0 + 1 || x > f.hx1 - 1) Put(f.pen, x, y0 + 1, side);
      if (l.kind == kGoggles) Put(f.pen, kCentre, y0 + 1, ShadeOf(frame, kLight));
    }
  });
}

constexpr Lenses kSunglassesSpec = {kSunglasses, {50, 46, 50}, {60, 70, 90}};
constexpr Lenses kGogglesBrass = {kGoggles, {200, 160, 70}, {120, 200, 220}};
constexpr Lenses kRoundGlasses = {kRoundRims, {232, 186, 56}, {200, 226, 236}};

// [SECTION] At the neck
enum NeckKind { kScarf, kNecklace };

struct Neck {
  NeckKind kind;
  bool stripes;  // a scarf striped in group 2
  bool pendant;  // a large stone on the necklace
  Rgb main, second;
};

void DrawNeck(Art* art, const Style& style, const Neck& n) {
  StartArt(art);
  const Material main = AddRamp(art, 1, RampOf(n.main));
  const Material second = AddRamp(art, 2, RampOf(n.second));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int sy = f.shoulder_y;
    Mask m;
    ClearMask(&m);
    if (n.kind == kScarf) {
      // Wound round the neck, one end hanging in front, the other blowing back.
      if (f.view == kViewSide) {
        MaskRect(&m, f.pen, kCentre - 3, f.hy1, kCentre + 1, sy);
        const int sway = f.step == 1 ? 0 : 1;
        MaskRect(&m, f.pen, kCentre - 5 - sway, sy - 1, kCentre - 4, sy);
        MaskPixel(&m, f.pen, kCentre - 6 - sway, sy + 1);
      } else {
        MaskRect(&m, f.pen, kCentre - 3, f.hy1, kCentre + 3, sy);
        const int tail = f.view == kViewFront ? kCentre - 2 : kCentre + 1;
        MaskRect(&m, f.pen, tail, sy + 1, tail + 1, sy + 5);
      }
      PaintPart(f.pen, m, main, kLitRound);
      if (n.stripes)
        for (int y = f.hy1; y <= sy + 5; y += 2)
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, DrawnX(f.pen, x), y)) Put(f.pen, x, y, ShadeOf(second, kBase));
      if (f.view != kViewSide) {
        const int tail = f.view == kViewFront ? kCentre - 2 : kCentre + 1;
        for (int x = tail; x <= tail + 1; ++x) Put(f.pen, x, sy + 5, ShadeOf(second, kLight));
      }
    } else {
      // A chain over the collar bones down to a stone.
      if (f.view == kViewFront) {
        for (int x = kCentre - 2; x <= kCentre + 2; ++x) {
          const int y = sy + (x == kCentre - 2 || x == kCentre + 2 ? 0 : 1);
          Put(f.pen, x, y, ShadeOf(main, x < kCentre ? kLight : kBase));
        }
        Mask p;
        ClearMask(&p);
        if (n.pendant) {
          MaskRect(&p, f.pen, kCentre - 1, sy + 2, kCentre + 1, sy + 3);
          MaskPixel(&p, f.pen, kCentre, sy + 4);
        } else {
          MaskPixel(&p, f.pen, kCentre, sy + 2);
        }
        PaintPart(f.pen, p, second, kLitRound);
        Put(f.pen, kCentre, sy + 2, ShadeOf(second, kLight));
      } else if (f.view == kViewSide) {
        Put(f.pen, s.side_torso_x1, sy, ShadeOf(main, kLight));
        Put(f.pen, s.side_torso_x1 + 1, sy + 1, ShadeOf(second, n.pendant ? kBase : kLight));
      } else {
        for (int x = kCentre - 1; x <= kCentre + 1; ++x)
          Put(f.pen, x, f.hy1 + 1, ShadeOf(main, kBase));
      }
    }
  });
}

constexpr Neck kScarfRed = {kScarf, false, false, {190, 50, 50}, {236, 220, 190}};
constexpr Neck kScarfStriped = {kScarf, true, false, {60, 110, 170}, {236, 230, 214}};
constexpr Neck kNecklaceGold = {kNecklace, false, false, {232, 186, 56}, {200, 40, 60}};
constexpr Neck kNecklaceAmulet = {kNecklace, false, true, {200, 204, 214}, {60, 180, 150}};

// [SECTION] On the back
enum BackKind { kQuiver, kAngelWings, kBatWings };

struct BackSpec {
  BackKind kind;
  Rgb main, second;
};

// One wing seen from behind, spreading out from the shoulder blade on `side` (-1 or +1).
void MaskWing(Mask* m, const Frame& f, int side, bool bat) {
  // The upper edge rises outwards to the wing's tip; the lower edge (feathers or membrane
  // points) climbs towards it.
  static const int kRise[7] = {0, 1, 2, 3, 4, 5, 3};
  const int root = kCentre + side * 2, top = f.shoulder_y - 3;
  for (int k = 0; k <= 6; ++k) {
    const int x = root + side * (k + 1);
    const int y0 = top - kRise[k];
    const int y1 = bat ? f.shoulder_y + 4 - (k % 2) * 2 - k / 2 : f.hip_y + 1 - k;
    for (int y = y0; y <= y1; ++y) MaskPixel(m, f.pen, x, y);
  }
}

void DrawBack(Art* art, const Style& style, const BackSpec& b) {
  StartArt(art);
  const Material main = AddRamp(art, 1, RampOf(b.main));
  const Material second = AddRamp(art, 2, RampOf(b.second));
  art->res.behind = kBehindRight | kBehindFront | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    Mask m;
    ClearMask(&m);
    if (b.kind == kQuiver) {
      // Over the right shoulder, its arrows' feathers standing up behind the head.
      Point top, bottom;
      if (f.view == kViewSide) {
        top = {s.side_torso_x0 - 1, f.shoulder_y - 2};
        bottom = {s.side_torso_x0 + 1, f.hip_y};
      } else {
        const int side = f.view == kViewBack ? 1 : -1;
        top = {kCentre + side * 5, f.shoulder_y - 2};
        bottom = {kCentre + side * 1, f.hip_y};
      }
      MaskLine(&m, f.pen, top.x, top.y, bottom.x, bottom.y, 3);
      PaintPart(f.pen, m, main, kLitLimb);
      Mask a;
      ClearMask(&a);
      for (int k = -1; k <= 1; ++k)
        MaskRect(&a, f.pen, top.x + k, top.y - 3 + (k == 0 ? -1 : 0), top.x + k, top.y - 1);
      PaintPart(f.pen, a, second, kLitLimb);
      for (int y = top.y + 2; y < bottom.y; y += 3)
        for (int k = -1; k <= 1; ++k)
          PutOver(f.pen, (top.x * (bottom.y - y) + bottom.x * (y - top.y)) / (bottom.y - top.y) + k,
                  y, ShadeOf(main, kDeep));
      return;
    }
    const bool bat = b.kind == kBatWings;
    if (f.view == kViewSide) {
      // The far wing hides behind the near one; the near wing rises behind the back.
      for (int k = 0; k <= 5; ++k) {
        const int x = s.side_torso_x0 - 1 - k;
        const int y0 = f.shoulder_y - 4 - (k < 4 ? k : 7 - k) - (f.step == 1 ? 0 : 1);
        const int y1 = bat ? f.shoulder_y + 3 - k % 2 * 2 : f.hip_y - k / 2;
        for (int y = y0; y <= y1; ++y) MaskPixel(&m, f.pen, x, y);
      }
    } else {
      MaskWing(&m, f, -1, bat);
      MaskWing(&m, f, 1, bat);
    }
    PaintPart(f.pen, m, main, bat ? kLitFlat : kLitRound);
    // Feathers or the ribs of the membrane.
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x)
        if (InMask(m, x, y) && (bat ? x % 3 == 0 : (y + x / 2) % 3 == 0))
          Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(bat ? second : main, bat ? kBase : kDark));
  });
}

constexpr BackSpec kQuiverSpec = {kQuiver, {120, 76, 44}, {220, 60, 50}};
constexpr BackSpec kAngelWingsSpec = {kAngelWings, {244, 242, 236}, {220, 210, 180}};
constexpr BackSpec kBatWingsSpec = {kBatWings, {80, 50, 70}, {50, 30, 44}};

// [SECTION] At the waist
enum WaistKind { kBelt, kSash, kCoinBag, kPouch, kSatchel };

struct Waist {
  WaistKind kind;
  Rgb main, second;
};

void DrawWaist(Art* art, const Style& style, const Waist& w) {
  StartArt(art);
  const Material main = AddRamp(art, 1, RampOf(w.main));
  const Material second = AddRamp(art, 2, RampOf(w.second));
  // Bags hang at the right hip (the pouch at the left), hidden by the body from the far side.
  if (w.kind == kCoinBag || w.kind == kSatchel) art->res.behind = kBehindRightHand;
  if (w.kind == kPouch) art->res.behind = kBehindLeftHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int y = f.hip_y - 2;
    Mask arms;
    ClearMask(&arms);
    MaskBareArms(&arms, f, 0);
    GrowMask(&arms);
    Mask m;
    ClearMask(&m);
    if (w.kind == kBelt || w.kind == kSash) {
      if (f.view == kViewSide) {
        MaskSpan(&m, f.pen, y, s.side_torso_x0, s.side_torso_x1);
      } else {
        MaskSpan(&m, f.pen, y, kCentre - s.torso_half, kCentre + s.torso_half);
      }
      if (w.kind == kSash) {
        // The knot's ends hang at the left hip.
        const int x = f.view == kViewSide    ? s.side_torso_x0
                      : f.view == kViewFront ? kCentre + 2
                                             : kCentre - 2;
        if (f.view == kViewFront || f.view == kViewBack || f.dir == 3)
          MaskRect(&m, f.pen, x, y + 1, x, y + 3);
      }
      MaskSubtract(&m, arms);
      PaintPart(f.pen, m, main, kLitFlat);
      if (w.kind == kBelt && f.view == kViewFront) {
        Put(f.pen, kCentre, y, ShadeOf(second, kLight));
        Put(f.pen, kCentre + 1, y, ShadeOf(second, kDark));
      }
      if (w.kind == kBelt && f.view == kViewSide)
        Put(f.pen, s.side_torso_x1, y, ShadeOf(second, kBase));
      return;
    }
    const bool right = w.kind != kPouch;
    const Grip g = right ? RightGrip(f) : LeftGrip(f);
    int cx;
    if (f.view == kViewSide) {
      cx = kCentre;
    } else {
      cx = kCentre + (g.out < 0 ? -2 : 2);
    }
    const int big = w.kind == kSatchel ? 1 : 0;
    if (w.kind == kCoinBag || w.kind == kPouch) {
      MaskRect(&m, f.pen, cx - 1, y, cx, y);
      MaskRect(&m, f.pen, cx - 1, y + 1, cx + 1, y + 3);
    } else {
      MaskRect(&m, f.pen, cx - 2, y, cx + 2 * big, y + 3);
    }
    PaintHeld(g, f.pen, m, main, kLitRound);
    if (w.kind == kCoinBag) {
      Put(f.pen, cx, y + 2, ShadeOf(second, kLight));
      Put(f.pen, cx - 1, y + 1, ShadeOf(second, kBase));
    } else if (w.kind == kSatchel) {
      // Its flap, and the strap across the chest to the other shoulder.
      for (int x = cx - 2; x <= cx + 2; ++x) PutOver(f.pen, x, y, ShadeOf(main, kDark));
      if (f.view != kViewSide) {
        const int from = kCentre - g.out * 3;
        for (int yy = f.shoulder_y; yy < y; ++yy) {
          const int x = from + (cx - from) * (yy - f.shoulder_y) / (y - f.shoulder_y);
          PutOver(f.pen, x, yy, ShadeOf(second, kBase));
        }
      } else if (!g.far) {
        for (int yy = f.shoulder_y; yy < y; ++yy)
          PutOver(f.pen, kCentre, yy, ShadeOf(second, kBase));
      }
    } else {
      Put(f.pen, cx - 1, y, ShadeOf(second, kBase));
    }
  });
}

constexpr Waist kBeltLeather = {kBelt, {110, 70, 44}, {232, 186, 56}};
constexpr Waist kBeltSash = {kSash, {170, 40, 50}, {226, 190, 80}};
constexpr Waist kCoinBagSpec = {kCoinBag, {150, 110, 60}, {232, 186, 56}};
constexpr Waist kPouchSpec = {kPouch, {110, 70, 44}, {200, 180, 120}};
constexpr Waist kSatchelSpec = {kSatchel, {140, 100, 60}, {90, 60, 40}};

}  // namespace

const Design kWornDesigns[] = {
    {"bag_coin", DrawWith<DrawWaist, kCoinBagSpec>},
    {"belt_leather", DrawWith<DrawWaist, kBeltLeather>},
    {"belt_sash", DrawWith<DrawWaist, kBeltSash>},
    {"glasses_round", DrawWith<DrawLenses, kRoundGlasses>},
    {"glasses_sun", DrawWith<DrawLenses, kSunglassesSpec>},
    {"goggles", DrawWith<DrawLenses, kGogglesBrass>},
    {"mask_bandit", DrawWith<DrawFaceMask, kMaskBandit>},
    {"mask_cloth", DrawWith<DrawFaceMask, kMaskCloth>},
    {"mask_domino", DrawWith<DrawFaceMask, kMaskDomino>},
    {"necklace_amulet", DrawWith<DrawNeck, kNecklaceAmulet>},
    {"necklace_gold", DrawWith<DrawNeck, kNecklaceGold>},
    {"pouch", DrawWith<DrawWaist, kPouchSpec>},
    {"quiver", DrawWith<DrawBack, kQuiverSpec>},
    {"satchel", DrawWith<DrawWaist, kSatchelSpec>},
    {"scarf_red", DrawWith<DrawNeck, kScarfRed>},
    {"scarf_striped", DrawWith<DrawNeck, kScarfStriped>},
    {"wings_angel", DrawWith<DrawBack, kAngelWingsSpec>},
    {"wings_bat", DrawWith<DrawBack, kBatWingsSpec>},
    {nullptr, nullptr},
};
