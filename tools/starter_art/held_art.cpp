// Things held in the hands: blades, hafted weapons and tools, poles, bows and the small
// things carried in the right hand, shields on the left arm. Each family is one drawing with
// a row of parameters per piece; the right hand holds its piece behind the body where it is the
// far hand, the left arm its shield.
#include <cmath>

#include "tools/starter_art/item_parts.h"

namespace {

// [SECTION] Directions
// The way a held piece points from the fist: up and outward seen from the front or back,
// forward and a little up in profile, so that a long piece passes beside the head of either
// style, not across the face.
struct Axis {
  double ux, uy;  // along the piece, towards its head
  double px, py;  // across it, towards the outside or the front
};

Axis AxisOf(const Grip& g) {
  if (g.side) return Axis{0.866, -0.5, 0.5, 0.866};
  return Axis{0.4 * g.out, -0.917, 0.917 * g.out, 0.4};
}

Point Along(const Grip& g, const Axis& a, double t, double across = 0.0) {
  return Point{static_cast<int>(std::floor(g.fist.x + a.ux * t + a.px * across + 0.5)),
               static_cast<int>(std::floor(g.fist.y + a.uy * t + a.py * across + 0.5))};
}

void Line(Mask* m, const Pen& pen, Point a, Point b, int width) {
  MaskLine(m, pen, a.x, a.y, b.x, b.y, width);
}

// [SECTION] Blades
struct Blade {
  int length;   // from the guard to the tip
  int width;    // 1 or 2
  int guard;    // half width of the cross guard
  bool curved;  // a single-edged blade bending back towards its tip
  Rgb steel, hilt;
  bool gem;  // a stone in the pommel (group 3)
  Rgb stone;
};

void DrawBlade(Art* art, const Style& style, const Blade& b) {
  StartArt(art);
  const Material steel = AddRamp(art, 1, RampOf(b.steel));
  const Material hilt = AddRamp(art, 2, RampOf(b.hilt));
  const Material stone = b.gem ? AddRamp(art, 3, RampOf(b.stone)) : 0;
  art->res.behind = kBehindRightHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Grip g = RightGrip(f);
    const Axis a = AxisOf(g);
    Mask m;
    ClearMask(&m);
    Line(&m, f.pen, Along(g, a, -1), Along(g, a, 1), 1);
    PaintHeld(g, f.pen, m, hilt, kLitLimb);
    ClearMask(&m);
    const Point base = Along(g, a, 3);
    if (b.curved) {
      const Point mid = Along(g, a, 3 + b.length * 0.6, -0.6);
      Line(&m, f.pen, base, mid, b.width);
      Line(&m, f.pen, mid, Along(g, a, 2 + b.length, 0.4), 1);
    } else {
      Line(&m, f.pen, base, Along(g, a, 2 + b.length - 1), b.width);
      Line(&m, f.pen, base, Along(g, a, 2 + b.length), 1);
    }
    PaintHeld(g, f.pen, m, steel, kLitMetal);
    // The edge catches the light along the blade.
    const Point tip = Along(g, a, 1 + b.length);
    Put(f.pen, tip.x, tip.y, ShadeOf(steel, kLight));
    ClearMask(&m);
    if (b.guard > 0) {
      Line(&m, f.pen, Along(g, a, 2, -b.guard), Along(g, a, 2, b.guard), 1);
    } else {
      MaskPixel(&m, f.pen, Along(g, a, 2).x, Along(g, a, 2).y);
    }
    PaintHeld(g, f.pen, m, hilt, kLitMetal);
    const Point pommel = Along(g, a, -1);
    Put(f.pen, pommel.x, pommel.y, b.gem ? ShadeOf(stone, kLight) : ShadeOf(hilt, kLight));
  });
}

constexpr Rgb kSteelRgb = {176, 184, 196}, kGoldRgb = {232, 186, 56}, kWoodRgb = {140, 96, 56};
constexpr Rgb kLeatherRgb = {110, 70, 44}, kIronRgb = {120, 124, 136};

