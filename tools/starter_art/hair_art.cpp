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
  Rgb colour = {0, 0, 0};   // default colour, so that the library shows a variety out of the box
  bool blunt = false;       // a fringe cut straight across
  bool curtains = false;    // a fringe parted in the middle, falling to both sides
  bool messy = false;       // tufts sticking out all round
  bool slicked = false;     // combed back: strands from the brow over the crown
  bool wavy = false;        // long locks with waving edges
  bool shaved = false;      // stubble over the scalp, no outline
  bool mohawk = false;      // a crest from the brow to the nape
  bool afro = false;        // a big round mass
  bool puffs = false;       // two round puffs high on the sides
  bool pigtails = false;    // two tails tied at the sides
  bool twin_buns = false;   // two buns high on the head
  bool side_tail = false;   // one tail tied at the side
  bool high_tail = false;   // a ponytail tied high on the crown
  bool back_braid = false;  // one braid down the back
  bool dreads = false;      // ropes of hair
  bool goatee = false;      // a tuft on the chin with a moustache
  bool stubble = false;     // a shadow of beard over the jaw
  bool chops = false;       // sideburns down to the jaw
  bool handlebar = false;   // a moustache with its ends curled up
  bool pencil = false;      // a thin moustache
  bool braided_beard = false;
  int beard_extra = 0;  // rows a short beard reaches further down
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
        } else if (h.blunt) {
          MaskPixel(m, f.pen, x, fringe);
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
        if (h.parted || h.blunt || (x - ear) % 3 != 1) MaskPixel(m, f.pen, x, fringe);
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

// A braid two pixels wide from top down to end: a dark stitch every other row for the plaits, a
// tie at its end.
void PaintPlait(const Frame& f, Material hair, Material tie, int x, int top, int end) {
  Mask m;
  ClearMask(&m);
  MaskRect(&m, f.pen, x, top, x + 1, end);
  PaintPart(f.pen, m, hair, kLitLimb);
  for (int y = top + 1; y < end - 1; y += 2) Put(f.pen, x + (y / 2) % 2, y, ShadeOf(hair, kDeep));
  Put(f.pen, x, end - 1, ShadeOf(tie, kBase));
  Put(f.pen, x + 1, end - 1, ShadeOf(tie, kDark));
}

void DrawBraids(const Frame& f, Material hair, Material tie) {
  const int top = f.hy1 - 2, end = f.shoulder_y + 5;
  auto braid = [&](int x) { PaintPlait(f, hair, tie, x, top, end); };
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
  const int end = h.long_beard ? f.shoulder_y + 4 : f.hy1 + 1 + h.beard_extra;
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

// [SECTION] More pieces
// Stubble over the scalp: the skull's top, the temples and, seen from behind or in profile, the
// back of the head, in a speckle of the hair's shades without an outline.
void DrawShaved(const Frame& f, Material hair, bool sides_only) {
  const Style& s = *f.s;
  Mask skull, m;
  ClearMask(&skull);
  MaskSkullBox(&skull, f);
  ClearMask(&m);
  const int hairline = s.eye_y + f.bob - 2, ear = s.eye_y + f.bob + s.eye_h - 1;
  if (f.view == kViewBack) {
    MaskRect(&m, f.pen, f.hx0, f.hy0, f.hx1, f.hy1 - 2);
  } else if (f.view == kViewFront) {
    MaskRect(&m, f.pen, f.hx0, f.hy0, f.hx1, hairline);
    MaskRect(&m, f.pen, f.hx0, f.hy0, f.hx0, ear);
    MaskRect(&m, f.pen, f.hx1, f.hy0, f.hx1, ear);
  } else {
    MaskRect(&m, f.pen, f.hx0, f.hy0, f.hx1 - 1, hairline);
    MaskRect(&m, f.pen, f.hx0, f.hy0, kCentre - 2, f.hy1 - 2);
  }
  if (sides_only && f.view != kViewSide) {
    // The crest or knot keeps the middle; the sides show the stubble.
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = kCentre - 2; x <= kCentre + 2; ++x) m.row[y] &= ~(1u << x);
  }
  for (int y = 0; y < kFrameHeight; ++y) m.row[y] &= skull.row[y];
  // The head's own outline where the stubble meets it, so that the piece is whole on its own.
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (!InMask(skull, x, y) && (InMask(m, x - 1, y) || InMask(m, x + 1, y) ||
                                   InMask(m, x, y - 1) || InMask(m, x, y + 1)))
        Put(f.pen, DrawnX(f.pen, x), y, kEntryOutline);
  // Lit as a cap, speckled one shade darker.
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(m, x, y)) {
        int shade = ShadeAt(m, x, y, kLitHair);
        if ((x * 2 + y) % 4 == 0 && shade < kDeep) ++shade;
        Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(hair, shade));
      }
}

