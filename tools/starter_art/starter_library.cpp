// Writes the starter library: every design in both styles through the editor's own resource
// writer, the empty resource, and the example characters built as the composer builds them.
#include "tools/starter_art/starter_library.h"

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "tools/starter_art/designs.h"

const char* const kCategoryFolders[kCategoryCount] = {"body", "head", "hair", "suit", "item"};
const char* const kStarterSets[kStarterSetCount] = {"normal", "chibi"};
const char* const kExampleNames[kExampleCount] = {"hero",   "mage",     "guard",    "knight",
                                                  "farmer", "skeleton", "merchant", "ranger"};
const char* const kStarterAuthors = "The Velmor.EX authors";
const char* const kStarterLicence = "CC0-1.0";

namespace {

const Design* const kCategoryDesigns[kCategoryCount] = {kBodyDesigns, kHeadDesigns, kHairDesigns,
                                                        kSuitDesigns, kItemDesigns};

// [SECTION] Example characters
// A layer of an example: the resource's category and name, and the colours picked for groups
// 1 to 4 (-1 keeps the resource's default).
struct ExampleLayer {
  int category;  // -1 leaves the layer empty
  const char* name;
  Color colour[kGroupCount];
  RecolorMethod method;
};

struct Example {
  const char* set;
  ExampleLayer layers[kLayerCount];
};

constexpr Color kKeep = kNoColor;
constexpr ExampleLayer kEmpty = {-1, nullptr, {kKeep, kKeep, kKeep, kKeep}, 0};

// In the order of kExampleNames.
const Example kExamples[kExampleCount] = {
    // hero: a young swordsman in a blue tunic with a red cape.
    {"normal",
     {{0, "slim", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "round", {kKeep, MakeColor(60, 110, 200), kKeep, kKeep}, 0},
      {2, "spiky", {MakeColor(150, 90, 40), kKeep, kKeep, kKeep}, 0},
      {3, "tunic", {MakeColor(50, 100, 200), MakeColor(120, 90, 60), kKeep, kKeep}, 0},
      {4, "cape", {MakeColor(200, 40, 40), kKeep, kKeep, kKeep}, 0},
      {4, "sword", {kKeep, kKeep, kKeep, kKeep}, 0},
      kEmpty}},
    // mage: an old wizard in a violet robe with a pointed hat and a staff.
    {"normal",
     {{0, "slim", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "old", {kKeep, kKeep, kKeep, kKeep}, 0},
      {2, "beard", {MakeColor(225, 225, 230), kKeep, kKeep, kKeep}, 0},
      {3, "robe", {MakeColor(110, 60, 170), MakeColor(230, 190, 60), kKeep, kKeep}, 0},
      {4, "wizard_hat", {MakeColor(110, 60, 170), MakeColor(230, 190, 60), kKeep, kKeep}, 0},
      {4, "staff", {kKeep, kKeep, kKeep, kKeep}, 0},
      kEmpty}},
    // guard: a town guard in armour with helmet and shield.
    {"normal",
     {{0, "broad", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "narrow", {MakeColor(200, 140, 100), kKeep, kKeep, kKeep}, 0},
      {2, "short", {MakeColor(60, 45, 35), kKeep, kKeep, kKeep}, 0},
      {3, "armour", {kKeep, MakeColor(40, 120, 60), kKeep, kKeep}, 0},
      {4, "helmet", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "shield", {MakeColor(40, 120, 60), kKeep, kKeep, kKeep}, 0},
      {4, "spear", {kKeep, kKeep, kKeep, kKeep}, 0}}},
    // knight: a knight in full plate under a closed helm, a long sword and a kite shield with
    // a blue cross.
    {"normal",
     {{0, "broad", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "square", {kKeep, MakeColor(70, 100, 150), kKeep, kKeep}, 0},
      {2, "short", {MakeColor(170, 120, 60), kKeep, kKeep, kKeep}, 0},
      {3, "plate", {MakeColor(196, 200, 212), kKeep, kKeep, kKeep}, 0},
      {4, "helmet_knight", {MakeColor(196, 200, 212), kKeep, kKeep, kKeep}, 0},
      {4, "sword_long", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "shield_kite", {kKeep, kKeep, MakeColor(40, 70, 150), kKeep}, 0}}},
    // farmer: a sunburnt farmer with mutton chops in work clothes and a straw hat, a hoe in
    // hand and a hen at the feet.
    {"normal",
     {{0, "broad", {MakeColor(214, 150, 104), kKeep, kKeep, kKeep}, 0},
      {1, "smile", {MakeColor(214, 150, 104), kKeep, kKeep, kKeep}, 0},
      {2, "beard_chops", {MakeColor(120, 80, 44), kKeep, kKeep, kKeep}, 0},
      {3, "farmer", {MakeColor(208, 196, 150), MakeColor(70, 84, 120), kKeep, kKeep}, 0},
      {4, "hat_straw", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "hoe", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "pet_chicken", {kKeep, kKeep, kKeep, kKeep}, 0}}},
    // skeleton: a skeleton warrior in rusty mail under a horned helmet, with sword and shield.
    {"normal",
     {{0, "skeleton", {kKeep, MakeColor(90, 80, 70), kKeep, kKeep}, 0},
      {1, "skeleton", {kKeep, MakeColor(120, 220, 120), kKeep, kKeep}, 0},
      kEmpty,
      {3, "mail", {MakeColor(120, 100, 90), MakeColor(90, 40, 40), kKeep, kKeep}, 0},
      {4, "horned_helmet", {MakeColor(120, 110, 100), kKeep, kKeep, kKeep}, 0},
      {4, "sword", {MakeColor(150, 120, 100), kKeep, kKeep, kKeep}, 0},
      {4, "shield", {MakeColor(90, 70, 60), kKeep, kKeep, kKeep}, 0}}},
    // merchant: a portly merchant in a wine-red coat with spectacles, a purse and a ledger.
    {"normal",
     {{0, "heavy", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "chubby", {kKeep, kKeep, kKeep, kKeep}, 0},
      {2, "moustache_handlebar", {MakeColor(42, 34, 32), kKeep, kKeep, kKeep}, 0},
      {3, "merchant", {MakeColor(130, 30, 50), MakeColor(60, 60, 100), kKeep, kKeep}, 0},
      {4, "bag_coin", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "glasses", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "book", {MakeColor(60, 80, 60), kKeep, kKeep, kKeep}, 0}}},
    // ranger: an elven ranger in green leather and a hooded cloak, with bow and quiver.
    {"normal",
     {{0, "slim", {kKeep, kKeep, kKeep, kKeep}, 0},
      {1, "elf", {kKeep, kKeep, kKeep, kKeep}, 0},
      {2, "long_braid", {MakeColor(220, 190, 120), kKeep, kKeep, kKeep}, 0},
      {3,
       "ranger",
       {MakeColor(80, 110, 60), MakeColor(150, 130, 90), kKeep, MakeColor(150, 130, 90)},
       0},
      {4, "cloak_ranger", {MakeColor(60, 90, 50), MakeColor(150, 130, 90), kKeep, kKeep}, 0},
      {4, "bow", {kKeep, kKeep, kKeep, kKeep}, 0},
      {4, "quiver", {MakeColor(150, 130, 90), kKeep, kKeep, kKeep}, 0}}},
};

}  // namespace

