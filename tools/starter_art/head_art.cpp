// Heads: the skull of the set's style in skin (group 1) with a face that reads in every
// direction, eyes in group 2. All heads share the skull, so every hair style fits every head.
#include "tools/starter_art/designs.h"

namespace {

enum EyeKind { kEyesPlain, kEyesNarrow, kEyesBig, kEyesSlit, kEyesSockets, kEyesSleepy };
enum EarKind {
  kEarsRound,
  kEarsPointed,
  kEarsLong,
  kEarsNone,
  kEarsWide,    // long ears straight out to the sides
  kEarsCat,     // triangles on top of the head
  kEarsWolf,    // tall points on top of the head
  kEarsBear,    // round ears on top
  kEarsRabbit,  // long ears standing up
};
enum Mouth { kMouthPlain, kMouthSmile, kMouthTeeth, kMouthGrim };
enum Muzzle { kMuzzleNone, kMuzzleCat, kMuzzleSnout, kMuzzleLizard };

// A face names what it has; the rest stays plain.
struct Face {
  EyeKind eyes = kEyesPlain;
  EarKind ears = kEarsRound;
  bool tusks = false;     // two white tusks over the lip
  bool wrinkles = false;  // lines under the eyes and at the mouth
  bool brows = false;     // heavy brows in the hair's place
  bool freckles = false;
  bool own_skin = false;  // a skin of its own instead of the one every body shares
  Rgb skin = {0, 0, 0};
  Rgb iris = {70, 110, 170};
  int jaw = 0;          // 1 a square jaw, -1 a pointed chin
  bool cheeks = false;  // full cheeks beside the jaw
  bool hollow = false;  // shadows under the cheekbones
  Mouth mouth = kMouthPlain;
  bool angry = false;  // brows slanting down to the nose
  bool grey_brows = false;
  bool scar = false;     // a scar across the viewer's left eye
  bool stubble = false;  // a shadow of beard round the jaw
  bool beard = false;    // a full beard (group 3)
  Rgb beard_colour = {150, 96, 56};
  bool big_nose = false;
  Muzzle muzzle = kMuzzleNone;
  bool skull = false;     // a bare skull: a hole for the nose, no skin shading lines
  bool slime = false;     // a drop of jelly with a glint
  bool stitches = false;  // a stitched seam over the brow
};

// The skull seen from any side: a rounded box; in profile the jaw is cut back under the face
// and the nose stands out in front.
void MaskSkull(Mask* m, const Frame& f, const Face& face) {
  const Style& s = *f.s;
  const bool big = s.head_x1 - s.head_x0 >= 13;
  static const int kTopSmall[] = {2, 1, 0}, kBottomSmall[] = {2, 1, 0};
  static const int kTopBig[] = {4, 2, 1, 0}, kBottomBig[] = {3, 1, 0};
  static const int kSquareSmall[] = {1, 0}, kSquareBig[] = {2, 1, 0};
  static const int kPointSmall[] = {3, 1, 0}, kPointBig[] = {5, 3, 1, 0};
  const int* bottom = big ? kBottomBig : kBottomSmall;
  if (face.jaw > 0) bottom = big ? kSquareBig : kSquareSmall;
  if (face.jaw < 0) bottom = big ? kPointBig : kPointSmall;
  MaskRounded(m, f.pen, f.hx0, f.hy0, f.hx1, f.hy1, big ? kTopBig : kTopSmall, bottom);
  if (face.cheeks && f.view != kViewBack) {
    // Cheeks round out the lower face by a column.
    const int y0 = s.eye_y + f.bob + s.eye_h, y1 = f.hy1 - (big ? 2 : 1);
    if (f.view == kViewFront) MaskRect(m, f.pen, f.hx0 - 1, y0, f.hx0 - 1, y1);
    MaskRect(m, f.pen, f.hx1 + 1, y0, f.hx1 + 1, y1);
  }
  if (face.muzzle == kMuzzleSnout || face.muzzle == kMuzzleLizard) {
    if (f.view == kViewSide) {
      // The snout stands out in front of the face.
      const int y0 = s.eye_y + f.bob + s.eye_h - (face.muzzle == kMuzzleLizard ? 1 : 0);
      const int len = big ? 3 : 2;
      MaskRect(m, f.pen, f.hx1 + 1, y0, f.hx1 + len, s.mouth_y + f.bob);
      MaskPixel(m, f.pen, f.hx1 + len + 1, y0 + 1);
    }
    return;
  }
  if (face.skull || face.slime) return;
  if (f.view == kViewSide) {
    // The nose, one pixel in front of the face under the eyes.
    MaskPixel(m, f.pen, f.hx1 + 1, s.eye_y + f.bob + s.eye_h + (face.big_nose ? -1 : 0));
    if (face.big_nose) {
      MaskPixel(m, f.pen, f.hx1 + 1, s.eye_y + f.bob + s.eye_h);
      MaskPixel(m, f.pen, f.hx1 + 2, s.eye_y + f.bob + s.eye_h);
    }
  }
}

// Animal ears on top of the skull, standing above any hair; in profile the near one over the
// middle of the head.
void MaskTopEars(const Frame& f, const Face& face, Mask* ears) {
  const bool big = f.hx1 - f.hx0 >= 13;
  const int top = f.hy0;
  // Columns of each row of the viewer's left ear, from the skull upwards.
  auto ear = [&](int x) {
    switch (face.ears) {
      case kEarsCat:
        MaskRect(ears, f.pen, x, top - 1, x + 2 + big, top - 1);
        MaskRect(ears, f.pen, x, top - 2, x + 1 + big, top - 2);
        MaskRect(ears, f.pen, x, top - 3, x + big, top - 3);
        if (big) MaskPixel(ears, f.pen, x, top - 4);
        break;
      case kEarsWolf:
        MaskRect(ears, f.pen, x, top - 2, x + 2 + big, top - 1);
        MaskRect(ears, f.pen, x, top - 3, x + 1 + big, top - 3);
        MaskRect(ears, f.pen, x, top - 4 - big, x + big, top - 4);
        break;
      case kEarsBear:
        MaskOval(ears, f.pen, x - 1, top - 2 - big, x + 1 + big, top);
        break;
      case kEarsRabbit:
      default:
        MaskRounded(ears, f.pen, x + 1, top - 6 - 2 * big, x + 2 + big, top, nullptr, nullptr);
        MaskSpan(ears, f.pen, top - 7 - 2 * big, x + 2, x + 1 + big);
        break;
    }
  };
  if (f.view == kViewSide) {
    ear(kCentre - 3);
    return;
  }
  // The right ear mirrors the left one about the centre column.
  Mask left;
  ClearMask(&left);
  Mask* keep = ears;
  ears = &left;
  ear(f.hx0 + (face.ears == kEarsBear ? 1 : 0));
  ears = keep;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(left, x, y)) {
        MaskPixel(ears, f.pen, DrawnX(f.pen, x), y);
        MaskPixel(ears, f.pen, 2 * kCentre - DrawnX(f.pen, x), y);
      }
}