void DrawMohawk(const Frame& f, Material hair) {
  Mask m;
  ClearMask(&m);
  const bool big = f.hx1 - f.hx0 >= 13;
  const int rise = big ? 4 : 3;
  if (f.view == kViewSide) {
    // The crest follows the skull from the brow to the nape, tallest over the crown.
    for (int x = f.hx0; x <= f.hx1 - 1; ++x) {
      const int edge = x - f.hx0 < 2 || f.hx1 - x < 3 ? 1 : 0;
      const int tuft = (x - f.hx0) % 3 == 0 ? 1 : 0;
      MaskRect(&m, f.pen, x, f.hy0 - rise + edge + 1 - tuft, x, f.hy0 - 1 + edge);
    }
    MaskRect(&m, f.pen, f.hx0 - 1, f.hy0 + 1, f.hx0 - 1, f.hy1 - 3);
  } else {
    MaskRect(&m, f.pen, kCentre - 1, f.hy0 - rise, kCentre + 1, f.hy0 + 1);
    MaskPixel(&m, f.pen, kCentre, f.hy0 - rise - 1);
    if (f.view == kViewBack) MaskRect(&m, f.pen, kCentre - 1, f.hy0, kCentre + 1, f.hy1 - 2);
  }
  PaintPart(f.pen, m, hair, kLitHair);
}

// A big round mass that leaves the face open.
void MaskAfro(Mask* m, const Frame& f) {
  const Style& s = *f.s;
  const bool big = f.hx1 - f.hx0 >= 13;
  const int grow = big ? 3 : 2, fringe = s.eye_y + f.bob - 2;
  Mask face;
  ClearMask(&face);
  if (f.view == kViewBack) {
    MaskOval(m, f.pen, f.hx0 - grow, f.hy0 - grow - 1, f.hx1 + grow, f.hy1);
    return;
  }
  if (f.view == kViewFront) {
    MaskOval(m, f.pen, f.hx0 - grow, f.hy0 - grow - 1, f.hx1 + grow, f.hy1 - 1);
    MaskRect(&face, f.pen, f.hx0 + 1, fringe, f.hx1 - 1, f.hy1 + 2);
    MaskRect(&face, f.pen, f.hx0 - grow, s.eye_y + f.bob + s.eye_h + 1, f.hx1 + grow, f.hy1 + 2);
  } else {
    MaskOval(m, f.pen, f.hx0 - grow - 1, f.hy0 - grow - 1, f.hx1 + 1, f.hy1 - 1);
    MaskRect(&face, f.pen, kCentre, fringe, f.hx1 + 2, f.hy1 + 2);
    MaskRect(&face, f.pen, kCentre - 2, s.eye_y + f.bob + s.eye_h + 1, f.hx1 + 2, f.hy1 + 2);
  }
  MaskSubtract(m, face);
}

// Curls inside a mass: dark dots scattered over its base shade.
void DrawCurlTexture(const Frame& f, const Mask& m, Material hair) {
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(m, x, y) && (x * 3 + y * 5) % 7 == 0 &&
          Get(f.pen, DrawnX(f.pen, x), y) == ShadeOf(hair, kBase))
        Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(hair, kDark));
}

// Two round balls of hair: at the sides of the crown (puffs) or on top (buns).
void DrawPair(const Frame& f, Material hair, Material tie, bool on_top) {
  const bool big = f.hx1 - f.hx0 >= 13;
  const int d = big ? 5 : 4;
  const int y0 = on_top ? f.hy0 - d + 2 : f.hy0 - 1;
  auto ball = [&](int x0) {
    Mask m;
    ClearMask(&m);
    MaskOval(&m, f.pen, x0, y0, x0 + d - 1, y0 + d - 1);
    PaintPart(f.pen, m, hair, kLitHair);
    if (on_top) Put(f.pen, x0 + d / 2, y0 + d - 1, ShadeOf(tie, kBase));
  };
  if (f.view == kViewSide) {
    ball(on_top ? f.hx0 : f.hx0 - d + 2);
    return;
  }
  const int out = on_top ? 0 : d - 2;
  ball(f.hx0 - out);
  ball(f.hx1 + out - d + 1);
}

