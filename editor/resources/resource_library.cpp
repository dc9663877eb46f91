// Owns the rebuild of the five resource lists, their thumbnails, the checks of their files and
// the listing made ahead (the state they are kept in is the library state's).
#include "editor/resources/resource_library.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "common/background.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/ui_text.h"

namespace {

constexpr const char* kFolders[kCategoryCount] = {"body", "head", "hair", "suit", "item"};
constexpr int kProgressTexts[kCategoryCount] = {kTextBody, kTextHead, kTextHair, kTextSuit,
                                                kTextItem};

// Plain byte order of unsigned bytes: std::string's compare takes chars as unsigned bytes,
// whether char is signed or not (its traits compare as memcmp does).
bool PathGreater(const std::string& a, const std::string& b) {
  return a.compare(b) > 0;
}

// Shows the files gathered as one message: for each reason, its text and the names of its first
// kDamagedNamesShown files, then how many more it has; a single file reads as the reader's own
// message. Forgets them.
void ReportDamagedFiles() {
  std::vector<std::pair<int, std::string>>& damaged = g_library->damaged;
  if (damaged.empty()) return;
  std::vector<std::pair<int, std::vector<std::string>>> by_text;
  for (auto& [text, name] : damaged) {
    auto it = std::find_if(by_text.begin(), by_text.end(),
                           [text = text](const auto& group) { return group.first == text; });
    if (it == by_text.end()) it = by_text.insert(by_text.end(), {text, {}});
    it->second.push_back(std::move(name));
  }
  damaged.clear();
  std::string said;
  for (const auto& [text, names] : by_text) {
    if (!said.empty()) said += "\r\r";
    said += UiTextAt(text);
    const size_t shown = std::min(names.size(), kDamagedNamesShown);
    for (size_t k = 0; k < shown; ++k) said += "\r" + names[k];
    if (names.size() > shown) {
      std::string more = UiTextAt(kTextAndMore);
      const size_t at = more.find("%1");
      if (at != std::string::npos) more.replace(at, 2, std::to_string(names.size() - shown));
      said += "\r" + more;
    }
  }
  MessageBox(kEditorTitle, said);
}

// Reads the file quietly and, when it cannot be read, keeps it for ReportDamagedFiles.
int ReadGathering(const std::string& path, int thumbnail_request) {
  int failure_text = -1;
  const int result = ReadResourceQuietly(path, thumbnail_request, &failure_text);
  if (result != 0) g_library->damaged.emplace_back(failure_text, FileNamePart(path));
  return result;
}

// What one rebuild already knows about "leer.kfr", which heads every list: the slot of its
// thumbnail (copied into the later lists instead of reading the file again), or that it could
// not be read.
struct RebuildState {
  int empty_slot = -1;
  bool empty_failed = false;
};

// Reads the entry's file with its thumbnail, as the reader gives it (and reports a failure).
// Returns whether the resource block was read.
bool ReadThumbnail(const ResourceEntry& entry, RebuildState* state) {
  const bool in_slots = entry.picture < kSlotCount;
  if (entry.path == kEmptyResource) {
    if (state->empty_failed) return false;
    if (state->empty_slot >= 0) {
      if (in_slots && SlotExists(state->empty_slot)) {
        CreateSlot(entry.picture, g_slots[state->empty_slot].width,
                   g_slots[state->empty_slot].height);
        DrawSlot(entry.picture, 0, 0, state->empty_slot);
      }
      return true;
    }
  }
  // Past the last slot a resource still gets its button, only without a picture.
  const int result = ReadGathering(entry.path, in_slots ? entry.picture : kReadSilent);
  if (entry.path == kEmptyResource) {
    state->empty_failed = result != 0;
    if (result == 0 && in_slots) state->empty_slot = entry.picture;
  }
  return result == 0;
}

// The category's files in the order of its list (byte order of their paths): the first ones,
// those its first screen shows.
void ChooseChecks(const std::vector<FolderEntry>& listed, std::vector<CheckAhead>* files) {
  std::vector<const std::string*> names;  // the names themselves are copied only when chosen
  names.reserve(listed.size());
  for (const FolderEntry& f : listed)
    if (!f.is_folder) names.push_back(&f.name);
  const size_t count = std::min(names.size(), kChecksAhead);
  std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count), names.end(),
                    [](const std::string* a, const std::string* b) { return *a < *b; });
  files->resize(count);
  for (size_t k = 0; k < count; ++k) (*files)[k].name = *names[k];
}

