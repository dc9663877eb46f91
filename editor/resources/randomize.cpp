// Owns the seeded generator, the listing of a set's resources by category and the choice of a
// random character: coherent pieces, colours by the costume rules, and the colour-vision check
// that the colours pass.
#include "editor/resources/randomize.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "common/files.h"
#include "editor/image/colour_vision.h"
#include "editor/image/composer_state.h"
#include "editor/image/touching_groups.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/costume_colours.h"
#include "editor/resources/library_state.h"
#include "editor/resources/piece_kinds.h"

namespace {

// [SECTION] Pieces
constexpr int kFirstItemLayer = 4;

// How often a body or head of each folk is chosen against another that fits as well: a town is
// mostly people, with animal-folk, orcs and goblins among them and the odd lizard, undead,
// skeleton or slime.
constexpr struct {
  PieceFolk folk;
  int weight;
} kFolkWeights[] = {
    {kFolkHuman, 8},  {kFolkBeast, 2},  {kFolkOrc, 2},      {kFolkGoblin, 2},
    {kFolkLizard, 1}, {kFolkUndead, 1}, {kFolkSkeleton, 1}, {kFolkSlime, 1},
};

int FolkWeight(PieceFolk folk) {
  for (const auto& row : kFolkWeights)
    if (row.folk == folk) return row.weight;
  return 1;
}

// One of the fitting pieces, each as likely as its folk's weight.
int PickByFolk(const std::vector<int>& fitting, const std::vector<PieceKind>& kinds,
               RandomGenerator* rng) {
  int total = 0;
  for (int i : fitting) total += FolkWeight(kinds[i].folk);
  int at = RandomBelow(rng, total);
  for (int i : fitting) {
    if (at < FolkWeight(kinds[i].folk)) return i;
    at -= FolkWeight(kinds[i].folk);
  }
  return fitting.back();
}

// The pieces of a character while they are chosen: a kind for every layer that holds one.
struct ChosenPieces {
  PieceKind kinds[kLayerCount];
  bool has[kLayerCount] = {};
};

bool FitsWith(const ChosenPieces& chosen, const PieceKind& kind) {
  for (int l = 0; l < kLayerCount; ++l)
    if (chosen.has[l] && PiecesClash(chosen.kinds[l], kind)) return false;
  return true;
}

// The kinds of a category's pieces: the set's cache, or read from the names when a set was
// filled without it.
struct SetKinds {
  std::vector<PieceKind> read[kCategoryCount];
  const std::vector<PieceKind>* of[kCategoryCount];
};

void FindSetKinds(const SetResources& set, SetKinds* out) {
  for (int c = 0; c < kCategoryCount; ++c) {
    out->of[c] = &set.kinds[c];
    if (set.kinds[c].size() == set.paths[c].size()) continue;
    for (const std::string& path : set.paths[c]) out->read[c].push_back(KindOfPiece(c, path));
    out->of[c] = &out->read[c];
  }
}

// The pieces of the list that fit the pieces chosen so far, in listing order.
std::vector<int> FittingPieces(const std::vector<PieceKind>& kinds, const ChosenPieces& chosen) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
    if (FitsWith(chosen, kinds[i])) out.push_back(i);
  return out;
}

// A body that no head of the set fits (a skeleton without a skull) is left out while the head
// is still to be chosen.
bool SomeHeadFits(const SetKinds& kinds, const ChosenPieces& chosen, const PieceKind& body) {
  const std::vector<PieceKind>& heads = *kinds.of[kCategoryHead];
  if (heads.empty()) return true;
  ChosenPieces with = chosen;
  with.kinds[0] = body;
  with.has[0] = true;
  for (const PieceKind& head : heads)
    if (FitsWith(with, head)) return true;
  return false;
}

