// Hair and beards in group 1 (ties and beads in group 2), shaped around the set's skull: a cap
// one pixel fuller than the skull, side locks, the back, and the pieces that make a style.
#include "tools/starter_art/designs.h"

namespace {

// How far a lock of hair falls.
enum Length { kNone, kEar, kNape, kChin, kShoulder, kLong };

// A style names only what it has; the rest stays off.
struct HairStyle {
  int fringe = 0;        // rows the fringe reaches below the usual line (negative: higher)
  Length sides = kNone;  // side locks seen from the front
  Length back = kNone;   // hair seen from behind and at the back in profile
  bool bald = false;     // no cap: only the ring around the back of the head
  bool spikes = false;
  bool parted = false;  // fringe swept to one side
  bool curly = false;
  bool ponytail = false, bun = false, braids = false;
  bool beard = false, long_beard = false, moustache = false;
  Rgb colour = {0, 0, 0};  // default colour, so that the library shows a variety out of the box
};

int RowOf(const Frame& f, Length length) {
  const Style& s = *f.s;
  switch (length) {
    case kEar:
      return s.eye_y + f.bob + s.eye_h - 1;
    case kNape:
      return f.hy1 - 1;
    case kChin:
      return f.hy1 + 1;
    case kShoulder:
      return f.shoulder_y + 2;
    case kLong:
      return f.shoulder_y + (f.hip_y - f.shoulder_y) / 2 + 1;
    case kNone:
    default:
      return -1;
  }
}

// The line the fringe ends on: two rows above the eyes, moved by the style.
int FringeRow(const Frame& f, const HairStyle& h) {
  return f.s->eye_y + f.bob - 2 + h.fringe;
}

bool BigHead(const Frame& f) {
  return f.hx1 - f.hx0 >= 13;
}

// The cap over the skull: one pixel fuller than it, down to the row given.
void MaskCap(Mask* m, const Frame& f, int x0, int x1, int bottom) {
  static const int kTopSmall[] = {3, 1, 0}, kTopBig[] = {4, 2, 1, 0};
  MaskRounded(m, f.pen, x0, f.hy0 - 1, x1, bottom, BigHead(f) ? kTopBig : kTopSmall, nullptr);
}

// One spike rising from row `base` at column x: three wide at its root, leaning by `lean`
// columns at its tip `height` rows up.
void MaskSpike(Mask* m, const Frame& f, int x, int base, int lean, int height) {
  for (int k = 0; k < height; ++k) {
    const int w = k == 0 ? 3 : k < height - 1 ? 2 : 1;
    const int cx = x + lean * k / (height - 1);
    MaskSpan(m, f.pen, base - k, cx - (w - 1) / 2 + (lean > 0 && w == 2 ? 1 : 0), cx + w / 2);
  }
}

void MaskSpikes(Mask* m, const Frame& f) {
  const int top = f.hy0;
  const int h = BigHead(f) ? 5 : 4;
  if (f.view == kViewSide) {
    // Swept back over the crown and out behind the head.
    MaskSpike(m, f, f.hx1 - 2, top, -2, h);
    MaskSpike(m, f, kCentre, top, -3, h);
    MaskSpike(m, f, f.hx0 + 2, top + 1, -3, h - 1);
    MaskPixel(m, f.pen, f.hx0 - 2, top + 4);
    MaskPixel(m, f.pen, f.hx0 - 3, top + 5);
    MaskPixel(m, f.pen, f.hx0 - 2, top + 5);
    return;
  }
  // Fanning out from the parting.
  MaskSpike(m, f, kCentre - 4, top + 1, -2, h - 1);
  MaskSpike(m, f, kCentre - 1, top, -1, h);
  MaskSpike(m, f, kCentre + 2, top, 1, h);
  MaskSpike(m, f, kCentre + 5, top + 1, 2, h - 1);
  // Points over the temples.
  for (int side = -1; side <= 1; side += 2) {
    const int x = side < 0 ? f.hx0 - 2 : f.hx1 + 2;
    MaskPixel(m, f.pen, x, top + 3);
    MaskPixel(m, f.pen, x, top + 4);
    MaskPixel(m, f.pen, x + side, top + 4);
  }
}

// Bumps all round the cap's edge.
void MaskCurls(Mask* m, const Frame& f, int bottom) {
  for (int x = f.hx0 - 1; x <= f.hx1 + 1; x += 3) MaskPixel(m, f.pen, x, f.hy0 - 2);
  for (int y = f.hy0 + 1; y <= bottom; y += 3) {
    MaskPixel(m, f.pen, f.hx0 - 2, y);
    if (f.view != kViewSide) MaskPixel(m, f.pen, f.hx1 + 2, y);
  }
}

// [SECTION] Main mass
void MaskHairMass(Mask* m, const Frame& f, const HairStyle& h) {
  const int fringe = FringeRow(f, h);
  const int left = f.hx0 - 1, right = f.hx1 + 1;
  const int back = RowOf(f, h.back), sides = RowOf(f, h.sides);
  if (f.view == kViewBack) {
    if (h.bald) {
      // A fringe of hair round the back of a bald head, following the skull's curve.
      static const int kBottom[] = {2, 1, 0};
      MaskRounded(m, f.pen, left, f.s->eye_y + f.bob - 1, right, back, nullptr, kBottom);
    } else {
      static const int kBottom[] = {1, 0};
      static const int kTopSmall[] = {3, 1, 0}, kTopBig[] = {4, 2, 1, 0};
      const int head_bottom = back > f.hy1 ? f.hy1 : back;
      MaskRounded(m, f.pen, left, f.hy0 - 1, right, head_bottom, BigHead(f) ? kTopBig : kTopSmall,
                  back > f.hy1 ? nullptr : kBottom);
      // Long hair falls over the back a little narrower than the head, in strands at its end.
      for (int y = f.hy1 + 1; y <= back; ++y) {
        const int in = 1 + (y - f.hy1) / 4;
        for (int x = left + in; x <= right - in; ++x)
          if (y < back || (x - left) % 3 != 2) MaskPixel(m, f.pen, x, y);
      }
    }
  } else if (f.view == kViewFront) {
    if (!h.bald) {
      MaskCap(m, f, left, right, fringe - 1);
      // A fringe of strands: every third column hangs one row lower, or the side part.
      for (int x = f.hx0; x <= f.hx1; ++x) {
        if (h.parted) {
          if (x < kCentre + 2) MaskPixel(m, f.pen, x, fringe);
          if (x < kCentre - 1) MaskPixel(m, f.pen, x, fringe + 1);
        } else if ((x - f.hx0) % 3 != 1) {
          MaskPixel(m, f.pen, x, fringe);
          if (h.spikes && (x - f.hx0) % 3 == 0 && x > f.hx0 && x < f.hx1)
            MaskPixel(m, f.pen, x, fringe + 1);
        }
      }
    }
    if (sides > 0) {
      const int from = h.bald ? f.s->eye_y + f.bob - 2 : f.hy0;
      // Side locks frame the face from outside, so that all of the face shows.
      MaskRect(m, f.pen, left - 1, from, left, sides);
      MaskRect(m, f.pen, right, from, right + 1, sides);
    }
  } else {
    // Facing right: the cap ends at the forehead, the back mass behind the ear.
    const int ear = kCentre - 2;
    if (!h.bald) {
      MaskCap(m, f, left, f.hx1, fringe - 1);
      for (int x = ear; x <= f.hx1; ++x)
        if (h.parted || (x - ear) % 3 != 1) MaskPixel(m, f.pen, x, fringe);
      if (h.parted) MaskPixel(m, f.pen, f.hx1, fringe + 1);
    }
    if (back > 0) {
      const int from = h.bald ? f.s->eye_y + f.bob - 1 : f.hy0;
      static const int kRound[] = {1, 0};
      MaskRounded(m, f.pen, left, from, ear, back, h.bald ? kRound : nullptr, kRound);
      // Long hair down the back, thinning towards its end.
      for (int y = f.hy1 - 1; y <= back; ++y) {
        const int in = (y - f.hy1) / 3;
        for (int x = left - 1 + in; x <= ear - 1; ++x)
          if (y < back || (x - left) % 2 == 0) MaskPixel(m, f.pen, x, y);
      }
    }
  }
  if (h.spikes) MaskSpikes(m, f);
  if (h.curly && !h.bald) MaskCurls(m, f, f.view == kViewBack ? back : fringe);
}

// [SECTION] Pieces
void DrawPonytail(const Frame& f, Material hair, Material tie) {
  Mask m;
  ClearMask(&m);
  const int top = f.s->eye_y + f.bob - 1, end = f.shoulder_y + 4;
  if (f.view == kViewBack) {
    MaskRect(&m, f.pen, kCentre - 1, top, kCentre + 1, end - 1);
    MaskPixel(&m, f.pen, kCentre, end);
  } else if (f.view == kViewSide) {
    // Swinging a little behind the head while walking.
    const int sway = f.step == 1 ? 0 : 1;
    MaskRect(&m, f.pen, f.hx0 - 2 - sway, top, f.hx0, top + 2);
    MaskRect(&m, f.pen, f.hx0 - 2 - sway, top + 2, f.hx0 - 1 - sway, end);
  } else {
    return;
  }
  PaintPart(f.pen, m, hair, kLitHair);
  const int tx = f.view == kViewSide ? f.hx0 - 1 : kCentre;
  Put(f.pen, tx, top + 1, ShadeOf(tie, kBase));
  Put(f.pen, tx - 1, top + 1, ShadeOf(tie, kDark));
  if (f.view == kViewBack) Put(f.pen, tx + 1, top + 1, ShadeOf(tie, kDark));
}

void DrawBun(const Frame& f, Material hair, Material tie) {
  Mask m;
  ClearMask(&m);
  int y = f.hy0 - 3;
  int x0 = kCentre - 2, x1 = kCentre + 2;
  if (f.view == kViewBack) y = f.hy0;
  if (f.view == kViewSide) x0 = f.hx0, x1 = f.hx0 + 4, y = f.hy0 - 2;
  MaskOval(&m, f.pen, x0, y, x1, y + 3);
  PaintPart(f.pen, m, hair, kLitHair);
  if (f.view == kViewFront) {
    for (int x = x0 + 1; x < x1; ++x) Put(f.pen, x, y + 3, ShadeOf(tie, kBase));
  } else {
    Put(f.pen, (x0 + x1) / 2, y + 1, ShadeOf(hair, kLight));
  }
}

void DrawBraids(const Frame& f, Material hair, Material tie) {
  const int top = f.hy1 - 2, end = f.shoulder_y + 5;
  auto braid = [&](int x) {
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, x, top, x + 1, end);
    PaintPart(f.pen, m, hair, kLitLimb);
    // Plaits: a dark stitch every other row, a tie at the end.
    for (int y = top + 1; y < end - 1; y += 2) Put(f.pen, x + (y / 2) % 2, y, ShadeOf(hair, kDeep));
    Put(f.pen, x, end - 1, ShadeOf(tie, kBase));
    Put(f.pen, x + 1, end - 1, ShadeOf(tie, kDark));
  };
  if (f.view == kViewSide) {
    braid(kCentre - 3);
  } else {
    braid(f.hx0 - 1);
    braid(f.hx1);
  }
}