constexpr Blade kSwordShort = {7, 1, 1, false, kSteelRgb, kLeatherRgb, false, {}};
constexpr Blade kSwordLong = {10, 1, 2, false, kSteelRgb, kGoldRgb, true, {60, 110, 200}};
constexpr Blade kSwordBroad = {9, 2, 2, false, {160, 166, 176}, {120, 80, 50}, false, {}};
constexpr Blade kSwordKatana = {10, 1, 1, true, {200, 206, 214}, {50, 44, 60}, false, {}};
constexpr Blade kSwordCrystal = {
    9, 2, 2, false, {110, 200, 230}, {200, 200, 220}, true, {200, 60, 160}};
constexpr Blade kSwordScimitar = {8, 2, 1, true, kSteelRgb, kGoldRgb, true, {200, 40, 50}};
constexpr Blade kDagger = {4, 1, 1, false, kSteelRgb, kLeatherRgb, false, {}};
constexpr Blade kDaggerCurved = {
    4, 1, 1, true, {190, 196, 204}, {90, 60, 90}, true, {80, 200, 120}};

// [SECTION] Hafted weapons and tools
enum HeadKind {
  kAxeHead,
  kDoubleAxe,
  kMaceHead,
  kSpikedHead,
  kHammerHead,
  kPickHead,
  kHoeHead,
  kFlame,
  kGemTip,
  kStarTip,
  kLine
};

struct Haft {
  int length;  // shaft above the fist
  int below;   // shaft below the fist
  HeadKind head;
  Rgb shaft, metal, accent;  // groups 1, 2 and 3 (the accent: a gem, a flame's heart, a line)
};

void DrawHaft(Art* art, const Style& style, const Haft& h) {
  StartArt(art);
  const Material shaft = AddRamp(art, 1, RampOf(h.shaft));
  const Material metal = AddRamp(art, 2, RampOf(h.metal));
  const Material accent = AddRamp(art, 3, RampOf(h.accent));
  art->res.behind = kBehindRightHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Grip g = RightGrip(f);
    const Axis a = AxisOf(g);
    const int L = h.length;
    Mask m;
    ClearMask(&m);
    Line(&m, f.pen, Along(g, a, -h.below), Along(g, a, L), 1);
    PaintHeld(g, f.pen, m, shaft, kLitLimb);
    ClearMask(&m);
    Lighting light = kLitMetal;
    Material mat = metal;
    switch (h.head) {
      case kAxeHead:
        // A bearded blade on the outer side, widening away from the shaft.
        Line(&m, f.pen, Along(g, a, L - 1, 1), Along(g, a, L - 1, 2), 1);
        Line(&m, f.pen, Along(g, a, L - 3, 3), Along(g, a, L + 1, 3), 1);
        Line(&m, f.pen, Along(g, a, L - 2, 2), Along(g, a, L, 2), 1);
        break;
      case kDoubleAxe:
        for (int side : {-1, 1}) {
          Line(&m, f.pen, Along(g, a, L - 1, side), Along(g, a, L - 1, 2 * side), 1);
          Line(&m, f.pen, Along(g, a, L - 3, 3 * side), Along(g, a, L + 1, 3 * side), 1);
          Line(&m, f.pen, Along(g, a, L - 2, 2 * side), Along(g, a, L, 2 * side), 1);
        }
        break;
      case kMaceHead:
      case kSpikedHead: {
        const Point c = Along(g, a, L);
        MaskRect(&m, f.pen, c.x - 1, c.y - 1, c.x + 1, c.y + 1);
        if (h.head == kSpikedHead) {
          MaskPixel(&m, f.pen, c.x, c.y - 2);
          MaskPixel(&m, f.pen, c.x - 2, c.y);
          MaskPixel(&m, f.pen, c.x + 2, c.y);
        } else {
          MaskPixel(&m, f.pen, c.x, c.y - 2);
        }
        light = kLitRound;
        break;
      }
      case kHammerHead:
        Line(&m, f.pen, Along(g, a, L, -2), Along(g, a, L, 2), 1);
        Line(&m, f.pen, Along(g, a, L - 1, -2), Along(g, a, L - 1, 2), 1);
        break;
      case kPickHead:
        Line(&m, f.pen, Along(g, a, L, -3), Along(g, a, L, 3), 1);
        MaskPixel(&m, f.pen, Along(g, a, L - 1, -4).x, Along(g, a, L - 1, -4).y);
        MaskPixel(&m, f.pen, Along(g, a, L - 1, 4).x, Along(g, a, L - 1, 4).y);
        break;
      case kHoeHead:
        // A flat blade bent down on the outer side.
        Line(&m, f.pen, Along(g, a, L, 0), Along(g, a, L, 2), 1);
        Line(&m, f.pen, Along(g, a, L - 1, 3), Along(g, a, L - 3, 3), 1);
        Line(&m, f.pen, Along(g, a, L - 2, 2), Along(g, a, L - 3, 2), 1);
        break;
      case kFlame: {
        const Point c = Along(g, a, L + 1);
        MaskRect(&m, f.pen, c.x - 1, c.y - 1, c.x + 1, c.y + 1);
        // The tongue of the flame leans with the walk.
        MaskPixel(&m, f.pen, c.x + (f.step == 0 ? -1 : f.step == 2 ? 1 : 0), c.y - 2);
        mat = accent;
        light = kLitRound;
        break;
      }
      case kGemTip:
      case kStarTip: {
        const Point c = Along(g, a, L + 1);
        MaskRect(&m, f.pen, c.x, c.y - 1, c.x, c.y + 1);
        MaskRect(&m, f.pen, c.x - 1, c.y, c.x + 1, c.y);
        if (h.head == kGemTip) MaskRect(&m, f.pen, c.x, c.y - 1, c.x + 1, c.y);
        mat = accent;
        light = kLitRound;
        break;
      }
      case kLine:
        break;
    }
    if (h.head != kLine) PaintHeld(g, f.pen, m, mat, light);
    if (h.head == kFlame) {
      const Point c = Along(g, a, L + 1);
      Put(f.pen, c.x, c.y, ShadeOf(accent, kLight));
      Put(f.pen, c.x, c.y + 1, ShadeOf(metal, kBase));
    }
    if (h.head == kStarTip || h.head == kGemTip) {
      const Point c = Along(g, a, L + 1);
      Put(f.pen, c.x, c.y, ShadeOf(accent, kLight));
    }
    if (h.head == kLine) {
      // A fishing line from the tip down to the ground, a float on it.
      const Point tip = Along(g, a, L);
      const int x = tip.x + 1;
      for (int y = tip.y; y <= f.s->ground_y - 2; ++y) Put(f.pen, x, y, ShadeOf(accent, kDark));
      Put(f.pen, x, f.s->ground_y - 3, ShadeOf(metal, kBase));
      Put(f.pen, x, f.s->ground_y - 4, ShadeOf(metal, kLight));
    }
  });
}