// Tails of hair tied at the head and hanging down: both sides (pigtails), one side, or high on
// the crown; each widens below the tie and ends in a point.
void DrawTail(const Frame& f, Material hair, Material tie, int x, int top, int end) {
  Mask m;
  ClearMask(&m);
  MaskRect(&m, f.pen, x, top, x + 1, end - 1);
  MaskRect(&m, f.pen, x - 1, top + 2, x + 2, end - 3);
  MaskPixel(&m, f.pen, x, end);
  PaintPart(f.pen, m, hair, kLitHair);
  Put(f.pen, x, top + 1, ShadeOf(tie, kBase));
  Put(f.pen, x + 1, top + 1, ShadeOf(tie, kDark));
}

void DrawTails(const Frame& f, const HairStyle& h, Material hair, Material tie, bool low,
               bool high) {
  const Style& s = *f.s;
  const int ear = s.eye_y + f.bob;
  const int sway = f.step == 1 ? 0 : 1;
  if (h.pigtails && low) {
    const int end = f.shoulder_y + 3;
    if (f.view == kViewSide) {
      DrawTail(f, hair, tie, f.hx0 - 1 - sway, ear - 1, end);
    } else {
      DrawTail(f, hair, tie, f.hx0 - 3, ear - 1, end);
      DrawTail(f, hair, tie, f.hx1 + 2, ear - 1, end);
    }
  }
  if (h.side_tail && low) {
    const int end = f.shoulder_y + 5;
    if (f.view == kViewSide) {
      DrawTail(f, hair, tie, f.hx0 - 1 - sway, ear, end);
    } else {
      // Over the character's left shoulder: the viewer's right from the front.
      DrawTail(f, hair, tie, f.view == kViewFront ? f.hx1 + 1 : f.hx0 - 2, ear, end);
    }
  }
  if (h.high_tail && high) {
    if (f.view == kViewSide) {
      Mask m;
      ClearMask(&m);
      MaskRect(&m, f.pen, f.hx0 - 1, f.hy0 - 1, f.hx0 + 2, f.hy0 + 1);
      MaskLine(&m, f.pen, f.hx0 - 1, f.hy0, f.hx0 - 3 - sway, f.shoulder_y, 3);
      MaskPixel(&m, f.pen, f.hx0 - 3 - sway, f.shoulder_y + 1);
      PaintPart(f.pen, m, hair, kLitHair);
      Put(f.pen, f.hx0 + 1, f.hy0, ShadeOf(tie, kBase));
      Put(f.pen, f.hx0, f.hy0, ShadeOf(tie, kDark));
    } else if (f.view == kViewBack) {
      DrawTail(f, hair, tie, kCentre, f.hy0, f.shoulder_y + 3);
    } else {
      // The tie and the tail's root peek over the crown.
      Mask m;
      ClearMask(&m);
      MaskRect(&m, f.pen, kCentre - 1, f.hy0 - 3, kCentre + 1, f.hy0 - 1);
      PaintPart(f.pen, m, hair, kLitHair);
      Put(f.pen, kCentre, f.hy0 - 1, ShadeOf(tie, kBase));
    }
  }
}

// One braid down the back, plaited, with a tie at its end.
void DrawBackBraid(const Frame& f, Material hair, Material tie) {
  if (f.view == kViewFront) return;
  const int sway = f.view == kViewSide && f.step != 1 ? 1 : 0;
  const int x = f.view == kViewSide ? f.hx0 - 1 - sway : kCentre - 1;
  PaintPlait(f, hair, tie, x, f.hy1 - 2, f.hip_y);
}

