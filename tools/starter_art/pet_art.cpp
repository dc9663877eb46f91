// Animal companions at the character's feet: walking at its left side seen from the front or
// the back, a step ahead of it in profile, their legs keeping time with its steps. One drawing
// for the four-legged ones and one for birds, each with a row of parameters.
#include "tools/starter_art/item_parts.h"

namespace {

enum Ears { kPointed, kFloppy, kLong };
enum Tail { kCurl, kWag, kPuff };

struct Pet {
  bool bird;
  Ears ears;
  Tail tail;
  int length;  // body length in profile
  Rgb fur, second;
  bool collar;  // a collar in group 3
  Rgb collar_rgb;
};

// The pet's column seen from the front (the character's left is the viewer's right) or the
// back, and where its body starts in profile.
constexpr int kFrontX = 19, kBackX = 4, kSideX = 15;

void DrawPet(Art* art, const Style& style, const Pet& p) {
  StartArt(art);
  const Material fur = AddRamp(art, 1, RampOf(p.fur));
  const Material second = AddRamp(art, 2, RampOf(p.second));
  const Material collar = p.collar ? AddRamp(art, 3, RampOf(p.collar_rgb)) : 0;
  ForEachFrame(art, style, [&](const Frame& f) {
    const int g = f.s->ground_y;
    // A hop of one row in the steps, out of time with the character's bob.
    const int up = f.step == 1 ? 1 : 0;
    const int lead = f.step == 0 ? 1 : f.step == 2 ? -1 : 0;  // front legs forward or back
    Mask body, legs, head, ears, tail;
    for (Mask* m : {&body, &legs, &head, &ears, &tail}) ClearMask(m);
    if (f.view == kViewSide) {
      const int x0 = kSideX, x1 = kSideX + p.length - 1;
      if (p.bird) {
        MaskOval(&body, f.pen, x0, g - 5 - up, x1, g - 2 - up);
        MaskRect(&head, f.pen, x1 - 1, g - 8 - up, x1 + 1, g - 6 - up);
        MaskPixel(&head, f.pen, x1 - 1, g - 5 - up);
        MaskRect(&tail, f.pen, x0 - 1, g - 7 - up, x0, g - 5 - up);
        MaskPixel(&legs, f.pen, x0 + 2 + lead, g - 1);
        MaskPixel(&legs, f.pen, x0 + 2 + lead, g);
        MaskPixel(&legs, f.pen, x0 + 3 - lead, g - 1);
        MaskPixel(&legs, f.pen, x0 + 3 - lead, g);
      } else {
        MaskRect(&body, f.pen, x0, g - 4 - up, x1, g - 2 - up);
        MaskOval(&head, f.pen, x1 - 1, g - 8 - up, x1 + 2, g - 4 - up);
        for (int x : {x0 + 1 - lead, x1 - 1 + lead}) MaskRect(&legs, f.pen, x, g - 1 - up, x, g);
        if (p.ears == kPointed) {
          MaskPixel(&ears, f.pen, x1, g - 9 - up);
          MaskPixel(&ears, f.pen, x1 + 1, g - 9 - up);
        } else if (p.ears == kLong) {
          MaskRect(&ears, f.pen, x1 - 1, g - 12 - up, x1, g - 9 - up);
        } else {
          MaskRect(&ears, f.pen, x1 - 1, g - 8 - up, x1 - 1, g - 5 - up);
        }
        if (p.tail == kCurl) {
          MaskRect(&tail, f.pen, x0 - 1, g - 7 - up, x0 - 1, g - 4 - up);
          MaskPixel(&tail, f.pen, x0, g - 8 - up);
        } else if (p.tail == kWag) {
          MaskLine(&tail, f.pen, x0 - 1, g - 4 - up, x0 - 2, g - 6 - up - (f.step == 1 ? 0 : 1), 1);
        } else {
          MaskRect(&tail, f.pen, x0 - 1, g - 4 - up, x0, g - 3 - up);
        }
      }
    } else {
      const bool front = f.view == kViewFront;
      const int c = front ? kFrontX : kBackX;
      if (p.bird) {
        MaskOval(&body, f.pen, c - 2, g - 5 - up, c + 2, g - 1 - up);
        MaskRect(&head, f.pen, c - 1, g - 8 - up, c + 1, g - 6 - up);
        if (!front) MaskRect(&tail, f.pen, c - 1, g - 7 - up, c + 1, g - 6 - up);
        MaskPixel(&legs, f.pen, c - 1, g);
        MaskPixel(&legs, f.pen, c + 1, g);
      } else {
        MaskRect(&body, f.pen, c - 2, g - 4 - up, c + 2, g - 1 - up);
        MaskOval(&head, f.pen, c - 2, g - 8 - up, c + 2, g - 4 - up);
        for (int x : {c - 1, c + 1}) MaskPixel(&legs, f.pen, x, g);
        if (p.ears == kPointed) {
          MaskPixel(&ears, f.pen, c - 2, g - 9 - up);
          MaskPixel(&ears, f.pen, c + 2, g - 9 - up);
        } else if (p.ears == kLong) {
          MaskRect(&ears, f.pen, c - 2, g - 12 - up, c - 2, g - 9 - up);
          MaskRect(&ears, f.pen, c + 2, g - 12 - up, c + 2, g - 9 - up);
        } else {
          MaskRect(&ears, f.pen, c - 3, g - 8 - up, c - 3, g - 5 - up);
          MaskRect(&ears, f.pen, c + 3, g - 8 - up, c + 3, g - 5 - up);
        }
        if (!front) {
          if (p.tail == kPuff) {
            MaskRect(&tail, f.pen, c - 1, g - 3 - up, c, g - 2 - up);
          } else {
            MaskRect(&tail, f.pen,
                     c + (f.step == 0   ? -1
                          : f.step == 2 ? 1
                                        : 0),
                     g - 6 - up, c, g - 3 - up);
          }
        }
      }
    }
    // Back to front: tail and legs behind the body, the head over the body.
    PaintPart(f.pen, legs, p.bird ? second : fur, kLitLimb);
    PaintPart(f.pen, body, fur, kLitRound);
    if (f.view == kViewBack) {
      PaintPart(f.pen, head, fur, kLitRound);
      PaintPart(f.pen, ears, p.ears == kFloppy ? second : fur, kLitLimb);
      PaintPart(f.pen, tail, p.tail == kPuff ? second : fur, kLitLimb);
    } else {
      PaintPart(f.pen, tail, p.tail == kPuff || p.bird ? second : fur, kLitLimb);
      PaintPart(f.pen, ears, p.ears == kFloppy ? second : fur, kLitLimb);
      PaintPart(f.pen, head, fur, kLitRound);
      if (p.ears == kFloppy && f.view == kViewSide) PaintPart(f.pen, ears, second, kLitLimb);
    }
    // The face.
    const int hy = g - 6 - up;
    if (f.view == kViewFront) {
      const int c = kFrontX;
      if (p.bird) {
        Put(f.pen, c - 1, g - 7 - up, kEntryOutline);
        Put(f.pen, c + 1, g - 7 - up, kEntryOutline);
        Put(f.pen, c, g - 6 - up, ShadeOf(second, kLight));
        Put(f.pen, c, g - 9 - up, ShadeOf(collar, kBase));
      } else {
        Put(f.pen, c - 1, hy, kEntryOutline);
        Put(f.pen, c + 1, hy, kEntryOutline);
        Put(f.pen, c, hy + 1, ShadeOf(second, kDark));
        for (int x = c - 1; x <= c + 1; ++x) PutOver(f.pen, x, g - 2 - up, ShadeOf(second, kBase));
      }
    } else if (f.view == kViewSide) {
      const int x1 = kSideX + p.length - 1;
      if (p.bird) {
        Put(f.pen, x1, g - 7 - up, kEntryOutline);
        Put(f.pen, x1 + 2, g - 7 - up, ShadeOf(second, kLight));
        Put(f.pen, x1, g - 9 - up, ShadeOf(collar, kBase));
        Put(f.pen, x1 - 1, g - 9 - up, ShadeOf(collar, kDark));
      } else {
        Put(f.pen, x1 + 1, hy, kEntryOutline);
        Put(f.pen, x1 + 2, hy + 1, ShadeOf(second, kDark));
        for (int x = kSideX + 1; x < x1; ++x) PutOver(f.pen, x, g - 2 - up, ShadeOf(second, kBase));
      }
    }
    if (p.collar && !p.bird) {
      if (f.view == kViewSide) {
        const int x1 = kSideX + p.length - 1;
        PutOver(f.pen, x1 - 1, g - 4 - up, ShadeOf(collar, kBase));
        PutOver(f.pen, x1, g - 4 - up, ShadeOf(collar, kDark));
      } else {
        const int c = f.view == kViewFront ? kFrontX : kBackX;
        for (int x = c - 1; x <= c + 1; ++x)
          PutOver(f.pen, x, g - 4 - up, ShadeOf(collar, x == c + 1 ? kDark : kBase));
      }
    }
  });
}

constexpr Pet kCat = {false, kPointed, kCurl, 5, {230, 150, 70}, {250, 236, 214}, false, {}};
constexpr Pet kCatBlack = {false,        kPointed,        kCurl, 5,
                           {60, 56, 70}, {200, 190, 200}, true,  {60, 150, 200}};
constexpr Pet kDog = {false, kFloppy, kWag, 6, {180, 130, 80}, {110, 70, 44}, true, {200, 50, 50}};
constexpr Pet kRabbit = {false, kLong, kPuff, 4, {236, 232, 226}, {240, 180, 180}, false, {}};
constexpr Pet kChicken = {true,           kPointed, kPuff,        5, {244, 240, 230},
                          {240, 180, 60}, true,     {210, 40, 40}};

}  // namespace

const Design kPetDesigns[] = {
    {"pet_cat", DrawWith<DrawPet, kCat>},         {"pet_cat_black", DrawWith<DrawPet, kCatBlack>},
    {"pet_chicken", DrawWith<DrawPet, kChicken>}, {"pet_dog", DrawWith<DrawPet, kDog>},
    {"pet_rabbit", DrawWith<DrawPet, kRabbit>},   {nullptr, nullptr},
};
