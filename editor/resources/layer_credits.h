// The credits of what a character is built from: the credits of its layers' resources, found in
// the set folders, and their merged text, which travels beside every export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"
#include "editor/resources/resource_credits.h"

// The credits gathered for an export: every distinct resource once.
struct GatheredCredits {
  std::vector<std::string> resources;    // file names already taken, to take each once
  std::vector<ResourceCredits> credits;  // of the resources that carry credits
  std::vector<std::string> uncredited;   // names of the resources without (or not found)
};

// Adds the credits of the character's layers (the empty layer and the empty resource add
// nothing): each layer's resource is looked for as SET/CATEGORY/NAME in the set folders in
// order, the first file found giving its credits.
void GatherLayerCredits(const LayerRecord* layers, const std::vector<std::string>& set_folders,
                        GatheredCredits* out);
// The same for a character block (EncodeCharacterBlock); a block that does not decode adds
// nothing.
void GatherBlockCredits(const std::vector<uint8_t>& block,
                        const std::vector<std::string>& set_folders, GatheredCredits* out);

// The credits text of an export named NAME: each distinct authors-and-licence pair once, with
// the sources and notes of its resources (each once), then the resources that say nothing.
// "" when nothing was gathered.
std::string MergedCreditsText(const std::string& name, const GatheredCredits& gathered);
// The name of the credits file beside the export's files: NAME.credits.txt.
std::string CreditsFileName(const std::string& name);
