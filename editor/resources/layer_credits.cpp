// Gathers the credits of a character's layer resources and merges them into the export's text.
#include "editor/resources/layer_credits.h"

#include <algorithm>
#include <memory>

#include "common/files.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/ui_text.h"

void GatherLayerCredits(const LayerRecord* layers, const std::vector<std::string>& set_folders,
                        GatheredCredits* out) {
  for (int l = 0; l < kLayerCount; ++l) {
    const std::string& name = layers[l].name;
    // The empty resource, which every category lists first, is nobody's work.
    if (name.empty() || EqualsIgnoreCase(name, kEmptyResource)) continue;
    const char* category = CategoryFolder(CategoryOfLayer(l));
    const std::string key = std::string(category) + "/" + name;
    if (std::find(out->resources.begin(), out->resources.end(), key) != out->resources.end())
      continue;
    out->resources.push_back(key);
    ResourceCredits credits;
    bool found = false;
    for (const std::string& set : set_folders) {
      const std::string path = ChildPath(ChildPath(set, category), name);
      if (FileExists(path) && PeekResourceCredits(path, &credits) == 0) {
        found = true;
        break;
      }
    }
    if (found && !CreditsEmpty(credits)) {
      out->credits.push_back(credits);
      out->credited.push_back(key);
    } else
      out->uncredited.push_back(key);
  }
}

void GatherBlockCredits(const std::vector<uint8_t>& block,
                        const std::vector<std::string>& set_folders, GatheredCredits* out) {
  // Seven layers of pixels are too large for the stack.
  auto layers = std::make_unique<LayerRecord[]>(kLayerCount);
  if (block.empty() || DecodeCharacterBlock(block.data(), block.size(), layers.get()) != 0) return;
  GatherLayerCredits(layers.get(), set_folders, out);
}

// Appends the text as a line once.
static void AddOnce(const std::string& text, std::vector<std::string>* lines) {
  if (!text.empty() && std::find(lines->begin(), lines->end(), text) == lines->end())
    lines->push_back(text);
}

std::string MergedCreditsText(const std::string& name, const GatheredCredits& gathered) {
  if (gathered.credits.empty() && gathered.uncredited.empty()) return "";
  // Each authors-and-licence pair once, in the order first met.
  struct Entry {
    std::string authors, licence;
    std::vector<std::string> sources, notes, pieces;
  };
  std::vector<Entry> entries;
  const bool named = gathered.credited.size() == gathered.credits.size();
  for (size_t i = 0; i < gathered.credits.size(); ++i) {
    const ResourceCredits& c = gathered.credits[i];
    const std::string authors = CreditsAuthorsLine(c);
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
      return e.authors == authors && e.licence == c.licence;
    });
    if (at == entries.end()) at = entries.insert(entries.end(), {authors, c.licence, {}, {}, {}});
    if (named) AddOnce(gathered.credited[i], &at->pieces);
    AddOnce(c.source, &at->sources);
    AddOnce(c.note, &at->notes);
  }
  // In the user's language, as the editor speaks to them; the licences' own names stay as stored.
  std::string text = UiTextAt(kTextCreditsOf) + " " + name + "\n";
  const std::string licence = "  " + UiTextAt(kTextCreditsLicenceLine) + " ";
  const std::string source = "  " + UiTextAt(kTextCreditsSourceLine) + " ";
  const std::string note_label = "  " + UiTextAt(kTextCreditsNoteLine) + " ";
  const std::string pieces_label = "  " + UiTextAt(kTextCreditsPiecesLine) + " ";
  for (const Entry& e : entries) {
    text += "\n" + (e.authors.empty() ? UiTextAt(kTextCreditsNoAuthor) : e.authors) + "\n";
    text += licence + (e.licence.empty() ? UiTextAt(kTextCreditsNoLicence) : e.licence) + "\n";
    for (size_t p = 0; p < e.pieces.size(); ++p)
      text += (p == 0 ? pieces_label : std::string(", ")) + e.pieces[p] +
              (p + 1 == e.pieces.size() ? "\n" : "");
    for (const std::string& s : e.sources) text += source + s + "\n";
    for (const std::string& n : e.notes) {
      std::string note = n;
      std::replace(note.begin(), note.end(), '\n', ' ');
      text += note_label + note + "\n";
    }
  }
  if (!gathered.uncredited.empty()) {
    text += "\n" + UiTextAt(kTextCreditsWithout) + "\n";
    for (const std::string& r : gathered.uncredited) text += "  " + r + "\n";
  }
  return text;
}