// The check made ahead for the entry's path, taken (its pixels then belong to the caller);
// false when none was made or decided.
bool TakeCheckAhead(const std::string& path, ResourceCheck* check) {
  ChecksAhead& ahead = g_library->checks_ahead;
  const std::string& prefix = ahead.prefix;
  if (ahead.ticket == 0 || path.size() <= prefix.size() ||
      path.compare(0, prefix.size(), prefix) != 0)
    return false;
  // The names are there once the listing is done. A file the worker has not begun is the
  // caller's to check (a wait for its run would wait for the files before it too); one it is
  // checking is waited for.
  AwaitBackground(ahead.listed);
  std::vector<CheckAhead>& files = ahead.files;
  const std::string_view name = std::string_view(path).substr(prefix.size());
  const auto it =
      std::lower_bound(files.begin(), files.end(), name,
                       [](const CheckAhead& f, std::string_view n) { return f.name < n; });
  if (it == files.end() || it->name != name) return false;
  std::atomic_ref<int> state(it->state);
  int seen = kCheckWaiting;
  if (state.compare_exchange_strong(seen, kCheckTakenHere, std::memory_order_acq_rel)) return false;
  while (seen == kCheckRunning) {
    state.wait(kCheckRunning, std::memory_order_acquire);
    seen = state.load(std::memory_order_acquire);
  }
  if (seen != kCheckDone || !it->decided) return false;
  *check = std::exchange(it->check, ResourceCheck{});
  it->decided = false;  // taken once
  return true;
}

// The entries of a category's list made from its folder's listing (folder: "set\body"), in
// listing order: "leer.kfr" first, then one per file (folders left out), their pictures and
// buttons numbered on from *count. Reads no state of the program: the worker makes them too.
void MakeListEntries(const std::string& folder, const std::vector<FolderEntry>& files, int* count,
                     std::vector<ResourceEntry>* list) {
  list->clear();
  list->reserve(files.size() + 1);
  for (size_t f = 0; f <= files.size(); ++f) {
    if (f > 0 && files[f - 1].is_folder) continue;
    std::string path;
    if (f == 0) {
      path = kEmptyResource;
    } else {
      // One allocation a path: for thousands of files the temporaries of a + b + c would count.
      const std::string& name = files[f - 1].name;
      path.reserve(folder.size() + 1 + name.size());
      path.append(folder).append(1, '\\').append(name);
    }
    list->push_back({kSlotThumbFirst + *count, kFirstResourceButton + *count, std::move(path)});
    ++*count;
  }
}

// The lists made ahead for this set, once; false (and nothing taken) for another set or when
// none were made.
bool TakeListingAhead(const std::string& set_name,
                      std::vector<ResourceEntry> (&lists)[kCategoryCount]) {
  ListingAhead& ahead = g_library->listing_ahead;
  if (ahead.ticket == 0) return false;
  AwaitBackground(ahead.ticket);
  ahead.ticket = 0;
  const bool same = ahead.set_name == set_name;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (same) lists[c] = std::move(ahead.lists[c]);
    ahead.lists[c].clear();
  }
  ahead.set_name.clear();
  return same;
}

}  // namespace

void DropChecksAhead() {
  ChecksAhead& ahead = g_library->checks_ahead;
  // The runs not begun yet, or halfway through, check no further file: nobody waits for them.
  std::atomic_ref<bool>(ahead.dropped).store(true, std::memory_order_relaxed);
  AwaitBackground(ahead.ticket);
  ahead.dropped = false;
  for (CheckAhead& f : ahead.files) std::free(f.check.rgb);
  ahead.files.clear();
  ahead.ticket = 0;
  ahead.listed = 0;
}

