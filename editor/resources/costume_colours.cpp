// Owns the material table, the palettes of skin, hair, eyes, metals, leathers, woods and gems,
// and the cloth schemes.
#include "editor/resources/costume_colours.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "editor/image/colour_vision.h"
#include "editor/resources/resource_library.h"

namespace {

// [SECTION] Colour model
struct Hsv {
  double h, s, v;
};

Hsv ToHsv(Color c) {
  const double r = ColorRed(c) / 255.0, g = ColorGreen(c) / 255.0, b = ColorBlue(c) / 255.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
  Hsv out{0.0, high > 0 ? range / high : 0.0, high};
  if (range > 0) {
    if (high == r)
      out.h = 60.0 * std::fmod((g - b) / range + 6.0, 6.0);
    else if (high == g)
      out.h = 60.0 * ((b - r) / range + 2.0);
    else
      out.h = 60.0 * ((r - g) / range + 4.0);
  }
  return out;
}

Color FromHsv(double h, double s, double v) {
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
  s = std::clamp(s, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  const double c = v * s, x = c * (1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto byte = [m](double part) { return static_cast<int>(std::lround((part + m) * 255.0)); };
  return MakeColor(byte(r), byte(g), byte(b));
}

// A colour of that hue and saturation whose R + G + B is about `wanted`. Recolouring keeps a
// pixel's shading relative to the default, so the default's pixels take exactly this colour.
Color AtBrightness(double h, double s, int wanted) {
  const int full = std::max(1, ColorBrightness(FromHsv(h, s, 1.0)));
  return FromHsv(h, s, std::clamp(static_cast<double>(wanted) / full, 0.1, 1.0));
}

// [SECTION] Palettes
struct Swatch {
  Color colour;
  int weight;
};

template <size_t N>
Color Pick(const Swatch (&swatches)[N], RandomGenerator* rng) {
  int total = 0;
  for (const Swatch& s : swatches) total += s.weight;
  int at = RandomBelow(rng, total);
  for (const Swatch& s : swatches) {
    if (at < s.weight) return s.colour;
    at -= s.weight;
  }
  return swatches[0].colour;
}

// Natural human skin from fair to deep: the common middle tones weigh most.
constexpr Swatch kHumanSkin[] = {
    {MakeColor(252, 224, 200), 2}, {MakeColor(244, 206, 174), 3}, {MakeColor(236, 190, 152), 3},
    {MakeColor(224, 172, 132), 3}, {MakeColor(206, 152, 108), 3}, {MakeColor(186, 130, 90), 3},
    {MakeColor(160, 108, 72), 2},  {MakeColor(134, 86, 56), 2},   {MakeColor(106, 68, 46), 2},
    {MakeColor(84, 54, 38), 1},
};
constexpr Swatch kSkeletonTones[] = {
    {MakeColor(234, 226, 204), 3}, {MakeColor(220, 212, 190), 2}, {MakeColor(206, 200, 184), 1}};
constexpr Swatch kGoblinTones[] = {{MakeColor(132, 168, 82), 3},
                                   {MakeColor(112, 148, 70), 2},
                                   {MakeColor(152, 160, 92), 2},
                                   {MakeColor(120, 138, 100), 1}};
constexpr Swatch kLizardTones[] = {{MakeColor(98, 148, 88), 3},
                                   {MakeColor(78, 136, 118), 2},
                                   {MakeColor(150, 158, 96), 2},
                                   {MakeColor(176, 150, 92), 1},
                                   {MakeColor(120, 100, 80), 1}};
constexpr Swatch kSlimeTones[] = {{MakeColor(120, 200, 120), 3},
                                  {MakeColor(110, 170, 220), 2},
                                  {MakeColor(196, 130, 196), 1},
                                  {MakeColor(220, 196, 96), 1}};
constexpr Swatch kOrcTones[] = {{MakeColor(118, 150, 88), 3},
                                {MakeColor(102, 126, 80), 2},
                                {MakeColor(138, 140, 102), 2},
                                {MakeColor(96, 118, 108), 1}};
constexpr Swatch kBeastTones[] = {{MakeColor(190, 140, 90), 3},  {MakeColor(140, 100, 70), 3},
                                  {MakeColor(222, 202, 170), 2}, {MakeColor(124, 122, 124), 2},
                                  {MakeColor(72, 62, 58), 1},    {MakeColor(208, 128, 68), 2}};
constexpr Swatch kUndeadTones[] = {{MakeColor(170, 184, 160), 3},
                                   {MakeColor(160, 170, 182), 2},
                                   {MakeColor(192, 196, 172), 2},
                                   {MakeColor(150, 160, 140), 1}};

// Hair as it grows, most often dark.
constexpr Swatch kNaturalHair[] = {
    {MakeColor(36, 30, 30), 5},    {MakeColor(56, 42, 36), 5},   {MakeColor(78, 52, 36), 5},
    {MakeColor(108, 72, 44), 4},   {MakeColor(132, 82, 46), 3},  {MakeColor(146, 66, 40), 2},
    {MakeColor(186, 96, 46), 2},   {MakeColor(176, 140, 84), 2}, {MakeColor(220, 188, 120), 2},
    {MakeColor(234, 220, 178), 1},
};
constexpr Swatch kAgedHair[] = {{MakeColor(150, 148, 146), 3},
                                {MakeColor(196, 194, 190), 3},
                                {MakeColor(230, 228, 222), 2},
                                {MakeColor(96, 90, 86), 1}};
constexpr double kHairApartFromSkin = 15.0;  // CIEDE2000, for every viewer
constexpr int kHairDraws = 6;

// The few dyes a town would see on an adventurer, on one head of hair in twenty.
constexpr double kDyedHairShare = 0.05;
constexpr Swatch kDyedHair[] = {{MakeColor(150, 36, 52), 2},
                                {MakeColor(104, 60, 128), 1},
                                {MakeColor(40, 110, 124), 1},
                                {MakeColor(58, 78, 150), 1},
                                {MakeColor(210, 120, 160), 1}};

constexpr Swatch kHumanEyes[] = {
    {MakeColor(92, 58, 38), 5},  {MakeColor(64, 42, 30), 4},   {MakeColor(124, 104, 56), 2},
    {MakeColor(72, 124, 78), 1}, {MakeColor(64, 104, 164), 2}, {MakeColor(104, 116, 128), 1},
};
constexpr Swatch kFolkEyes[] = {{MakeColor(200, 48, 40), 2},
                                {MakeColor(224, 188, 40), 2},
                                {MakeColor(176, 120, 40), 1},
                                {MakeColor(40, 36, 36), 1}};

constexpr Swatch kArmourMetals[] = {
    {MakeColor(176, 184, 196), 5},  // steel
    {MakeColor(120, 124, 134), 3},  // iron
    {MakeColor(204, 208, 216), 2},  // silvered
    {MakeColor(84, 88, 98), 1},     // blackened
    {MakeColor(176, 128, 70), 1},   // bronze
};
constexpr Swatch kTrimMetals[] = {
    {MakeColor(232, 186, 56), 4},   // gold
    {MakeColor(198, 166, 82), 2},   // brass
    {MakeColor(204, 208, 216), 3},  // silver
    {MakeColor(176, 122, 64), 1},   // bronze
    {MakeColor(188, 110, 70), 1},   // copper
};
constexpr Swatch kLeathers[] = {
    {MakeColor(100, 66, 44), 4}, {MakeColor(72, 48, 34), 3}, {MakeColor(146, 102, 64), 3},
    {MakeColor(98, 46, 40), 1},  {MakeColor(48, 42, 42), 2}, {MakeColor(104, 90, 72), 1},
};
constexpr Swatch kWoods[] = {{MakeColor(140, 96, 56), 4},
                             {MakeColor(100, 68, 42), 3},
                             {MakeColor(176, 140, 96), 2},
                             {MakeColor(76, 56, 42), 1}};
constexpr Swatch kGems[] = {{MakeColor(186, 32, 52), 3},  {MakeColor(44, 86, 196), 3},
                            {MakeColor(32, 150, 96), 2},  {MakeColor(140, 72, 184), 2},
                            {MakeColor(230, 170, 40), 1}, {MakeColor(90, 186, 214), 2}};

struct FolkPalette {
  PieceFolk folk;
  const Swatch* swatches;
  int count;
};
#define VELMOR_PALETTE(folk, table) \
  { folk, table, static_cast<int>(std::size(table)) }
const FolkPalette kFolkSkins[] = {
    VELMOR_PALETTE(kFolkHuman, kHumanSkin),    VELMOR_PALETTE(kFolkSkeleton, kSkeletonTones),
    VELMOR_PALETTE(kFolkGoblin, kGoblinTones), VELMOR_PALETTE(kFolkLizard, kLizardTones),
    VELMOR_PALETTE(kFolkSlime, kSlimeTones),   VELMOR_PALETTE(kFolkOrc, kOrcTones),
    VELMOR_PALETTE(kFolkBeast, kBeastTones),   VELMOR_PALETTE(kFolkUndead, kUndeadTones),
};
#undef VELMOR_PALETTE

Color PickFrom(const Swatch* swatches, int count, RandomGenerator* rng) {
  int total = 0;
  for (int i = 0; i < count; ++i) total += swatches[i].weight;
  int at = RandomBelow(rng, total);
  for (int i = 0; i < count; ++i) {
    if (at < swatches[i].weight) return swatches[i].colour;
    at -= swatches[i].weight;
  }
  return swatches[0].colour;
}

// [SECTION] Cloth schemes
// The dyes a town's clothes are made of: madder, rust, ochre, olive, moss, forest, teal,
// slate, woad blue, indigo, plum, wine. Hues in degrees.
constexpr struct {
  double hue;
  int weight;
} kDyes[] = {{356, 3}, {16, 3},  {38, 3},  {62, 2},  {92, 2},  {135, 3},
             {176, 2}, {204, 2}, {218, 3}, {234, 2}, {284, 2}, {330, 2}};

constexpr double kDyeApartFromFolkSkin = 50.0;  // degrees of hue

double DrawDye(RandomGenerator* rng) {
  int total = 0;
  for (const auto& d : kDyes) total += d.weight;
  int at = RandomBelow(rng, total);
  double hue = kDyes[0].hue;
  for (const auto& d : kDyes) {
    if (at < d.weight) {
      hue = d.hue;
      break;
    }
    at -= d.weight;
  }
  return hue + 10.0 * (RandomUnit(rng) - 0.5);
}

// A scheme: the hue offsets its accents take in turn, and how often an accent is a neutral.
// Strong colours go only with their neighbours: opposite hues both saturated read as a toy.
struct ClothScheme {
  const char* name;
  double offsets[3];
  double neutral_share;
  int weight;
  bool saturated_too;  // may be worn in the saturated mood
};
constexpr ClothScheme kSchemes[] = {
    {"analogous", {30, -30, 15}, 0.2, 5, true},
    {"complementary", {180, 0, 180}, 0.25, 3, false},
    {"split complementary", {150, 210, 0}, 0.25, 1, false},
    {"tonal", {0, 14, -14}, 0.3, 2, true},
};

// Saturation ranges of the two moods, kept apart: a character is all muted or all saturated.
constexpr double kMutedSaturation[2] = {0.22, 0.42};
constexpr double kSaturatedSaturation[2] = {0.46, 0.68};
constexpr double kMutedShare = 0.65;

// Neutral cloth: undyed linen and wool, greys and black.
constexpr struct {
  double hue, saturation;
} kNeutrals[] = {{38, 0.12}, {30, 0.08}, {220, 0.05}, {0, 0.0}, {25, 0.18}};

// Light dyed cloth is a tint: strong and light together reads as a toy's plastic.
constexpr int kTintBrightness = 480;
constexpr double kTintSaturation = 0.65;

double ClothSaturation(const Costume& c, int brightness, RandomGenerator* rng) {
  const double* range = c.saturated ? kSaturatedSaturation : kMutedSaturation;
  const double s = range[0] + (range[1] - range[0]) * RandomUnit(rng);
  return brightness > kTintBrightness && c.saturated ? s * kTintSaturation : s;
}

// About the default's brightness, a little lighter or darker; a black default (which would
// turn everything black) gets a middle brightness.
int WantedBrightness(Color fallback, RandomGenerator* rng) {
  const int wanted = ColorBrightness(fallback);
  const double jitter = 0.88 + 0.24 * RandomUnit(rng);
  if (wanted < 30) return static_cast<int>(300 * jitter);
  return std::clamp(static_cast<int>(wanted * jitter), 60, 720);
}

Color NeutralCloth(Color fallback, RandomGenerator* rng) {
  const auto& n = kNeutrals[RandomBelow(rng, static_cast<int>(std::size(kNeutrals)))];
  return AtBrightness(n.hue, n.saturation, WantedBrightness(fallback, rng));
}

// [SECTION] Material table
enum Look {
  kLooksAny = 0,
  kLooksGold,     // a warm yellow, strong and light
  kLooksSteel,    // a light grey, neutral or cool
  kLooksBrown,    // an earthy brown
  kLooksNeutral,  // almost no colour
  kLooksVivid,    // strong and not dark
  kLooksBone,     // a light warm off-white: horn, bone, ivory
};

bool LooksLike(Look look, Color c) {
  const Hsv x = ToHsv(c);
  const bool cool_or_grey = ColorBlue(c) + 4 >= ColorRed(c);
  switch (look) {
    case kLooksGold:
      return x.h >= 34 && x.h <= 58 && x.s >= 0.55 && x.v >= 0.7;
    case kLooksSteel:
      return x.s <= 0.18 && x.v >= 0.45 && cool_or_grey;
    case kLooksBrown:
      return x.h >= 8 && x.h <= 45 && x.s >= 0.25 && x.s <= 0.8 && x.v >= 0.15 && x.v <= 0.62;
    case kLooksNeutral:
      return x.s < 0.12;
    case kLooksVivid:
      return x.s >= 0.55 && x.v >= 0.45;
    case kLooksBone:
      return !cool_or_grey && x.s >= 0.08 && x.s <= 0.32 && x.v >= 0.7;
    default:
      return true;
  }
}

enum Role { kAnyGroup = 0, kMainGroup, kFirstGroup, kSmallGroup, kTinyGroup };

struct MaterialRule {
  const char* name;
  int category;   // -1: any
  ItemSlot slot;  // kWornNone: any
  unsigned traits;
  Look look;
  Role role;
  Material material;
};

const MaterialRule kMaterialRules[] = {
    {"the head's tiny colours are its eyes", kCategoryHead, kWornNone, 0, kLooksAny, kTinyGroup,
     kMaterialEyes},
    {"beards and brows drawn on a head are hair", kCategoryHead, kWornNone, 0, kLooksAny, kAnyGroup,
     kMaterialHair},
    {"the first group of hair is the hair", kCategoryHair, kWornNone, 0, kLooksAny, kFirstGroup,
     kMaterialHair},
    {"ribbons and beads in hair are cloth", kCategoryHair, kWornNone, 0, kLooksAny, kAnyGroup,
     kMaterialCloth},
    {"gold-looking parts are trim metal", -1, kWornNone, 0, kLooksGold, kAnyGroup,
     kMaterialTrimMetal},
    {"grey parts of items are blades and plates", kCategoryItem, kWornNone, 0, kLooksSteel,
     kAnyGroup, kMaterialArmourMetal},
    {"grey parts of armour are metal", kCategorySuit, kWornNone, kTraitMetalWorn, kLooksSteel,
     kAnyGroup, kMaterialArmourMetal},
    {"browns of leather clothes are leather", kCategorySuit, kWornNone, kTraitLeatherWorn,
     kLooksBrown, kAnyGroup, kMaterialLeather},
    {"a neutral main garment stays undyed", kCategorySuit, kWornNone, 0, kLooksNeutral, kMainGroup,
     kMaterialClothNeutral},
    {"the main garment sets the scheme", kCategorySuit, kWornNone, 0, kLooksAny, kMainGroup,
     kMaterialClothMain},
    {"off-whites of headgear are horn and bone", kCategoryItem, kWornHeadgear, 0, kLooksBone,
     kSmallGroup, kMaterialBone},
    {"browns held in the right hand are wood", kCategoryItem, kWornRightHand, 0, kLooksBrown,
     kAnyGroup, kMaterialWood},
    {"browns held in the left hand are wood", kCategoryItem, kWornLeftHand, 0, kLooksBrown,
     kAnyGroup, kMaterialWood},
    {"other browns are leather", -1, kWornNone, 0, kLooksBrown, kAnyGroup, kMaterialLeather},
    {"small strong parts of weapons are gems", kCategoryItem, kWornRightHand, 0, kLooksVivid,
     kSmallGroup, kMaterialGem},
    {"small strong parts of headgear are gems and plumes", kCategoryItem, kWornHeadgear, 0,
     kLooksVivid, kSmallGroup, kMaterialGem},
    {"near-neutral cloth stays neutral", -1, kWornNone, 0, kLooksNeutral, kAnyGroup,
     kMaterialClothNeutral},
    {"everything else is dyed cloth", -1, kWornNone, 0, kLooksAny, kAnyGroup, kMaterialCloth},
};

bool RulePasses(const MaterialRule& rule, const GroupFacts& f) {
  if (rule.category >= 0 && rule.category != f.kind.category) return false;
  if (rule.slot != kWornNone && rule.slot != f.kind.slot) return false;
  if ((f.kind.traits & rule.traits) != rule.traits) return false;
  if (!LooksLike(rule.look, f.fallback)) return false;
  switch (rule.role) {
    case kMainGroup:
      return f.main;
    case kFirstGroup:
      return f.group == 1;
    case kSmallGroup:
      return f.small;
    case kTinyGroup:
      return f.tiny;
    default:
      return true;
  }
}

}  // namespace

// [SECTION] Materials
Material MaterialOfGroup(const GroupFacts& facts) {
  for (const MaterialRule& rule : kMaterialRules)
    if (RulePasses(rule, facts)) return rule.material;
  return kMaterialCloth;
}

// [SECTION] Costume
void DrawCostume(PieceFolk folk, unsigned traits, RandomGenerator* rng, Costume* out) {
  const FolkPalette& skins = kFolkSkins[folk < kFolkCount ? folk : kFolkHuman];
  out->skin = PickFrom(skins.swatches, skins.count, rng);
  // Old heads mostly grey; dyes only on young heads of hair, never on beards. Hair of about the
  // skin's colour reads as a bald head: it is drawn again.
  const LabColour skin = LabOf(out->skin);
  for (int attempt = 0; attempt < kHairDraws; ++attempt) {
    const double hair_roll = RandomUnit(rng);
    if (traits & kTraitAged)
      out->hair = hair_roll < 0.75 ? Pick(kAgedHair, rng) : Pick(kNaturalHair, rng);
    else if (!(traits & kTraitFacialHair) && hair_roll < kDyedHairShare)
      out->hair = Pick(kDyedHair, rng);
    else
      out->hair = Pick(kNaturalHair, rng);
    if (Ciede2000(LabOf(out->hair), skin) >= kHairApartFromSkin) break;
  }
  out->eyes = folk == kFolkHuman ? Pick(kHumanEyes, rng) : Pick(kFolkEyes, rng);
  out->armour_metal = Pick(kArmourMetals, rng);
  out->trim_metal = Pick(kTrimMetals, rng);
  out->leather = Pick(kLeathers, rng);
  out->wood = Pick(kWoods, rng);
  out->saturated = RandomUnit(rng) >= kMutedShare;
  // Green folk are not dressed in their own green: the clothes' dye keeps its distance from a
  // skin of another folk.
  const double skin_hue = ToHsv(out->skin).h;
  for (int attempt = 0; attempt < 8; ++attempt) {
    out->base_hue = DrawDye(rng);
    const double apart = std::fabs(std::fmod(out->base_hue - skin_hue + 540.0, 360.0) - 180.0);
    if (folk == kFolkHuman || apart >= kDyeApartFromFolkSkin) break;
  }
  out->avoid_hue = folk == kFolkHuman ? -1.0 : skin_hue;
  int total = 0;
  for (const ClothScheme& s : kSchemes)
    if (!out->saturated || s.saturated_too) total += s.weight;
  int at = RandomBelow(rng, total);
  out->scheme = 0;
  for (int i = 0; i < static_cast<int>(std::size(kSchemes)); ++i) {
    if (out->saturated && !kSchemes[i].saturated_too) continue;
    if (at < kSchemes[i].weight) {
      out->scheme = i;
      break;
    }
    at -= kSchemes[i].weight;
  }
  out->accents_made = 0;
}

Color MaterialColour(Costume* c, Material material, Color fallback, RandomGenerator* rng) {
  switch (material) {
    case kMaterialSkin:
      return c->skin;
    case kMaterialEyes:
      return c->eyes;
    case kMaterialHair:
      return c->hair;
    case kMaterialArmourMetal:
      return c->armour_metal;
    case kMaterialTrimMetal:
      return c->trim_metal;
    case kMaterialLeather:
      return c->leather;
    case kMaterialWood:
      return c->wood;
    case kMaterialGem:
      return Pick(kGems, rng);
    case kMaterialBone:
      return Pick(kSkeletonTones, rng);
    case kMaterialClothNeutral:
      return NeutralCloth(fallback, rng);
    case kMaterialClothMain: {
      const int brightness = WantedBrightness(fallback, rng);
      return AtBrightness(c->base_hue + 8.0 * (RandomUnit(rng) - 0.5),
                          ClothSaturation(*c, brightness, rng), brightness);
    }
    default: {
      const ClothScheme& scheme = kSchemes[c->scheme];
      if (RandomUnit(rng) < scheme.neutral_share) return NeutralCloth(fallback, rng);
      double hue =
          c->base_hue + scheme.offsets[c->accents_made++ % 3] + 10.0 * (RandomUnit(rng) - 0.5);
      // An accent that would take the folk's skin hue keeps the base's instead.
      if (c->avoid_hue >= 0 &&
          std::fabs(std::fmod(hue - c->avoid_hue + 540.0, 360.0) - 180.0) < kDyeApartFromFolkSkin)
        hue = c->base_hue;
      const int brightness = WantedBrightness(fallback, rng);
      return AtBrightness(hue, ClothSaturation(*c, brightness, rng), brightness);
    }
  }
}
