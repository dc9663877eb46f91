// Random characters: coherent pieces for every unlocked layer and colours a costume designer
// would choose, from a seeded generator so that a seed always gives the same character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/piece_kinds.h"
#include "editor/resources/resource_library.h"

// [SECTION] Generator
// A small generator of its own (SplitMix64), so that a seed gives the same numbers everywhere.
struct RandomGenerator {
  uint64_t state;
};
void SeedRandom(RandomGenerator* rng, uint64_t seed);
uint64_t NextRandom(RandomGenerator* rng);
// 0 to n - 1 (0 when n < 1).
int RandomBelow(RandomGenerator* rng, int n);
// [0, 1).
double RandomUnit(RandomGenerator* rng);
// A seed that differs from run to run and call to call (the composer's "Randomize").
uint64_t FreshSeed();

// [SECTION] Resources of a set
// The "*.kfr" files of each category folder of a set, as paths set folder "\" category folder
// "\" file name, in listing order. The empty resource is not among them.
// `kinds` (a cache) holds what each piece is by its name, in the same order.
struct SetResources {
  std::vector<std::string> paths[kCategoryCount];
  std::vector<PieceKind> kinds[kCategoryCount];
};
// A missing category folder gives an empty list. Returns 0, or -1 when the set folder itself
// cannot be listed (every list empty).
int ListSetResources(const std::string& set_folder, SetResources* out);

// [SECTION] Colours
// A colour whose hue, saturation and brightness lie where skin tones lie.
bool IsSkinTone(Color c);

// [SECTION] Randomizing
// Gives every layer whose bit is clear in `locked` (bit l for layer l) a random resource of its
// category that fits the pieces already worn (piece_kinds.h: one item per slot, a folk's body
// with its head, no hair on a bare skull, ...) and colours by the costume rules
// (costume_colours.h). Each item layer stays empty with probability one half; the items are
// laid on the unlocked item layers from the body outwards. A layer whose category has no
// fitting resource becomes empty. Skin-coloured groups (those whose default lies near the skin
// default of the body or head) take one skin tone shared by the whole character, of the folk
// of its body or head, that of a locked body or head when there is one. Then the colours pass
// the colour-vision check (touching_groups.h): of two touching groups that protan or deutan
// viewers cannot tell apart, one is drawn again or made lighter or darker, deterministically.
// A layer keeps its method. Locked layers are not touched. The working copy is stored before
// and loaded after; the caller refreshes the colour controls and composes. A resource that
// cannot be read leaves its layer empty (the reader has shown its message).
// With a cache, each resource file is read once for all the characters made through it.
void RandomizeLayers(const SetResources& set, uint32_t locked, RandomGenerator* rng,
                     ResourceCache* cache = nullptr);
// The same for a set folder and a seed. Returns 0, or -1 when the set folder cannot be listed
// (nothing changed).
int RandomizeCharacter(const std::string& set_folder, uint32_t locked, uint64_t seed);
