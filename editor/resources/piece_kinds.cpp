// Owns the tables of kind tokens and of the pairs of pieces that clash.
#include "editor/resources/piece_kinds.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "editor/resources/resource_library.h"

namespace {

// [SECTION] Token tables
struct SlotToken {
  const char* token;
  ItemSlot slot;
  unsigned traits;
};
constexpr SlotToken kSlotTokens[] = {
    {"hat", kWornHeadgear, 0},
    {"cap", kWornHeadgear, 0},
    {"hood", kWornHeadgear, 0},
    {"helmet", kWornHeadgear, 0},
    {"helm", kWornHeadgear, 0},
    {"crown", kWornHeadgear, 0},
    {"circlet", kWornHeadgear, 0},
    {"tiara", kWornHeadgear, 0},
    {"bandana", kWornHeadgear, 0},
    {"turban", kWornHeadgear, 0},
    {"headband", kWornHeadgear, 0},
    {"mask", kWornFace, 0},
    {"glasses", kWornFace, 0},
    {"goggles", kWornFace, 0},
    {"eyepatch", kWornFace, 0},
    {"monocle", kWornFace, 0},
    {"scarf", kWornNeck, 0},
    {"necklace", kWornNeck, 0},
    {"cape", kWornBack, 0},
    {"cloak", kWornBack, 0},
    {"backpack", kWornBack, 0},
    {"quiver", kWornBack, 0},
    {"wings", kWornBack, 0},
    {"belt", kWornWaist, 0},
    {"bag", kWornWaist, 0},
    {"pouch", kWornWaist, 0},
    {"satchel", kWornWaist, 0},
    {"sword", kWornRightHand, 0},
    {"axe", kWornRightHand, 0},
    {"mace", kWornRightHand, 0},
    {"spear", kWornRightHand, kTraitTwoHanded},
    {"bow", kWornRightHand, kTraitTwoHanded},
    {"staff", kWornRightHand, kTraitTwoHanded},
    {"wand", kWornRightHand, 0},
    {"dagger", kWornRightHand, 0},
    {"hammer", kWornRightHand, 0},
    {"pickaxe", kWornRightHand, kTraitTwoHanded},
    {"hoe", kWornRightHand, kTraitTwoHanded},
    {"lute", kWornRightHand, kTraitTwoHanded},
    {"book", kWornRightHand, 0},
    {"lantern", kWornRightHand, 0},
    {"torch", kWornRightHand, 0},
    {"rod", kWornRightHand, 0},
    {"shield", kWornLeftHand, 0},
    {"buckler", kWornLeftHand, 0},
    {"pet", kWornFeet, 0},
};

struct FolkToken {
  const char* token;
  PieceFolk folk;
  unsigned traits;
};
constexpr FolkToken kFolkTokens[] = {
    {"skeleton", kFolkSkeleton, kTraitHairless},
    {"goblin", kFolkGoblin, 0},
    {"lizard", kFolkLizard, 0},
    {"slime", kFolkSlime, kTraitHairless | kTraitShapeless},
    {"orc", kFolkOrc, 0},
    {"beast", kFolkBeast, 0},
    {"undead", kFolkUndead, 0},
};

// Words that say more about a piece than its kind.
struct TraitToken {
  const char* token;
  int category;  // -1: any
  unsigned traits;
};
constexpr TraitToken kTraitTokens[] = {
    {"beard", kCategoryHair, kTraitFacialHair},
    {"moustache", kCategoryHair, kTraitFacialHair},
    {"mask", kCategoryItem, kTraitCoversMouth},
    {"old", -1, kTraitAged},
    {"elderly", -1, kTraitAged},
    {"elder", -1, kTraitAged},
    {"aged", -1, kTraitAged},
    {"balding", kCategoryHair, kTraitAged},
    {"bald", kCategoryHair, kTraitAged},
    {"armour", kCategorySuit, kTraitMetalWorn},
    {"armor", kCategorySuit, kTraitMetalWorn},
    {"mail", kCategorySuit, kTraitMetalWorn},
    {"plate", kCategorySuit, kTraitMetalWorn},
    {"knight", kCategorySuit, kTraitMetalWorn},
    {"samurai", kCategorySuit, kTraitMetalWorn},
    {"leather", kCategorySuit, kTraitLeatherWorn},
    {"ranger", kCategorySuit, kTraitLeatherWorn},
    {"thief", kCategorySuit, kTraitLeatherWorn},
};

// The tokens of a file name: the name without folder and extension, lower case, cut at "_",
// "-" and spaces.
std::vector<std::string> Tokens(const std::string& name) {
  size_t start = name.find_last_of("/\\");
  start = start == std::string::npos ? 0 : start + 1;
  size_t end = name.size();
  if (end - start > 4) {
    std::string tail = name.substr(end - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".kfr") end -= 4;
  }
  std::vector<std::string> tokens(1);
  for (size_t i = start; i < end; ++i) {
    const char c = name[i];
    if (c == '_' || c == '-' || c == ' ') {
      if (!tokens.back().empty()) tokens.emplace_back();
    } else {
      tokens.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (tokens.back().empty()) tokens.pop_back();
  return tokens;
}

// [SECTION] Clashes
// One side of a rule: a piece of that category (-1 any) and slot (kWornNone any) carrying all
// of `traits`; `non_human` asks for a folk other than human.
struct PieceTest {
  int category;
  ItemSlot slot;
  unsigned traits;
  bool non_human;
};

enum ClashRelation {
  kClashAlways = 0,  // any two pieces passing the tests clash
  kClashSameSlot,    // two items of one slot
  kClashOtherFolk,   // the second piece is of another folk than the first
};

struct ClashRule {
  const char* name;
  PieceTest first, second;
  ClashRelation relation;
};

constexpr PieceTest kAnyItem = {kCategoryItem, kWornNone, 0, false};

const ClashRule kClashRules[] = {
    // One headgear (no helmet over a wizard hat), one face item, one neck item, one back item
    // (cape, cloak, backpack), one belt or bag, one thing in each hand, one companion.
    {"one item per slot", kAnyItem, kAnyItem, kClashSameSlot},
    {"a two-handed piece leaves no hand for a shield",
     {kCategoryItem, kWornRightHand, kTraitTwoHanded, false},
     {kCategoryItem, kWornLeftHand, 0, false},
     kClashAlways},
    {"a bare skull grows no hair",
     {kCategoryHead, kWornNone, kTraitHairless, false},
     {kCategoryHair, kWornNone, 0, false},
     kClashAlways},
    {"a bare body grows no hair",
     {kCategoryBody, kWornNone, kTraitHairless, false},
     {kCategoryHair, kWornNone, 0, false},
     kClashAlways},
    {"a beard does not fit under a mask",
     {kCategoryHair, kWornNone, kTraitFacialHair, false},
     {kCategoryItem, kWornFace, kTraitCoversMouth, false},
     kClashAlways},
    {"a body without legs wears no suit",
     {kCategoryBody, kWornNone, kTraitShapeless, false},
     {kCategorySuit, kWornNone, 0, false},
     kClashAlways},
    {"a body without arms holds nothing in the right hand",
     {kCategoryBody, kWornNone, kTraitShapeless, false},
     {kCategoryItem, kWornRightHand, 0, false},
     kClashAlways},
    {"a body without arms holds nothing in the left hand",
     {kCategoryBody, kWornNone, kTraitShapeless, false},
     {kCategoryItem, kWornLeftHand, 0, false},
     kClashAlways},
    {"a slime's head grows only out of a slime's body",
     {kCategoryHead, kWornNone, kTraitShapeless, false},
     {kCategoryBody, kWornNone, 0, false},
     kClashOtherFolk},
    {"a body of a folk takes a head of that folk",
     {kCategoryBody, kWornNone, 0, true},
     {kCategoryHead, kWornNone, 0, false},
     kClashOtherFolk},
};

bool Passes(const PieceTest& test, const PieceKind& kind) {
  if (test.category >= 0 && kind.category != test.category) return false;
  if (test.slot != kWornNone && kind.slot != test.slot) return false;
  if ((kind.traits & test.traits) != test.traits) return false;
  return !test.non_human || kind.folk != kFolkHuman;
}

bool RuleHolds(const ClashRule& rule, const PieceKind& a, const PieceKind& b) {
  if (!Passes(rule.first, a) || !Passes(rule.second, b)) return false;
  switch (rule.relation) {
    case kClashSameSlot:
      return a.slot != kWornNone && a.slot == b.slot;
    case kClashOtherFolk:
      return a.folk != b.folk;
    default:
      return true;
  }
}

}  // namespace

// [SECTION] Kinds
PieceKind KindOfPiece(int category, const std::string& name) {
  PieceKind kind;
  kind.category = category;
  const std::vector<std::string> tokens = Tokens(name);
  for (const std::string& t : tokens) {
    if (category == kCategoryItem && kind.slot == kWornNone)
      for (const SlotToken& s : kSlotTokens)
        if (t == s.token) {
          kind.slot = s.slot;
          kind.traits |= s.traits;
          break;
        }
    if ((category == kCategoryBody || category == kCategoryHead) && kind.folk == kFolkHuman)
      for (const FolkToken& f : kFolkTokens)
        if (t == f.token) {
          kind.folk = f.folk;
          kind.traits |= f.traits;
          break;
        }
    for (const TraitToken& tt : kTraitTokens)
      if (t == tt.token && (tt.category < 0 || tt.category == category)) kind.traits |= tt.traits;
  }
  return kind;
}

// [SECTION] Coherence
bool PiecesClash(const PieceKind& a, const PieceKind& b, const char** why) {
  for (const ClashRule& rule : kClashRules)
    if (RuleHolds(rule, a, b) || RuleHolds(rule, b, a)) {
      if (why) *why = rule.name;
      return true;
    }
  return false;
}

int SlotDrawRank(ItemSlot slot) {
  // Nearest the body first: companion, back, waist, neck, face, headgear, then the hands.
  static constexpr int kRank[kWornCount] = {0, 5, 4, 3, 1, 2, 7, 6, 0};
  return kRank[slot];
}
