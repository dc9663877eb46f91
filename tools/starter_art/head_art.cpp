// Heads: the skull of the set's style in skin (group 1) with a face that reads in every
// direction, eyes in group 2. All heads share the skull, so every hair style fits every head.
#include "tools/starter_art/designs.h"

namespace {

enum EyeKind { kEyesPlain, kEyesNarrow, kEyesBig };
enum EarKind { kEarsRound, kEarsPointed, kEarsLong };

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
};

// The skull seen from any side: a rounded box; in profile the jaw is cut back under the face
// and the nose stands out in front.
void MaskSkull(Mask* m, const Frame& f) {
  const Style& s = *f.s;
  const bool big = s.head_x1 - s.head_x0 >= 13;
  static const int kTopSmall[] = {2, 1, 0}, kBottomSmall[] = {2, 1, 0};
  static const int kTopBig[] = {4, 2, 1, 0}, kBottomBig[] = {3, 1, 0};
  MaskRounded(m, f.pen, f.hx0, f.hy0, f.hx1, f.hy1, big ? kTopBig : kTopSmall,
              big ? kBottomBig : kBottomSmall);
  if (f.view == kViewSide) {
    // The nose, one pixel in front of the face under the eyes.
    MaskPixel(m, f.pen, f.hx1 + 1, s.eye_y + f.bob + s.eye_h);
  }
}

void MaskEars(const Frame& f, const Face& face, Mask* ears) {
  const Style& s = *f.s;
  const int y = s.eye_y + f.bob + 1;
  ClearMask(ears);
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

void DrawHead(Art* art, const Style& style, const Face& face) {
  StartArt(art);
  const Material skin = AddRamp(art, 1, face.own_skin ? RampOf(face.skin) : SkinRamp());
  const Material iris = AddRamp(art, 2, RampOf(face.iris));
  const uint8_t white = AddFixed(art, MakeColor(250, 250, 245));
  const uint8_t blush = AddFixed(art, MakeColor(238, 140, 128));
  const uint8_t brow = AddFixed(art, MakeColor(70, 48, 40));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    Mask m, ears;
    MaskEars(f, face, &ears);
    PaintPart(f.pen, ears, skin, kLitLimb);
    ClearMask(&m);
    MaskSkull(&m, f);
    PaintPart(f.pen, m, skin, kLitRound);
    const int eye_y = s.eye_y + f.bob, mouth_y = s.mouth_y + f.bob;
    const bool chibi = s.eye_w > 1;
    if (f.view == kViewFront) {
      DrawEyesFront(f, face, iris, white);
      if (face.brows)
        for (int side = 0; side < 2; ++side)
          for (int x = s.eye_x - 1; x < s.eye_x + s.eye_w; ++x)
            Put(f.pen, side == 0 ? x : 2 * kCentre - x, eye_y - 1, brow);
      Put(f.pen, kCentre, mouth_y, ShadeOf(skin, kDeep));
      if (chibi) {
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
      if (face.brows)
        for (int x = ex - 1; x <= ex + 1; ++x) Put(f.pen, x, eye_y - 1, brow);
      const int ear_x = kCentre - 1;
      for (int r = 1; r <= s.eye_h; ++r) Put(f.pen, ear_x, eye_y + r, ShadeOf(skin, kDark));
      Put(f.pen, ear_x + 1, eye_y + s.eye_h, ShadeOf(skin, kDark));
      Put(f.pen, f.hx1, mouth_y, ShadeOf(skin, kDeep));
      if (face.tusks) Put(f.pen, f.hx1, mouth_y - 1, white);
      if (face.wrinkles) Put(f.pen, ex - 1, eye_y + s.eye_h, ShadeOf(skin, kDark));
      if (chibi) Put(f.pen, ex - 1, eye_y + s.eye_h, blush);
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

template <const Face& face>
void DrawFace(Art* art, const Style& style) {
  DrawHead(art, style, face);
}

}  // namespace

const Design kHeadDesigns[] = {
    {"elf", DrawFace<kElf>}, {"narrow", DrawFace<kNarrow>}, {"old", DrawFace<kOld>},
    {"orc", DrawFace<kOrc>}, {"round", DrawFace<kRound>},   {"young", DrawFace<kYoung>},
    {nullptr, nullptr},
};
