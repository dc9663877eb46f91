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
    {"hat", kSlotHeadgear, 0},
    {"cap", kSlotHeadgear, 0},
    {"hood", kSlotHeadgear, 0},
    {"helmet", kSlotHeadgear, 0},
    {"helm", kSlotHeadgear, 0},
    {"crown", kSlotHeadgear, 0},
    {"circlet", kSlotHeadgear, 0},
    {"tiara", kSlotHeadgear, 0},
    {"bandana", kSlotHeadgear, 0},
    {"turban", kSlotHeadgear, 0},
    {"headband", kSlotHeadgear, 0},
    {"mask", kSlotFace, 0},
    {"glasses", kSlotFace, 0},
    {"goggles", kSlotFace, 0},
    {"eyepatch", kSlotFace, 0},
    {"monocle", kSlotFace, 0},
    {"scarf", kSlotNeck, 0},
    {"necklace", kSlotNeck, 0},
    {"cape", kSlotBack, 0},
    {"cloak", kSlotBack, 0},
    {"backpack", kSlotBack, 0},
    {"quiver", kSlotBack, 0},
    {"wings", kSlotBack, 0},
    {"belt", kSlotWaist, 0},
    {"bag", kSlotWaist, 0},
    {"pouch", kSlotWaist, 0},
    {"satchel", kSlotWaist, 0},
    {"sword", kSlotRightHand, 0},
    {"axe", kSlotRightHand, 0},
    {"mace", kSlotRightHand, 0},
    {"spear", kSlotRightHand, kTraitTwoHanded},
    {"bow", kSlotRightHand, kTraitTwoHanded},
    {"staff", kSlotRightHand, kTraitTwoHanded},
    {"wand", kSlotRightHand, 0},
    {"dagger", kSlotRightHand, 0},
    {"hammer", kSlotRightHand, 0},
    {"pickaxe", kSlotRightHand, kTraitTwoHanded},
    {"hoe", kSlotRightHand, kTraitTwoHanded},
    {"lute", kSlotRightHand, kTraitTwoHanded},
    {"book", kSlotRightHand, 0},
    {"lantern", kSlotRightHand, 0},
    {"torch", kSlotRightHand, 0},
    {"rod", kSlotRightHand, 0},
    {"shield", kSlotLeftHand, 0},
    {"buckler", kSlotLeftHand, 0},
    {"pet", kSlotFeet, 0},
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
    {"slime", kFolkSlime, kTraitHairless},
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
// One side of a rule: a piece of that category (-1 any) and slot (kSlotNone any) carrying all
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

constexpr PieceTest kAnyItem = {kCategoryItem, kSlotNone, 0, false};

const ClashRule kClashRules[] = {
    // One headgear (no helmet over a wizard hat), one face item, one neck item, one back item
    // (cape, cloak, backpack), one belt or bag, one thing in each hand, one companion.
    {"one item per slot", kAnyItem, kAnyItem, kClashSameSlot},
    {"a two-handed piece leaves no hand for a shield",
     {kCategoryItem, kSlotRightHand, kTraitTwoHanded, false},
     {kCategoryItem, kSlotLeftHand, 0, false},
     kClashAlways},
    {"a bare skull grows no hair",
     {kCategoryHead, kSlotNone, kTraitHairless, false},
     {kCategoryHair, kSlotNone, 0, false},
     kClashAlways},
    {"a bare body grows no hair",
     {kCategoryBody, kSlotNone, kTraitHairless, false},
     {kCategoryHair, kSlotNone, 0, false},
     kClashAlways},
    {"a beard does not fit under a mask",
     {kCategoryHair, kSlotNone, kTraitFacialHair, false},
     {kCategoryItem, kSlotFace, kTraitCoversMouth, false},
     kClashAlways},
    {"a body of a folk takes a head of that folk",
     {kCategoryBody, kSlotNone, 0, true},
     {kCategoryHead, kSlotNone, 0, false},
     kClashOtherFolk},
};

bool Passes(const PieceTest& test, const PieceKind& kind) {
  if (test.category >= 0 && kind.category != test.category) return false;
  if (test.slot != kSlotNone && kind.slot != test.slot) return false;
  if ((kind.traits & test.traits) != test.traits) return false;
  return !test.non_human || kind.folk != kFolkHuman;
}

bool RuleHolds(const ClashRule& rule, const PieceKind& a, const PieceKind& b) {
  if (!Passes(rule.first, a) || !Passes(rule.second, b)) return false;
  switch (rule.relation) {
    case kClashSameSlot:
      return a.slot != kSlotNone && a.slot == b.slot;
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
    if (category == kCategoryItem && kind.slot == kSlotNone)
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
  static constexpr int kRank[kSlotCount] = {0, 5, 4, 3, 1, 2, 7, 6, 0};
  return kRank[slot];
}
