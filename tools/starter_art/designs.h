// The designs of the starter library: each draws one layer resource in a figure style. The same
// design drawn in both styles gives the two sets files of the same name, so that switching sets
// keeps the character.
#pragma once

#include "tools/starter_art/rig.h"

struct Design {
  const char* name;  // file name without ".kfr"
  void (*draw)(Art* art, const Style& style);
};

// A table row's drawing: the drawing routine of one kind of design applied to one design of that
// kind, so that a table names each piece by its routine and its parameters.
template <auto draw, const auto& spec>
void DrawWith(Art* art, const Style& style) {
  draw(art, style, spec);
}

// One table per library folder, each ending with a null name.
extern const Design kBodyDesigns[];
extern const Design kHeadDesigns[];
extern const Design kHairDesigns[];
extern const Design kSuitDesigns[];
extern const Design kItemDesigns[];

// [SECTION] Shared ramps
// Light, base, dark and deep shade of the materials the designs share, so that the skin of a
// head matches the skin of a body and the metals of all items agree.
Ramp SkinRamp();
Ramp RampOf(int r, int g, int b);  // a ramp built around a base colour

// A base colour in the design tables.
struct Rgb {
  int r, g, b;
};
inline Ramp RampOf(Rgb c) {
  return RampOf(c.r, c.g, c.b);
}

// [SECTION] Names
// Piece names are lower_snake_case words that tell what a piece is: bodies and heads that are
// not human carry one of skeleton, goblin, lizard, slime, orc, beast (animal folk, as in
// beast_cat) or undead, and a body and a head share each such word; hair that is facial hair
// carries beard or moustache. An item carries exactly one word of its kind: headgear (hat, cap,
// hood, helmet, helm, crown, circlet, tiara, bandana, turban, headband), face (mask, glasses,
// goggles, eyepatch, monocle), neck (scarf, necklace), back (cape, cloak, backpack, quiver,
// wings), waist (belt, bag, pouch, satchel), right hand (sword, axe, mace, spear, bow, staff, wand,
// dagger, hammer, pickaxe, hoe, lute, book, lantern, torch, rod), left hand (shield, buckler) or
// the feet (pet), as in hat_straw, cloak_ranger or pet_cat.

// [SECTION] Item kinds
// The further item tables (headgear, worn, held, pets), drawn after kItemDesigns into the same
// folder; the list ends with a null table.
extern const Design* const kItemKindDesigns[];