// Long ears straight out from the sides of the head, rising to a point; in profile one lies
// along the side of the head pointing back.
void MaskWideEars(const Frame& f, Mask* ears) {
  const Style& s = *f.s;
  const int y = s.eye_y + f.bob;
  const int len = s.eye_w > 1 ? 4 : 3;
  if (f.view == kViewSide) {
    MaskRect(ears, f.pen, kCentre - 3, y + 1, kCentre - 1, y + s.eye_h);
    MaskLine(ears, f.pen, kCentre - 3, y + 1, f.hx0 - 2, y - 1, 2);
    return;
  }
  // A triangle that narrows and rises outward.
  for (int side = -1; side <= 1; side += 2) {
    const int x = side < 0 ? f.hx0 - 1 : f.hx1 + 1;
    MaskRect(ears, f.pen, x, y, x, y + s.eye_h);
    for (int k = 1; k <= len; ++k)
      MaskRect(ears, f.pen, x + side * k, y - k / 2, x + side * k, y + s.eye_h - k);
  }
}

void MaskEars(const Frame& f, const Face& face, Mask* ears) {
  const Style& s = *f.s;
  const int y = s.eye_y + f.bob + 1;
  ClearMask(ears);
  if (face.ears >= kEarsCat) {
    MaskTopEars(f, face, ears);
    return;
  }
  if (face.ears == kEarsNone) return;
  if (face.ears == kEarsWide) {
    MaskWideEars(f, ears);
    return;
  }
  if (f.view == kViewSide) return;
  for (int side = -1; side <= 1; side += 2) {
    const int x = side < 0 ? f.hx0 - 1 : f.hx1 + 1;
    MaskRect(ears, f.pen, x, y, x, y + s.eye_h - 1);
    if (face.ears != kEarsRound) {
      // A point up and out, long enough to show beside any hair.
      MaskPixel(ears, f.pen, x, y - 1);
      MaskPixel(ears, f.pen, x + side, y - 1);
      if (face.ears == kEarsLong) {
        MaskPixel(ears, f.pen, x + 2 * side, y - 2);
        MaskPixel(ears, f.pen, x + side, y - 2);
      }
    }
  }
}