constexpr Rgb kFireRgb = {240, 150, 40}, kFlameRgb = {200, 60, 30};
constexpr Haft kAxe = {7, 1, kAxeHead, kWoodRgb, kSteelRgb, kSteelRgb};
constexpr Haft kAxeBattle = {9, 2, kDoubleAxe, {100, 70, 50}, kIronRgb, kSteelRgb};
constexpr Haft kMace = {6, 1, kMaceHead, kLeatherRgb, kIronRgb, kSteelRgb};
constexpr Haft kMaceSpiked = {7, 1, kSpikedHead, kWoodRgb, {150, 150, 160}, kSteelRgb};
constexpr Haft kHammer = {6, 1, kHammerHead, kWoodRgb, kIronRgb, kSteelRgb};
constexpr Haft kHammerWar = {9, 2, kHammerHead, {90, 70, 60}, {170, 176, 188}, kGoldRgb};
constexpr Haft kPickaxe = {8, 2, kPickHead, kWoodRgb, kIronRgb, kSteelRgb};
constexpr Haft kHoe = {11, 3, kHoeHead, {170, 130, 80}, kIronRgb, kSteelRgb};
constexpr Haft kTorch = {5, 1, kFlame, {120, 80, 50}, kFlameRgb, kFireRgb};
constexpr Haft kWand = {5, 0, kGemTip, {230, 226, 210}, kGoldRgb, {90, 170, 230}};
constexpr Haft kWandStar = {5, 0, kStarTip, {90, 60, 140}, kGoldRgb, {250, 220, 80}};
constexpr Haft kRodFishing = {14, 1, kLine, {170, 130, 80}, {220, 60, 50}, {200, 200, 210}};