void DrawBeard(const Frame& f, const HairStyle& h, Material hair) {
  const Style& s = *f.s;
  const int mouth = s.mouth_y + f.bob;
  const int end = h.long_beard ? f.shoulder_y + 4 : f.hy1 + 1;
  Mask m;
  ClearMask(&m);
  if (f.view == kViewFront) {
    // Sideburns down the cheeks into a beard round the mouth; long beards end in a point.
    // The beard's outline runs along the cheeks, under the eyes.
    MaskRect(&m, f.pen, f.hx0, s.eye_y + f.bob + s.eye_h + 1, f.hx0 + 1, mouth);
    MaskRect(&m, f.pen, f.hx1 - 1, s.eye_y + f.bob + s.eye_h + 1, f.hx1, mouth);
    for (int y = mouth; y <= end; ++y) {
      const int in = y <= f.hy1 ? (y >= f.hy1 - 1 ? 1 : 0) : (y - f.hy1 + 1) / 2 + 1;
      MaskSpan(&m, f.pen, y, f.hx0 + in, f.hx1 - in);
    }
    PaintPart(f.pen, m, hair, kLitHair);
    // The mouth under the moustache.
    Put(f.pen, kCentre, mouth + 1, ShadeOf(hair, kDeep));
    Put(f.pen, kCentre - 1, mouth + 1, ShadeOf(hair, kDark));
    Put(f.pen, kCentre + 1, mouth + 1, ShadeOf(hair, kDark));
    if (h.long_beard)
      for (int y = f.hy1 + 2; y < end; y += 2)
        Put(f.pen, kCentre + (y % 4 ? 1 : -1), y, ShadeOf(hair, kDark));
  } else if (f.view == kViewSide) {
    MaskRect(&m, f.pen, kCentre, s.eye_y + f.bob + s.eye_h + 1, f.hx1, f.hy1);
    for (int y = f.hy1 + 1; y <= end; ++y) {
      const int in = (y - f.hy1) / 2;
      MaskSpan(&m, f.pen, y, kCentre + 2 + in, f.hx1 - in / 2);
    }
    PaintPart(f.pen, m, hair, kLitHair);
    Put(f.pen, f.hx1, mouth, ShadeOf(hair, kDeep));
  }
}

