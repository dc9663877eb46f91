// Parts the item designs share: their metals and woods, where headgear sits, the hands that
// hold things, and the item tables of each kind.
#pragma once

#include "tools/starter_art/designs.h"

constexpr BehindFlags kBehindBack = 1, kBehindRight = 2, kBehindFront = 4, kBehindLeft = 8;

// [SECTION] Materials
Ramp Steel();
Ramp Gold();
Ramp Wood();
Ramp Leather();

// [SECTION] Headgear
// The row the brim of a hat sits on: the fringe line, two rows above the eyes.
int BrimRow(const Frame& f);
// Cuts the hair that would show through the top of a hat: over the skull and above the brim,
// outside the hat and its outline.
void CutHairAbove(const Frame& f, const Mask& hat, int brim);

// [SECTION] Hands
// A hand that holds something: its fist, the way out from the body on screen (-1 or +1 in pen
// coordinates: outward seen from the front or back, forward in profile), whether the view is
// a profile, and whether the hand is the far one there (the item goes behind the character).
struct Grip {
  Point fist;
  int out;
  bool side;
  bool far;
};
Grip RightGrip(const Frame& f);
Grip LeftGrip(const Frame& f);
// Behind flags of an item in the right or the left hand: the rows where that hand is far.
constexpr BehindFlags kBehindRightHand = kBehindLeft;
constexpr BehindFlags kBehindLeftHand = kBehindRight;

// Paints a part, one shade darker when it is held in the far hand.
void PaintHeld(const Grip& g, const Pen& pen, const Mask& mask, Material material,
               Lighting lighting);

// [SECTION] Tables
// The item designs of each kind, each table ending with a null name; kItemDesigns holds the
// first pieces of the library.
extern const Design kHeadgearDesigns[];
extern const Design kWornDesigns[];
extern const Design kHeldDesigns[];
extern const Design kPetDesigns[];
