// Gathers the credits of a character's layer resources and merges them into the export's text.
#include "editor/resources/layer_credits.h"

#include <algorithm>
#include <memory>

#include "common/files.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_library.h"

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
      if (FileExists(path) && ReadResourceCredits(path, &credits) == 0) {
        found = true;
        break;
      }
    }
    if (found && !CreditsEmpty(credits))
      out->credits.push_back(credits);
    else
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
    std::vector<std::string> sources, notes;
  };
  std::vector<Entry> entries;
  for (const ResourceCredits& c : gathered.credits) {
    const std::string authors = CreditsAuthorsLine(c);
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
      return e.authors == authors && e.licence == c.licence;
    });
    if (at == entries.end()) at = entries.insert(entries.end(), {authors, c.licence, {}, {}});
    AddOnce(c.source, &at->sources);
    AddOnce(c.note, &at->notes);
  }
  std::string text = "Credits of " + name + "\n";
  for (const Entry& e : entries) {
    text += "\n" + (e.authors.empty() ? std::string("(no author named)") : e.authors) + "\n";
    text += "  licence: " + (e.licence.empty() ? std::string("(none stated)") : e.licence) + "\n";
    for (const std::string& s : e.sources) text += "  source: " + s + "\n";
    for (const std::string& n : e.notes) {
      std::string note = n;
      std::replace(note.begin(), note.end(), '\n', ' ');
      text += "  note: " + note + "\n";
    }
  }
  if (!gathered.uncredited.empty()) {
    text += "\nWithout credits (ask their makers):\n";
    for (const std::string& r : gathered.uncredited) text += "  " + r + "\n";
  }
  return text;
}

std::string CreditsFileName(const std::string& name) {
  return name + ".credits.txt";
}