void ListSetAhead(const std::string& set_name, int checked_category) {
  ListingAhead& listing = g_library->listing_ahead;
  ChecksAhead& checks = g_library->checks_ahead;
  if (listing.ticket != 0 || set_name.empty()) return;
  listing.set_name = set_name;
  // The tasks get the folders as system paths, made here: they list and check them and write
  // their own results, and read no other state, not even the program folder (which may be gone
  // when a program that ends early awaits them on its way out).
  std::vector<std::string> folders, list_folders;
  for (const char* category : kFolders) {
    list_folders.push_back(set_name + "\\" + category);
    folders.push_back(NativePath(list_folders.back()));
  }
  const int checked =
      checked_category >= 0 && checked_category < kCategoryCount ? checked_category : -1;
  DropChecksAhead();
  if (checked >= 0) {
    checks.prefix = set_name + "\\" + kFolders[checked] + "\\";
    checks.folder = folders[static_cast<size_t>(checked)] + "/";
  }
  // The tasks hold the state they were given, whatever the pointer is made to point at before
  // their tickets are awaited.
  // The entries too are made there: a path each for thousands of files is work the start-up
  // need not wait for.
  listing.ticket =
      RunInBackground([folders = std::move(folders), list_folders = std::move(list_folders),
                       checked, &listing, &checks] {
        int count = 0;
        for (int c = 0; c < kCategoryCount; ++c) {
          std::vector<FolderEntry> files;
          ListFolder(folders[static_cast<size_t>(c)], "*.kfr", &files);
          if (c == checked) ChooseChecks(files, &checks.files);
          MakeListEntries(list_folders[static_cast<size_t>(c)], files, &count, &listing.lists[c]);
        }
      });
  if (checked < 0) return;
  checks.listed = listing.ticket;
  // Each run reads only its own files; the listing task, queued before, has sized the list.
  for (size_t from = 0; from < kChecksAhead; from += kChecksAheadRun) {
    checks.ticket = RunInBackground([&checks, from] {
      const size_t to = std::min(checks.files.size(), from + kChecksAheadRun);
      for (size_t k = from; k < to; ++k) {
        if (std::atomic_ref<bool>(checks.dropped).load(std::memory_order_relaxed)) break;
        CheckAhead& f = checks.files[k];
        std::atomic_ref<int> state(f.state);
        int waiting = kCheckWaiting;
        if (!state.compare_exchange_strong(waiting, kCheckRunning, std::memory_order_acq_rel))
          continue;  // the editor checks it itself
        f.decided = CheckResourceFile(checks.folder + f.name, &f.check) == 0;
        state.store(kCheckDone, std::memory_order_release);
        state.notify_all();
      }
    });
  }
}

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
  LibraryState* l = g_library;
  ++l->lists_changed;
  for (std::vector<ResourceEntry>& list : l->resource_lists) {
    for (const ResourceEntry& e : list) FreeSlot(e.picture);
    list.clear();
  }
  l->resource_entry_count = 0;
  l->check_order.clear();
  l->check_next = 0;
  l->empty_reported = false;
  // Files of lists that are gone are no longer the user's concern.
  l->damaged.clear();
}

void InsertResourceEntry(std::vector<ResourceEntry>* list, const ResourceEntry& entry) {
  ++g_library->lists_changed;
  // "leer.kfr" heads the list and the rest is sorted, so the first greater entry after it is
  // where the walk from the start would stop.
  auto from = list->begin();
  if (from != list->end() && from->path == kEmptyResource) ++from;
  auto at = std::upper_bound(
      from, list->end(), entry,
      [](const ResourceEntry& a, const ResourceEntry& b) { return PathGreater(b.path, a.path); });
  list->insert(at, entry);
}