void DrawMoustache(const Frame& f, Material hair) {
  const int y = f.s->mouth_y + f.bob - 1;
  if (f.view == kViewFront) {
    for (int x = kCentre - 2; x <= kCentre + 2; ++x) Put(f.pen, x, y, ShadeOf(hair, kBase));
    Put(f.pen, kCentre - 2, y + 1, ShadeOf(hair, kDark));
    Put(f.pen, kCentre + 2, y + 1, ShadeOf(hair, kDark));
    Put(f.pen, kCentre, y, ShadeOf(hair, kLight));
  } else if (f.view == kViewSide) {
    Put(f.pen, f.hx1, y, ShadeOf(hair, kBase));
    Put(f.pen, f.hx1 - 1, y, ShadeOf(hair, kBase));
    Put(f.pen, f.hx1 - 1, y + 1, ShadeOf(hair, kDark));
  }
}

// [SECTION] Styles
void DrawHair(Art* art, const Style& style, const HairStyle& h) {
  StartArt(art);
  const Material hair = AddRamp(art, 1, RampOf(h.colour));
  const Material tie = AddRamp(art, 2, RampOf(200, 60, 60));
  ForEachFrame(art, style, [&](const Frame& f) {
    if (h.ponytail && f.view != kViewBack) DrawPonytail(f, hair, tie);
    Mask m;
    ClearMask(&m);
    MaskHairMass(&m, f, h);
    PaintPart(f.pen, m, hair, kLitHair);
    // A parting and a few dark strands give the mass its direction.
    if (f.view == kViewBack && !h.bald) {
      // The crown's whorl, and strands towards the ends.
      Put(f.pen, kCentre, f.hy0 + 1, ShadeOf(hair, kDark));
      Put(f.pen, kCentre + 1, f.hy0 + 2, ShadeOf(hair, kDark));
      for (int y = RowOf(f, h.back) - 2; y < RowOf(f, h.back); ++y)
        for (int x = kCentre - 3; x <= kCentre + 3; x += 3)
          PutOver(f.pen, x, y, ShadeOf(hair, kDark));
    }
    if (h.ponytail && f.view == kViewBack) DrawPonytail(f, hair, tie);
    if (h.bun) DrawBun(f, hair, tie);
    if (h.braids) DrawBraids(f, hair, tie);
    if (h.beard) DrawBeard(f, h, hair);
    if (h.moustache) DrawMoustache(f, hair);
  });
}