std::string CreditsFileName(const std::string& name) {
  return name + ".credits.txt";
}

// [SECTION] Credits inside pictures
namespace {

// The UTF-8 text in Latin-1, each character beyond it (and each broken sequence's byte) as "?".
std::string Latin1Of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t c = static_cast<uint8_t>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    bool whole = length > 1 && i + length <= utf8.size();
    for (size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    if (!whole) length = 1;
    if (whole && length == 2 && c <= 0xC3)
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<uint8_t>(utf8[i + 1]) & 0x3F));
    else
      out += '?';
    i += length;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> MakeCreditsChunk(const std::string& text) {
  if (text.empty()) return {};
  size_t start = text.find('\n');
  start = start == std::string::npos ? text.size() : start + 1;
  if (start < text.size() && text[start] == '\n') ++start;
  if (start >= text.size()) return {};
  const std::string body = text.substr(start);
  // Keyword, its end, then the Latin-1 text.
  std::vector<uint8_t> data(kCreditsChunkKeyword,
                            kCreditsChunkKeyword + sizeof kCreditsChunkKeyword);
  const std::string latin1 = Latin1Of(body);
  data.insert(data.end(), latin1.begin(), latin1.end());
  std::vector<uint8_t> chunks = MakePngChunk("tEXt", data.data(), data.size());
  if (std::all_of(body.begin(), body.end(), [](char c) { return (c & 0x80) == 0; })) return chunks;
  // Keyword, its end, no compression (flag and method), an empty language tag and translated
  // keyword, each ended, then the UTF-8 text.
  data.assign(kCreditsChunkKeyword, kCreditsChunkKeyword + sizeof kCreditsChunkKeyword);
  const uint8_t rest[4] = {0, 0, 0, 0};
  data.insert(data.end(), rest, rest + 4);
  data.insert(data.end(), body.begin(), body.end());
  const std::vector<uint8_t> international = MakePngChunk("iTXt", data.data(), data.size());
  chunks.insert(chunks.end(), international.begin(), international.end());
  return chunks;
}

void AddCreditsChunk(const std::string& text, std::vector<uint8_t>* chunks) {
  const std::vector<uint8_t> chunk = MakeCreditsChunk(text);
  chunks->insert(chunks->end(), chunk.begin(), chunk.end());
}

// [SECTION] What the licences ask
int LicenceAsks(const std::string& licence) {
  std::string l = licence;
  for (char& c : l)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto starts = [&](const char* prefix) { return l.rfind(prefix, 0) == 0; };
  if (starts("GPL")) return kAsksAttribution | kAsksShareAlike;
  if (!starts("CC-BY") && !starts("OGA-BY")) return 0;
  // A share-alike part among the licence's parts, before its version: CC-BY-SA-4.0,
  // CC-BY-NC-SA-3.0.
  const bool share_alike = (l + "-").find("-SA-") != std::string::npos;
  return kAsksAttribution | (share_alike ? kAsksShareAlike : 0);
}

int CreditsAsks(const GatheredCredits& gathered) {
  int asks = 0;
  for (const ResourceCredits& c : gathered.credits) asks |= LicenceAsks(c.licence);
  return asks;
}

std::string CreditsNotice(int asks, const std::string& name) {
  if (asks == 0) return "";
  std::string text = UiTextAt(kTextAttributionNotice);
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, CreditsFileName(name));
  if (asks & kAsksShareAlike) text += " " + UiTextAt(kTextShareAlikeNotice);
  return text;
}