// Chooses the path of every unlocked layer ("" for an empty one): body, head, hair and suit
// from the pieces that fit those before them, then up to one item per unlocked item layer
// (each stays empty with probability one half), laid on the item layers from the body
// outwards.
void ChoosePieces(const SetResources& set, uint32_t locked, RandomGenerator* rng,
                  std::string paths[kLayerCount], ChosenPieces* chosen) {
  SetKinds kinds;
  FindSetKinds(set, &kinds);
  for (int l = 0; l < kLayerCount; ++l) {
    const LayerRecord& layer = g_composer->layers[l];
    if (!(locked & (1u << l)) || layer.name.empty()) continue;
    chosen->kinds[l] = KindOfPiece(CategoryOfLayer(l), layer.name);
    chosen->has[l] = true;
  }
  for (int l = 0; l < kFirstItemLayer; ++l) {
    if (locked & (1u << l)) continue;
    const std::vector<PieceKind>& list = *kinds.of[l];
    std::vector<int> fitting = FittingPieces(list, *chosen);
    if (l == 0 && !(locked & 2u)) {
      std::vector<int> with_head;
      for (int i : fitting)
        if (SomeHeadFits(kinds, *chosen, list[i])) with_head.push_back(i);
      fitting.swap(with_head);
    }
    if (fitting.empty()) continue;
    const int pick = PickByFolk(fitting, list, rng);
    paths[l] = set.paths[l][pick];
    chosen->kinds[l] = list[pick];
    chosen->has[l] = true;
  }
  // Items, each checked against the pieces and the items before it.
  const std::vector<PieceKind>& items = *kinds.of[kCategoryItem];
  struct Item {
    const std::string* path;
    PieceKind kind;
  };
  std::vector<Item> picked;
  std::vector<int> free_layers;
  ChosenPieces with_items = *chosen;
  for (int l = kFirstItemLayer; l < kLayerCount; ++l) {
    if (locked & (1u << l)) continue;
    free_layers.push_back(l);
    if (RandomBelow(rng, 2) == 0 || items.empty()) continue;
    const std::vector<int> fitting = FittingPieces(items, with_items);
    if (fitting.empty()) continue;
    const int pick = fitting[RandomBelow(rng, static_cast<int>(fitting.size()))];
    picked.push_back({&set.paths[kCategoryItem][pick], items[pick]});
    with_items.kinds[l] = picked.back().kind;
    with_items.has[l] = true;
  }
  std::stable_sort(picked.begin(), picked.end(), [](const Item& a, const Item& b) {
    return SlotDrawRank(a.kind.slot) < SlotDrawRank(b.kind.slot);
  });
  for (int l : free_layers) chosen->has[l] = false;
  for (size_t i = 0; i < picked.size(); ++i) {
    paths[free_layers[i]] = *picked[i].path;
    chosen->kinds[free_layers[i]] = picked[i].kind;
    chosen->has[free_layers[i]] = true;
  }
}

// [SECTION] Skin
bool GroupUsed(const LayerRecord& layer, int group) {
  for (ColorGroup g : layer.groups)
    if (g == group) return true;
  return false;
}

// The skin colours of a character: the default of the skin group of its body and of its head,
// the largest skin-coloured one, or for a body or head of another folk its first group (green
// goblin skin, bone). Other layers draw skin (bare arms, a face under a hood) in the same colours;
// a brown hair or a wooden staff may look like skin by itself but lies far from them.
struct SkinReferences {
  Color defaults[2 * kGroupCount];
  int count = 0;
};

constexpr int kSkinDistance = 40;  // |dR| + |dG| + |dB| within which a default counts as skin

// Pixels of each group (index 1 to 4) of every layer that show in the composed character.
struct LayerPixels {
  int pixels[kLayerCount][kGroupCount + 1];
};

void FindLayerPixels(const TouchingGroups& touching, LayerPixels* out) {
  for (int l = 0; l < kLayerCount; ++l) {
    out->pixels[l][0] = 0;
    for (int k = 1; k <= kGroupCount; ++k)
      out->pixels[l][k] = touching.pixels[CharacterGroup(l, k)];
  }
}