// [SECTION] The styles
constexpr HairStyle kShortHair = {.sides = kEar, .back = kNape, .colour = {132, 82, 44}};
constexpr HairStyle kSpiky = {
    .sides = kEar, .back = kNape, .spikes = true, .colour = {176, 104, 40}};
constexpr HairStyle kParted = {
    .sides = kEar, .back = kNape, .parted = true, .colour = {64, 56, 60}};
constexpr HairStyle kBob = {.fringe = 1, .sides = kChin, .back = kChin, .colour = {226, 190, 104}};
constexpr HairStyle kLongHair = {
    .sides = kLong, .back = kLong, .parted = true, .colour = {150, 88, 50}};
constexpr HairStyle kPonytail = {
    .sides = kEar, .back = kNape, .ponytail = true, .colour = {58, 50, 56}};
constexpr HairStyle kBun = {
    .fringe = -1, .sides = kEar, .back = kNape, .bun = true, .colour = {160, 70, 40}};
constexpr HairStyle kBraids = {
    .sides = kEar, .back = kNape, .braids = true, .colour = {220, 180, 90}};
constexpr HairStyle kCurly = {
    .sides = kChin, .back = kChin, .curly = true, .colour = {190, 80, 40}};
constexpr HairStyle kBalding = {
    .sides = kEar, .back = kNape, .bald = true, .colour = {120, 100, 84}};
constexpr HairStyle kBeard = {
    .sides = kLong, .back = kLong, .beard = true, .long_beard = true, .colour = {190, 190, 196}};
constexpr HairStyle kMoustache = {
    .sides = kEar, .back = kNape, .bald = true, .moustache = true, .colour = {90, 86, 90}};
constexpr HairStyle kShortBeard = {
    .sides = kEar, .back = kNape, .beard = true, .colour = {112, 70, 40}};

template <const HairStyle& h>
void DrawStyle(Art* art, const Style& style) {
  DrawHair(art, style, h);
}

}  // namespace

const Design kHairDesigns[] = {
    {"balding", DrawStyle<kBalding>}, {"beard", DrawStyle<kBeard>},
    {"bob", DrawStyle<kBob>},         {"braids", DrawStyle<kBraids>},
    {"bun", DrawStyle<kBun>},         {"curly", DrawStyle<kCurly>},
    {"long", DrawStyle<kLongHair>},   {"moustache", DrawStyle<kMoustache>},
    {"parted", DrawStyle<kParted>},   {"ponytail", DrawStyle<kPonytail>},
    {"short", DrawStyle<kShortHair>}, {"short_beard", DrawStyle<kShortBeard>},
    {"spiky", DrawStyle<kSpiky>},     {nullptr, nullptr},
};
