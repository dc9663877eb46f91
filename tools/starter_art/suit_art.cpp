// Suits: clothes and armour over the body's skeleton. Cloth, second cloth, leather and metal or
// trim are separate groups. Clothes cover exactly the body's torso, arms and legs where they
// reach and leave the bare forearms and hands of every build in front of them.
#include "tools/starter_art/designs.h"

namespace {

enum Sleeves { kBare, kShortSleeves, kLongSleeves };
enum Skirt { kNoSkirt, kTunicSkirt, kCoatSkirt, kLongSkirt };

// An outfit names what it has; the rest stays off. Groups: 1 cloth, 2 second cloth or trim,
// 3 leather, 4 metal or brass, unless an outfit gives a part another group.
struct Outfit {
  Rgb colour[kGroupCount] = {{0, 0, 0}, {112, 84, 60}, {92, 60, 40}, {220, 180, 60}};
  int body = 1;  // group of the torso
  Lighting body_light = kLitRound;
  int sleeve = 1;  // group of the sleeves
  Sleeves sleeves = kBare;
  bool wide_cuffs = false;  // sleeves widening at the wrist
  bool puffed = false;      // short sleeves puffed at the shoulder
  bool pauldrons = false;   // plates over the shoulders, in the sleeve group
  Skirt skirt = kNoSkirt;
  int skirt_group = 1;
  bool open_front = false;  // a coat open down the middle
  int legs = 0;             // trousers group, 0 for bare legs
  int boots = 0;            // boots group, 0 for the body's shoes
  int belt = 0;             // belt group, 0 for none
  int buckle = 0;           // buckle group
  int trim = 0;             // collar, cuff and hem trim group, 0 for none
  bool buttons = false;     // buttons in the trim group down the front
  int tabard = 0;           // a panel down the front and back, 0 for none
  bool mail = false;        // a ring pattern on the torso
  bool vest = false;  // the torso group only at the sides; the sleeve group shows in the middle
};

int SleeveEnd(const Frame& f, const Outfit& o, int i) {
  if (o.sleeves == kBare) return f.shoulder_y - 1;
  if (o.sleeves == kShortSleeves) return f.shoulder_y + 2;
  // Long sleeves end at the wrist, leaving the two rows of the hand.
  return f.hand[i].y - 3;
}

// The lowest row of the skirt.
int HemRow(const Frame& f, const Outfit& o) {
  switch (o.skirt) {
    case kTunicSkirt:
      return f.hip_y + 2;
    case kCoatSkirt:
      return f.hip_y + 4;
    case kLongSkirt:
      return f.s->ground_y - 2;
    default:
      return f.hip_y - 1;
  }
}

void MaskSkirt(Mask* m, const Frame& f, const Outfit& o) {
  const int top = f.hip_y - 1, hem = HemRow(f, o);
  const int rows = hem - top;
  const int flare = o.skirt == kLongSkirt ? 2 : 1;
  for (int y = top; y <= hem; ++y) {
    const int grow = rows == 0 ? 0 : (y - top) * flare / rows;
    if (f.view == kViewSide) {
      // Walking pushes the hem forward or back with the near leg.
      const int swing = y >= hem - 1 && f.step != 1 ? 1 : 0;
      MaskSpan(m, f.pen, y, f.s->side_torso_x0 - grow - swing, f.s->side_torso_x1 + grow + swing);
    } else {
      int x0 = kCentre - f.s->torso_half - grow, x1 = kCentre + f.s->torso_half + grow;
      if (y == hem && f.step != 1) (f.step == 0) == (f.view == kViewFront) ? ++x1 : --x0;
      MaskSpan(m, f.pen, y, x0, x1);
    }
  }
}

void DrawOutfit(Art* art, const Style& style, const Outfit& o) {
  StartArt(art);
  Material group[kGroupCount + 1] = {};
  bool used[kGroupCount + 1] = {};
  for (int g :
       {o.body, o.sleeve, o.skirt_group, o.legs, o.boots, o.belt, o.buckle, o.trim, o.tabard})
    if (g > 0) used[g] = true;
  for (int g = 1; g <= kGroupCount; ++g)
    if (used[g]) group[g] = AddRamp(art, g, RampOf(o.colour[g - 1]));
  ForEachFrame(art, style, [&](const Frame& f) {
    const int bare_from = SleeveEnd(f, o, 1) + 1;
    Mask bare_arms, bare;
    ClearMask(&bare_arms);
    MaskBareArms(&bare_arms, f, bare_from);
    bare = bare_arms;
    GrowMask(&bare);
    // Clothes end in an outline along a bare arm; on a slimmer arm than the widest this covers
    // the body beside it.
    auto outline_bare = [&](const Mask& cloth) {
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
          if (InMask(cloth, x, y) && InMask(bare, x, y) && !InMask(bare_arms, x, y))
            Put(f.pen, DrawnX(f.pen, x), y, kEntryOutline);
    };
    ForEachPart(f, [&](FigurePart part, int i) {
      const bool far = f.view == kViewSide && i == 0;
      auto paint = [&](const Mask& m, int g, Lighting light) {
        if (far) {
          PaintPartDarker(f.pen, m, group[g], light);
        } else {
          PaintPart(f.pen, m, group[g], light);
        }
      };
      Mask m;
      ClearMask(&m);
      if (part == kPartLeg) {
        if (o.legs) {
          MaskLeg(&m, f, i, 0, f.hip_y - 1, AnkleY(f, i));
          paint(m, o.legs, o.legs == o.body ? o.body_light : kLitLimb);
        }
        if (o.boots) {
          ClearMask(&m);
          MaskLeg(&m, f, i, 0, AnkleY(f, i) - 1, AnkleY(f, i));
          MaskFoot(&m, f, i, 0);
          paint(m, o.boots, kLitFlat);
          // The boot's turned-down top.
          const int top = AnkleY(f, i) - 1;
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, DrawnX(f.pen, x), top))
              Put(f.pen, x, top, ShadeOf(group[o.boots], far ? kBase : kLight));
        }
      } else if (part == kPartTorso) {
        MaskTorso(&m, f, 0, f.shoulder_y, f.hip_y - 1);
        MaskChest(&m, f);
        outline_bare(m);
        MaskSubtract(&m, bare);
        PaintPart(f.pen, m, group[o.body], o.body_light);
        if (o.mail) {
          for (int y = f.shoulder_y + 1; y < f.hip_y; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
              if ((x + y) % 2 == 0 && Get(f.pen, x, y) == ShadeOf(group[o.body], kBase))
                Put(f.pen, x, y, ShadeOf(group[o.body], kDark));
        }
        if (o.vest && f.view == kViewFront) {
          for (int y = f.shoulder_y; y < f.hip_y - 1; ++y)
            for (int x = kCentre - 1; x <= kCentre + 1; ++x)
              if (x == kCentre || y < f.shoulder_y + 3)
                PutOver(f.pen, x, y, ShadeOf(group[o.sleeve], x == kCentre + 1 ? kDark : kBase));
        }
        if (o.tabard && f.view != kViewSide) {
          Mask t;
          ClearMask(&t);
          MaskRect(&t, f.pen, kCentre - 2, f.shoulder_y, kCentre + 2, f.hip_y + 3);
          PaintPart(f.pen, t, group[o.tabard], kLitFlat);
          if (o.trim)
            for (int y = f.shoulder_y + 1; y <= f.hip_y + 2; ++y) {
              Put(f.pen, kCentre - 2, y, ShadeOf(group[o.trim], kBase));
              Put(f.pen, kCentre + 2, y, ShadeOf(group[o.trim], kDark));
            }
        } else if (o.tabard) {
          Mask t;
          ClearMask(&t);
          MaskRect(&t, f.pen, f.s->side_torso_x0 + 1, f.shoulder_y + 1, f.s->side_torso_x1,
                   f.hip_y - 1);
          MaskSubtract(&t, bare);
          PaintFill(f.pen, t, group[o.tabard], kLitFlat);
        }
        if (o.trim && f.view == kViewFront && !o.tabard) {
          for (int x = kCentre - 1; x <= kCentre + 1; ++x)
            PutOver(f.pen, x, f.shoulder_y, ShadeOf(group[o.trim], kBase));
          PutOver(f.pen, kCentre, f.shoulder_y + 1, ShadeOf(group[o.trim], kDark));
        }
        if (o.buttons && f.view == kViewFront)
          for (int y = f.shoulder_y + 2; y < f.hip_y - 1; y += 2)
            PutOver(f.pen, kCentre, y, ShadeOf(group[o.trim ? o.trim : o.buckle], kLight));
      } else if (part == kPartSkirt) {
        if (o.skirt != kNoSkirt) {
          MaskSkirt(&m, f, o);
          outline_bare(m);
          MaskSubtract(&m, bare);
          PaintPart(f.pen, m, group[o.skirt_group], kLitFlat);
          const int hem = HemRow(f, o);
          if (o.open_front && f.view == kViewFront)
            for (int y = f.hip_y; y <= hem; ++y) Put(f.pen, kCentre, y, kEntryOutline);
          if (o.open_front && f.view == kViewSide)
            for (int y = f.hip_y; y <= hem; ++y)
              PutOver(f.pen, f.s->side_torso_x1 + (y - f.hip_y) / 3, y,
                      ShadeOf(group[o.skirt_group], kDeep));
          if (o.trim && f.view != kViewSide)
            for (int x = 0; x < kFrameWidth; ++x)
              if (InMask(m, DrawnX(f.pen, x), hem) && Get(f.pen, x, hem) != kEntryOutline)
                Put(f.pen, x, hem, ShadeOf(group[o.trim], x % 2 ? kBase : kDark));
          // Folds: two shaded lines down a long skirt.
          if (o.skirt == kLongSkirt && f.view != kViewSide)
            for (int y = f.hip_y + 2; y < hem; ++y) {
              PutOver(f.pen, kCentre - 2 - (y - f.hip_y) / 4, y,
                      ShadeOf(group[o.skirt_group], kDark));
              PutOver(f.pen, kCentre + 1 + (y - f.hip_y) / 4, y,
                      ShadeOf(group[o.skirt_group], kDark));
            }
        }
        if (o.belt) {
          const int y = f.hip_y - 2;
          for (int x = 0; x < kFrameWidth; ++x) {
            const uint8_t at = Get(f.pen, x, y);
            if (at != kEntryBackground && at != kEntryOutline && !InMask(bare, DrawnX(f.pen, x), y))
              Put(f.pen, x, y, ShadeOf(group[o.belt], x == kCentre + 2 ? kDark : kBase));
          }
          if (f.view == kViewFront) {
            Put(f.pen, kCentre, y, ShadeOf(group[o.buckle], kLight));
            Put(f.pen, kCentre + 1, y, ShadeOf(group[o.buckle], kDark));
          } else if (f.view == kViewSide) {
            Put(f.pen, f.s->side_torso_x1, y, ShadeOf(group[o.buckle], kBase));
          }
        }
      } else if (o.sleeves != kBare) {
        const int end = SleeveEnd(f, o, i);
        MaskArm(&m, f, i, 3, end);
        if (o.wide_cuffs && o.sleeves == kLongSleeves) {
          if (f.view == kViewSide) {
            MaskRect(&m, f.pen, f.hand[i].x - 1, end - 1, f.hand[i].x + 2, end);
          } else {
            const int outer = f.shoulder[i].x + f.arm_side[i] * 3;
            MaskRect(&m, f.pen, outer < f.shoulder[i].x ? outer : f.shoulder[i].x, end - 1,
                     outer < f.shoulder[i].x ? f.shoulder[i].x : outer, end);
          }
        }
        if (o.puffed) {
          if (f.view == kViewSide) {
            MaskRect(&m, f.pen, f.shoulder[i].x - 1, f.shoulder_y, f.shoulder[i].x + 2,
                     f.shoulder_y + 1);
          } else {
            MaskPixel(&m, f.pen, f.shoulder[i].x + f.arm_side[i] * 3, f.shoulder_y + 1);
          }
        }
        paint(m, o.sleeve, o.body_light == kLitMetal && o.sleeve == o.body ? kLitMetal : kLitLimb);
        if (o.trim && o.sleeves == kLongSleeves)
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, DrawnX(f.pen, x), end)) Put(f.pen, x, end, ShadeOf(group[o.trim], kBase));
        if (o.pauldrons) {
          ClearMask(&m);
          if (f.view == kViewSide) {
            MaskOval(&m, f.pen, f.shoulder[i].x - 2, f.shoulder_y - 1, f.shoulder[i].x + 2,
                     f.shoulder_y + 2);
          } else {
            const int inner = f.shoulder[i].x - f.arm_side[i];
            const int outer = f.shoulder[i].x + f.arm_side[i] * 3;
            MaskOval(&m, f.pen, inner < outer ? inner : outer, f.shoulder_y - 1,
                     inner < outer ? outer : inner, f.shoulder_y + 2);
          }
          paint(m, o.sleeve, kLitMetal);
        }
      }
    });
  });
}

