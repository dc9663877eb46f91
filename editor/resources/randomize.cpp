// Owns the seeded generator, the listing of a set's resources by category and the choice of a
// random character's resources and colours.
#include "editor/resources/randomize.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/library_state.h"

namespace {

// [SECTION] Colour model
struct Hsv {
  double h;  // 0 to 360
  double s;  // 0 to 1
  double v;  // 0 to 1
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

// Skin tones from light to dark; a character takes one for all its skin-coloured groups, so
// that head and body match.
constexpr Color kSkinTones[] = {
    MakeColor(255, 224, 196), MakeColor(247, 208, 176), MakeColor(234, 189, 157),
    MakeColor(224, 172, 138), MakeColor(203, 143, 104), MakeColor(176, 118, 84),
    MakeColor(141, 90, 62),   MakeColor(104, 66, 48),
};

// Hair as it grows: black, browns, auburn, ginger, blond, grey.
constexpr Color kHairColours[] = {
    MakeColor(40, 32, 28),    MakeColor(78, 50, 32),    MakeColor(120, 78, 44),
    MakeColor(150, 72, 40),   MakeColor(196, 104, 48),  MakeColor(222, 190, 122),
    MakeColor(236, 214, 160), MakeColor(168, 168, 164),
};

// Hue offsets of the schemes: analogous, complementary, triadic, split-complementary.
constexpr double kSchemeOffsets[4][3] = {{0, 30, -30}, {0, 180, 0}, {0, 120, 240}, {0, 150, 210}};

constexpr int kHairLayer = 2;

// What one character's colours are drawn from.
struct CharacterColours {
  Color skin;
  Color hair;
  bool natural_hair;  // hair groups take `hair` rather than a scheme hue
  double base_hue;
  int scheme;
  double saturation;
};

CharacterColours DrawCharacterColours(RandomGenerator* rng) {
  CharacterColours cc;
  cc.skin = kSkinTones[RandomBelow(rng, std::size(kSkinTones))];
  cc.hair = kHairColours[RandomBelow(rng, std::size(kHairColours))];
  cc.natural_hair = RandomUnit(rng) < 0.7;
  cc.base_hue = 360.0 * RandomUnit(rng);
  cc.scheme = RandomBelow(rng, 4);
  cc.saturation = 0.3 + 0.45 * RandomUnit(rng);
  return cc;
}

// A scheme colour for a group with the given default. The recolouring keeps a pixel's shading
// relative to the default's brightness, so the new colour keeps about that brightness; a black
// default turns everything black whatever is chosen, and gets a middle brightness.
Color SchemeColour(const CharacterColours& cc, Color fallback, RandomGenerator* rng) {
  const bool neutral = RandomUnit(rng) < 0.2;
  const double hue =
      cc.base_hue + kSchemeOffsets[cc.scheme][RandomBelow(rng, 3)] + 16.0 * (RandomUnit(rng) - 0.5);
  const double saturation =
      neutral ? 0.06 * RandomUnit(rng)
              : std::clamp(cc.saturation + 0.2 * (RandomUnit(rng) - 0.5), 0.2, 1.0);
  const double jitter = 0.9 + 0.2 * RandomUnit(rng);
  const int wanted = ColorBrightness(fallback);
  if (wanted < 30) return FromHsv(hue, saturation, 0.35 + 0.5 * jitter / 1.1);
  const int full = std::max(1, ColorBrightness(FromHsv(hue, saturation, 1.0)));
  return FromHsv(hue, saturation, std::clamp(wanted * jitter / full, 0.12, 1.0));
}

bool GroupUsed(const LayerRecord& layer, int group) {
  for (ColorGroup g : layer.groups)
    if (g == group) return true;
  return false;
}

// The skin colours of a character: the defaults of the skin-coloured groups of its body and
// head. Other layers draw skin (bare arms, a face under a hood) in the same colours; a brown
// hair or a wooden staff may look like skin by itself but lies far from them.
struct SkinReferences {
  Color defaults[2 * kGroupCount];
  int count = 0;
};

constexpr int kSkinDistance = 40;  // |dR| + |dG| + |dB| within which a default counts as skin

SkinReferences FindSkinReferences() {
  SkinReferences refs;
  for (int l = 0; l <= 1; ++l)
    for (int k = 0; k < kGroupCount; ++k)
      if (GroupUsed(g_composer->layers[l], k + 1) && IsSkinTone(g_composer->layers[l].defaults[k]))
        refs.defaults[refs.count++] = g_composer->layers[l].defaults[k];
  return refs;
}

// Without a body or head to compare with, every skin-like default counts.
bool IsSkinGroup(const SkinReferences& refs, Color fallback) {
  if (!IsSkinTone(fallback)) return false;
  if (refs.count == 0) return true;
  for (int i = 0; i < refs.count; ++i) {
    const Color r = refs.defaults[i];
    const int distance = std::abs(ColorRed(r) - ColorRed(fallback)) +
                         std::abs(ColorGreen(r) - ColorGreen(fallback)) +
                         std::abs(ColorBlue(r) - ColorBlue(fallback));
    if (distance <= kSkinDistance) return true;
  }
  return false;
}

// A locked body or head keeps its skin, so the character takes that skin tone.
void KeepLockedSkin(uint32_t locked, CharacterColours* cc) {
  for (int l = 0; l <= 1; ++l) {
    if (!(locked & (1u << l))) continue;
    const LayerRecord& layer = g_composer->layers[l];
    for (int k = 0; k < kGroupCount; ++k)
      if (GroupUsed(layer, k + 1) && IsSkinTone(layer.defaults[k])) {
        cc->skin = layer.current[k];
        return;
      }
  }
}

// Group 1 of a hair resource is taken as the hair itself, the others as ribbons and the like.
void ChooseColours(int layer_index, const CharacterColours& cc, const SkinReferences& refs,
                   LayerRecord* layer, RandomGenerator* rng) {
  for (int k = 0; k < kGroupCount; ++k) {
    const Color fallback = layer->defaults[k];
    if (!GroupUsed(*layer, k + 1)) {
      layer->current[k] = fallback;
    } else if (IsSkinGroup(refs, fallback)) {
      layer->current[k] = cc.skin;
    } else if (layer_index == kHairLayer && k == 0 && cc.natural_hair) {
      layer->current[k] = cc.hair;
    } else {
      layer->current[k] = SchemeColour(cc, fallback, rng);
    }
  }
}

}  // namespace

// [SECTION] Generator
void SeedRandom(RandomGenerator* rng, uint64_t seed) {
  rng->state = seed;
}

uint64_t NextRandom(RandomGenerator* rng) {
  uint64_t z = (rng->state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RandomBelow(RandomGenerator* rng, int n) {
  if (n < 1) return 0;
  return static_cast<int>(NextRandom(rng) % static_cast<uint64_t>(n));
}

double RandomUnit(RandomGenerator* rng) {
  return static_cast<double>(NextRandom(rng) >> 11) * (1.0 / 9007199254740992.0);
}

uint64_t FreshSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(now) ^ (++g_library->seeds_made * 0x9E3779B97F4A7C15ull);
}

// [SECTION] Resources of a set
int ListSetResources(const std::string& set_folder, SetResources* out) {
  for (std::vector<std::string>& list : out->paths) list.clear();
  if (set_folder.empty() || !FolderExists(set_folder)) return -1;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string folder = ChildPath(set_folder, CategoryFolder(c));
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, "*.kfr", &entries) != 0) continue;
    for (const FolderEntry& entry : entries)
      if (!entry.is_folder) out->paths[c].push_back(ChildPath(folder, entry.name));
  }
  return 0;
}

