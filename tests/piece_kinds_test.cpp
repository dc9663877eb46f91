// Tests of what a piece is by the tokens of its name, and of the pieces that clash.
#include "editor/resources/piece_kinds.h"

#include <gtest/gtest.h>

#include "editor/resources/resource_library.h"

// The kind token decides the slot wherever it stands in the name; folk and traits come from
// their own tokens; the old names of the starter library keep their kinds; a token is a whole
// word, not a part of one ("capybara" holds no "cap").
TEST(PieceKindsTest, TokensOfTheNameTellTheKind) {
  struct {
    const char* name;
    int category;
    const char* file;
    ItemSlot slot;
    PieceFolk folk;
    unsigned traits;
  } const cases[] = {
      {"knight's helmet", kCategoryItem, "helmet_knight.kfr", kWornHeadgear, kFolkHuman, 0},
      {"old name wizard hat", kCategoryItem, "wizard_hat.kfr", kWornHeadgear, kFolkHuman, 0},
      {"old name horned helmet", kCategoryItem, "horned_helmet", kWornHeadgear, kFolkHuman, 0},
      {"folder and upper case", kCategoryItem, "normal\\item\\Cloak_Ranger.KFR", kWornBack,
       kFolkHuman, 0},
      {"face", kCategoryItem, "eyepatch.kfr", kWornFace, kFolkHuman, 0},
      {"neck", kCategoryItem, "scarf_wool.kfr", kWornNeck, kFolkHuman, 0},
      {"waist", kCategoryItem, "belt_leather.kfr", kWornWaist, kFolkHuman, 0},
      {"two-handed", kCategoryItem, "bow_long.kfr", kWornRightHand, kFolkHuman, kTraitTwoHanded},
      {"one-handed", kCategoryItem, "dagger.kfr", kWornRightHand, kFolkHuman, 0},
      {"left hand", kCategoryItem, "buckler_round.kfr", kWornLeftHand, kFolkHuman, 0},
      {"companion", kCategoryItem, "pet_cat.kfr", kWornFeet, kFolkHuman, 0},
      {"no kind token", kCategoryItem, "capybara.kfr", kWornNone, kFolkHuman, 0},
      {"animal-folk body", kCategoryBody, "beast_cat.kfr", kWornNone, kFolkBeast, 0},
      {"skeleton head", kCategoryHead, "skeleton.kfr", kWornNone, kFolkSkeleton, kTraitHairless},
      {"slime body", kCategoryBody, "slime", kWornNone, kFolkSlime,
       kTraitHairless | kTraitShapeless},
      {"elf is human-toned", kCategoryHead, "elf.kfr", kWornNone, kFolkHuman, 0},
      {"old head", kCategoryHead, "old.kfr", kWornNone, kFolkHuman, kTraitAged},
      {"a kind token means nothing on a body", kCategoryBody, "hat.kfr", kWornNone, kFolkHuman, 0},
      {"facial hair", kCategoryHair, "short_beard.kfr", kWornNone, kFolkHuman, kTraitFacialHair},
      {"armour", kCategorySuit, "plate_knight.kfr", kWornNone, kFolkHuman, kTraitMetalWorn},
      {"leather clothes", kCategorySuit, "leather.kfr", kWornNone, kFolkHuman, kTraitLeatherWorn},
  };
  for (const auto& c : cases) {
    const PieceKind kind = KindOfPiece(c.category, c.file);
    EXPECT_EQ(kind.category, c.category) << c.name;
    EXPECT_EQ(kind.slot, c.slot) << c.name;
    EXPECT_EQ(kind.folk, c.folk) << c.name;
    EXPECT_EQ(kind.traits, c.traits) << c.name;
  }
}

// Each row of the clash table by a pair it forbids, and pairs it allows; the answer does not
// depend on the order of the two pieces.
TEST(PieceKindsTest, ClashesFollowTheTable) {
  struct {
    const char* name;
    int category_a;
    const char* a;
    int category_b;
    const char* b;
    bool clash;
  } const cases[] = {
      {"helmet over a wizard hat", kCategoryItem, "helmet", kCategoryItem, "wizard_hat", true},
      {"hood and crown", kCategoryItem, "hood", kCategoryItem, "crown_gold", true},
      {"two face items", kCategoryItem, "glasses", kCategoryItem, "mask_fox", true},
      {"cape and backpack", kCategoryItem, "cape", kCategoryItem, "backpack", true},
      {"two weapons in one hand", kCategoryItem, "sword", kCategoryItem, "axe_battle", true},
      {"two companions", kCategoryItem, "pet_cat", kCategoryItem, "pet_dog", true},
      {"bow and shield", kCategoryItem, "bow", kCategoryItem, "shield", true},
      {"sword and shield", kCategoryItem, "sword", kCategoryItem, "shield", false},
      {"hat and glasses", kCategoryItem, "hat_straw", kCategoryItem, "glasses", false},
      {"cape and sword", kCategoryItem, "cape", kCategoryItem, "sword", false},
      {"items without kind", kCategoryItem, "thing", kCategoryItem, "other_thing", false},
      {"skeleton skull with hair", kCategoryHead, "skeleton", kCategoryHair, "long", true},
      {"slime body with hair", kCategoryBody, "slime", kCategoryHair, "bob", true},
      {"slime body in a suit", kCategoryBody, "slime", kCategorySuit, "tunic", true},
      {"slime body with a sword", kCategoryBody, "slime", kCategoryItem, "sword", true},
      {"slime body with a shield", kCategoryBody, "slime", kCategoryItem, "shield", true},
      {"slime body with a hat", kCategoryBody, "slime", kCategoryItem, "hat", false},
      {"skeleton body in a suit", kCategoryBody, "skeleton", kCategorySuit, "mail", false},
      {"beard under a mask", kCategoryHair, "short_beard", kCategoryItem, "mask", true},
      {"beard and glasses", kCategoryHair, "beard", kCategoryItem, "glasses", false},
      {"skeleton body, human head", kCategoryBody, "skeleton", kCategoryHead, "round", true},
      {"lizard body, goblin head", kCategoryBody, "lizard", kCategoryHead, "goblin", true},
      {"lizard body and head", kCategoryBody, "lizard_tall", kCategoryHead, "lizard", false},
      {"human body, orc head", kCategoryBody, "broad", kCategoryHead, "orc", false},
      {"human body, slime head", kCategoryBody, "broad", kCategoryHead, "slime", true},
      {"slime body and head", kCategoryBody, "slime", kCategoryHead, "slime", false},
      {"an orc's hair", kCategoryHead, "orc", kCategoryHair, "mohawk", false},
  };
  for (const auto& c : cases) {
    const PieceKind a = KindOfPiece(c.category_a, c.a), b = KindOfPiece(c.category_b, c.b);
    const char* why = nullptr;
    EXPECT_EQ(PiecesClash(a, b, &why), c.clash) << c.name;
    EXPECT_EQ(PiecesClash(b, a), c.clash) << c.name << " reversed";
    if (c.clash) {
      EXPECT_NE(why, nullptr) << c.name;
    }
  }
}