int LoadExample(const std::string& folder, int index, const std::string& set) {
  if (index < 0 || index >= kExampleCount) return -1;
  const Example& example = kExamples[index];
  InitImageModel();
  ResetImportState();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const ExampleLayer& l = example.layers[layer];
    if (l.category < 0) continue;
    g_composer->current_layer = layer;
    LoadWorkingCopy();
    const std::string path = folder + (set.empty() ? example.set : set) + "/" +
                             kCategoryFolders[l.category] + "/" + l.name + ".kfr";
    if (AssignResource(path) != 0) return -1;
    for (int k = 0; k < kGroupCount; ++k)
      if (l.colour[k] != kKeep) g_composer->working_copy.current[k] = l.colour[k];
    g_composer->working_copy.method = l.method;
    StoreWorkingCopy();
  }
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  return 0;
}

namespace {

// [SECTION] Folders
int EnsureFolder(const std::string& path) {
  if (FolderExists(path)) return 0;
  CreateFolder(path);
  return FolderExists(path) ? 0 : -1;
}

// Every piece is this project's own work, given away without conditions so that game makers
// may ship it as they like.
int SaveArt(const Art& art, const std::string& path) {
  g_import->buffer = art.res;
  // One note for every piece, so that an export's merged credits name the library once.
  const ResourceCredits credits = {kStarterAuthors, kStarterLicence, "",
                                   "Velmor.EX starter library"};
  return SaveResource(g_import->buffer, path, &credits);
}

}  // namespace

int WriteStarterLibrary(const std::string& folder) {
  int result = 0;
  Art art;
  StartArt(&art);
  if (SaveArt(art, folder + "leer.kfr") != 0) result = -1;
  for (const char* set : kStarterSets) {
    const Style& style = std::string(set) == "chibi" ? kChibiStyle : kNormalStyle;
    if (EnsureFolder(folder + set) != 0) return -1;
    for (int c = 0; c < kCategoryCount; ++c) {
      const std::string category = folder + set + "/" + kCategoryFolders[c] + "/";
      if (EnsureFolder(category) != 0) return -1;
      // Items come in several tables, one per kind; the other categories in one.
      for (int t = 0;; ++t) {
        const Design* table = t == 0   ? kCategoryDesigns[c]
                              : c == 4 ? kItemKindDesigns[t - 1]
                                       : nullptr;
        if (!table) break;
        for (const Design* d = table; d->name; ++d) {
          d->draw(&art, style);
          if (SaveArt(art, category + d->name + ".kfr") != 0) result = -1;
        }
      }
    }
  }
  if (EnsureFolder(folder + "examples") != 0) return -1;
  for (int e = 0; e < kExampleCount; ++e)
    if (LoadExample(folder, e, "") != 0 ||
        WriteCharacterFile(folder + "examples/" + kExampleNames[e] + ".char") != 0)
      result = -1;
  return result;
}