// [SECTION] Poles
// A pole held upright in the right hand, taller than the figure: beside the body seen from the
// front or the back, behind it in profile, where the head would hide it otherwise.
enum PoleHead { kHalberd, kTrident, kGnarl, kCrystal, kSkull, kLongPoint };

struct Pole {
  PoleHead head;
  Rgb wood, metal, accent;
};

void DrawPoleArm(Art* art, const Style& style, const Pole& p) {
  StartArt(art);
  const Material wood = AddRamp(art, 1, RampOf(p.wood));
  const Material metal = AddRamp(art, 2, RampOf(p.metal));
  const Material accent = AddRamp(art, 3, RampOf(p.accent));
  art->res.behind = kBehindRight | kBehindLeft;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Grip g = RightGrip(f);
    const int x = g.side ? kCentre + 2 : g.fist.x + g.out;
    const int top = 4, foot = f.s->ground_y - (g.side ? 1 : 0);
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, x, top, x, foot);
    if (p.head == kGnarl) MaskPixel(&m, f.pen, x - 1, top);
    PaintPart(f.pen, m, wood, kLitLimb);
    if (!g.side)
      for (int y = g.fist.y; y <= g.fist.y + 1; ++y) Put(f.pen, x, y, ShadeOf(wood, kDeep));
    ClearMask(&m);
    // The outer side: away from the body seen from the front or back, forward in profile.
    const int o = g.side ? 1 : g.out;
    Material mat = metal;
    Lighting light = kLitMetal;
    switch (p.head) {
      case kHalberd:
        MaskRect(&m, f.pen, x, 0, x, top - 1);
        MaskRect(&m, f.pen, std::min(x + o, x + 3 * o), 4, std::max(x + o, x + 3 * o), 6);
        MaskPixel(&m, f.pen, x + 3 * o, 7);
        MaskPixel(&m, f.pen, x - o, 5);
        break;
      case kTrident:
        MaskRect(&m, f.pen, x - 2, 3, x + 2, 3);
        MaskRect(&m, f.pen, x, 0, x, 2);
        MaskRect(&m, f.pen, x - 2, 1, x - 2, 2);
        MaskRect(&m, f.pen, x + 2, 1, x + 2, 2);
        break;
      case kLongPoint:
        MaskRect(&m, f.pen, x, 0, x, top - 1);
        MaskRect(&m, f.pen, x - 1, 3, x + 1, 3);
        break;
      case kGnarl:
        // A knot of wood cradling a stone.
        MaskRect(&m, f.pen, x - 1, 1, x + 1, 2);
        mat = accent;
        light = kLitRound;
        break;
      case kCrystal:
        MaskRect(&m, f.pen, x - 1, 1, x + 1, 3);
        MaskPixel(&m, f.pen, x, 0);
        mat = accent;
        light = kLitRound;
        break;
      case kSkull:
        MaskRect(&m, f.pen, x - 1, 0, x + 1, 3);
        MaskPixel(&m, f.pen, x - 2, 1);
        MaskPixel(&m, f.pen, x + 2, 1);
        mat = accent;
        light = kLitRound;
        break;
    }
    PaintPart(f.pen, m, mat, light);
    if (p.head == kSkull) {
      Put(f.pen, x - 1, 2, kEntryOutline);
      Put(f.pen, x + 1, 2, kEntryOutline);
    }
    if (p.head == kGnarl || p.head == kCrystal) Put(f.pen, x - 1, 1, ShadeOf(accent, kLight));
    if (p.head == kGnarl || p.head == kCrystal || p.head == kSkull) {
      // A band of metal where the head meets the pole.
      Put(f.pen, x, top, ShadeOf(metal, kBase));
      Put(f.pen, x, top + 1, ShadeOf(metal, kDark));
    }
  });
}

constexpr Pole kHalberdPole = {kHalberd, {110, 80, 56}, kSteelRgb, kSteelRgb};
constexpr Pole kTridentPole = {kTrident, {90, 110, 120}, {200, 180, 90}, kSteelRgb};
constexpr Pole kPikePole = {kLongPoint, {150, 110, 70}, kIronRgb, kSteelRgb};
constexpr Pole kOakStaff = {kGnarl, {110, 76, 44}, kGoldRgb, {120, 200, 90}};
constexpr Pole kCrystalStaff = {kCrystal, {200, 200, 214}, kGoldRgb, {200, 90, 220}};
constexpr Pole kSkullStaff = {kSkull, {70, 56, 60}, {120, 100, 140}, {226, 220, 196}};