// Slit eyes of a beast or a lizard, the empty sockets of a skull, half-shut sleepy eyes: over
// columns x0 to x1 of the viewer's left eye, mirrored by `at`.
template <class At>
void DrawOtherEye(const Frame& f, const Face& face, Material iris, int x0, int x1, int y, At at) {
  const Style& s = *f.s;
  for (int x = x0; x <= x1; ++x)
    for (int r = 0; r < s.eye_h; ++r) {
      uint8_t e = ShadeOf(iris, r == 0 ? kBase : kLight);
      if (face.eyes == kEyesSlit && x == x1 - (s.eye_w > 1 ? 1 : 0)) e = ShadeOf(iris, kDeep);
      if (face.eyes == kEyesSockets)
        e = x == x1 && r == s.eye_h - 1 ? ShadeOf(iris, kLight) : kEntryOutline;
      if (face.eyes == kEyesSleepy) e = r == s.eye_h - 1 ? ShadeOf(iris, kDeep) : kEntryOutline;
      if (face.eyes == kEyesSleepy && r < s.eye_h - 2) continue;
      Put(f.pen, at(x), y + r, e);
    }
}

void DrawEyesFront(const Frame& f, const Face& face, Material iris, uint8_t white) {
  const Style& s = *f.s;
  const int y = s.eye_y + f.bob;
  for (int side = 0; side < 2; ++side) {
    // The viewer's left eye; the right one mirrors it about the centre column.
    auto at = [&](int x) { return side == 0 ? x : 2 * kCentre - x; };
    const int x0 = s.eye_x, x1 = s.eye_x + s.eye_w - 1;
    if (face.eyes == kEyesNarrow) {
      for (int x = x0 - (s.eye_w == 1 ? 1 : 0); x <= x1; ++x)
        Put(f.pen, at(x), y + s.eye_h - 1, ShadeOf(iris, kDeep));
      continue;
    }
    if (face.eyes >= kEyesSlit) {
      DrawOtherEye(f, face, iris, x0 - (s.eye_w == 1 ? 1 : 0), x1, y, at);
      continue;
    }
    for (int x = x0; x <= x1; ++x)
      for (int r = 0; r < s.eye_h; ++r)
        Put(f.pen, at(x), y + r, ShadeOf(iris, r == 0 ? kDeep : kBase));
    // A white on the outer side, or a glint in the bigger eyes (always on the lit side).
    if (s.eye_w == 1) {
      Put(f.pen, at(x0 - 1), y + s.eye_h - 1, white);
      if (face.eyes == kEyesBig) Put(f.pen, at(x0 - 1), y, ShadeOf(iris, kDeep));
    } else {
      Put(f.pen, side == 0 ? x0 : at(x1), y + 1, white);
      if (face.eyes == kEyesBig) {
        Put(f.pen, at(x0 - 1), y, ShadeOf(iris, kDeep));
        Put(f.pen, at(x0 - 1), y + 1, white);
      }
    }
  }
}

// The inks of the extra features, added to the palette only by the faces that use them.
struct Extras {
  uint8_t white, blush, brow, scar, seam, glint;
  Material beard;
};

// A beard in group 3: sideburns down the cheeks, a moustache over the mouth and a full beard
// rounding off under the chin.
void MaskFaceBeard(Mask* m, const Frame& f) {
  const Style& s = *f.s;
  const bool chibi = s.eye_w > 1;
  const int from = s.eye_y + f.bob + s.eye_h + 1, mouth = s.mouth_y + f.bob;
  const int end = f.hy1 + 1;
  if (f.view == kViewFront) {
    MaskRect(m, f.pen, f.hx0, from, f.hx0 + 1, mouth);
    MaskRect(m, f.pen, f.hx1 - 1, from, f.hx1, mouth);
    MaskSpan(m, f.pen, mouth - 1, kCentre - 2, kCentre + 2);
    for (int y = mouth; y <= end; ++y) {
      const int in = y < f.hy1 - 1 ? 0 : (y - f.hy1 + 2) * (chibi ? 2 : 1);
      MaskSpan(m, f.pen, y, f.hx0 + in, f.hx1 - in);
    }
  } else {
    MaskRect(m, f.pen, kCentre - 1, from, kCentre, mouth);
    MaskSpan(m, f.pen, mouth - 1, f.hx1 - 2, f.hx1 + 1);
    for (int y = mouth; y <= end; ++y) {
      const int in = y < f.hy1 ? 0 : (y - f.hy1 + 1);
      MaskSpan(m, f.pen, y, kCentre - 1 + in, f.hx1 + 1 - in);
    }
  }
}