// [SECTION] Outfits
constexpr Outfit kTunic = {.colour = {{72, 136, 72}, {112, 84, 60}, {92, 60, 40}, {220, 180, 60}},
                           .sleeves = kLongSleeves,
                           .skirt = kTunicSkirt,
                           .legs = 2,
                           .boots = 3,
                           .belt = 3,
                           .buckle = 4};
// Trim in group 2, a sash in group 3.
constexpr Outfit kRobe = {.colour = {{70, 90, 170}, {226, 190, 80}, {170, 40, 50}, {0, 0, 0}},
                          .sleeves = kLongSleeves,
                          .wide_cuffs = true,
                          .skirt = kLongSkirt,
                          .belt = 3,
                          .buckle = 2,
                          .trim = 2};
// Plate in group 1, a tabard in group 2.
constexpr Outfit kArmour = {
    .colour = {{170, 176, 188}, {170, 50, 50}, {92, 60, 40}, {220, 180, 60}},
    .body_light = kLitMetal,
    .sleeves = kLongSleeves,
    .pauldrons = true,
    .legs = 1,
    .boots = 1,
    .belt = 3,
    .buckle = 4,
    .tabard = 2};
// A blouse in group 2, a sash in group 3.
constexpr Outfit kDress = {.colour = {{190, 70, 90}, {240, 236, 226}, {250, 220, 120}, {0, 0, 0}},
                           .sleeve = 2,
                           .sleeves = kShortSleeves,
                           .puffed = true,
                           .skirt = kLongSkirt,
                           .belt = 3,
                           .buckle = 3,
                           .trim = 2};