// [SECTION] Bows
struct Bow {
  int half;  // rows above and below the grip
  Rgb wood, grip;
};

void DrawBow(Art* art, const Style& style, const Bow& b) {
  StartArt(art);
  const Material wood = AddRamp(art, 1, RampOf(b.wood));
  const Material grip = AddRamp(art, 2, RampOf(b.grip));
  const Material string = AddRamp(art, 3, RampOf(226, 220, 200));
  art->res.behind = kBehindRightHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Grip g = RightGrip(f);
    const int o = g.side ? 1 : g.out;
    const int cy = std::min(g.fist.y, f.s->ground_y - b.half);
    Mask m;
    ClearMask(&m);
    for (int dy = -b.half; dy <= b.half; ++dy) {
      const double t = static_cast<double>(dy) / b.half;
      const int bulge = static_cast<int>(std::floor(2.6 * (1.0 - t * t) + 0.5));
      MaskPixel(&m, f.pen, g.fist.x + o * bulge, cy + dy);
    }
    // The limbs' ends join the string.
    Mask s;
    ClearMask(&s);
    MaskRect(&s, f.pen, g.fist.x, cy - b.half + 1, g.fist.x, cy + b.half - 1);
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x)
        if (InMask(s, x, y) && !InMask(m, x, y))
          Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(string, g.far ? kDark : kLight));
    PaintHeld(g, f.pen, m, wood, kLitLimb);
    ClearMask(&m);
    MaskRect(&m, f.pen, g.fist.x + o * 3 - (o > 0 ? 1 : 0), cy - 1,
             g.fist.x + o * 3 - (o > 0 ? 1 : 0), cy + 1);
    for (int y = cy - 1; y <= cy + 1; ++y)
      Put(f.pen, g.fist.x + o * 3, y, ShadeOf(grip, y == cy - 1 ? kLight : kDark));
  });
}

constexpr Bow kBowShort = {6, {150, 100, 56}, {120, 50, 40}};
constexpr Bow kBowLong = {8, {120, 84, 50}, {60, 90, 60}};

// [SECTION] Carried in the right hand
enum Carried { kLute, kBook, kLantern };

struct Carry {
  Carried kind;
  Rgb main, second, accent;
};

void DrawCarried(Art* art, const Style& style, const Carry& c) {
  StartArt(art);
  const Material main = AddRamp(art, 1, RampOf(c.main));
  const Material second = AddRamp(art, 2, RampOf(c.second));
  const Material accent = AddRamp(art, 3, RampOf(c.accent));
  art->res.behind = kBehindRightHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    const Grip g = RightGrip(f);
    const int o = g.side ? 1 : g.out;
    const int fx = g.fist.x, fy = g.fist.y;
    Mask m;
    ClearMask(&m);
    switch (c.kind) {
      case kLute: {
        // Carried by the neck, the round body hanging beside the leg.
        const int bx = g.side ? fx + 1 : fx + o;
        MaskRect(&m, f.pen, fx, fy - 3, fx, fy + 1);
        PaintHeld(g, f.pen, m, second, kLitLimb);
        Put(f.pen, fx, fy - 3, ShadeOf(accent, kLight));
        ClearMask(&m);
        MaskOval(&m, f.pen, bx - 2, fy + 2, bx + 2, fy + 7);
        PaintHeld(g, f.pen, m, main, kLitRound);
        Put(f.pen, bx, fy + 4, kEntryOutline);
        for (int y = fy + 2; y <= fy + 6; ++y)
          if (y != fy + 4) PutOver(f.pen, bx, y, ShadeOf(accent, kLight));
        break;
      }
      case kBook: {
        const int x0 = g.side ? fx - 1 : std::min(fx, fx + 2 * o);
        const int x1 = g.side ? fx + 1 : std::max(fx, fx + 2 * o);
        MaskRect(&m, f.pen, x0, fy - 1, x1, fy + 3);
        PaintHeld(g, f.pen, m, main, kLitFlat);
        // The page edges towards the outside, a clasp on the cover.
        for (int y = fy; y <= fy + 2; ++y)
          Put(f.pen, g.side ? x1 : (o < 0 ? x0 : x1), y, ShadeOf(second, kLight));
        Put(f.pen, (x0 + x1) / 2, fy + 1, ShadeOf(accent, kLight));
        break;
      }
      case kLantern: {
        // Hanging from the fist by its ring: a cap, the glass, a foot.
        const int x = g.side ? fx + 1 : fx;
        MaskPixel(&m, f.pen, x, fy + 1);
        MaskRect(&m, f.pen, x - 1, fy + 2, x + 1, fy + 7);
        PaintHeld(g, f.pen, m, main, kLitMetal);
        for (int y = fy + 3; y <= fy + 5; ++y) {
          Put(f.pen, x - 1, y, ShadeOf(accent, y == fy + 3 + f.step % 2 ? kLight : kBase));
          Put(f.pen, x, y, ShadeOf(accent, y == fy + 4 ? kLight : kBase));
        }
        break;
      }
    }
  });
}