SkinReferences FindSkinReferences(const ChosenPieces& chosen, const LayerPixels& counts) {
  SkinReferences refs;
  for (int l = 0; l <= 1; ++l) {
    const LayerRecord& layer = g_composer->layers[l];
    const int* pixels = counts.pixels[l];
    int skin = 0;
    if (!chosen.has[l] || chosen.kinds[l].folk == kFolkHuman) {
      // The first group when it is skin-coloured, as the library draws skin, else the largest
      // skin-coloured group that shows: brown shoes look like skin by themselves too.
      for (int k = 1; k <= kGroupCount; ++k)
        if (GroupUsed(layer, k) && IsSkinTone(layer.defaults[k - 1]) &&
            (skin == 0 || pixels[k] > pixels[skin]))
          skin = k;
      if (GroupUsed(layer, 1) && IsSkinTone(layer.defaults[0])) skin = 1;
      if (skin > 0) refs.defaults[refs.count++] = layer.defaults[skin - 1];
      continue;
    }
    // The library draws skin as the first group; a piece without it shows skin as its
    // largest group.
    for (int k = 1; k <= kGroupCount; ++k)
      if (pixels[k] > pixels[skin]) skin = k;
    if (GroupUsed(layer, 1)) skin = 1;
    if (skin > 0) refs.defaults[refs.count++] = layer.defaults[skin - 1];
  }
  return refs;
}

int ColourDistance(Color a, Color b) {
  return std::abs(ColorRed(a) - ColorRed(b)) + std::abs(ColorGreen(a) - ColorGreen(b)) +
         std::abs(ColorBlue(a) - ColorBlue(b));
}

// Without a body or head to compare with, every skin-like default counts.
bool IsSkinGroup(const SkinReferences& refs, Color fallback) {
  if (refs.count == 0) return IsSkinTone(fallback);
  for (int i = 0; i < refs.count; ++i)
    if (ColourDistance(refs.defaults[i], fallback) <= kSkinDistance) return true;
  return false;
}

// A locked body or head keeps its skin, so the character takes that skin tone.
void KeepLockedSkin(uint32_t locked, const SkinReferences& refs, Costume* costume) {
  for (int l = 0; l <= 1; ++l) {
    if (!(locked & (1u << l))) continue;
    const LayerRecord& layer = g_composer->layers[l];
    for (int k = 0; k < kGroupCount; ++k)
      if (GroupUsed(layer, k + 1) && IsSkinGroup(refs, layer.defaults[k])) {
        costume->skin = layer.current[k];
        return;
      }
  }
}

// [SECTION] Colours
// The material of every group of the character, -1 for a group that is not used.
struct CharacterMaterials {
  int material[kLayerCount][kGroupCount];
};

// Suit first: its main garment comes before the accents of the other layers.
constexpr int kColourOrder[kLayerCount] = {3, 0, 1, 2, 4, 5, 6};

void ChooseColours(const bool filled[kLayerCount], const ChosenPieces& chosen,
                   const LayerPixels& counts, const SkinReferences& refs, Costume* costume,
                   RandomGenerator* rng, CharacterMaterials* out) {
  for (int l : kColourOrder) {
    for (int k = 0; k < kGroupCount; ++k) out->material[l][k] = -1;
    if (!filled[l]) continue;
    LayerRecord* layer = &g_composer->layers[l];
    const int* pixels = counts.pixels[l];
    int total = 0, largest = 1;
    for (int k = 1; k <= kGroupCount; ++k) {
      total += pixels[k];
      if (pixels[k] > pixels[largest]) largest = k;
    }
    for (int k = 0; k < kGroupCount; ++k) {
      const Color fallback = layer->defaults[k];
      if (!GroupUsed(*layer, k + 1)) {
        layer->current[k] = fallback;
        continue;
      }
      Material material = kMaterialSkin;
      if (!IsSkinGroup(refs, fallback)) {
        GroupFacts facts;
        facts.kind = chosen.kinds[l];
        facts.group = k + 1;
        facts.fallback = fallback;
        facts.main = largest == k + 1;
        facts.small = pixels[k + 1] * 4 < total;
        facts.tiny = pixels[k + 1] * 10 < total;
        material = MaterialOfGroup(facts);
      }
      out->material[l][k] = material;
      layer->current[k] = MaterialColour(costume, material, fallback, rng);
    }
  }
}