void DrawFrontExtras(const Frame& f, const Face& face, Material skin, Material iris,
                     const Extras& x) {
  const Style& s = *f.s;
  const int eye_y = s.eye_y + f.bob, mouth_y = s.mouth_y + f.bob;
  const bool chibi = s.eye_w > 1;
  const int lx = s.eye_x, rx = 2 * kCentre - s.eye_x;  // the eyes' outer columns
  if (face.angry || face.grey_brows)
    for (int side = 0; side < 2; ++side) {
      auto at = [&](int c) { return side == 0 ? c : 2 * kCentre - c; };
      for (int c = s.eye_x - 1; c < s.eye_x + s.eye_w; ++c) {
        // Angry brows drop towards the nose.
        const int drop = face.angry && c >= s.eye_x + s.eye_w - 1 ? 1 : 0;
        Put(f.pen, at(c), eye_y - 1 + drop - (face.angry ? 1 : 0), x.brow);
      }
    }
  if (face.hollow) {
    Put(f.pen, lx - 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
    Put(f.pen, rx + 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
    Put(f.pen, lx, eye_y + s.eye_h, ShadeOf(skin, kDark));
    Put(f.pen, rx, eye_y + s.eye_h, ShadeOf(skin, kDark));
  }
  if (face.cheeks && chibi) {
    Put(f.pen, lx - 1, eye_y + s.eye_h, x.blush);
    Put(f.pen, lx - 2, eye_y + s.eye_h, x.blush);
    Put(f.pen, rx + 1, eye_y + s.eye_h, x.blush);
    Put(f.pen, rx + 2, eye_y + s.eye_h, x.blush);
  }
  if (face.big_nose) {
    Put(f.pen, kCentre, eye_y + s.eye_h - 1, ShadeOf(skin, kBase));
    Put(f.pen, kCentre, eye_y + s.eye_h, ShadeOf(skin, kLight));
    Put(f.pen, kCentre + 1, eye_y + s.eye_h, ShadeOf(skin, kDark));
    Put(f.pen, kCentre - 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
    Put(f.pen, kCentre + 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDeep));
  }
  switch (face.mouth) {
    case kMouthSmile:
      Put(f.pen, kCentre - 1, mouth_y, ShadeOf(skin, kDeep));
      Put(f.pen, kCentre + 1, mouth_y, ShadeOf(skin, kDeep));
      if (chibi) {
        Put(f.pen, kCentre - 2, mouth_y - 1, ShadeOf(skin, kDeep));
        Put(f.pen, kCentre + 2, mouth_y - 1, ShadeOf(skin, kDeep));
      }
      break;
    case kMouthGrim:
      for (int c = kCentre - 1 - chibi; c <= kCentre + 1 + chibi; ++c)
        Put(f.pen, c, mouth_y, kEntryOutline);
      break;
    case kMouthTeeth:
      for (int c = kCentre - 2; c <= kCentre + 2; ++c)
        Put(f.pen, c, mouth_y, c % 2 == kCentre % 2 ? x.white : kEntryOutline);
      if (chibi)
        for (int c = kCentre - 2; c <= kCentre + 2; ++c) Put(f.pen, c, mouth_y - 1, kEntryOutline);
      break;
    default:
      break;
  }
  if (face.skull) {
    // The nose's hole and the cheekbones' shadow.
    Put(f.pen, kCentre, eye_y + s.eye_h, kEntryOutline);
    if (chibi) {
      Put(f.pen, kCentre - 1, eye_y + s.eye_h + 1, kEntryOutline);
      Put(f.pen, kCentre + 1, eye_y + s.eye_h + 1, kEntryOutline);
      Put(f.pen, kCentre, eye_y + s.eye_h + 1, kEntryOutline);
    }
    Put(f.pen, f.hx0 + 1, mouth_y - 1, ShadeOf(skin, kDark));
    Put(f.pen, f.hx1 - 1, mouth_y - 1, ShadeOf(skin, kDark));
  }
  if (face.muzzle == kMuzzleCat || face.muzzle == kMuzzleSnout) {
    // A light muzzle round a dark nose, whiskers out to the cheeks.
    const int ny = eye_y + s.eye_h;
    for (int c = kCentre - 1; c <= kCentre + 1; ++c)
      for (int y = ny; y <= mouth_y; ++y) Put(f.pen, c, y, ShadeOf(skin, kLight));
    Put(f.pen, kCentre, ny, face.muzzle == kMuzzleCat ? x.blush : kEntryOutline);
    Put(f.pen, kCentre, mouth_y, ShadeOf(skin, kDeep));
    if (face.muzzle == kMuzzleSnout) Put(f.pen, kCentre, ny + 1, ShadeOf(skin, kDark));
    if (face.muzzle == kMuzzleCat) {
      Put(f.pen, f.hx0 + 1, ny + 1, ShadeOf(skin, kDeep));
      Put(f.pen, f.hx1 - 1, ny + 1, ShadeOf(skin, kDeep));
    }
  }
  if (face.muzzle == kMuzzleLizard) {
    Put(f.pen, kCentre - 1, eye_y + s.eye_h, ShadeOf(skin, kDeep));
    Put(f.pen, kCentre + 1, eye_y + s.eye_h, ShadeOf(skin, kDeep));
    for (int c = kCentre - 2; c <= kCentre + 2; ++c) Put(f.pen, c, mouth_y, ShadeOf(skin, kDeep));
    // Scales: a few darker dots over the brow.
    Put(f.pen, kCentre - 1, f.hy0 + 2, ShadeOf(skin, kDark));
    Put(f.pen, kCentre + 2, f.hy0 + 3, ShadeOf(skin, kDark));
    Put(f.pen, f.hx0 + 1, mouth_y - 1, ShadeOf(skin, kDark));
    Put(f.pen, f.hx1 - 1, mouth_y - 1, ShadeOf(skin, kDark));
  }
  if (face.stubble)
    for (int y = mouth_y - 1; y <= f.hy1; ++y)
      for (int c = f.hx0 + 1; c <= f.hx1 - 1; ++c)
        if ((c + y) % 2 == 0 && Get(f.pen, c, y) != kEntryOutline &&
            Get(f.pen, c, y) != ShadeOf(skin, kDeep) &&
            (y > mouth_y || c < kCentre - 1 || c > kCentre + 1))
          Put(f.pen, c, y, ShadeOf(skin, kDark));
  if (face.beard) {
    Mask m;
    ClearMask(&m);
    MaskFaceBeard(&m, f);
    PaintPart(f.pen, m, x.beard, kLitHair);
    Put(f.pen, kCentre, mouth_y, ShadeOf(x.beard, kDeep));
    Put(f.pen, kCentre - 1, mouth_y, ShadeOf(x.beard, kDark));
    Put(f.pen, kCentre + 1, mouth_y, ShadeOf(x.beard, kDark));
  }
  if (face.scar) {
    for (int y = eye_y - 2; y <= eye_y + s.eye_h + 1; ++y)
      if (Get(f.pen, lx + (y - eye_y) / 2, y) != ShadeOf(iris, kDeep))
        Put(f.pen, lx - 1 + (y - eye_y + 2) / 2, y, x.scar);
  }
  if (face.stitches) {
    for (int c = kCentre - 3; c <= kCentre + 2; ++c) Put(f.pen, c, f.hy0 + 2, x.seam);
    for (int c = kCentre - 2; c <= kCentre + 2; c += 2) {
      Put(f.pen, c, f.hy0 + 1, x.seam);
      Put(f.pen, c, f.hy0 + 3, x.seam);
    }
  }
  if (face.slime) {
    Put(f.pen, f.hx0 + 2, f.hy0 + 2, x.glint);
    Put(f.pen, f.hx0 + 2, f.hy0 + 3, x.glint);
    Put(f.pen, f.hx0 + 3, f.hy0 + 2, x.glint);
  }
}

void DrawSideExtras(const Frame& f, const Face& face, Material skin, const Extras& x) {
  const Style& s = *f.s;
  const int eye_y = s.eye_y + f.bob, mouth_y = s.mouth_y + f.bob;
  const bool chibi = s.eye_w > 1;
  const int ex = s.side_eye_x;
  if (face.angry || face.grey_brows) {
    Put(f.pen, ex - 1, eye_y - 1 - face.angry, x.brow);
    Put(f.pen, ex, eye_y - 1, x.brow);
    Put(f.pen, ex + 1, eye_y - 1, x.brow);
  }
  if (face.hollow) Put(f.pen, ex - 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
  if (face.mouth == kMouthTeeth) {
    Put(f.pen, f.hx1, mouth_y, x.white);
    Put(f.pen, f.hx1 - 1, mouth_y, kEntryOutline);
  }
  if (face.mouth == kMouthSmile) Put(f.pen, f.hx1 - 1, mouth_y - 1, ShadeOf(skin, kDeep));
  if (face.skull) {
    Put(f.pen, f.hx1, eye_y + s.eye_h, kEntryOutline);
    Put(f.pen, f.hx1 - 2, mouth_y - 1, ShadeOf(skin, kDark));
  }
  const int len = chibi ? 3 : 2;
  if (face.muzzle == kMuzzleSnout || face.muzzle == kMuzzleLizard) {
    // The nose at the snout's tip and the mouth along it.
    Put(f.pen, f.hx1 + len + 1, eye_y + s.eye_h + (face.muzzle == kMuzzleLizard ? 0 : 1),
        face.muzzle == kMuzzleLizard ? ShadeOf(skin, kDeep) : kEntryOutline);
    for (int c = f.hx1 - 1; c <= f.hx1 + len; ++c) Put(f.pen, c, mouth_y, ShadeOf(skin, kDeep));
    if (face.muzzle == kMuzzleSnout)
      for (int c = f.hx1; c <= f.hx1 + len; ++c)
        Put(f.pen, c, eye_y + s.eye_h, ShadeOf(skin, kLight));
  }
  if (face.muzzle == kMuzzleCat) {
    Put(f.pen, f.hx1 + 1, eye_y + s.eye_h, x.blush);
    Put(f.pen, f.hx1 - 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDeep));
  }
  if (face.stubble)
    for (int y = mouth_y - 1; y <= f.hy1; ++y)
      for (int c = kCentre + 1; c <= f.hx1 - 1; ++c)
        if ((c + y) % 2 == 0 && Get(f.pen, c, y) != kEntryOutline)
          Put(f.pen, c, y, ShadeOf(skin, kDark));
  if (face.beard) {
    Mask m;
    ClearMask(&m);
    MaskFaceBeard(&m, f);
    PaintPart(f.pen, m, x.beard, kLitHair);
    Put(f.pen, f.hx1 + 1, mouth_y, ShadeOf(x.beard, kDeep));
  }
  if (face.scar) Put(f.pen, ex - 1, eye_y - 1, x.scar);
  if (face.stitches) {
    for (int c = kCentre; c <= f.hx1 - 1; ++c) Put(f.pen, c, f.hy0 + 2, x.seam);
    Put(f.pen, kCentre + 1, f.hy0 + 1, x.seam);
    Put(f.pen, kCentre + 3, f.hy0 + 3, x.seam);
  }
  if (face.slime) Put(f.pen, kCentre, f.hy0 + 2, x.glint);
}

// A beard shows beside the neck from behind; a seam runs round the skull.
void DrawBackExtras(const Frame& f, const Face& face, const Extras& x) {
  if (face.beard) {
    Mask m;
    ClearMask(&m);
    MaskRect(&m, f.pen, f.hx0, f.hy1 - 1, f.hx0 + 1, f.hy1);
    MaskRect(&m, f.pen, f.hx1 - 1, f.hy1 - 1, f.hx1, f.hy1);
    PaintPart(f.pen, m, x.beard, kLitHair);
  }
  if (face.stitches)
    for (int c = kCentre - 2; c <= kCentre + 3; ++c) Put(f.pen, c, f.hy0 + 3, x.seam);
}

void DrawHead(Art* art, const Style& style, const Face& face) {
  StartArt(art);
  const Material skin = AddRamp(art, 1, face.own_skin ? RampOf(face.skin) : SkinRamp());
  const Material iris = AddRamp(art, 2, RampOf(face.iris));
  const uint8_t white = AddFixed(art, MakeColor(250, 250, 245));
  const uint8_t blush = AddFixed(art, MakeColor(238, 140, 128));
  const uint8_t brow = AddFixed(art, MakeColor(70, 48, 40));
  Extras x = {};
  x.white = white;
  x.blush = blush;
  x.brow = face.grey_brows ? AddFixed(art, MakeColor(214, 214, 218)) : brow;
  if (face.beard) x.beard = AddRamp(art, 3, RampOf(face.beard_colour));
  if (face.scar) x.scar = AddFixed(art, MakeColor(196, 96, 96));
  if (face.stitches) x.seam = AddFixed(art, MakeColor(60, 44, 52));
  if (face.slime) x.glint = AddFixed(art, MakeColor(250, 252, 255));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    Mask m, ears;
    MaskEars(f, face, &ears);
    PaintPart(f.pen, ears, skin, kLitLimb);
    ClearMask(&m);
    MaskSkull(&m, f, face);
    PaintPart(f.pen, m, skin, kLitRound);
    if (face.ears == kEarsWide && f.view == kViewSide) PaintPart(f.pen, ears, skin, kLitLimb);
    const int eye_y = s.eye_y + f.bob, mouth_y = s.mouth_y + f.bob;
    const bool chibi = s.eye_w > 1;
    if (f.view == kViewFront) {
      DrawEyesFront(f, face, iris, white);
      if (face.brows && !face.angry && !face.grey_brows)
        for (int side = 0; side < 2; ++side)
          for (int x = s.eye_x - 1; x < s.eye_x + s.eye_w; ++x)
            Put(f.pen, side == 0 ? x : 2 * kCentre - x, eye_y - 1, brow);
      Put(f.pen, kCentre, mouth_y, ShadeOf(skin, kDeep));
      if (chibi && (face.skull || face.muzzle != kMuzzleNone)) {
        // No blush on bone or fur.
      } else if (chibi) {
        Put(f.pen, s.eye_x - 1, eye_y + s.eye_h, blush);
        Put(f.pen, 2 * kCentre - s.eye_x + 1, eye_y + s.eye_h, blush);
      } else {
        Put(f.pen, kCentre, eye_y + s.eye_h, ShadeOf(skin, kDark));
      }
      if (face.tusks) {
        Put(f.pen, kCentre - 2, mouth_y, white);
        Put(f.pen, kCentre + 2, mouth_y, white);
        Put(f.pen, kCentre - 1, mouth_y, ShadeOf(skin, kDeep));
        Put(f.pen, kCentre + 1, mouth_y, ShadeOf(skin, kDeep));
      }
      if (face.wrinkles) {
        Put(f.pen, s.eye_x, eye_y + s.eye_h, ShadeOf(skin, kDark));
        Put(f.pen, 2 * kCentre - s.eye_x, eye_y + s.eye_h, ShadeOf(skin, kDark));
        Put(f.pen, kCentre - 2, mouth_y - 1, ShadeOf(skin, kDark));
        Put(f.pen, kCentre + 2, mouth_y - 1, ShadeOf(skin, kDark));
      }
      if (face.freckles) {
        Put(f.pen, s.eye_x - 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
        Put(f.pen, 2 * kCentre - s.eye_x + 1, eye_y + s.eye_h + 1, ShadeOf(skin, kDark));
      }
      DrawFrontExtras(f, face, skin, iris, x);
    } else if (f.view == kViewSide) {
      // Eye near the front, ear in the middle of the skull, mouth under the nose.
      const int ex = s.side_eye_x;
      if (face.eyes == kEyesNarrow) {
        Put(f.pen, ex, eye_y + s.eye_h - 1, ShadeOf(iris, kDeep));
      } else {
        for (int r = 0; r < s.eye_h; ++r)
          Put(f.pen, ex, eye_y + r, ShadeOf(iris, r ? kBase : kDeep));
        if (chibi) Put(f.pen, ex - 1, eye_y + 1, white);
        if (face.eyes == kEyesBig) Put(f.pen, ex - 1, eye_y, ShadeOf(iris, kDeep));
      }
      if (face.eyes >= kEyesSlit) {
        DrawOtherEye(f, face, iris, ex, ex, eye_y, [](int c) { return c; });
        if (face.eyes == kEyesSockets) Put(f.pen, ex - 1, eye_y, kEntryOutline);
      }
      if (face.brows)
        for (int bx = ex - 1; bx <= ex + 1; ++bx) Put(f.pen, bx, eye_y - 1, x.brow);
      const int ear_x = kCentre - 1;
      const bool human_ear = face.ears <= kEarsLong;
      for (int r = 1; r <= s.eye_h && human_ear; ++r)
        Put(f.pen, ear_x, eye_y + r, ShadeOf(skin, kDark));
      if (human_ear) Put(f.pen, ear_x + 1, eye_y + s.eye_h, ShadeOf(skin, kDark));
      Put(f.pen, f.hx1, mouth_y, ShadeOf(skin, kDeep));
      if (face.tusks) Put(f.pen, f.hx1, mouth_y - 1, white);
      if (face.wrinkles) Put(f.pen, ex - 1, eye_y + s.eye_h, ShadeOf(skin, kDark));
      if (chibi && !face.skull && face.muzzle == kMuzzleNone)
        Put(f.pen, ex - 1, eye_y + s.eye_h, blush);
      DrawSideExtras(f, face, skin, x);
    } else if (face.beard || face.stitches) {
      DrawBackExtras(f, face, x);
    }
  });
}

constexpr Face kRound = {};
constexpr Face kNarrow = {.eyes = kEyesNarrow, .brows = true};
constexpr Face kYoung = {.eyes = kEyesBig, .freckles = true, .iris = {90, 150, 80}};
constexpr Face kElf = {
    .ears = kEarsLong, .own_skin = true, .skin = {246, 206, 170}, .iris = {60, 150, 130}};
constexpr Face kOrc = {.ears = kEarsPointed,
                       .tusks = true,
                       .brows = true,
                       .own_skin = true,
                       .skin = {120, 170, 90},
                       .iris = {200, 60, 40}};
constexpr Face kOld = {.eyes = kEyesNarrow, .wrinkles = true, .iris = {100, 100, 110}};

constexpr Face kChild = {
    .eyes = kEyesBig, .iris = {110, 90, 60}, .cheeks = true, .mouth = kMouthSmile};
constexpr Face kElder = {.eyes = kEyesNarrow,
                         .wrinkles = true,
                         .iris = {90, 110, 130},
                         .hollow = true,
                         .grey_brows = true};
constexpr Face kSquare = {.brows = true, .iris = {90, 70, 50}, .jaw = 1};
constexpr Face kChubby = {.iris = {80, 60, 40}, .cheeks = true, .mouth = kMouthSmile};
constexpr Face kGaunt = {.eyes = kEyesNarrow, .iris = {70, 80, 90}, .jaw = -1, .hollow = true};
constexpr Face kPointed = {.eyes = kEyesBig, .iris = {120, 70, 150}, .jaw = -1};
constexpr Face kSmile = {.freckles = true, .iris = {60, 120, 170}, .mouth = kMouthSmile};
constexpr Face kAngry = {
    .brows = true, .iris = {140, 70, 40}, .jaw = 1, .mouth = kMouthGrim, .angry = true};
constexpr Face kScarred = {
    .eyes = kEyesNarrow, .brows = true, .iris = {110, 100, 80}, .jaw = 1, .scar = true};
constexpr Face kSleepy = {.eyes = kEyesSleepy, .iris = {90, 70, 110}, .cheeks = true};
constexpr Face kStubble = {.brows = true, .iris = {80, 100, 70}, .jaw = 1, .stubble = true};
constexpr Face kDwarf = {.brows = true,
                         .iris = {70, 90, 130},
                         .cheeks = true,
                         .beard = true,
                         .beard_colour = {170, 84, 40},
                         .big_nose = true};
constexpr Face kSkeleton = {.eyes = kEyesSockets,
                            .ears = kEarsNone,
                            .own_skin = true,
                            .skin = {226, 220, 196},
                            .iris = {230, 70, 50},
                            .jaw = 1,
                            .mouth = kMouthTeeth,
                            .skull = true};
constexpr Face kGoblin = {.eyes = kEyesBig,
                          .ears = kEarsWide,
                          .own_skin = true,
                          .skin = {128, 168, 72},
                          .iris = {220, 180, 40},
                          .jaw = -1,
                          .mouth = kMouthTeeth,
                          .angry = true,
                          .big_nose = true};
constexpr Face kLizard = {.eyes = kEyesSlit,
                          .ears = kEarsNone,
                          .own_skin = true,
                          .skin = {82, 150, 96},
                          .iris = {230, 190, 50},
                          .muzzle = kMuzzleLizard};
constexpr Face kSlime = {.eyes = kEyesBig,
                         .ears = kEarsNone,
                         .own_skin = true,
                         .skin = {90, 190, 220},
                         .iris = {30, 50, 90},
                         .jaw = 1,
                         .mouth = kMouthSmile,
                         .slime = true};
constexpr Face kUndead = {.eyes = kEyesSleepy,
                          .own_skin = true,
                          .skin = {150, 170, 140},
                          .iris = {200, 210, 120},
                          .hollow = true,
                          .mouth = kMouthGrim,
                          .stitches = true};
constexpr Face kCat = {.eyes = kEyesSlit,
                       .ears = kEarsCat,
                       .own_skin = true,
                       .skin = {214, 150, 80},
                       .iris = {110, 180, 60},
                       .muzzle = kMuzzleCat};
constexpr Face kWolf = {.eyes = kEyesSlit,
                        .ears = kEarsWolf,
                        .own_skin = true,
                        .skin = {140, 134, 130},
                        .iris = {220, 170, 50},
                        .angry = true,
                        .muzzle = kMuzzleSnout};
constexpr Face kBear = {.ears = kEarsBear,
                        .own_skin = true,
                        .skin = {140, 96, 60},
                        .iris = {60, 40, 30},
                        .cheeks = true,
                        .muzzle = kMuzzleSnout};
constexpr Face kRabbit = {.eyes = kEyesBig,
                          .ears = kEarsRabbit,
                          .own_skin = true,
                          .skin = {226, 214, 200},
                          .iris = {200, 80, 110},
                          .muzzle = kMuzzleCat};

}  // namespace

