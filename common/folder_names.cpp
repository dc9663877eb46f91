// Resolving a name against a native folder ignoring case, and the cache of folder listings kept
// true by the changes the system reports for each listed folder (inotify).
#include "common/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/system_path.h"

namespace {

// One listed folder: its entries grouped by their names in lower case, as they match.
struct FolderListing {
  int watch = -1;  // the inotify watch that reports its changes
  std::unordered_map<std::string, std::vector<std::string>> by_lower;
};

// Cache: the listings of the folders in which a name was missed (a new file's folder, mostly),
// by the folder's identity (device, inode), so that a new file in a folder of 100,000 entries
// costs a lookup instead of a listing. A listing is made after its watch is set and every change
// the system reports is applied before a lookup: a change by another program that finished
// before the lookup is seen, however soon after the listing it came (modification times would
// miss changes within one clock tick of the file system). Folders on file systems whose changes
// may come from elsewhere unreported (network file systems) are not cached. Guarded by `mutex`:
// the background worker resolves paths too.
struct FolderListingCache {
  std::mutex mutex;
  int notify = -1;           // the inotify descriptor, -1 until first needed
  pid_t owner = 0;           // the process that opened it: a forked child must not take its events
  bool unavailable = false;  // no inotify here: every miss reads its folder
  std::map<std::pair<dev_t, ino_t>, FolderListing> folders;
  std::unordered_map<int, std::pair<dev_t, ino_t>> folder_of_watch;
  uint64_t listings_read = 0;
};
FolderListingCache g_cache;

constexpr size_t kMaxFolders = 64;

// The local file systems whose every change the system reports, whoever makes it.
bool ReportsEveryChange(const std::string& folder) {
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlayfs
    case 0x2FC12FC1UL:  // zfs
      return true;
    default:
      return false;
  }
}

void DropAll(FolderListingCache* cache) {
  // Closing the descriptor removes its watches; in a forked child the parent's stay its own.
  if (cache->notify >= 0) close(cache->notify);
  cache->notify = -1;
  cache->folders.clear();
  cache->folder_of_watch.clear();
}

void AddName(FolderListing* listing, const std::string& name) {
  std::vector<std::string>& names = listing->by_lower[LowerAscii(name)];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void RemoveName(FolderListing* listing, const std::string& name) {
  auto group = listing->by_lower.find(LowerAscii(name));
  if (group == listing->by_lower.end()) return;
  std::vector<std::string>& names = group->second;
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  if (names.empty()) listing->by_lower.erase(group);
}

void DropFolder(FolderListingCache* cache, int watch) {
  auto key = cache->folder_of_watch.find(watch);
  if (key == cache->folder_of_watch.end()) return;
  cache->folders.erase(key->second);
  cache->folder_of_watch.erase(key);
}

// Applies every change reported so far to the listings.
void ApplyReportedChanges(FolderListingCache* cache) {
  alignas(struct inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(cache->notify, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // EAGAIN: nothing more
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Changes were lost: no listing can be trusted.
        DropAll(cache);
        return;
      }
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        if (!(event->mask & IN_IGNORED)) inotify_rm_watch(cache->notify, event->wd);
        DropFolder(cache, event->wd);
        continue;
      }
      auto key = cache->folder_of_watch.find(event->wd);
      if (key == cache->folder_of_watch.end() || event->len == 0) continue;
      auto listing = cache->folders.find(key->second);
      if (listing == cache->folders.end()) continue;
      const std::string name(event->name, strnlen(event->name, event->len));
      if (event->mask & (IN_CREATE | IN_MOVED_TO)) AddName(&listing->second, name);
      if (event->mask & (IN_DELETE | IN_MOVED_FROM)) RemoveName(&listing->second, name);
    }
  }
}

// Sets the watch, then reads the folder: a change after the watch is reported, one before it
// is in the listing. Returns the listing, or nullptr when the folder cannot be cached.
FolderListing* ListFolderOnce(FolderListingCache* cache, const std::string& folder,
                              std::pair<dev_t, ino_t> key) {
  if (cache->folders.size() >= kMaxFolders) DropAll(cache);
  if (cache->notify < 0) {
    cache->notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    cache->owner = getpid();
    if (cache->notify < 0) {
      cache->unavailable = errno != EMFILE && errno != ENFILE;
      return nullptr;
    }
  }
  if (!ReportsEveryChange(folder)) return nullptr;
  const int watch = inotify_add_watch(cache->notify, folder.c_str(),
                                      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  if (watch < 0) return nullptr;
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    inotify_rm_watch(cache->notify, watch);
    return nullptr;
  }
  // The path may have been replaced since stat saw it: the watch and the listing must be of the
  // folder the key names.
  struct stat st;
  if (fstat(dirfd(dir), &st) != 0 || st.st_dev != key.first || st.st_ino != key.second ||
      cache->folder_of_watch.count(watch)) {
    closedir(dir);
    if (!cache->folder_of_watch.count(watch)) inotify_rm_watch(cache->notify, watch);
    return nullptr;
  }
  FolderListing& listing = cache->folders[key];
  listing = FolderListing();
  listing.watch = watch;
  cache->folder_of_watch[watch] = key;
  ++cache->listings_read;
  while (dirent* entry = readdir(dir)) AddName(&listing, entry->d_name);
  closedir(dir);
  return &listing;
}

}  // namespace

std::string ResolveFolderEntryPlain(const std::string& folder, const std::string& name) {
  if (EntryNamedExactly(folder, name)) return name;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  std::string found = name;
  std::vector<std::string> candidates;
  while (dirent* entry = readdir(dir))
    if (EqualsIgnoreCase(entry->d_name, name)) candidates.push_back(entry->d_name);
  closedir(dir);
  if (!candidates.empty()) found = *std::min_element(candidates.begin(), candidates.end());
  return found;
}

std::string ResolveFolderEntry(const std::string& folder, const std::string& name) {
  if (EntryNamedExactly(folder, name)) return name;
  struct stat st;
  const std::string native = folder.empty() ? "./" : folder;
  std::lock_guard<std::mutex> hold(g_cache.mutex);
  if (g_cache.notify >= 0 && g_cache.owner != getpid()) DropAll(&g_cache);
  if (g_cache.unavailable || stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return ResolveFolderEntryPlain(folder, name);
  const std::pair<dev_t, ino_t> key(st.st_dev, st.st_ino);
  if (g_cache.notify >= 0) ApplyReportedChanges(&g_cache);
  auto known = g_cache.folders.find(key);
  FolderListing* listing =
      known != g_cache.folders.end() ? &known->second : ListFolderOnce(&g_cache, native, key);
  if (!listing) return ResolveFolderEntryPlain(folder, name);
  auto group = listing->by_lower.find(LowerAscii(name));
  if (group == listing->by_lower.end() || group->second.empty()) return name;
  return *std::min_element(group->second.begin(), group->second.end());
}

uint64_t FolderListingsRead() {
  std::lock_guard<std::mutex> hold(g_cache.mutex);
  return g_cache.listings_read;
}

void ForgetFolderListings() {
  std::lock_guard<std::mutex> hold(g_cache.mutex);
  DropAll(&g_cache);
}