constexpr Carry kLuteCarry = {kLute, {200, 140, 70}, {110, 70, 44}, {236, 226, 190}};
constexpr Carry kBookCarry = {kBook, {140, 40, 50}, {236, 226, 196}, kGoldRgb};
constexpr Carry kSpellbookCarry = {kBook, {60, 50, 120}, {220, 214, 186}, {120, 220, 200}};
constexpr Carry kLanternCarry = {kLantern, {90, 90, 100}, kSteelRgb, {250, 210, 90}};

// [SECTION] Shields
enum ShieldShape { kRound, kKite, kTower, kSmallRound };

struct ShieldSpec {
  ShieldShape shape;
  Rgb face, rim, emblem;
  bool boss;  // a metal boss in the middle instead of an emblem stripe
};

void DrawShieldOf(Art* art, const Style& style, const ShieldSpec& sp) {
  StartArt(art);
  const Material face = AddRamp(art, 1, RampOf(sp.face));
  const Material rim = AddRamp(art, 2, RampOf(sp.rim));
  const Material emblem = AddRamp(art, 3, RampOf(sp.emblem));
  const Material wood = AddRamp(art, 4, Wood());
  // On the left arm: far from the viewer facing right, so behind the body there.
  art->res.behind = kBehindLeftHand;
  ForEachFrame(art, style, [&](const Frame& f) {
    int cx = kCentre + 6;
    if (f.view == kViewBack) cx = kCentre - 6;
    if (f.view == kViewSide) cx = kCentre - 1;
    const bool front_face = f.view == kViewFront || f.dir == 3;
    const int cy = (f.shoulder_y + f.hip_y) / 2 + 2;
    Mask m;
    ClearMask(&m);
    switch (sp.shape) {
      case kRound:
        MaskOval(&m, f.pen, cx - 3, cy - 4, cx + 3, cy + 3);
        break;
      case kSmallRound:
        MaskOval(&m, f.pen, cx - 2, cy - 2, cx + 2, cy + 2);
        break;
      case kKite:
        for (int y = cy - 5; y <= cy + 5; ++y) {
          const int d = cy + 5 - y;
          const int half = y <= cy - 4 ? 2 : d >= 6 ? 3 : d >= 3 ? 2 : d >= 1 ? 1 : 0;
          MaskSpan(&m, f.pen, y, cx - half, cx + half);
        }
        break;
      case kTower:
        static const int kCut[] = {1, 0};
        MaskRounded(&m, f.pen, cx - 3, cy - 6, cx + 3, cy + 5, kCut, kCut);
        break;
    }
    if (!front_face) {
      PaintPart(f.pen, m, wood, kLitFlat);
      PaintBorder(f.pen, m, ShadeOf(rim, kDark));
      for (int x = cx - 2; x <= cx + 2; ++x) PutOver(f.pen, x, cy, ShadeOf(wood, kDeep));
      return;
    }
    PaintPart(f.pen, m, face, kLitRound);
    PaintBorder(f.pen, m, ShadeOf(rim, kBase));
    if (sp.boss) {
      Put(f.pen, cx, cy - 1, ShadeOf(emblem, kLight));
      Put(f.pen, cx, cy, ShadeOf(emblem, kBase));
      Put(f.pen, cx - 1, cy, ShadeOf(emblem, kBase));
      Put(f.pen, cx - 1, cy - 1, ShadeOf(emblem, kLight));
    } else {
      const int top = sp.shape == kTower ? cy - 4 : cy - 3;
      const int bottom = sp.shape == kTower ? cy + 3 : cy + 2;
      for (int y = top; y <= bottom; ++y) PutOver(f.pen, cx, y, ShadeOf(emblem, kBase));
      for (int x = cx - 1; x <= cx + 1; ++x) PutOver(f.pen, x, top + 1, ShadeOf(emblem, kLight));
    }
  });
}