// Ropes of hair: outlined one by one, so that they read as separate locks.
void DrawDreads(const Frame& f, Material hair) {
  const int top = f.hy0 + 2;
  Mask m;
  ClearMask(&m);
  auto rope = [&](int x, int end) { MaskRect(&m, f.pen, x, top, x, end); };
  const int end = f.shoulder_y + 3;
  if (f.view == kViewBack) {
    for (int x = f.hx0 - 1; x <= f.hx1 + 1; x += 2) rope(x, end - ((x / 2) % 2));
  } else if (f.view == kViewFront) {
    for (int k = 0; k < 2; ++k) {
      rope(f.hx0 - 2 - 2 * k, end - k);
      rope(f.hx1 + 2 + 2 * k, end - k);
    }
  } else {
    for (int x = f.hx0 - 2; x <= kCentre - 2; x += 2) rope(x, end - ((x / 2) % 2));
  }
  PaintPart(f.pen, m, hair, kLitLimb);
}

// Tufts round the edge of the cap.
void MaskMessy(Mask* m, const Frame& f) {
  const int t = f.hy0 - 2;
  MaskPixel(m, f.pen, f.hx0 + 1, t);
  MaskPixel(m, f.pen, kCentre - 1, t - 1);
  MaskPixel(m, f.pen, kCentre, t);
  MaskPixel(m, f.pen, f.hx1 - 2, t);
  MaskPixel(m, f.pen, f.hx1 - 1, t - 1);
  for (int y = f.hy0 + 1; y <= f.hy0 + 5; y += 2) {
    MaskPixel(m, f.pen, f.hx0 - 2, y);
    if (f.view != kViewSide) MaskPixel(m, f.pen, f.hx1 + 2, y);
  }
  if (f.view == kViewFront) {
    const int fringe = f.s->eye_y + f.bob - 2;
    MaskPixel(m, f.pen, kCentre - 2, fringe + 1);
    MaskPixel(m, f.pen, kCentre + 2, fringe + 1);
  }
}

// Waves along the edges of long locks.
void MaskWaves(Mask* m, const Frame& f) {
  for (int y = f.hy0 + 3; y < kFrameHeight; ++y) {
    if ((y / 2) % 2) continue;
    const uint32_t r = m->row[y];
    if (!r) continue;
    m->row[y] |= (r << 1 | r >> 1) & ((1u << kFrameWidth) - 1) & ~(r & (r >> 1) & (r << 1));
  }
}

// [SECTION] More facial hair
void DrawFacialHair(const Frame& f, const HairStyle& h, Material hair, Material tie) {
  const Style& s = *f.s;
  const int mouth = s.mouth_y + f.bob, cheek = s.eye_y + f.bob + s.eye_h + 1;
  const bool chibi = s.eye_w > 1;
  Mask m;
  ClearMask(&m);
  if (h.stubble) {
    Mask skull;
    ClearMask(&skull);
    MaskSkullBox(&skull, f);
    const int x0 = f.view == kViewSide ? kCentre : f.hx0 + 1;
    for (int y = mouth - 1; y <= f.hy1 - 1; ++y)
      for (int x = x0; x <= f.hx1 - (f.view == kViewSide ? 0 : 1); ++x) {
        const int dx = DrawnX(f.pen, x);
        const bool lip =
            y == mouth && (f.view == kViewSide ? x == f.hx1 : std::abs(x - kCentre) <= 1);
        if (InMask(skull, dx, y) && InMask(skull, dx, y + 1) && !lip && (x + y) % 2 == 0 &&
            f.view != kViewBack)
          Put(f.pen, x, y, ShadeOf(hair, kDark));
      }
  }
  if (f.view == kViewBack) return;
  if (h.chops) {
    if (f.view == kViewFront) {
      MaskRect(&m, f.pen, f.hx0, cheek - 1, f.hx0 + 1, f.hy1 - 2);
      MaskRect(&m, f.pen, f.hx1 - 1, cheek - 1, f.hx1, f.hy1 - 2);
      MaskPixel(&m, f.pen, f.hx0 + 2, f.hy1 - 2);
      MaskPixel(&m, f.pen, f.hx1 - 2, f.hy1 - 2);
    } else {
      MaskRect(&m, f.pen, kCentre, cheek - 1, kCentre + 2, f.hy1 - 2);
    }
  }
  if (h.goatee) {
    if (f.view == kViewFront) {
      MaskRect(&m, f.pen, kCentre - 1, mouth + 1, kCentre + 1, f.hy1 + 1);
      MaskPixel(&m, f.pen, kCentre, f.hy1 + 2);
      if (chibi) MaskRect(&m, f.pen, kCentre - 2, mouth + 1, kCentre + 2, f.hy1);
    } else {
      MaskRect(&m, f.pen, f.hx1 - 1, mouth + 1, f.hx1, f.hy1 + 1);
    }
  }
  PaintPart(f.pen, m, hair, kLitHair);
  // Moustaches: a thin pencil line, or one whose ends curl up.
  const int y = mouth - 1;
  if (h.goatee || h.chops || h.handlebar) {
    if (f.view == kViewFront) {
      for (int x = kCentre - 2; x <= kCentre + 2; ++x) Put(f.pen, x, y, ShadeOf(hair, kBase));
      Put(f.pen, kCentre, y, ShadeOf(hair, kLight));
      if (h.handlebar) {
        Put(f.pen, kCentre - 3, y, ShadeOf(hair, kDark));
        Put(f.pen, kCentre + 3, y, ShadeOf(hair, kDark));
        Put(f.pen, kCentre - 3 - chibi, y - 1, ShadeOf(hair, kDeep));
        Put(f.pen, kCentre + 3 + chibi, y - 1, ShadeOf(hair, kDeep));
      }
    } else {
      Put(f.pen, f.hx1, y, ShadeOf(hair, kBase));
      Put(f.pen, f.hx1 - 1, y, ShadeOf(hair, kBase));
      if (h.handlebar) Put(f.pen, f.hx1 + 1, y - 1, ShadeOf(hair, kDeep));
    }
  }
  if (h.pencil) {
    if (f.view == kViewFront) {
      for (int x = kCentre - 2; x <= kCentre + 2; ++x)
        if (x != kCentre) Put(f.pen, x, y, ShadeOf(hair, kDark));
    } else {
      Put(f.pen, f.hx1, y, ShadeOf(hair, kDark));
    }
  }
  if (h.braided_beard && f.view != kViewBack) {
    // The beard's point is plaited and tied.
    const int x = f.view == kViewSide ? f.hx1 - 2 : kCentre;
    const int end = f.shoulder_y + 4;
    for (int yy = f.hy1 + 3; yy < end; yy += 2) Put(f.pen, x, yy, ShadeOf(hair, kDeep));
    Put(f.pen, x, end - 1, ShadeOf(tie, kBase));
    Put(f.pen, x - 1, end - 1, ShadeOf(tie, kDark));
  }
}