const Design kHeadDesigns[] = {
    {"angry", DrawWith<DrawHead, kAngry>},     {"beast_bear", DrawWith<DrawHead, kBear>},
    {"beast_cat", DrawWith<DrawHead, kCat>},   {"beast_rabbit", DrawWith<DrawHead, kRabbit>},
    {"beast_wolf", DrawWith<DrawHead, kWolf>}, {"child", DrawWith<DrawHead, kChild>},
    {"chubby", DrawWith<DrawHead, kChubby>},   {"dwarf", DrawWith<DrawHead, kDwarf>},
    {"elder", DrawWith<DrawHead, kElder>},     {"elf", DrawWith<DrawHead, kElf>},
    {"gaunt", DrawWith<DrawHead, kGaunt>},     {"goblin", DrawWith<DrawHead, kGoblin>},
    {"lizard", DrawWith<DrawHead, kLizard>},   {"narrow", DrawWith<DrawHead, kNarrow>},
    {"old", DrawWith<DrawHead, kOld>},         {"orc", DrawWith<DrawHead, kOrc>},
    {"pointed", DrawWith<DrawHead, kPointed>}, {"round", DrawWith<DrawHead, kRound>},
    {"scarred", DrawWith<DrawHead, kScarred>}, {"skeleton", DrawWith<DrawHead, kSkeleton>},
    {"sleepy", DrawWith<DrawHead, kSleepy>},   {"slime", DrawWith<DrawHead, kSlime>},
    {"smile", DrawWith<DrawHead, kSmile>},     {"square", DrawWith<DrawHead, kSquare>},
    {"stubble", DrawWith<DrawHead, kStubble>}, {"undead", DrawWith<DrawHead, kUndead>},
    {"young", DrawWith<DrawHead, kYoung>},     {nullptr, nullptr},
};