namespace {

// Makes the five lists, reading every file with its thumbnail, or (later) none: the files then
// wait for CheckNextResources, all but "leer.kfr", which is looked at once, silently, for every
// list.
void BuildLists(const std::string& set_name, bool later) {
  ClearResourceLists();
  ShowProgress(UiTextAt(kTextOpenSet), set_name);
  RebuildState state;
  int empty_readable = -1;  // "leer.kfr" looked at (1 readable, 0 not) when checking later
  int count = 0;
  std::vector<ResourceEntry> ahead[kCategoryCount];
  const bool listed_ahead = TakeListingAhead(set_name, ahead);
  for (int c = 0; c < kCategoryCount; ++c) {
    std::vector<ResourceEntry>& list = g_library->resource_lists[c];
    if (listed_ahead) {
      list = std::move(ahead[c]);
      count += static_cast<int>(list.size());
    } else {
      std::vector<FolderEntry> files;
      // Without a set there is no folder to look in; "\body" would be the root of the drive.
      const std::string folder = set_name + "\\" + kFolders[c];
      if (!set_name.empty()) ListFolder(folder, "*.kfr", &files);
      MakeListEntries(folder, files, &count, &list);
    }
    SetProgressLine(UiTextAt(kProgressTexts[c]));
    for (size_t f = 0; f < list.size(); ++f) {
      ResourceEntry& entry = list[f];
      if (!later) {
        entry.readable = ReadThumbnail(entry, &state);
      } else if (f == 0) {
        if (empty_readable < 0) empty_readable = ProbeResource(kEmptyResource, -1) == 0;
        entry.readable = empty_readable == 1;
      } else {
        entry.checked = false;
      }
    }
    // What inserting each entry in its place gives ("leer.kfr" first, equal paths in arrival
    // order), in one sort rather than a move of the tail per entry. The listing's order (letters
    // as capitals) mostly is already the byte order.
    const auto by_bytes = [](const ResourceEntry& a, const ResourceEntry& b) {
      return PathGreater(b.path, a.path);
    };
    if (!std::is_sorted(list.begin() + 1, list.end(), by_bytes))
      std::stable_sort(list.begin() + 1, list.end(), by_bytes);
  }
  LibraryState* l = g_library;
  l->resource_entry_count = count;
  HideProgress();
  ReportDamagedFiles();
  if (later) {
    l->check_order.resize(static_cast<size_t>(count));
    for (int c = 0; c < kCategoryCount; ++c)
      for (size_t i = 0; i < l->resource_lists[c].size(); ++i)
        l->check_order[static_cast<size_t>(l->resource_lists[c][i].button - kFirstResourceButton)] =
            {c, static_cast<int>(i)};
  }
}

}  // namespace

void ReadResourceLists(const std::string& set_name, bool thumbnails) {
  if (thumbnails) {
    BuildLists(set_name, false);
    return;
  }
  ListResourceLists(set_name);
  while (CheckNextResources(1e9)) {
  }
}

void ListResourceLists(const std::string& set_name) {
  BuildLists(set_name, true);
}

bool CheckNextResources(double budget_ms) {
  LibraryState* l = g_library;
  // A message box of a check waits in a loop that might come back here.
  if (l->checking) return false;
  l->checking = true;
  const auto start = std::chrono::steady_clock::now();
  while (l->check_next < l->check_order.size()) {
    const auto [c, i] = l->check_order[l->check_next++];
    ResourceEntry& e = l->resource_lists[c][static_cast<size_t>(i)];
    if (!e.checked) {
      e.readable = ProbeResource(e.path, -1) == 0;
      e.checked = true;
    }
    if (!e.readable && !(e.path == kEmptyResource && l->empty_reported)) {
      if (e.path == kEmptyResource) l->empty_reported = true;
      ReadGathering(e.path, kReadSilent);  // what is wrong, in the reader's own words
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    if (spent.count() >= budget_ms) break;
  }
  // The pass has ended: every file it could not read in one message.
  if (l->check_next >= l->check_order.size()) ReportDamagedFiles();
  l->checking = false;
  return l->check_next < l->check_order.size();
}

int ReadEntryThumbnail(ResourceEntry& entry) {
  const int slot = entry.picture < kSlotCount ? entry.picture : -1;
  if (!entry.checked) {
    // Seen before its check: checked now with its thumbnail, silently (or taken from the check
    // made ahead); the later check reports it in its turn.
    ResourceCheck ahead;
    entry.readable = TakeCheckAhead(entry.path, &ahead) ? UseResourceCheck(&ahead, slot) == 0
                                                        : ProbeResource(entry.path, slot) == 0;
    entry.checked = true;
    return entry.readable && slot >= 0 && SlotExists(slot) ? 0 : -1;
  }
  if (!entry.readable || slot < 0) return -1;
  return ReadResourceThumbnail(entry.path, entry.picture);
}

std::string ResourcePathOfButton(int layer, int button) {
  int category = CategoryOfLayer(layer);
  if (category < 0) return "";
  for (const ResourceEntry& e : g_library->resource_lists[category])
    if (e.button == button) return e.path;
  return "";
}

int FindResourceByName(int category, const std::string& file_name) {
  if (category < 0 || category >= kCategoryCount) return -1;
  const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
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