// [SECTION] Colour-vision check
constexpr int kRepairRounds = 40;
constexpr int kRedraws = 2;  // fresh draws of a cloth colour before it is made lighter or darker

bool Redrawable(int material) {
  return material == kMaterialCloth || material == kMaterialClothMain ||
         material == kMaterialClothNeutral || material == kMaterialGem;
}

// Moves the colour a step further from `other` in lightness: darker when the other is the
// lighter one, else lighter (and darker again once it is nearly white).
Color StepAway(Color c, Color other) {
  const bool darker = LabOf(other).l >= LabOf(c).l ? LabOf(c).l > 12 : LabOf(c).l > 88;
  auto part = [darker](int v) {
    return darker ? static_cast<int>(v * 0.8) : static_cast<int>(v + (255 - v) * 0.25 + 0.5);
  };
  return MakeColor(part(ColorRed(c)), part(ColorGreen(c)), part(ColorBlue(c)));
}

// A group's colour as protan and deutan viewers see it.
struct SeenGroup {
  Color colour;
  LabColour protan, deutan;
};

void See(Color c, SeenGroup* out) {
  out->colour = c;
  out->protan = SeenLab(c, kVisionProtan);
  out->deutan = SeenLab(c, kVisionDeutan);
}

// The test of FindColourVisionClashes on colours seen once, deutan only when protan passes.
bool SeenClash(const SeenGroup& a, const SeenGroup& b) {
  if (a.colour == b.colour) return false;
  return Ciede2000Below(a.protan, b.protan, kColourVisionDistance) ||
         Ciede2000Below(a.deutan, b.deutan, kColourVisionDistance);
}

// Changes colours until no two touching groups clash for protan and deutan viewers: of a
// clashing pair the later group gives way (accessories to the clothes, clothes to the skin),
// unless it is skin or locked; cloth is drawn again from the scheme, then stepped in
// lightness, shared materials stepped at once. A pair neither of whose groups may change is
// left as it is. Each colour is seen once and each pair tested again only when one of its
// colours changed.
void PassColourVision(const TouchingGroups& touching, uint32_t locked,
                      const CharacterMaterials& materials, Costume* costume, RandomGenerator* rng) {
  auto colour_of = [](int g) -> Color& {
    return g_composer->layers[g / kGroupCount].current[g % kGroupCount];
  };
  SeenGroup seen[kCharacterGroups];
  uint32_t clashes[kCharacterGroups] = {};
  for (int g = 0; g < kCharacterGroups; ++g)
    if (touching.touching[g]) See(colour_of(g), &seen[g]);
  for (int i = 0; i < kCharacterGroups; ++i)
    for (int j = i + 1; j < kCharacterGroups; ++j)
      if ((touching.touching[i] >> j & 1) && SeenClash(seen[i], seen[j])) {
        clashes[i] |= 1u << j;
        clashes[j] |= 1u << i;
      }
  int tries[kCharacterGroups] = {};
  uint32_t kept[kCharacterGroups] = {};  // pairs that neither group may mend
  auto may_change = [&](int g) {
    const int l = g / kGroupCount;
    const int m = materials.material[l][g % kGroupCount];
    return !(locked & (1u << l)) && m >= 0 && m != kMaterialSkin;
  };
  for (int round = 0; round < kRepairRounds; ++round) {
    int first = -1, second = -1;
    for (int i = 0; i < kCharacterGroups && first < 0; ++i) {
      const uint32_t open = clashes[i] & ~kept[i] & ~((2u << i) - 1);
      if (open) {
        first = i;
        second = __builtin_ctz(open);
      }
    }
    if (first < 0) return;
    const int g = may_change(second) ? second : may_change(first) ? first : -1;
    if (g < 0) {
      kept[first] |= 1u << second;
      kept[second] |= 1u << first;
      continue;
    }
    const int other = g == second ? first : second;
    const int l = g / kGroupCount, k = g % kGroupCount;
    const int material = materials.material[l][k];
    Color& colour = colour_of(g);
    if (Redrawable(material) && tries[g] < kRedraws)
      colour = MaterialColour(costume, static_cast<Material>(material),
                              g_composer->layers[l].defaults[k], rng);
    else
      colour = StepAway(colour, colour_of(other));
    ++tries[g];
    See(colour, &seen[g]);
    for (int t = 0; t < kCharacterGroups; ++t) {
      if (!(touching.touching[g] >> t & 1)) continue;
      if (SeenClash(seen[g], seen[t])) {
        clashes[g] |= 1u << t;
        clashes[t] |= 1u << g;
      } else {
        clashes[g] &= ~(1u << t);
        clashes[t] &= ~(1u << g);
      }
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
  for (std::vector<PieceKind>& list : out->kinds) list.clear();
  if (set_folder.empty() || !FolderExists(set_folder)) return -1;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string folder = ChildPath(set_folder, CategoryFolder(c));
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, "*.kfr", &entries) != 0) continue;
    for (const FolderEntry& entry : entries)
      if (!entry.is_folder) out->paths[c].push_back(ChildPath(folder, entry.name));
    for (const std::string& path : out->paths[c]) out->kinds[c].push_back(KindOfPiece(c, path));
  }
  return 0;
}

