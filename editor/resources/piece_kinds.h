// What a library piece is, read from the tokens of its file name (lower_snake_case words such
// as "helmet_knight" or "beast_cat"), and the table of pieces that do not go together on one
// character. Reading the tokens, not a list of names, keeps the rules true for pieces added
// later.
#pragma once

#include <string>

// [SECTION] Kinds
// Where an item sits; one of each at most per character.
enum ItemSlot {
  kWornNone = 0,  // not an item, or an item without a kind token
  kWornHeadgear,
  kWornFace,
  kWornNeck,
  kWornBack,
  kWornWaist,
  kWornRightHand,
  kWornLeftHand,
  kWornFeet,
  kWornCount
};

// The folk a body or head belongs to; everything without a folk token is human-toned.
enum PieceFolk {
  kFolkHuman = 0,
  kFolkSkeleton,
  kFolkGoblin,
  kFolkLizard,
  kFolkSlime,
  kFolkOrc,
  kFolkBeast,
  kFolkUndead,
  kFolkCount
};

// Traits, as bits.
enum PieceTrait : unsigned {
  kTraitTwoHanded = 1u << 0,    // needs both hands (bow, staff, spear, pickaxe, hoe, lute)
  kTraitFacialHair = 1u << 1,   // hair that is a beard or a moustache
  kTraitAged = 1u << 2,         // an old face or body, balding hair: grey is likely
  kTraitHairless = 1u << 3,     // a folk that grows no hair (skeleton, slime)
  kTraitMetalWorn = 1u << 4,    // armour: its grey groups are metal, not cloth
  kTraitLeatherWorn = 1u << 5,  // leather clothes: their brown groups stay leather
  kTraitCoversMouth = 1u << 6,  // a mask
  kTraitShapeless = 1u << 7,    // a folk without legs or arms (slime)
};

struct PieceKind {
  int category = -1;  // ResourceCategory of the folder it came from
  ItemSlot slot = kWornNone;
  PieceFolk folk = kFolkHuman;
  unsigned traits = 0;
};

// The kind of a piece by its category and file name (with or without folder and ".kfr"); the
// tokens are matched ignoring case.
PieceKind KindOfPiece(int category, const std::string& name);

// [SECTION] Coherence
// Whether the two pieces may not be worn together; `why` (may be null) gets the rule's name.
bool PiecesClash(const PieceKind& a, const PieceKind& b, const char** why = nullptr);

// The order of items from the character's body outwards: the item layers take a character's
// items in this order, so that a hat lies over glasses and a sword over a cape.
int SlotDrawRank(ItemSlot slot);
