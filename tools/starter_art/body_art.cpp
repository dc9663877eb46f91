// Bodies: skin (group 1), underwear (group 2) and shoes (group 3) on the set's skeleton. The
// builds differ in arm, leg, chest and belly within the room every suit covers (a suit's outline
// falls on a belly or back one column outside the torso), and in what stays bare: hands, feet,
// tails. Non-human bases bring their own skin.
#include <cmath>

#include "tools/starter_art/designs.h"

namespace {

enum Kind { kHuman, kSkeleton, kSlime };
enum Tail { kNoTail, kLizardTail, kBeastTail };

struct Build {
  int arm_width = 2;     // 2 slim, 3 broad
  bool top = false;      // a band over the chest
  bool muscles = false;  // chest and belly lines
  int cloth_r = 0, cloth_g = 0, cloth_b = 0;
  // The rest stays off unless a build names it.
  bool narrow = false;      // a torso one column narrower each side
  bool thin_legs = false;   // legs two columns wide
  bool belly = false;       // a round belly in profile and a navel
  bool hunch = false;       // a rounded upper back in profile
  bool bare_feet = false;   // feet in skin with toes instead of shoes
  bool claws = false;       // light claws at the toes and fingers
  bool tall_boots = false;  // shoes reaching up the shins
  bool knees = false;       // knobbly knees
  bool scales = false;      // a light scaled belly
  bool stitches = false;    // stitched seams over chest and arms
  bool long_arms = false;   // hands hanging a row lower
  bool own_skin = false;
  Rgb skin = {0, 0, 0};
  Rgb shoes = {120, 78, 50};
  Kind kind = kHuman;
  Tail tail = kNoTail;
};

// Removes the pixel at the back end of every row (drawn coordinates): a leg one column thinner.
void TrimBack(Mask* m, const Frame& f, int i) {
  bool from_left;
  if (f.view == kViewSide) {
    from_left = !f.pen.mirror;
  } else {
    from_left = i == 0;  // the outer side
  }
  for (int y = 0; y < kFrameHeight; ++y) {
    if (!m->row[y]) continue;
    uint32_t r = m->row[y];
    if (from_left) {
      m->row[y] = r & (r - 1);
    } else {
      uint32_t top = 1u << 31;
      while (!(r & top)) top >>= 1;
      m->row[y] = r & ~top;
    }
  }
}

// [SECTION] Tails
// A piece of a tail: from (x0, y0) to (x1, y1), `width` wide. Columns count outward from the
// tail's root (behind the hips in profile, the centre seen from the front or back); rows count
// from the hip row, or from the ground when `grounded`.
struct TailPiece {
  int x0, y0, x1, y1, width;
  bool grounded;
};

// Seen from behind, from the front, in profile; each tail ends at its first zero width.
constexpr TailPiece kLizardTails[3][4] = {
    {{0, -1, 0, 3, 3, false}, {0, 3, 1, -2, 3, true}, {2, -1, 6, -1, 2, true}, {}},
    {{2, -3, 5, -1, 2, true}, {5, -1, 7, -1, 1, true}, {}, {}},
    {{0, -1, 3, 3, 3, false}, {3, 3, 5, -2, 3, true}, {6, -1, 9, -1, 2, true}, {}},
};
constexpr TailPiece kBeastTails[3][4] = {
    {{0, -1, 0, 2, 2, false}, {0, 2, 2, 5, 3, false}, {3, 5, 4, 3, 2, false}, {}},
    {{3, 3, 6, 5, 2, false}, {6, 5, 7, 3, 2, false}, {}, {}},
    {{0, -1, 2, 2, 2, false}, {2, 2, 3, 6, 3, false}, {3, 6, 4, 5, 2, false}, {}},
};

// A tail behind the body: out beside the legs seen from the front, over them seen from behind,
// out behind the hips in profile; its end swings with the step.
void DrawTail(const Frame& f, const Build& b, Material skin) {
  const int which = f.view == kViewBack ? 0 : f.view == kViewFront ? 1 : 2;
  const TailPiece* pieces = b.tail == kLizardTail ? kLizardTails[which] : kBeastTails[which];
  // Columns run outward: to the viewer's right from behind, left from the front, back in
  // profile.
  const int root = f.view == kViewSide ? f.s->side_torso_x0 : kCentre;
  const int dir = f.view == kViewBack ? 1 : -1;
  const int sway = f.step == 1 ? 0 : (f.step == 0 ? -1 : 1);
  Mask m, tip;
  ClearMask(&m);
  ClearMask(&tip);
  for (int k = 0; k < 4 && pieces[k].width; ++k) {
    const TailPiece& p = pieces[k];
    const int base = p.grounded ? f.s->ground_y : f.hip_y;
    const bool last = k == 3 || !pieces[k + 1].width;
    const int s1 = last ? sway : 0;
    MaskLine(&m, f.pen, root + dir * p.x0, base + p.y0, root + dir * (p.x1 + s1), base + p.y1,
             p.width);
    if (last && b.tail == kBeastTail)
      MaskLine(&tip, f.pen, root + dir * (p.x1 + s1), base + p.y1, root + dir * (p.x1 + s1),
               base + p.y1, p.width);
  }
  PaintPart(f.pen, m, skin, kLitLimb);
  // A light tip of fur.
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(tip, x, y) && InMask(m, x, y))
        Put(f.pen, DrawnX(f.pen, x), y, ShadeOf(skin, kLight));
}