// [SECTION] Styles
void DrawHair(Art* art, const Style& style, const HairStyle& h) {
  StartArt(art);
  const Material hair = AddRamp(art, 1, RampOf(h.colour));
  const Material tie = AddRamp(art, 2, RampOf(200, 60, 60));
  ForEachFrame(art, style, [&](const Frame& f) {
    if (h.ponytail && f.view != kViewBack) DrawPonytail(f, hair, tie);
    if (f.view != kViewBack) {
      DrawTails(f, h, hair, tie, true, false);
      if (h.dreads) DrawDreads(f, hair);
    }
    if (h.shaved) DrawShaved(f, hair, h.mohawk || h.bun);
    Mask m;
    ClearMask(&m);
    if (h.afro) {
      MaskAfro(&m, f);
    } else {
      MaskHairMass(&m, f, h);
    }
    if (h.messy) MaskMessy(&m, f);
    if (h.wavy) MaskWaves(&m, f);
    if (h.curtains && f.view == kViewFront) {
      // The parting opens a gap over the middle of the brow; the sides fall lower.
      const int fringe = FringeRow(f, h);
      for (int y = fringe - 1; y <= fringe; ++y)
        for (int x = kCentre - (fringe - y) - 1; x <= kCentre + (fringe - y) + 1; ++x)
          m.row[y] &= ~(1u << x);
      MaskRect(&m, f.pen, f.hx0, fringe + 1, f.hx0 + 1, fringe + 2);
      MaskRect(&m, f.pen, f.hx1 - 1, fringe + 1, f.hx1, fringe + 2);
    }
    PaintPart(f.pen, m, hair, kLitHair);
    if (h.afro) DrawCurlTexture(f, m, hair);
    if (h.slicked) {
      // Combed strands running back from the brow.
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          const int fx = DrawnX(f.pen, x);
          if (!InMask(m, x, y) || Get(f.pen, fx, y) == kEntryOutline) continue;
          const bool line = f.view == kViewSide ? (y - f.hy0) % 3 == 1 && x < f.hx1 - 1
                                                : (fx - kCentre + 9) % 3 == 0 && y < f.hy1 - 2;
          if (line) Put(f.pen, fx, y, ShadeOf(hair, kDark));
        }
    }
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
    DrawTails(f, h, hair, tie, f.view == kViewBack, true);
    if (f.view == kViewBack && h.dreads) DrawDreads(f, hair);
    if (h.mohawk) DrawMohawk(f, hair);
    if (h.twin_buns) DrawPair(f, hair, tie, true);
    if (h.puffs) DrawPair(f, hair, tie, false);
    if (h.back_braid) DrawBackBraid(f, hair, tie);
    if (h.bun) DrawBun(f, hair, tie);
    if (h.braids) DrawBraids(f, hair, tie);
    if (h.beard) DrawBeard(f, h, hair);
    if (h.moustache) DrawMoustache(f, hair);
    DrawFacialHair(f, h, hair, tie);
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

constexpr HairStyle kAfro = {.colour = {46, 34, 30}, .afro = true};
constexpr HairStyle kAfroPuffs = {
    .sides = kEar, .back = kNape, .colour = {70, 46, 34}, .blunt = true, .puffs = true};
constexpr HairStyle kMohawk = {.bald = true, .colour = {196, 52, 64}, .mohawk = true};
constexpr HairStyle kShaved = {.bald = true, .colour = {86, 66, 54}, .shaved = true};
constexpr HairStyle kCrewCut = {
    .fringe = -1, .back = kNape, .colour = {124, 92, 60}, .blunt = true};
constexpr HairStyle kUndercut = {
    .fringe = 1, .parted = true, .colour = {150, 108, 66}, .shaved = true};
constexpr HairStyle kPigtails = {
    .sides = kEar, .back = kNape, .colour = {214, 172, 92}, .blunt = true, .pigtails = true};
constexpr HairStyle kTwinBuns = {
    .sides = kEar, .back = kNape, .colour = {44, 38, 50}, .blunt = true, .twin_buns = true};
constexpr HairStyle kSideTail = {
    .sides = kEar, .back = kNape, .parted = true, .colour = {172, 88, 50}, .side_tail = true};
constexpr HairStyle kHighTail = {
    .fringe = -1, .sides = kEar, .back = kNape, .colour = {104, 62, 40}, .high_tail = true};
constexpr HairStyle kBackBraid = {
    .sides = kEar, .back = kNape, .colour = {194, 124, 62}, .back_braid = true};
constexpr HairStyle kLongWavy = {
    .sides = kLong, .back = kLong, .colour = {122, 72, 42}, .wavy = true};
constexpr HairStyle kLongFringe = {
    .fringe = 1, .sides = kLong, .back = kLong, .colour = {34, 30, 40}, .blunt = true};
constexpr HairStyle kBangs = {
    .fringe = 1, .sides = kEar, .back = kNape, .colour = {92, 62, 42}, .blunt = true};
constexpr HairStyle kSideFringe = {
    .fringe = 2, .sides = kChin, .back = kChin, .parted = true, .colour = {204, 164, 84}};
constexpr HairStyle kCurtains = {
    .sides = kChin, .back = kNape, .colour = {140, 98, 60}, .curtains = true};
constexpr HairStyle kPixie = {
    .fringe = 1, .sides = kEar, .back = kEar, .parted = true, .colour = {176, 64, 44}};
constexpr HairStyle kSlicked = {
    .fringe = -2, .sides = kEar, .back = kNape, .colour = {42, 38, 44}, .slicked = true};
constexpr HairStyle kMessy = {
    .sides = kEar, .back = kNape, .colour = {150, 100, 52}, .messy = true};
constexpr HairStyle kDreads = {
    .sides = kEar, .back = kNape, .colour = {64, 44, 32}, .blunt = true, .dreads = true};
constexpr HairStyle kTopknot = {.bald = true, .bun = true, .colour = {36, 32, 34}, .shaved = true};
constexpr HairStyle kCurlyLong = {
    .sides = kShoulder, .back = kShoulder, .curly = true, .colour = {112, 62, 32}};
constexpr HairStyle kGoatee = {
    .sides = kEar, .back = kNape, .colour = {96, 66, 44}, .goatee = true};
constexpr HairStyle kStubbleBeard = {
    .fringe = -1, .back = kNape, .colour = {70, 52, 40}, .blunt = true, .stubble = true};
constexpr HairStyle kChops = {.sides = kEar, .back = kNape, .colour = {150, 90, 50}, .chops = true};
constexpr HairStyle kFullBeard = {.sides = kEar,
                                  .back = kNape,
                                  .parted = true,
                                  .beard = true,
                                  .colour = {84, 56, 40},
                                  .beard_extra = 2};
constexpr HairStyle kBraidedBeard = {.sides = kEar,
                                     .back = kNape,
                                     .bald = true,
                                     .beard = true,
                                     .long_beard = true,
                                     .colour = {176, 90, 44},
                                     .braided_beard = true};
constexpr HairStyle kWizardBeard = {.sides = kEar,
                                    .back = kNape,
                                    .bald = true,
                                    .beard = true,
                                    .long_beard = true,
                                    .colour = {226, 226, 230}};
constexpr HairStyle kHandlebar = {.fringe = -2,
                                  .sides = kEar,
                                  .back = kNape,
                                  .colour = {60, 44, 38},
                                  .slicked = true,
                                  .handlebar = true};
constexpr HairStyle kPencil = {
    .sides = kEar, .back = kNape, .parted = true, .colour = {40, 34, 36}, .pencil = true};

}  // namespace

const Design kHairDesigns[] = {
    {"afro", DrawWith<DrawHair, kAfro>},
    {"afro_puffs", DrawWith<DrawHair, kAfroPuffs>},
    {"balding", DrawWith<DrawHair, kBalding>},
    {"bangs", DrawWith<DrawHair, kBangs>},
    {"beard", DrawWith<DrawHair, kBeard>},
    {"beard_braided", DrawWith<DrawHair, kBraidedBeard>},
    {"beard_chops", DrawWith<DrawHair, kChops>},
    {"beard_full", DrawWith<DrawHair, kFullBeard>},
    {"beard_goatee", DrawWith<DrawHair, kGoatee>},
    {"beard_stubble", DrawWith<DrawHair, kStubbleBeard>},
    {"beard_wizard", DrawWith<DrawHair, kWizardBeard>},
    {"bob", DrawWith<DrawHair, kBob>},
    {"braids", DrawWith<DrawHair, kBraids>},
    {"bun", DrawWith<DrawHair, kBun>},
    {"crew_cut", DrawWith<DrawHair, kCrewCut>},
    {"curly", DrawWith<DrawHair, kCurly>},
    {"curly_long", DrawWith<DrawHair, kCurlyLong>},
    {"curtains", DrawWith<DrawHair, kCurtains>},
    {"dreadlocks", DrawWith<DrawHair, kDreads>},
    {"high_ponytail", DrawWith<DrawHair, kHighTail>},
    {"long", DrawWith<DrawHair, kLongHair>},
    {"long_braid", DrawWith<DrawHair, kBackBraid>},
    {"long_fringe", DrawWith<DrawHair, kLongFringe>},
    {"long_wavy", DrawWith<DrawHair, kLongWavy>},
    {"messy", DrawWith<DrawHair, kMessy>},
    {"mohawk", DrawWith<DrawHair, kMohawk>},
    {"moustache", DrawWith<DrawHair, kMoustache>},
    {"moustache_handlebar", DrawWith<DrawHair, kHandlebar>},
    {"moustache_thin", DrawWith<DrawHair, kPencil>},
    {"parted", DrawWith<DrawHair, kParted>},
    {"pigtails", DrawWith<DrawHair, kPigtails>},
    {"pixie", DrawWith<DrawHair, kPixie>},
    {"ponytail", DrawWith<DrawHair, kPonytail>},
    {"shaved", DrawWith<DrawHair, kShaved>},
    {"short", DrawWith<DrawHair, kShortHair>},
    {"short_beard", DrawWith<DrawHair, kShortBeard>},
    {"side_fringe", DrawWith<DrawHair, kSideFringe>},
    {"side_ponytail", DrawWith<DrawHair, kSideTail>},
    {"slicked_back", DrawWith<DrawHair, kSlicked>},
    {"spiky", DrawWith<DrawHair, kSpiky>},
    {"topknot", DrawWith<DrawHair, kTopknot>},
    {"twin_buns", DrawWith<DrawHair, kTwinBuns>},
    {"undercut", DrawWith<DrawHair, kUndercut>},
    {nullptr, nullptr},
};
