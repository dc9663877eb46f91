// Owns the five resource lists, their thumbnails and the hovered resource.
#include "editor/resources/resource_library.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/ui_text.h"

std::vector<ResourceEntry> g_resource_lists[kCategoryCount];
int g_resource_entry_count = 0;

namespace {

constexpr const char* kFolders[kCategoryCount] = {"body", "head", "hair", "suit", "item"};
constexpr int kProgressTexts[kCategoryCount] = {kTextBody, kTextHead, kTextHair, kTextSuit,
                                                kTextItem};

// Plain byte order of unsigned bytes; std::string compares chars, which may be signed.
bool PathGreater(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// What one rebuild already knows about the files it read: the empty resource's thumbnail slot
// (copied into the later lists instead of reading the file again) and whether it could be read.
struct RebuildState {
  int empty_slot = -1;
  bool empty_failed = false;
  bool empty_read = false;
};

// Reads the entry's file, with its thumbnail when asked for one. Returns whether the resource
// block was read.
bool ReadThumbnail(const ResourceEntry& entry, bool thumbnail, RebuildState* state) {
  const bool in_slots = thumbnail && entry.picture < kSlotCount;
  if (entry.path == kEmptyResource) {
    if (state->empty_failed) return false;
    if (state->empty_slot >= 0 || (!thumbnail && state->empty_read)) {
      if (in_slots && SlotExists(state->empty_slot)) {
        CreateSlot(entry.picture, g_slots[state->empty_slot].width,
                   g_slots[state->empty_slot].height);
        DrawSlot(entry.picture, 0, 0, state->empty_slot);
      }
      return true;
    }
  }
  // Past the last slot a resource still gets its button, only without a picture.
  int request = in_slots ? entry.picture : kReadSilent;
  int result = thumbnail ? ReadResource(entry.path, request) : CheckResource(entry.path);
  if (entry.path == kEmptyResource) {
    state->empty_failed = result != 0;
    state->empty_read = result == 0;
    if (result == 0 && in_slots) state->empty_slot = entry.picture;
  }
  return result == 0;
}

}  // namespace

int CategoryOfLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return -1;
  return layer < kCategoryItem ? layer : kCategoryItem;
}

const char* CategoryFolder(int category) {
  return category >= 0 && category < kCategoryCount ? kFolders[category] : "";
}

int CategoryProgressText(int category) {
  return category >= 0 && category < kCategoryCount ? kProgressTexts[category] : -1;
}

void ClearResourceLists() {
  for (std::vector<ResourceEntry>& list : g_resource_lists) {
    for (const ResourceEntry& e : list) FreeSlot(e.picture);
    list.clear();
  }
  g_resource_entry_count = 0;
}

void InsertResourceEntry(std::vector<ResourceEntry>* list, const ResourceEntry& entry) {
  // "leer.kfr" heads the list and the rest is sorted, so the first greater entry after it is
  // where the walk from the start would stop.
  auto from = list->begin();
  if (from != list->end() && from->path == kEmptyResource) ++from;
  auto at = std::upper_bound(
      from, list->end(), entry,
      [](const ResourceEntry& a, const ResourceEntry& b) { return PathGreater(b.path, a.path); });
  list->insert(at, entry);
}

void ReadResourceLists(const std::string& set_name, bool thumbnails) {
  ClearResourceLists();
  ShowProgress(UiTextAt(kTextOpenSet), set_name);
  RebuildState state;
  int count = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    std::vector<FolderEntry> files;
    // Without a set there is no folder to look in; "\body" would be the root of the drive.
    const std::string folder = set_name + "\\" + kFolders[c];
    if (!set_name.empty()) ListFolder(folder, "*.kfr", &files);
    SetProgressLine(UiTextAt(kProgressTexts[c]));
    std::vector<std::string> paths = {kEmptyResource};
    for (const FolderEntry& f : files)
      if (!f.is_folder) paths.push_back(folder + "\\" + f.name);
    std::vector<ResourceEntry>& list = g_resource_lists[c];
    list.reserve(paths.size());
    for (const std::string& path : paths) {
      ResourceEntry entry = {kSlotThumbFirst + count, kFirstResourceButton + count, path};
      ++count;
      entry.readable = ReadThumbnail(entry, thumbnails, &state);
      InsertResourceEntry(&list, entry);
    }
  }
  g_resource_entry_count = count;
  HideProgress();
}

int ReadEntryThumbnail(const ResourceEntry& entry) {
  if (!entry.readable || entry.picture >= kSlotCount) return -1;
  return ReadResourceThumbnail(entry.path, entry.picture);
}

std::string ResourcePathOfButton(int layer, int button) {
  int category = CategoryOfLayer(layer);
  if (category < 0) return "";
  for (const ResourceEntry& e : g_resource_lists[category])
    if (e.button == button) return e.path;
  return "";
}

int FindResourceByName(int category, const std::string& file_name) {
  if (category < 0 || category >= kCategoryCount) return -1;
  const std::vector<ResourceEntry>& list = g_resource_lists[category];
  for (size_t i = 0; i < list.size(); ++i)
    if (FileNamePart(list[i].path) == file_name) return static_cast<int>(i);
  return -1;
}

std::string ResourceDisplayName(const std::string& path) {
  std::string name = FileNamePart(path);
  return name.size() > 4 ? name.substr(0, name.size() - 4) : "";
}

const std::string& HoveredResourcePath() {
  return g_composer->hovered_resource;
}

bool InSetCategoryFolder(const std::string& set_name, const std::string& path) {
  if (set_name.empty()) return false;
  std::string folder = NativePath(path);
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return false;
  folder.resize(slash);
  // Folders compared by identity: the dialog may name the folder through another spelling.
  struct stat file_folder;
  if (stat(folder.c_str(), &file_folder) != 0) return false;
  for (const char* category : kFolders) {
    struct stat set_folder;
    if (stat(NativePath(set_name + "\\" + category).c_str(), &set_folder) == 0 &&
        set_folder.st_dev == file_folder.st_dev && set_folder.st_ino == file_folder.st_ino)
      return true;
  }
  return false;
}