// [SECTION] Slime
// A mound of jelly from the chest to the ground that wobbles with the step, two stubby arms, a
// darker core (group 2) and a glint.
void DrawSlime(const Frame& f, Material gel, Material core, uint8_t glint) {
  const Style& s = *f.s;
  Mask m;
  ClearMask(&m);
  MaskRect(&m, f.pen, kCentre - 1, s.neck_y + f.bob, kCentre + 1, f.shoulder_y);
  const int rows = s.ground_y - f.shoulder_y;
  // The jelly bulges towards the side of the step.
  const int wobble = f.step == 1 ? 0 : (f.step == 0) == (f.view == kViewFront) ? 1 : -1;
  for (int y = f.shoulder_y; y <= s.ground_y; ++y) {
    const int k = y - f.shoulder_y;
    // A drop of jelly: narrow at the neck, swelling quickly, round at the ground.
    int half = 3 + static_cast<int>(std::lround(4.0 * std::sqrt(static_cast<double>(k) / rows)));
    if (y == s.ground_y) half -= 1;
    if (f.view == kViewSide) {
      const int lean = f.step == 1 ? 0 : (f.step == 0 ? -1 : 1) * (k > rows / 2 ? 1 : 0);
      MaskSpan(&m, f.pen, y, kCentre - half + lean, kCentre + half - 1 + lean);
    } else {
      const int low = y > s.ground_y - 3 ? 1 : 0;
      MaskSpan(&m, f.pen, y, kCentre - half + low * wobble, kCentre + half + low * wobble);
    }
  }
  PaintPart(f.pen, m, gel, kLitRound);
  // Stubby arms.
  Mask arms;
  ClearMask(&arms);
  for (int i = f.view == kViewSide ? 1 : 0; i < 2; ++i)
    MaskArm(&arms, f, i, 2, f.hip_y - 1 - (f.hand[i].y < s.hand_y + f.bob ? 1 : 0));
  PaintPart(f.pen, arms, gel, kLitLimb);
  // The core and bubbles inside, and the glint on the lit side.
  Mask c;
  ClearMask(&c);
  const int cy = f.hip_y + 2;
  MaskOval(&c, f.pen, kCentre - 2, cy - 1, kCentre + 1, cy + 2);
  PaintFill(f.pen, c, core, kLitRound);
  Put(f.pen, kCentre + 3, cy + 3, ShadeOf(core, kBase));
  Put(f.pen, kCentre - 3, f.shoulder_y + 3, ShadeOf(core, kBase));
  Put(f.pen, kCentre - 3, f.shoulder_y + 1, glint);
  Put(f.pen, kCentre - 4, f.shoulder_y + 5, glint);
}

