// The colours of a random character as a costume designer chooses them: each group's material
// is read from the piece it belongs to and from its default colour by the rows of a table, and
// each material has palettes of its own (natural skin ramps per folk, natural and a few dyed
// hair colours, eyes, metals, leathers, woods, gems) or, for cloth, one harmonious scheme per
// character (a base dye with analogous or complementary accents, muted or saturated but never
// both).
#pragma once

#include "editor/image/layers.h"
#include "editor/resources/piece_kinds.h"
#include "editor/resources/randomize.h"

// [SECTION] Materials
enum Material {
  kMaterialSkin = 0,
  kMaterialEyes,
  kMaterialHair,
  kMaterialArmourMetal,  // blades, helmets, plate and mail
  kMaterialTrimMetal,    // buttons, buckles, crowns, embroidery
  kMaterialLeather,
  kMaterialWood,
  kMaterialGem,
  kMaterialBone,       // horns, bone, ivory
  kMaterialClothMain,  // the garment that sets a character's scheme
  kMaterialCloth,
  kMaterialClothNeutral,  // linen, wool, black and grey cloth
  kMaterialCount
};

// What the material table reads about one group.
struct GroupFacts {
  PieceKind kind;
  int group;       // 1 to 4
  Color fallback;  // the group's default colour
  bool main;       // the group with the most pixels of its piece
  bool small;      // under a quarter of its piece's pixels
  bool tiny;       // under a tenth
};
// The first row of the material table that the group passes; skin is decided before.
Material MaterialOfGroup(const GroupFacts& facts);

// [SECTION] Costume
// The choices shared by a whole character.
struct Costume {
  Color skin;
  Color hair;
  Color eyes;
  Color armour_metal;
  Color trim_metal;
  Color leather;
  Color wood;
  bool saturated;    // the mood of all its coloured cloth
  double base_hue;   // 0 to 360
  int scheme;        // row of the scheme table
  int accents_made;  // accents handed out so far, for the turn of the scheme's hues
  double avoid_hue;  // the hue of a skin of another folk that the cloth keeps away from; -1
                     // for human skin
};
// `folk` gives the skin ramps; `traits` of the body and head (kTraitAged makes grey hair
// likely).
void DrawCostume(PieceFolk folk, unsigned traits, RandomGenerator* rng, Costume* out);
// A colour of the material for a group with the given default; cloth keeps about the default's
// brightness, so that a drawing's dark trousers stay dark under a light shirt.
Color MaterialColour(Costume* costume, Material material, Color fallback, RandomGenerator* rng);