constexpr Outfit kCoat = {.colour = {{90, 70, 120}, {60, 60, 70}, {92, 60, 40}, {220, 180, 60}},
                          .sleeves = kLongSleeves,
                          .skirt = kCoatSkirt,
                          .open_front = true,
                          .legs = 2,
                          .boots = 3,
                          .trim = 4,
                          .buttons = true};
// A leather vest over a shirt (group 2), trousers in group 4.
constexpr Outfit kLeather = {.colour = {{140, 96, 60}, {220, 210, 180}, {92, 60, 40}, {80, 90, 60}},
                             .sleeve = 2,
                             .sleeves = kLongSleeves,
                             .legs = 4,
                             .boots = 3,
                             .belt = 3,
                             .buckle = 3,
                             .vest = true};
// Mail in group 1 under a tabard in group 2.
constexpr Outfit kMail = {.colour = {{150, 150, 160}, {60, 80, 150}, {92, 60, 40}, {220, 180, 60}},
                          .body_light = kLitMetal,
                          .sleeves = kLongSleeves,
                          .skirt = kTunicSkirt,
                          .legs = 3,
                          .boots = 3,
                          .belt = 3,
                          .buckle = 4,
                          .trim = 4,
                          .tabard = 2,
                          .mail = true};
constexpr Outfit kPeasant = {
    .colour = {{218, 206, 170}, {120, 100, 70}, {92, 60, 40}, {220, 180, 60}},
    .sleeves = kShortSleeves,
    .legs = 2,
    .belt = 3,
    .buckle = 3};