// [SECTION] Bodies
void DrawBody(Art* art, const Style& style, const Build& b) {
  StartArt(art);
  const Material skin = AddRamp(art, 1, b.own_skin ? RampOf(b.skin) : SkinRamp());
  // A slime's core lies in group 3: it has no underwear for clothes to cover.
  const Material cloth =
      AddRamp(art, b.kind == kSlime ? 3 : 2, RampOf(b.cloth_r, b.cloth_g, b.cloth_b));
  const bool shoes_used = !b.bare_feet && b.kind != kSlime;
  const Material shoes = shoes_used ? AddRamp(art, 3, RampOf(b.shoes)) : skin;
  const uint8_t pale = b.claws || b.kind == kSlime ? AddFixed(art, MakeColor(244, 240, 226)) : 0;
  const uint8_t seam = b.stitches ? AddFixed(art, MakeColor(70, 54, 60)) : 0;
  ForEachFrame(art, style, [&](const Frame& f) {
    if (b.kind == kSlime) {
      DrawSlime(f, skin, cloth, pale);
      return;
    }
    Mask m;
    if (b.tail != kNoTail && f.view == kViewFront) DrawTail(f, b, skin);
    // The neck, in the shadow of the chin.
    ClearMask(&m);
    MaskRect(&m, f.pen, kCentre - 1, style.neck_y + f.bob, kCentre + 1, f.shoulder_y);
    if (f.view == kViewSide)
      MaskRect(&m, f.pen, kCentre - 2, style.neck_y + f.bob, kCentre, f.shoulder_y);
    if (b.kind == kSkeleton) {
      ClearMask(&m);
      MaskRect(&m, f.pen, kCentre - (f.view == kViewSide ? 1 : 0), style.neck_y + f.bob, kCentre,
               f.shoulder_y);
    }
    PaintPart(f.pen, m, skin, kLitLimb);
    if (b.tail != kNoTail && f.view == kViewSide) DrawTail(f, b, skin);
    ForEachPart(f, [&](FigurePart part, int i) {
      const bool far = f.view == kViewSide && i == 0;
      auto paint = [&](const Mask& mask, Material mat, Lighting light) {
        if (far) {
          PaintPartDarker(f.pen, mask, mat, light);
        } else {
          PaintPart(f.pen, mask, mat, light);
        }
      };
      ClearMask(&m);
      if (part == kPartLeg) {
        MaskLeg(&m, f, i, 0, f.hip_y, AnkleY(f, i));
        if (b.thin_legs) TrimBack(&m, f, i);
        paint(m, skin, kLitLimb);
        const int knee = (f.hip_y + AnkleY(f, i)) / 2 + 1;
        if (b.knees || b.kind == kSkeleton)
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, x, knee) && f.view != kViewBack)
              Put(f.pen, DrawnX(f.pen, x), knee, ShadeOf(skin, far ? kDeep : kDark));
        ClearMask(&m);
        MaskFoot(&m, f, i, 0);
        if (b.tall_boots) MaskLeg(&m, f, i, 0, AnkleY(f, i) - 2, AnkleY(f, i));
        if (b.bare_feet) {
          paint(m, skin, kLitLimb);
          // Toes: a dark split in front, claws at their tips.
          const int toe_y = AnkleY(f, i) + 2;
          if (f.view == kViewSide) {
            const int tx = f.ankle[i].x + 2;
            Put(f.pen, tx, toe_y - 1, ShadeOf(skin, kDark));
            if (b.claws) Put(f.pen, tx + 1, toe_y, pale);
          } else if (f.view == kViewFront) {
            Put(f.pen, f.ankle[i].x, toe_y, ShadeOf(skin, kDeep));
            if (b.claws) {
              Put(f.pen, f.ankle[i].x - 1, toe_y + 1, pale);
              Put(f.pen, f.ankle[i].x + 1, toe_y + 1, pale);
            }
          }
        } else {
          PaintPart(f.pen, m, shoes, kLitFlat);
          if (b.tall_boots) {
            const int top = AnkleY(f, i) - 2;
            for (int x = 0; x < kFrameWidth; ++x)
              if (InMask(m, x, top))
                Put(f.pen, DrawnX(f.pen, x), top, ShadeOf(shoes, far ? kBase : kLight));
          }
        }
        // The shorts' leg, over the line the leg drew across the hips (a near leg in profile
        // comes after the torso).
        ClearMask(&m);
        MaskLeg(&m, f, i, 0, f.hip_y - 1, f.hip_y + 1);
        if (b.thin_legs) TrimBack(&m, f, i);
        if (b.kind == kSkeleton) {
          // The rag hangs over the hip bones; no shorts.
          return;
        }
        PaintFill(f.pen, m, cloth, kLitFlat);
      } else if (part == kPartArm) {
        MaskArm(&m, f, i, b.arm_width, f.hand[i].y + (b.long_arms ? 1 : 0));
        paint(m, skin, kLitLimb);
        if (b.kind == kSkeleton) {
          // The elbow.
          const int elbow = (f.shoulder[i].y + f.hand[i].y) / 2;
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, x, elbow)) Put(f.pen, DrawnX(f.pen, x), elbow, ShadeOf(skin, kDark));
        }
        if (b.claws && f.view != kViewBack) {
          const int hx = f.view == kViewSide ? f.hand[i].x : f.hand[i].x + f.arm_side[i];
          if (!far) Put(f.pen, hx, f.hand[i].y + 1, pale);
        }
        if (b.stitches && f.view != kViewBack && !far) {
          const int sy = f.shoulder[i].y + 2;
          const int sx = f.view == kViewSide ? f.shoulder[i].x : f.shoulder[i].x;
          Put(f.pen, sx, sy, seam);
          Put(f.pen, sx + (f.view == kViewSide ? 1 : f.arm_side[i]), sy, seam);
        }
      } else if (part == kPartTorso) {
        MaskTorso(&m, f, b.narrow ? -1 : 0, f.shoulder_y, f.hip_y - 1);
        if (b.narrow && f.view != kViewSide) {
          // The shoulders keep their width, so the arms still hang from them.
          MaskSpan(&m, f.pen, f.shoulder_y, kCentre - style.torso_half, kCentre + style.torso_half);
        }
        // A chest that shows in profile.
        if (b.top || b.muscles) MaskChest(&m, f);
        if (f.view == kViewSide && b.belly)
          MaskRect(&m, f.pen, style.side_torso_x1 + 1, f.hip_y - 3, style.side_torso_x1 + 1,
                   f.hip_y - 1);
        if (f.view == kViewSide && b.hunch)
          MaskRect(&m, f.pen, style.side_torso_x0 - 1, f.shoulder_y + 1, style.side_torso_x0 - 1,
                   f.shoulder_y + 2);
        if (b.kind == kSkeleton) {
          // Spine, ribs and the gaps between them.
          PaintPart(f.pen, m, skin, kLitRound);
          const bool back = f.view == kViewBack;
          for (int y = f.shoulder_y + 1; y < f.hip_y - 1; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
              if (!InMask(m, DrawnX(f.pen, x), y)) continue;
              const bool spine = f.view == kViewSide ? x == style.side_torso_x0 + 1 : x == kCentre;
              if (spine) {
                Put(f.pen, x, y, ShadeOf(skin, back ? kBase : kLight));
              } else if (y >= f.hip_y - 3) {
                Put(f.pen, x, y, kEntryOutline);  // the waist below the ribs
              } else if ((y - f.shoulder_y) % 2 == 0) {
                Put(f.pen, x, y, ShadeOf(skin, kDeep));
              }
            }
          // The pelvis.
          ClearMask(&m);
          MaskTorso(&m, f, 0, f.hip_y - 1, f.hip_y);
          PaintPart(f.pen, m, skin, kLitFlat);
          // A rag tied round the hips (group 2), where shorts would be.
          ClearMask(&m);
          MaskTorso(&m, f, 0, f.hip_y - 2, f.hip_y - 1);
          for (int k = 0; k < 2; ++k) MaskLeg(&m, f, k, 0, f.hip_y, f.hip_y + 1);
          PaintPart(f.pen, m, cloth, kLitFlat);
          return;
        }
        PaintPart(f.pen, m, skin, kLitRound);
        if (b.muscles && f.view == kViewFront) {
          for (int x = kCentre - 2; x <= kCentre + 2; ++x)
            if (x != kCentre) Put(f.pen, x, f.shoulder_y + 2, ShadeOf(skin, kDark));
          Put(f.pen, kCentre, f.shoulder_y + 3, ShadeOf(skin, kDark));
        }
        if (b.belly && f.view == kViewFront) {
          Put(f.pen, kCentre - 2, f.hip_y - 3, ShadeOf(skin, kDark));
          Put(f.pen, kCentre + 2, f.hip_y - 3, ShadeOf(skin, kDark));
          Put(f.pen, kCentre, f.hip_y - 3, ShadeOf(skin, kDeep));
        }
        if (b.scales && f.view != kViewBack) {
          // A light belly plate with rows of scales.
          for (int y = f.shoulder_y + 1; y < f.hip_y - 2; ++y)
            for (int x = kCentre - 1; x <= kCentre + 1; ++x) {
              const int px = f.view == kViewSide ? style.side_torso_x1 - 1 + (x - kCentre) : x;
              if (f.view == kViewSide && x < kCentre) continue;
              Put(f.pen, px, y, ShadeOf(skin, (y - f.shoulder_y) % 2 ? kBase : kLight));
            }
        }
        if (b.stitches && f.view == kViewFront) {
          for (int y = f.shoulder_y + 1; y < f.hip_y - 2; ++y) Put(f.pen, kCentre - 1, y, seam);
          Put(f.pen, kCentre - 2, f.shoulder_y + 2, seam);
          Put(f.pen, kCentre, f.shoulder_y + 2, seam);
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
    if (b.tail != kNoTail && f.view == kViewBack) DrawTail(f, b, skin);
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

// [SECTION] The builds
constexpr Build kChild = {.arm_width = 2,
                          .cloth_r = 120,
                          .cloth_g = 160,
                          .cloth_b = 210,
                          .narrow = true,
                          .thin_legs = true,
                          .belly = true,
                          .shoes = {200, 70, 60}};
constexpr Build kElderly = {.arm_width = 2,
                            .cloth_r = 214,
                            .cloth_g = 206,
                            .cloth_b = 190,
                            .narrow = true,
                            .thin_legs = true,
                            .hunch = true,
                            .knees = true,
                            .shoes = {96, 80, 70}};
constexpr Build kHeavy = {
    .arm_width = 3, .cloth_r = 226, .cloth_g = 222, .cloth_b = 206, .belly = true};
constexpr Build kDwarf = {.arm_width = 3,
                          .muscles = true,
                          .cloth_r = 196,
                          .cloth_g = 186,
                          .cloth_b = 160,
                          .belly = true,
                          .tall_boots = true,
                          .shoes = {110, 70, 44}};
constexpr Build kTall = {.arm_width = 2,
                         .cloth_r = 210,
                         .cloth_g = 214,
                         .cloth_b = 222,
                         .narrow = true,
                         .thin_legs = true,
                         .long_arms = true,
                         .shoes = {70, 60, 66}};
constexpr Build kSkeletonBuild = {.arm_width = 2,
                                  .cloth_r = 120,
                                  .cloth_g = 104,
                                  .cloth_b = 86,
                                  .thin_legs = true,
                                  .bare_feet = true,
                                  .own_skin = true,
                                  .skin = {226, 220, 196},
                                  .kind = kSkeleton};
constexpr Build kGoblin = {.arm_width = 2,
                           .cloth_r = 140,
                           .cloth_g = 110,
                           .cloth_b = 80,
                           .narrow = true,
                           .thin_legs = true,
                           .belly = true,
                           .bare_feet = true,
                           .claws = true,
                           .knees = true,
                           .own_skin = true,
                           .skin = {128, 168, 72}};
constexpr Build kLizard = {.arm_width = 3,
                           .cloth_r = 150,
                           .cloth_g = 120,
                           .cloth_b = 90,
                           .bare_feet = true,
                           .claws = true,
                           .scales = true,
                           .own_skin = true,
                           .skin = {82, 150, 96},
                           .tail = kLizardTail};
constexpr Build kSlimeBuild = {.arm_width = 2,
                               .cloth_r = 40,
                               .cloth_g = 110,
                               .cloth_b = 150,
                               .own_skin = true,
                               .skin = {90, 190, 220},
                               .kind = kSlime};
constexpr Build kBeast = {.arm_width = 3,
                          .cloth_r = 150,
                          .cloth_g = 60,
                          .cloth_b = 50,
                          .bare_feet = true,
                          .claws = true,
                          .own_skin = true,
                          .skin = {176, 124, 76},
                          .tail = kBeastTail};
constexpr Build kOrc = {.arm_width = 3,
                        .muscles = true,
                        .cloth_r = 150,
                        .cloth_g = 120,
                        .cloth_b = 90,
                        .belly = true,
                        .own_skin = true,
                        .skin = {120, 170, 90},
                        .shoes = {90, 64, 44}};
constexpr Build kUndead = {.arm_width = 2,
                           .cloth_r = 120,
                           .cloth_g = 110,
                           .cloth_b = 100,
                           .narrow = true,
                           .thin_legs = true,
                           .bare_feet = true,
                           .knees = true,
                           .stitches = true,
                           .own_skin = true,
                           .skin = {150, 170, 140}};

}  // namespace

const Design kBodyDesigns[] = {
    {"beast", DrawWith<DrawBody, kBeast>},
    {"broad", DrawBroad},
    {"child", DrawWith<DrawBody, kChild>},
    {"curvy", DrawCurvy},
    {"dwarf", DrawWith<DrawBody, kDwarf>},
    {"elderly", DrawWith<DrawBody, kElderly>},
    {"goblin", DrawWith<DrawBody, kGoblin>},
    {"heavy", DrawWith<DrawBody, kHeavy>},
    {"lizard", DrawWith<DrawBody, kLizard>},
    {"orc", DrawWith<DrawBody, kOrc>},
    {"skeleton", DrawWith<DrawBody, kSkeletonBuild>},
    {"slender", DrawSlender},
    {"slim", DrawSlim},
    {"slime", DrawWith<DrawBody, kSlimeBuild>},
    {"tall", DrawWith<DrawBody, kTall>},
    {"undead", DrawWith<DrawBody, kUndead>},
    {nullptr, nullptr},
};
