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
  // The names of the resources that carry credits, one for each of `credits`; the merged text
  // lists under each author and licence the pieces they cover (none when this is not filled).
  std::vector<std::string> credited;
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
// the pieces it covers, the sources and notes of its resources (each once), then the resources
// that say nothing.
// "" when nothing was gathered.
std::string MergedCreditsText(const std::string& name, const GatheredCredits& gathered);
// The name of the credits file beside the export's files: NAME.credits.txt.
std::string CreditsFileName(const std::string& name);

// [SECTION] Credits inside pictures
// The keyword of the PNG text chunk that carries the credits text.
constexpr char kCreditsChunkKeyword[] = "Credits";
// The text chunks with the keyword "Credits" and a credits text (MergedCreditsText) without its
// title line, which names the export: the same picture saved under two names stays the same
// bytes. A "tEXt" chunk, which every image program shows among a picture's properties, holds
// it in Latin-1 (a character beyond it as "?"); a text beyond ASCII also gets an international
// "iTXt" chunk (UTF-8, not compressed, no language) after it with the text exactly. Empty for an
// empty text. A PNG carries them before its end (InsertPngChunk).
std::vector<uint8_t> MakeCreditsChunk(const std::string& text);
// Appends the credits chunk of the text to *chunks, the run of chunks a saved PNG carries.
void AddCreditsChunk(const std::string& text, std::vector<uint8_t>* chunks);

// [SECTION] What the licences ask
// What the licence of a piece asks of whoever ships a work made with it.
enum CreditsAsk { kAsksAttribution = 1, kAsksShareAlike = 2 };
// The asks of one licence, ignoring case: the CC-BY and OGA-BY families and the GPL family ask
// for attribution; those of them with a share-alike part (CC-BY-SA, CC-BY-NC-SA) and the GPL
// family ask for it too. Other licences (CC0-1.0, free text) ask nothing known.
int LicenceAsks(const std::string& licence);
// The asks of every licence gathered.
int CreditsAsks(const GatheredCredits& gathered);
// The notice given before an export named NAME whose pieces' licences ask something (the asks
// of CreditsAsks), pointing at its credits file; "" when they ask nothing.
std::string CreditsNotice(int asks, const std::string& name);