// Puffed sleeves and hose in group 2.
constexpr Outfit kNoble = {.colour = {{160, 40, 50}, {236, 226, 200}, {50, 40, 40}, {220, 180, 60}},
                           .sleeve = 2,
                           .sleeves = kLongSleeves,
                           .puffed = true,
                           .skirt = kTunicSkirt,
                           .legs = 2,
                           .boots = 3,
                           .trim = 4,
                           .buttons = true};
// A rope belt in group 2.
constexpr Outfit kMonk = {.colour = {{130, 96, 64}, {220, 200, 150}, {0, 0, 0}, {0, 0, 0}},
                          .sleeves = kLongSleeves,
                          .wide_cuffs = true,
                          .skirt = kLongSkirt,
                          .belt = 2,
                          .buckle = 2};

template <const Outfit& o>
void DrawSuit(Art* art, const Style& style) {
  DrawOutfit(art, style, o);
}

}  // namespace

const Design kSuitDesigns[] = {
    {"armour", DrawSuit<kArmour>},
    {"coat", DrawSuit<kCoat>},
    {"dress", DrawSuit<kDress>},
    {"leather", DrawSuit<kLeather>},
    {"mail", DrawSuit<kMail>},
    {"monk", DrawSuit<kMonk>},
    {"noble", DrawSuit<kNoble>},
    {"peasant", DrawSuit<kPeasant>},
    {"robe", DrawSuit<kRobe>},
    {"tunic", DrawSuit<kTunic>},
    {nullptr, nullptr},
};
