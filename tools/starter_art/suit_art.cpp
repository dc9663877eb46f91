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
  // Trousers ending this many rows below the hips (shorts), 0 for full length.
  int leg_rows = 0;
  int apron = 0;        // an apron down the front, 0 for none
  int stripes = 0;      // every other row of torso and sleeves in this group, 0 for none
  bool ragged = false;  // torn hems and sleeve ends with a patch
  bool wrap = false;    // a front crossing over from the left shoulder to the waist
  bool fur = false;     // the trim as a thick fur collar, cuffs and hem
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
  for (int g : {o.body, o.sleeve, o.skirt_group, o.legs, o.boots, o.belt, o.buckle, o.trim,
                o.tabard, o.apron, o.stripes, o.ragged ? 2 : 0})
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
    // Every other row of a part's own shades in the stripe group, shade for shade.
    auto restripe = [&](const Mask& part, int g) {
      if (!o.stripes) return;
      for (int y = f.shoulder_y + 1; y < kFrameHeight; y += 2)
        for (int x = 0; x < kFrameWidth; ++x) {
          const int at = Get(f.pen, x, y) - group[g];
          if (InMask(part, DrawnX(f.pen, x), y) && at >= 0 && at < kShades)
            Put(f.pen, x, y, ShadeOf(group[o.stripes], at));
        }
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
          const int end = o.leg_rows > 0 ? f.hip_y + o.leg_rows : AnkleY(f, i);
          MaskLeg(&m, f, i, 0, f.hip_y - 1, end);
          paint(m, o.legs, o.legs == o.body ? o.body_light : kLitLimb);
          if (o.ragged && o.leg_rows == 0)
            for (int x = 0; x < kFrameWidth; ++x)
              if (InMask(m, DrawnX(f.pen, x), end - 1) && x % 2 == 0)
                Put(f.pen, x, end - 1, kEntryOutline);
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
        restripe(m, o.body);
        if (o.wrap && f.view == kViewFront)
          for (int y = f.shoulder_y; y < f.hip_y - 1; ++y) {
            const int x = kCentre - 2 + (y - f.shoulder_y) * 4 / (f.hip_y - 1 - f.shoulder_y);
            PutOver(f.pen, x, y, ShadeOf(group[o.trim ? o.trim : o.body], kLight));
            PutOver(f.pen, x + 1, y, ShadeOf(group[o.body], kDeep));
          }
        if (o.wrap && f.view == kViewSide)
          for (int y = f.shoulder_y; y < f.shoulder_y + 3; ++y)
            PutOver(f.pen, f.s->side_torso_x1 - (y - f.shoulder_y), y,
                    ShadeOf(group[o.trim ? o.trim : o.body], kLight));
        if (o.ragged && f.view != kViewSide) {
          // A patch sewn on in the second cloth.
          const int px = f.view == kViewFront ? kCentre + 1 : kCentre - 2;
          for (int y = f.shoulder_y + 2; y <= f.shoulder_y + 3; ++y)
            for (int x = px; x <= px + 1; ++x)
              PutOver(f.pen, x, y, ShadeOf(group[2], y == f.shoulder_y + 2 ? kBase : kDark));
        }
        if (o.fur && f.view != kViewSide)
          for (int x = kCentre - f.s->torso_half; x <= kCentre + f.s->torso_half; ++x)
            PutOver(f.pen, x, f.shoulder_y, ShadeOf(group[o.trim], x % 2 ? kLight : kBase));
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
        if (o.trim && f.view == kViewFront && !o.tabard && !o.wrap) {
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
          if (o.ragged) {
            const int hem = HemRow(f, o);
            for (int x = 0; x < kFrameWidth; ++x)
              if (InMask(m, x, hem) && (x + f.step) % 3 == 0)
                MaskPixel(&m, f.pen, DrawnX(f.pen, x), hem + 1);
          }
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
            for (int y = o.fur ? hem - 1 : hem; y <= hem; ++y)
              for (int x = 0; x < kFrameWidth; ++x)
                if (InMask(m, DrawnX(f.pen, x), y) && Get(f.pen, x, y) != kEntryOutline)
                  Put(f.pen, x, y,
                      ShadeOf(group[o.trim],
                              o.fur ? ((x + y) % 2 ? kBase : kLight) : (x % 2 ? kBase : kDark)));
          // Folds: two shaded lines down a long skirt.
          if (o.skirt == kLongSkirt && f.view != kViewSide)
            for (int y = f.hip_y + 2; y < hem; ++y) {
              PutOver(f.pen, kCentre - 2 - (y - f.hip_y) / 4, y,
                      ShadeOf(group[o.skirt_group], kDark));
              PutOver(f.pen, kCentre + 1 + (y - f.hip_y) / 4, y,
                      ShadeOf(group[o.skirt_group], kDark));
            }
        }
        if (o.apron) {
          // From the chest to below the knees in front, its strings tied at the back.
          const int bottom = o.skirt == kLongSkirt ? HemRow(f, o) - 2 : f.hip_y + 4;
          Mask a;
          ClearMask(&a);
          if (f.view == kViewFront) {
            MaskRect(&a, f.pen, kCentre - 2, f.shoulder_y + 2, kCentre + 2, bottom);
            MaskRect(&a, f.pen, kCentre - 3, f.hip_y, kCentre + 3, bottom);
          } else if (f.view == kViewSide) {
            MaskRect(&a, f.pen, f.s->side_torso_x1, f.shoulder_y + 2, f.s->side_torso_x1 + 1,
                     bottom);
            MaskSubtract(&a, bare);
          } else {
            MaskRect(&a, f.pen, kCentre - 1, f.hip_y - 2, kCentre + 1, f.hip_y - 1);
          }
          PaintPart(f.pen, a, group[o.apron], kLitFlat);
          if (f.view == kViewFront)
            for (int y = f.shoulder_y; y < f.shoulder_y + 2; ++y) {
              PutOver(f.pen, kCentre - 2, y, ShadeOf(group[o.apron], kBase));
              PutOver(f.pen, kCentre + 2, y, ShadeOf(group[o.apron], kDark));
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
        restripe(m, o.sleeve);
        if (o.trim && o.sleeves == kLongSleeves)
          for (int y = o.fur ? end - 1 : end; y <= end; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
              if (InMask(m, DrawnX(f.pen, x), y))
                Put(f.pen, x, y, ShadeOf(group[o.trim], o.fur && y < end ? kLight : kBase));
        if (o.ragged && o.sleeves != kBare)
          for (int x = 0; x < kFrameWidth; ++x)
            if (InMask(m, DrawnX(f.pen, x), end) && (x + end) % 2 == 0)
              Put(f.pen, x, end, kEntryOutline);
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

// [SECTION] Townsfolk
// A linen shirt (group 1) under a work vest (group 2) and patched trousers.
constexpr Outfit kFarmer = {
    .colour = {{226, 214, 176}, {110, 130, 70}, {120, 84, 50}, {150, 120, 80}},
    .sleeve = 1,
    .sleeves = kShortSleeves,
    .legs = 4,
    .boots = 3,
    .belt = 3,
    .buckle = 3,
    .apron = 2};
// A leather apron (group 3) over a sooty shirt, bare forearms.
constexpr Outfit kSmith = {.colour = {{150, 120, 96}, {70, 66, 70}, {120, 76, 44}, {170, 176, 188}},
                           .sleeves = kShortSleeves,
                           .legs = 2,
                           .boots = 3,
                           .belt = 3,
                           .buckle = 4,
                           .apron = 3};
// A rich long coat with gold buttons over a waistcoat (group 2).
constexpr Outfit kMerchant = {
    .colour = {{40, 100, 110}, {200, 170, 110}, {110, 70, 44}, {226, 184, 60}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .open_front = true,
    .legs = 2,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 4,
    .buttons = true};
// Rolled sleeves and a long white apron (group 2).
constexpr Outfit kInnkeeper = {
    .colour = {{140, 70, 50}, {236, 230, 214}, {90, 60, 40}, {200, 170, 90}},
    .sleeves = kShortSleeves,
    .legs = 3,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .apron = 2};
// A long dark dress with a white apron and collar (group 2).
constexpr Outfit kMaid = {.colour = {{50, 50, 70}, {240, 238, 232}, {40, 40, 50}, {0, 0, 0}},
                          .sleeves = kShortSleeves,
                          .puffed = true,
                          .skirt = kLongSkirt,
                          .trim = 2,
                          .apron = 2};
// Rags over rags, torn at every end.
constexpr Outfit kBeggar = {.colour = {{130, 116, 92}, {96, 90, 80}, {90, 70, 50}, {0, 0, 0}},
                            .sleeves = kShortSleeves,
                            .skirt = kTunicSkirt,
                            .legs = 2,
                            .belt = 3,
                            .buckle = 3,
                            .ragged = true};
// A striped shirt (stripes in group 2), canvas trousers, a sash.
constexpr Outfit kSailor = {
    .colour = {{236, 236, 230}, {40, 70, 140}, {190, 50, 50}, {60, 80, 130}},
    .sleeves = kLongSleeves,
    .legs = 4,
    .belt = 3,
    .buckle = 3,
    .stripes = 2};
// A cook in white with a checked apron (group 2).
constexpr Outfit kCook = {.colour = {{240, 240, 236}, {190, 60, 60}, {70, 60, 60}, {200, 200, 200}},
                          .sleeves = kLongSleeves,
                          .legs = 3,
                          .boots = 3,
                          .trim = 1,
                          .buttons = true,
                          .apron = 2};
// A scholar's dark gown with a light collar.
constexpr Outfit kScholar = {
    .colour = {{60, 50, 70}, {220, 210, 180}, {90, 60, 40}, {200, 170, 80}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kLongSkirt,
    .trim = 2};
// A pirate's open coat, striped shirt, sash and boots.
constexpr Outfit kPirate = {
    .colour = {{120, 30, 40}, {236, 230, 214}, {50, 40, 40}, {220, 180, 60}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .open_front = true,
    .legs = 3,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 4,
    .stripes = 2};
// A hunter in greens and browns, a leather vest.
constexpr Outfit kHunter = {.colour = {{120, 90, 56}, {90, 110, 60}, {80, 56, 36}, {110, 96, 70}},
                            .sleeve = 2,
                            .sleeves = kLongSleeves,
                            .legs = 4,
                            .boots = 3,
                            .belt = 3,
                            .buckle = 3,
                            .vest = true};

// [SECTION] Adventurers
// Full plate: plates on the limbs, a plated skirt, dark leather belt.
constexpr Outfit kPlate = {
    .colour = {{184, 190, 204}, {120, 124, 140}, {70, 50, 40}, {226, 184, 60}},
    .body_light = kLitMetal,
    .sleeves = kLongSleeves,
    .pauldrons = true,
    .skirt = kTunicSkirt,
    .legs = 1,
    .boots = 1,
    .belt = 3,
    .buckle = 4,
    .trim = 4};
// Blackened plate with gold edges.
constexpr Outfit kPlateBlack = {
    .colour = {{80, 80, 92}, {150, 30, 40}, {50, 40, 40}, {220, 180, 60}},
    .body_light = kLitMetal,
    .sleeves = kLongSleeves,
    .pauldrons = true,
    .skirt = kTunicSkirt,
    .skirt_group = 2,
    .legs = 1,
    .boots = 1,
    .belt = 3,
    .buckle = 4,
    .trim = 4};
// A long mail hauberk to the knees.
constexpr Outfit kHauberk = {
    .colour = {{160, 164, 172}, {130, 100, 70}, {92, 60, 40}, {200, 170, 90}},
    .body_light = kLitMetal,
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .legs = 3,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .mail = true};
// Studded leather: brass studs (group 4) down the front.
constexpr Outfit kStudded = {.colour = {{110, 70, 44}, {70, 60, 50}, {60, 44, 34}, {220, 180, 60}},
                             .sleeves = kShortSleeves,
                             .pauldrons = true,
                             .skirt = kTunicSkirt,
                             .legs = 2,
                             .boots = 3,
                             .belt = 3,
                             .buckle = 4,
                             .buttons = true};
// A ranger's green jerkin over a brown shirt, a short coat skirt.
constexpr Outfit kRanger = {.colour = {{60, 100, 56}, {120, 90, 60}, {90, 62, 40}, {160, 130, 80}},
                            .sleeve = 2,
                            .sleeves = kLongSleeves,
                            .skirt = kTunicSkirt,
                            .legs = 2,
                            .boots = 3,
                            .belt = 3,
                            .buckle = 4,
                            .vest = true};
// A thief in close greys, a dark sash.
constexpr Outfit kThief = {.colour = {{70, 70, 84}, {46, 44, 54}, {60, 44, 40}, {150, 150, 160}},
                           .sleeves = kLongSleeves,
                           .legs = 2,
                           .boots = 3,
                           .belt = 3,
                           .buckle = 4,
                           .wrap = true};
// A fighting monk's wrapped top, bare arms, short loose trousers.
constexpr Outfit kMonkWrap = {.colour = {{226, 140, 50}, {170, 60, 40}, {80, 60, 40}, {0, 0, 0}},
                              .legs = 1,
                              .boots = 3,
                              .belt = 2,
                              .buckle = 2,
                              .trim = 2,
                              .wrap = true};
// A priest's white robe with a gold stole.
constexpr Outfit kPriest = {.colour = {{236, 232, 220}, {220, 180, 60}, {150, 40, 50}, {0, 0, 0}},
                            .sleeves = kLongSleeves,
                            .wide_cuffs = true,
                            .skirt = kLongSkirt,
                            .belt = 3,
                            .buckle = 2,
                            .trim = 2,
                            .tabard = 2};
// A cleric's blue habit with a white tabard.
constexpr Outfit kCleric = {
    .colour = {{60, 80, 140}, {236, 232, 220}, {110, 80, 50}, {220, 180, 60}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .legs = 1,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 4,
    .tabard = 2};
// Mage robes: the apprentice's short one, the sorcerer's open one, the archmage's with a
// stole, the necromancer's torn one, the druid's with a rope belt.
constexpr Outfit kRobeApprentice = {
    .colour = {{90, 110, 170}, {220, 200, 150}, {110, 76, 50}, {0, 0, 0}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kCoatSkirt,
    .legs = 2,
    .boots = 3,
    .belt = 3,
    .buckle = 2,
    .trim = 2};
constexpr Outfit kRobeSorcerer = {
    .colour = {{110, 40, 60}, {40, 30, 46}, {200, 170, 80}, {0, 0, 0}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kLongSkirt,
    .open_front = true,
    .belt = 3,
    .buckle = 3,
    .trim = 3};
constexpr Outfit kRobeArchmage = {
    .colour = {{236, 232, 226}, {80, 110, 200}, {226, 184, 60}, {0, 0, 0}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kLongSkirt,
    .belt = 3,
    .buckle = 3,
    .trim = 3,
    .tabard = 2};
constexpr Outfit kRobeNecromancer = {
    .colour = {{46, 40, 56}, {110, 60, 120}, {150, 150, 130}, {0, 0, 0}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kLongSkirt,
    .belt = 3,
    .buckle = 3,
    .trim = 2,
    .ragged = true};
constexpr Outfit kRobeDruid = {.colour = {{90, 120, 60}, {200, 180, 120}, {120, 90, 56}, {0, 0, 0}},
                               .sleeves = kLongSleeves,
                               .wide_cuffs = true,
                               .skirt = kLongSkirt,
                               .belt = 2,
                               .buckle = 3,
                               .trim = 3};
// A bard in two colours with puffed sleeves.
constexpr Outfit kBard = {.colour = {{60, 120, 150}, {226, 190, 80}, {110, 70, 44}, {220, 180, 60}},
                          .sleeve = 2,
                          .sleeves = kLongSleeves,
                          .puffed = true,
                          .skirt = kTunicSkirt,
                          .legs = 1,
                          .boots = 3,
                          .belt = 3,
                          .buckle = 4,
                          .trim = 2};
// A wrapped jacket over wide trousers, lacquered shoulder plates (group 3).
constexpr Outfit kSamurai = {
    .colour = {{50, 60, 100}, {236, 230, 214}, {150, 40, 40}, {60, 50, 50}},
    .sleeves = kLongSleeves,
    .wide_cuffs = true,
    .skirt = kLongSkirt,
    .skirt_group = 4,
    .belt = 2,
    .buckle = 3,
    .trim = 2,
    .wrap = true};
// Dark close clothes, wrapped shins and a sash.
constexpr Outfit kNinja = {.colour = {{40, 42, 56}, {70, 76, 96}, {30, 30, 36}, {150, 40, 40}},
                           .sleeves = kLongSleeves,
                           .legs = 1,
                           .boots = 2,
                           .belt = 4,
                           .buckle = 4,
                           .trim = 2,
                           .wrap = true};

// [SECTION] Uniforms
constexpr Outfit kUniformSoldier = {
    .colour = {{150, 40, 40}, {236, 230, 214}, {50, 40, 40}, {226, 184, 60}},
    .sleeves = kLongSleeves,
    .skirt = kTunicSkirt,
    .legs = 2,
    .boots = 3,
    .belt = 2,
    .buckle = 4,
    .trim = 4,
    .buttons = true};
constexpr Outfit kUniformOfficer = {
    .colour = {{40, 56, 100}, {220, 200, 140}, {40, 36, 40}, {226, 184, 60}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .open_front = true,
    .legs = 1,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 4,
    .buttons = true};
constexpr Outfit kUniformGuard = {
    .colour = {{60, 90, 60}, {200, 180, 110}, {80, 56, 36}, {170, 176, 188}},
    .sleeves = kLongSleeves,
    .pauldrons = false,
    .skirt = kTunicSkirt,
    .legs = 2,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 2,
    .tabard = 2,
    .mail = false};
// Black tails over a white shirt front (group 2).
constexpr Outfit kButler = {
    .colour = {{40, 40, 48}, {240, 238, 232}, {30, 30, 36}, {200, 200, 210}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .open_front = true,
    .legs = 1,
    .boots = 3,
    .trim = 2,
    .buttons = true,
    .tabard = 0};
// Prison stripes (group 2), rough trousers.
constexpr Outfit kPrisoner = {.colour = {{226, 220, 200}, {60, 60, 70}, {90, 70, 50}, {0, 0, 0}},
                              .sleeves = kShortSleeves,
                              .legs = 1,
                              .stripes = 2};

// [SECTION] Dresses and skirts
constexpr Outfit kDressBall = {
    .colour = {{80, 60, 160}, {236, 226, 200}, {220, 180, 60}, {0, 0, 0}},
    .sleeves = kShortSleeves,
    .puffed = true,
    .skirt = kLongSkirt,
    .belt = 3,
    .buckle = 3,
    .trim = 3};
constexpr Outfit kDressSummer = {
    .colour = {{240, 200, 90}, {250, 246, 236}, {200, 90, 80}, {0, 0, 0}},
    .sleeves = kShortSleeves,
    .skirt = kCoatSkirt,
    .belt = 3,
    .buckle = 3,
    .trim = 2};
constexpr Outfit kDressWedding = {
    .colour = {{246, 244, 240}, {230, 220, 200}, {226, 190, 120}, {0, 0, 0}},
    .sleeves = kLongSleeves,
    .puffed = true,
    .skirt = kLongSkirt,
    .belt = 3,
    .buckle = 3,
    .trim = 2};
// A blouse (group 2) over a long skirt (group 1).
constexpr Outfit kSkirtLong = {.colour = {{70, 110, 90}, {236, 230, 214}, {110, 70, 44}, {0, 0, 0}},
                               .body = 2,
                               .sleeve = 2,
                               .sleeves = kLongSleeves,
                               .skirt = kLongSkirt,
                               .belt = 3,
                               .buckle = 3};
constexpr Outfit kSkirtShort = {.colour = {{170, 50, 70}, {236, 230, 214}, {60, 50, 50}, {0, 0, 0}},
                                .body = 2,
                                .sleeve = 2,
                                .sleeves = kShortSleeves,
                                .skirt = kCoatSkirt,
                                .belt = 3,
                                .buckle = 3};
// A laced bodice over a blouse, a full skirt and apron (group 2).
constexpr Outfit kDirndl = {.colour = {{40, 90, 60}, {246, 240, 226}, {190, 50, 60}, {0, 0, 0}},
                            .sleeve = 2,
                            .sleeves = kShortSleeves,
                            .puffed = true,
                            .skirt = kLongSkirt,
                            .skirt_group = 3,
                            .vest = true,
                            .apron = 2};
constexpr Outfit kGown = {.colour = {{150, 30, 60}, {226, 184, 60}, {236, 226, 200}, {0, 0, 0}},
                          .sleeve = 3,
                          .sleeves = kLongSleeves,
                          .wide_cuffs = true,
                          .skirt = kLongSkirt,
                          .belt = 2,
                          .buckle = 2,
                          .trim = 2};

// [SECTION] Winter, summer, rags
// A winter coat with a fur collar, cuffs and hem (group 2).
constexpr Outfit kCoatWinter = {
    .colour = {{150, 50, 40}, {236, 230, 214}, {90, 60, 40}, {200, 200, 210}},
    .sleeves = kLongSleeves,
    .skirt = kCoatSkirt,
    .legs = 3,
    .boots = 3,
    .belt = 3,
    .buckle = 4,
    .trim = 2,
    .buttons = true,
    .fur = true};
// Furs over a padded tunic.
constexpr Outfit kFurs = {.colour = {{120, 90, 64}, {210, 196, 170}, {80, 56, 40}, {150, 150, 160}},
                          .sleeves = kLongSleeves,
                          .skirt = kTunicSkirt,
                          .legs = 3,
                          .boots = 3,
                          .belt = 3,
                          .buckle = 4,
                          .trim = 2,
                          .fur = true};
// A knitted sweater with stripes (group 2), wool trousers.
constexpr Outfit kSweater = {
    .colour = {{60, 100, 150}, {236, 230, 214}, {90, 60, 40}, {90, 80, 80}},
    .sleeves = kLongSleeves,
    .legs = 4,
    .boots = 3,
    .stripes = 2};
// A one-piece swimsuit; a striped bathing suit down to the knees.
constexpr Outfit kSwimsuit = {.colour = {{40, 120, 190}, {236, 236, 230}, {0, 0, 0}, {0, 0, 0}},
                              .legs = 1,
                              .trim = 2,
                              .leg_rows = 1};
constexpr Outfit kSwimsuitStriped = {
    .colour = {{190, 40, 50}, {240, 238, 232}, {0, 0, 0}, {0, 0, 0}},
    .sleeves = kBare,
    .legs = 1,
    .leg_rows = 3,
    .stripes = 2};
// Sackcloth rags, bare legs under a torn shift.
constexpr Outfit kRags = {.colour = {{150, 136, 106}, {110, 100, 84}, {100, 80, 60}, {0, 0, 0}},
                          .sleeves = kShortSleeves,
                          .skirt = kCoatSkirt,
                          .belt = 3,
                          .buckle = 3,
                          .ragged = true};

}  // namespace

const Design kSuitDesigns[] = {
    {"armour", DrawWith<DrawOutfit, kArmour>},
    {"bard", DrawWith<DrawOutfit, kBard>},
    {"beggar", DrawWith<DrawOutfit, kBeggar>},
    {"butler", DrawWith<DrawOutfit, kButler>},
    {"cleric", DrawWith<DrawOutfit, kCleric>},
    {"coat", DrawWith<DrawOutfit, kCoat>},
    {"coat_winter", DrawWith<DrawOutfit, kCoatWinter>},
    {"cook", DrawWith<DrawOutfit, kCook>},
    {"dirndl", DrawWith<DrawOutfit, kDirndl>},
    {"dress", DrawWith<DrawOutfit, kDress>},
    {"dress_ball", DrawWith<DrawOutfit, kDressBall>},
    {"dress_summer", DrawWith<DrawOutfit, kDressSummer>},
    {"dress_wedding", DrawWith<DrawOutfit, kDressWedding>},
    {"farmer", DrawWith<DrawOutfit, kFarmer>},
    {"furs", DrawWith<DrawOutfit, kFurs>},
    {"gown", DrawWith<DrawOutfit, kGown>},
    {"hauberk", DrawWith<DrawOutfit, kHauberk>},
    {"hunter", DrawWith<DrawOutfit, kHunter>},
    {"innkeeper", DrawWith<DrawOutfit, kInnkeeper>},
    {"leather", DrawWith<DrawOutfit, kLeather>},
    {"maid", DrawWith<DrawOutfit, kMaid>},
    {"mail", DrawWith<DrawOutfit, kMail>},
    {"merchant", DrawWith<DrawOutfit, kMerchant>},
    {"monk", DrawWith<DrawOutfit, kMonk>},
    {"monk_wrap", DrawWith<DrawOutfit, kMonkWrap>},
    {"ninja", DrawWith<DrawOutfit, kNinja>},
    {"noble", DrawWith<DrawOutfit, kNoble>},
    {"peasant", DrawWith<DrawOutfit, kPeasant>},
    {"pirate", DrawWith<DrawOutfit, kPirate>},
    {"plate", DrawWith<DrawOutfit, kPlate>},
    {"plate_black", DrawWith<DrawOutfit, kPlateBlack>},
    {"priest", DrawWith<DrawOutfit, kPriest>},
    {"prisoner", DrawWith<DrawOutfit, kPrisoner>},
    {"rags", DrawWith<DrawOutfit, kRags>},
    {"ranger", DrawWith<DrawOutfit, kRanger>},
    {"robe", DrawWith<DrawOutfit, kRobe>},
    {"robe_apprentice", DrawWith<DrawOutfit, kRobeApprentice>},
    {"robe_archmage", DrawWith<DrawOutfit, kRobeArchmage>},
    {"robe_druid", DrawWith<DrawOutfit, kRobeDruid>},
    {"robe_necromancer", DrawWith<DrawOutfit, kRobeNecromancer>},
    {"robe_sorcerer", DrawWith<DrawOutfit, kRobeSorcerer>},
    {"sailor", DrawWith<DrawOutfit, kSailor>},
    {"samurai", DrawWith<DrawOutfit, kSamurai>},
    {"scholar", DrawWith<DrawOutfit, kScholar>},
    {"skirt_long", DrawWith<DrawOutfit, kSkirtLong>},
    {"skirt_short", DrawWith<DrawOutfit, kSkirtShort>},
    {"smith", DrawWith<DrawOutfit, kSmith>},
    {"studded", DrawWith<DrawOutfit, kStudded>},
    {"sweater", DrawWith<DrawOutfit, kSweater>},
    {"swimsuit", DrawWith<DrawOutfit, kSwimsuit>},
    {"swimsuit_striped", DrawWith<DrawOutfit, kSwimsuitStriped>},
    {"thief", DrawWith<DrawOutfit, kThief>},
    {"tunic", DrawWith<DrawOutfit, kTunic>},
    {"uniform_guard", DrawWith<DrawOutfit, kUniformGuard>},
    {"uniform_officer", DrawWith<DrawOutfit, kUniformOfficer>},
    {"uniform_soldier", DrawWith<DrawOutfit, kUniformSoldier>},
    {nullptr, nullptr},
};