// [SECTION] Colours
bool IsSkinTone(Color c) {
  if (c < 0) return false;
  const int r = ColorRed(c), g = ColorGreen(c), b = ColorBlue(c);
  if (r <= g || g < b) return false;
  // With red highest and green over blue, the hue is 60 (g - b) / (r - b) degrees.
  const double range = r - b, hue = range > 0 ? 60.0 * (g - b) / range : 0.0;
  const double saturation = r > 0 ? range / r : 0.0, value = r / 255.0;
  return hue <= 45.0 && saturation >= 0.12 && saturation <= 0.7 && value >= 0.25;
}

// [SECTION] Randomizing
void RandomizeLayers(const SetResources& set, uint32_t locked, RandomGenerator* rng,
                     ResourceCache* cache) {
  StoreWorkingCopy();
  // The pieces first: which groups are skin depends on the body and head chosen.
  std::string paths[kLayerCount];
  ChosenPieces chosen;
  ChoosePieces(set, locked, rng, paths, &chosen);
  bool filled[kLayerCount] = {};
  for (int l = 0; l < kLayerCount; ++l) {
    if (locked & (1u << l)) continue;
    LayerRecord& layer = g_composer->layers[l];
    const RecolorMethod method = layer.method;
    ClearLayer(&layer);
    layer.method = method;
    if (paths[l].empty()) continue;
    // The cleared layer has current = default, so the resource's defaults become current.
    filled[l] = (cache ? ReadResourceIntoLayerCached(paths[l], &layer, cache)
                       : ReadResourceIntoLayer(paths[l], &layer)) == 0;
    if (!filled[l]) chosen.has[l] = false;
  }
  // The folk of the skin: a head of another folk decides, else the body. Age shows in the
  // body, the head or the hair.
  PieceFolk folk = kFolkHuman;
  unsigned traits = 0;
  for (int l : {0, 1, 2})
    if (chosen.has[l]) {
      if (chosen.kinds[l].folk != kFolkHuman) folk = chosen.kinds[l].folk;
      traits |= chosen.kinds[l].traits;
    }
  Costume costume;
  DrawCostume(folk, traits, rng, &costume);
  // The pieces do not move any more: which groups show and touch is known before the colours.
  TouchingGroups touching;
  FindTouchingGroups(g_composer->layers, &touching);
  LayerPixels counts;
  FindLayerPixels(touching, &counts);
  const SkinReferences refs = FindSkinReferences(chosen, counts);
  KeepLockedSkin(locked, refs, &costume);
  CharacterMaterials materials;
  ChooseColours(filled, chosen, counts, refs, &costume, rng, &materials);
  PassColourVision(touching, locked, materials, &costume, rng);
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