constexpr ShieldSpec kShieldRound = {kRound, {150, 100, 56}, kIronRgb, kSteelRgb, true};
constexpr ShieldSpec kShieldKite = {kKite, {230, 226, 214}, kSteelRgb, {190, 40, 50}, false};
constexpr ShieldSpec kShieldTower = {kTower, {120, 40, 40}, kIronRgb, kGoldRgb, false};
constexpr ShieldSpec kBuckler = {kSmallRound, {170, 176, 188}, {130, 134, 146}, kGoldRgb, true};

}  // namespace

const Design kHeldDesigns[] = {
    {"axe", DrawWith<DrawHaft, kAxe>},
    {"axe_battle", DrawWith<DrawHaft, kAxeBattle>},
    {"book", DrawWith<DrawCarried, kBookCarry>},
    {"book_spells", DrawWith<DrawCarried, kSpellbookCarry>},
    {"bow", DrawWith<DrawBow, kBowShort>},
    {"bow_long", DrawWith<DrawBow, kBowLong>},
    {"buckler", DrawWith<DrawShieldOf, kBuckler>},
    {"dagger", DrawWith<DrawBlade, kDagger>},
    {"dagger_curved", DrawWith<DrawBlade, kDaggerCurved>},
    {"hammer", DrawWith<DrawHaft, kHammer>},
    {"hammer_war", DrawWith<DrawHaft, kHammerWar>},
    {"hoe", DrawWith<DrawHaft, kHoe>},
    {"lantern", DrawWith<DrawCarried, kLanternCarry>},
    {"lute", DrawWith<DrawCarried, kLuteCarry>},
    {"mace", DrawWith<DrawHaft, kMace>},
    {"mace_spiked", DrawWith<DrawHaft, kMaceSpiked>},
    {"pickaxe", DrawWith<DrawHaft, kPickaxe>},
    {"rod_fishing", DrawWith<DrawHaft, kRodFishing>},
    {"shield_kite", DrawWith<DrawShieldOf, kShieldKite>},
    {"shield_round", DrawWith<DrawShieldOf, kShieldRound>},
    {"shield_tower", DrawWith<DrawShieldOf, kShieldTower>},
    {"spear_halberd", DrawWith<DrawPoleArm, kHalberdPole>},
    {"spear_pike", DrawWith<DrawPoleArm, kPikePole>},
    {"spear_trident", DrawWith<DrawPoleArm, kTridentPole>},
    {"staff_crystal", DrawWith<DrawPoleArm, kCrystalStaff>},
    {"staff_oak", DrawWith<DrawPoleArm, kOakStaff>},
    {"staff_skull", DrawWith<DrawPoleArm, kSkullStaff>},
    {"sword_broad", DrawWith<DrawBlade, kSwordBroad>},
    {"sword_crystal", DrawWith<DrawBlade, kSwordCrystal>},
    {"sword_katana", DrawWith<DrawBlade, kSwordKatana>},
    {"sword_long", DrawWith<DrawBlade, kSwordLong>},
    {"sword_scimitar", DrawWith<DrawBlade, kSwordScimitar>},
    {"sword_short", DrawWith<DrawBlade, kSwordShort>},
    {"torch", DrawWith<DrawHaft, kTorch>},
    {"wand", DrawWith<DrawHaft, kWand>},
    {"wand_star", DrawWith<DrawHaft, kWandStar>},
    {nullptr, nullptr},
};