// [SECTION] Colours
bool IsSkinTone(Color c) {
  if (c < 0) return false;
  const int r = ColorRed(c), g = ColorGreen(c), b = ColorBlue(c);
  if (r <= g || g < b) return false;
  const Hsv x = ToHsv(c);
  return x.h <= 45.0 && x.s >= 0.12 && x.s <= 0.7 && x.v >= 0.25;
}

// [SECTION] Randomizing
void RandomizeLayers(const SetResources& set, uint32_t locked, RandomGenerator* rng,
                     ResourceCache* cache) {
  StoreWorkingCopy();
  CharacterColours cc = DrawCharacterColours(rng);
  KeepLockedSkin(locked, &cc);
  // The resources first: which groups are skin depends on the body and head chosen.
  bool filled[kLayerCount] = {};
  for (int l = 0; l < kLayerCount; ++l) {
    if (locked & (1u << l)) continue;
    LayerRecord& layer = g_composer->layers[l];
    const RecolorMethod method = layer.method;
    ClearLayer(&layer);
    layer.method = method;
    const std::vector<std::string>& paths = set.paths[CategoryOfLayer(l)];
    const bool stays_empty = CategoryOfLayer(l) == kCategoryItem && RandomBelow(rng, 2) == 0;
    if (stays_empty || paths.empty()) continue;
    const std::string& path = paths[RandomBelow(rng, static_cast<int>(paths.size()))];
    // The cleared layer has current = default, so the resource's defaults become current.
    filled[l] = (cache ? ReadResourceIntoLayerCached(path, &layer, cache)
                       : ReadResourceIntoLayer(path, &layer)) == 0;
  }
  const SkinReferences refs = FindSkinReferences();
  for (int l = 0; l < kLayerCount; ++l)
    if (filled[l]) ChooseColours(l, cc, refs, &g_composer->layers[l], rng);
  LoadWorkingCopy();
}

int RandomizeCharacter(const std::string& set_folder, uint32_t locked, uint64_t seed) {
  SetResources set;
  if (ListSetResources(set_folder, &set) != 0) return -1;
  RandomGenerator rng;
  SeedRandom(&rng, seed);
  RandomizeLayers(set, locked, &rng);
  return 0;
}
