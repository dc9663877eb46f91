// Installing, removing and listing packs in a set, and the journal that completes a run cut
// short.
#include "editor/resources/pack_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <map>
#include <set>

#include "common/files.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/ui_text.h"

void (*g_pack_step_hook)(const char* step, size_t index) = nullptr;

namespace {

void Step(const char* step, size_t index = 0) {
  if (g_pack_step_hook) g_pack_step_hook(step, index);
}

std::string Slashed(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// Makes the folder's entries lasting on the disk (the names renamed into it or removed).
void SyncFolder(const std::string& native_folder) {
  const int fd = open(native_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// [SECTION] Lock
// The set's lock, held for the whole of one pack command.
struct SetLock {
  int fd = -1;
  ~SetLock() {
    if (fd >= 0) close(fd);
  }
};

int LockSet(const std::string& set, SetLock* lock) {
  const std::string path = set + kPackLockName;
  lock->fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (lock->fd < 0) return -1;
  if (flock(lock->fd, LOCK_EX | LOCK_NB) != 0) {
    errno = EBUSY;
    return -1;
  }
  return 0;
}

// [SECTION] Paths in a set
// Sorts a path of a record or journal: "FOLDER/NAME.kfr", FOLDER a category folder in any
// letter case, NAME as a pack's entry may name it. Returns 0, or -1.
int CheckSetFilePath(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return -1;
  int category = 0;
  std::string file;
  return CheckPackEntryName(LowerAscii(path.substr(0, slash)) + path.substr(slash), &category,
                            &file) == kPackOk
             ? 0
             : -1;
}

// The record file of a pack name in the set's record folder: an existing one of that name
// ignoring case, else the name as given.
std::string RecordPath(const std::string& set, const std::string& name) {
  return ChildPath(ChildPath(set, kPackRecordFolder), name + ".json");
}

// [SECTION] Journal
struct Journal {
  bool install = false;
  PackRecord record;        // install: the files it plans (no sizes yet); remove: the record
  std::string record_file;  // remove: the record's file name
};

nlohmann::json FilesJson(const std::vector<PackInstalledFile>& files) {
  nlohmann::json list = nlohmann::json::array();
  for (const PackInstalledFile& f : files)
    list.push_back({{"path", f.path}, {"entry", f.entry}, {"size", f.size}, {"crc", f.crc}});
  return list;
}

nlohmann::json RecordJson(const PackRecord& record) {
  return {{"name", record.manifest.name},
          {"version", record.manifest.version},
          {"author", record.manifest.author},
          {"licence", record.manifest.licence},
          {"files", FilesJson(record.files)}};
}

int RecordFromJson(const nlohmann::json& j, PackRecord* out) {
  if (!j.is_object()) return -1;
  PackRecord r;
  auto text = [&](const char* key, std::string* value) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    *value = it->get<std::string>();
    return true;
  };
  if (!text("name", &r.manifest.name) || !PackNameFits(r.manifest.name) ||
      !text("version", &r.manifest.version) || !PackVersionFits(r.manifest.version) ||
      !text("author", &r.manifest.author) || !PackTextFits(r.manifest.author) ||
      !text("licence", &r.manifest.licence) || !PackTextFits(r.manifest.licence))
    return -1;
  auto files = j.find("files");
  if (files == j.end() || !files->is_array() || files->size() > kPackEntriesMax) return -1;
  for (const nlohmann::json& f : *files) {
    if (!f.is_object()) return -1;
    auto path = f.find("path"), entry = f.find("entry"), size = f.find("size"), crc = f.find("crc");
    if (path == f.end() || !path->is_string() || entry == f.end() || !entry->is_string() ||
        size == f.end() || !size->is_number_unsigned() || crc == f.end() ||
        !crc->is_number_unsigned())
      return -1;
    PackInstalledFile file;
    file.path = path->get<std::string>();
    file.entry = entry->get<std::string>();
    file.size = size->get<uint64_t>();
    const uint64_t crc_value = crc->get<uint64_t>();
    if (CheckSetFilePath(file.path) != 0 || crc_value > 0xFFFFFFFFu || file.size > kPackEntryMax)
      return -1;
    file.crc = static_cast<uint32_t>(crc_value);
    r.files.push_back(std::move(file));
  }
  *out = std::move(r);
  return 0;
}

int ReadJson(const std::string& native_path, nlohmann::json* out) {
  std::vector<uint8_t> bytes;
  if (ReadNativeFile(native_path, kPackRecordMax, &bytes) != 0) return -1;
  *out = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  return out->is_discarded() ? -1 : 0;
}

int ParseJournal(const nlohmann::json& j, Journal* out) {
  if (!j.is_object()) return -1;
  auto op = j.find("op");
  if (op == j.end() || !op->is_string()) return -1;
  Journal journal;
  if (*op == "install") {
    journal.install = true;
    auto record = j.find("record");
    if (record == j.end() || RecordFromJson(*record, &journal.record) != 0) return -1;
  } else if (*op == "remove") {
    auto record = j.find("record"), file = j.find("record_file");
    if (record == j.end() || RecordFromJson(*record, &journal.record) != 0 || file == j.end() ||
        !file->is_string() || file->get<std::string>() != journal.record.manifest.name + ".json")
      return -1;
    journal.record_file = file->get<std::string>();
  } else {
    return -1;
  }
  *out = std::move(journal);
  return 0;
}

int WriteJournal(const std::string& set, const nlohmann::json& j) {
  const std::string text = j.dump();
  if (WriteFileAtomic(set + kPackJournalName, text.data(), text.size()) != 0) return -1;
  SyncFolder(set);
  return 0;
}

// A journal that comes back after a system crash is harmless: what it says is done already and
// is found so (a record there, or files and record gone), so its removal need not be waited for.
void EndJournal(const std::string& set) {
  unlink((set + kPackJournalName).c_str());
}

// The bytes of a set's file when it is a regular file of at most the entry limit.
int ReadSetFile(const std::string& native, std::vector<uint8_t>* bytes) {
  return ReadNativeFile(native, kPackEntryMax, bytes);
}

// Takes back an install that did not write its record: every file it planned that is there and
// was made after the journal is one it made (each was created only where no file of that name
// was), and goes; a file older than the journal was never the install's and stays.
void RollBackInstall(const std::string& set, const std::vector<PackInstalledFile>& planned) {
  struct stat journal;
  if (lstat((set + kPackJournalName).c_str(), &journal) != 0) return;
  std::set<std::string> folders;
  for (const PackInstalledFile& f : planned) {
    struct stat st;
    const std::string native = set + f.path;
    if (lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool older = st.st_ctim.tv_sec < journal.st_mtim.tv_sec ||
                       (st.st_ctim.tv_sec == journal.st_mtim.tv_sec &&
                        st.st_ctim.tv_nsec < journal.st_mtim.tv_nsec);
    if (!older && unlink(native.c_str()) == 0)
      folders.insert(set + f.path.substr(0, f.path.find('/')));
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  EndJournal(set);
}

// Deletes the files of the record that are still as the pack put them, then the record.
// Returns 0 with *done the files deleted and *kept those changed since, or -1 (the journal
// stays).
int CompleteRemove(const std::string& set, const Journal& journal,
                   std::vector<PackInstalledFile>* done, std::vector<std::string>* kept) {
  done->clear();
  kept->clear();
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < journal.record.files.size(); ++i) {
    const PackInstalledFile& f = journal.record.files[i];
    const std::string native = set + f.path;
    struct stat st;
    if (lstat(native.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode) && ReadSetFile(native, &bytes) == 0 && bytes.size() == f.size &&
          Crc(bytes.data(), bytes.size()) == f.crc) {
        if (unlink(native.c_str()) != 0) return -1;
        done->push_back(f);
      } else {
        kept->push_back(f.path);
      }
    }
    Step("moved", i);
  }
  const std::string record = ChildPath(set + kPackRecordFolder, journal.record_file);
  if (unlink(record.c_str()) != 0 && errno != ENOENT) return -1;
  SyncFolder(set + kPackRecordFolder);
  Step("record");
  EndJournal(set);
  return 0;
}

// RecoverPackJournal with the lock held.
int RecoverLocked(const std::string& set) {
  nlohmann::json j;
  Journal journal;
  struct stat st;
  const std::string path = set + kPackJournalName;
  if (lstat(path.c_str(), &st) == 0) {
    if (ReadJson(path, &j) != 0 || ParseJournal(j, &journal) != 0) {
      // No journal of this program's form: none was committed, so nothing of the set changed.
      EndJournal(set);
    } else {
      std::vector<PackInstalledFile> done;
      std::vector<std::string> kept;
      struct stat record;
      if (!journal.install) {
        if (CompleteRemove(set, journal, &done, &kept) != 0) return -1;
      } else if (lstat(RecordPath(set, journal.record.manifest.name).c_str(), &record) == 0) {
        EndJournal(set);  // the record was written: the install is whole
      } else {
        RollBackInstall(set, journal.record.files);
      }
    }
  }
  return 0;
}

// [SECTION] Installing
// An install while the pack is read: the plan, made from the manifest before the first
// resource is taken, and the files written so far.
struct InstallRun {
  std::string set;  // native, "/"-ended
  int duplicates = kPackRefuseDuplicates;
  const PackManifest* manifest = nullptr;
  PackOutcome* outcome = nullptr;
  bool planned = false;
  Journal journal;                         // the plan: every file's place in the set
  std::map<std::string, size_t> by_entry;  // a planned file's index by its entry, small letters
  std::vector<PackInstalledFile> written;  // in the set, with sizes and CRCs
  std::set<std::string> folders;           // category folders written into
  int error = 0;                           // errno of a failed write
};

// The first free name for a duplicate: "cap-2.kfr", "cap-3.kfr" ..., free meaning that no
// name of `taken` (small letters) equals it.
std::string FreeName(const std::string& file_name, const std::set<std::string>& taken) {
  const std::string stem = file_name.substr(0, file_name.size() - 4);
  const std::string ext = file_name.substr(file_name.size() - 4);
  for (size_t k = 2;; ++k) {
    const std::string candidate = stem + "-" + std::to_string(k) + ext;
    if (!taken.count(LowerAscii(candidate))) return candidate;
  }
}

// Decides every file's place from the manifest and writes the journal, before anything of the
// set changes. Returns 0, or -1 (nothing changed; the outcome says why).
int PlanInstall(InstallRun* run) {
  const PackManifest& manifest = *run->manifest;
  PackOutcome* outcome = run->outcome;
  outcome->pack = manifest.name + " " + manifest.version;
  struct stat st;
  if (lstat(RecordPath(run->set, manifest.name).c_str(), &st) == 0) {
    outcome->already_installed = true;
    return -1;
  }
  std::set<std::string> existing[kCategoryCount], taken[kCategoryCount];
  std::string folder_names[kCategoryCount];
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string folder = ChildPath(run->set, CategoryFolder(c));
    folder_names[c] = FileNamePart(folder);
    std::vector<FolderEntry> entries;
    ListFolder(folder, "*", &entries);
    for (const FolderEntry& e : entries) existing[c].insert(LowerAscii(e.name));
    taken[c] = existing[c];
  }
  std::vector<std::pair<int, std::string>> items;  // category, file name
  for (const std::string& entry : manifest.contents) {
    int category = 0;
    std::string file;
    CheckPackEntryName(entry, &category, &file);  // the manifest's reader checked each
    items.emplace_back(category, file);
    taken[category].insert(LowerAscii(file));
  }
  Journal& journal = run->journal;
  journal.install = true;
  journal.record.manifest = manifest;
  journal.record.manifest.contents.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& [category, file] = items[i];
    std::string name = file;
    if (existing[category].count(LowerAscii(name))) {
      outcome->duplicates.push_back(manifest.contents[i]);
      if (run->duplicates != kPackRenameDuplicates) continue;
      name = FreeName(name, taken[category]);
      taken[category].insert(LowerAscii(name));
    }
    PackInstalledFile f;
    f.entry = manifest.contents[i];
    f.path = folder_names[category] + "/" + name;
    run->by_entry[LowerAscii(f.entry)] = journal.record.files.size();
    journal.record.files.push_back(f);
  }
  if (!outcome->duplicates.empty() && run->duplicates != kPackRenameDuplicates) return -1;
  if (WriteJournal(run->set, {{"op", "install"}, {"record", RecordJson(journal.record)}}) != 0) {
    run->error = errno;
    return -1;
  }
  Step("journal");
  run->planned = true;
  return 0;
}

// Writes the bytes as a new file of the folder, made only where no file of that name was, so
// that taking the install back removes only what it made. (An unnamed file linked to its name
// once written would appear whole, but costs as much again as the copy itself; the journal
// already makes the install whole or nothing.) Returns 0, or -1 with errno.
int WriteNewFile(const std::string& folder, const std::string& name, const uint8_t* data,
                 size_t size) {
  const std::string path = folder + "/" + name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return -1;
  int result = 0;
  for (size_t at = 0; result == 0 && at < size;) {
    const ssize_t n = write(fd, data + at, size - at);
    if (n <= 0)
      result = -1;
    else
      at += static_cast<size_t>(n);
  }
  int error = result != 0 ? errno : 0;
  if (close(fd) != 0 && result == 0) {
    result = -1;
    error = errno;
  }
  if (result != 0) {
    unlink(path.c_str());
    errno = error;
  }
  return result;
}

int TakeIntoSet(void* context, const PackItem& item, const uint8_t* data, size_t size,
                PackFailure* failure) {
  InstallRun* run = static_cast<InstallRun*>(context);
  if (!run->planned && PlanInstall(run) != 0) {
    failure->error = run->error ? kPackCantWrite : kPackOk;
    return -1;
  }
  PackInstalledFile f = run->journal.record.files[run->by_entry.at(LowerAscii(item.entry))];
  const std::string folder = run->set + f.path.substr(0, f.path.find('/'));
  if ((run->folders.insert(folder).second && mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) ||
      WriteNewFile(folder, FileNamePart(f.path), data, size) != 0) {
    run->error = errno;
    failure->error = kPackCantWrite;
    return -1;
  }
  f.size = size;
  f.crc = Crc(data, size);
  run->written.push_back(f);
  Step("written", run->written.size() - 1);
  return 0;
}

int InstallLocked(const std::string& set, const std::string& native_pack, int duplicates,
                  PackOutcome* outcome) {
  PackManifest manifest;
  InstallRun run;
  run.set = set;
  run.duplicates = duplicates;
  run.manifest = &manifest;
  run.outcome = outcome;
  const int read = ReadPackFile(native_pack, &manifest, TakeIntoSet, &run, &outcome->failure);
  if (read != 0) {
    if (outcome->failure.error == kPackCantOpen) outcome->failure.entry = FileNamePart(native_pack);
    outcome->system_error = run.error;
    if (run.planned) RollBackInstall(set, run.journal.record.files);
    return -1;
  }
  // The files and their folders' entries reach the disk before the record that makes them the
  // pack's: one wait for the whole file system, where a wait for each file would take several
  // times the copy itself.
  const int set_fd = open(set.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (set_fd >= 0) {
    syncfs(set_fd);
    close(set_fd);
  }
  PackRecord record = run.journal.record;
  record.files = run.written;
  const std::string records = set + kPackRecordFolder;
  const std::string text = EncodePackRecord(record);
  if ((mkdir(records.c_str(), 0755) != 0 && errno != EEXIST) ||
      WriteFileAtomic(RecordPath(set, manifest.name), text.data(), text.size()) != 0) {
    outcome->system_error = errno;
    outcome->failure.error = kPackCantWrite;
    RollBackInstall(set, run.journal.record.files);
    return -1;
  }
  SyncFolder(records);
  Step("record");
  EndJournal(set);
  outcome->done = run.written;
  return 0;
}

int Begin(const std::string& set, SetLock* lock, PackOutcome* outcome) {
  *outcome = {};
  if (LockSet(set, lock) != 0 || RecoverLocked(set) != 0) {
    outcome->system_error = errno;
    outcome->failure.error = kPackCantWrite;
    return -1;
  }
  return 0;
}

}  // namespace

int InstallPack(const std::string& native_set, const std::string& native_pack, int duplicates,
                PackOutcome* outcome) {
  const std::string set = Slashed(native_set);
  SetLock lock;
  if (Begin(set, &lock, outcome) != 0) return -1;
  return InstallLocked(set, native_pack, duplicates, outcome);
}

int RemovePack(const std::string& native_set, const std::string& name, PackOutcome* outcome) {
  const std::string set = Slashed(native_set);
  SetLock lock;
  if (Begin(set, &lock, outcome) != 0) return -1;
  nlohmann::json j;
  Journal journal;
  struct stat st;
  const std::string record_path = RecordPath(set, name);
  if (!PackNameFits(name) || lstat(record_path.c_str(), &st) != 0) {
    outcome->not_installed = true;
    outcome->pack = name;
    return -1;
  }
  if (ReadJson(record_path, &j) != 0 || RecordFromJson(j, &journal.record) != 0 ||
      !EqualsIgnoreCase(journal.record.manifest.name, name)) {
    outcome->failure.error = kPackBadManifest;
    return -1;
  }
  journal.record_file = FileNamePart(record_path);
  // The pack is named as its record names it, in whatever case the name was given: a file
  // system that ignores case finds the record by the name given, in the case given.
  outcome->pack = journal.record.manifest.name + " " + journal.record.manifest.version;
  // The journal names the record by the name it holds.
  journal.record.manifest.name = journal.record_file.substr(0, journal.record_file.size() - 5);
  if (WriteJournal(set, {{"op", "remove"},
                         {"record", RecordJson(journal.record)},
                         {"record_file", journal.record_file}}) != 0) {
    outcome->system_error = errno;
    outcome->failure.error = kPackCantWrite;
    return -1;
  }
  Step("journal");
  if (CompleteRemove(set, journal, &outcome->done, &outcome->kept) != 0) {
    outcome->system_error = errno;
    outcome->failure.error = kPackCantWrite;
    return -1;
  }
  return 0;
}

int ListInstalledPacks(const std::string& native_set, std::vector<PackRecord>* out) {
  out->clear();
  const std::string set = Slashed(native_set);
  if (!FolderExists(set)) return -1;
  RecoverPackJournal(set);
  std::vector<FolderEntry> entries;
  ListFolder(ChildPath(set, kPackRecordFolder), "*.json", &entries);
  for (const FolderEntry& e : entries) {
    nlohmann::json j;
    PackRecord record;
    if (e.is_folder || ReadJson(ChildPath(set, kPackRecordFolder) + "/" + e.name, &j) != 0 ||
        RecordFromJson(j, &record) != 0)
      continue;
    out->push_back(std::move(record));
  }
  std::sort(out->begin(), out->end(), [](const PackRecord& a, const PackRecord& b) {
    return LowerAscii(a.manifest.name) < LowerAscii(b.manifest.name);
  });
  return 0;
}

int RecoverPackJournal(const std::string& native_set) {
  const std::string set = Slashed(native_set);
  struct stat st;
  // Nothing to look at: no lock file is made in a set that never saw a pack command.
  if (lstat((set + kPackJournalName).c_str(), &st) != 0) return 0;
  SetLock lock;
  if (LockSet(set, &lock) != 0) return -1;
  return RecoverLocked(set);
}

// [SECTION] Making a pack

int CollectPackSources(const std::string& native_folder, std::vector<PackSource>* out,
                       PackFailure* failure) {
  out->clear();
  *failure = {};
  const std::string folder = Slashed(native_folder);
  std::vector<uint8_t> bytes;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string category = ChildPath(folder, CategoryFolder(c));
    std::vector<FolderEntry> entries;
    if (ListFolder(category, "*.kfr", &entries) != 0) continue;
    std::set<std::string> names;
    for (const FolderEntry& e : entries) {
      if (e.is_folder) continue;
      const std::string entry = std::string(CategoryFolder(c)) + "/" + e.name;
      int kind = 0;
      std::string file;
      if (CheckPackEntryName(entry, &kind, &file) != kPackOk) {
        failure->error = kPackEntryKind;
        failure->entry = entry;
        return -1;
      }
      if (!names.insert(LowerAscii(e.name)).second) {
        failure->error = kPackEntryTwice;
        failure->entry = entry;
        return -1;
      }
      const std::string path = category + "/" + e.name;
      if (ReadNativeFile(path, kPackEntryMax, &bytes) != 0 ||
          !ResourceBytesReadable(bytes.data(), bytes.size())) {
        failure->error = kPackNotResource;
        failure->entry = entry;
        return -1;
      }
      out->push_back({entry, path});
      if (out->size() > kPackEntriesMax) {
        failure->error = kPackTooLarge;
        return -1;
      }
    }
  }
  if (out->empty()) {
    failure->error = kPackCantOpen;
    return -1;
  }
  return 0;
}

// [SECTION] Records

std::string EncodePackRecord(const PackRecord& record) {
  return RecordJson(record).dump(1) + "\n";
}

int ParsePackRecord(const uint8_t* data, size_t size, PackRecord* out) {
  if (size > kPackRecordMax) return -1;
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  return RecordFromJson(j, out);
}

// [SECTION] Messages

namespace {

std::string Filled(int text, const std::string& one, const std::string& two = "") {
  std::string said = UiTextAt(text);
  size_t at = said.find("%1");
  if (at != std::string::npos) said.replace(at, 2, one);
  at = said.find("%2");
  if (at != std::string::npos) said.replace(at, 2, two);
  return said;
}

// A set's path as the program names it, "hair\cap.kfr".
std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The lines, the first kDamagedNamesShown of them and then how many more.
std::string Lines(const std::vector<std::string>& lines) {
  std::string said;
  const size_t shown = std::min(lines.size(), kDamagedNamesShown);
  for (size_t k = 0; k < shown; ++k) {
    if (k) said += '\r';
    said += lines[k];
  }
  if (lines.size() > shown)
    said.append("\r").append(Filled(kTextAndMore, std::to_string(lines.size() - shown)));
  return said;
}

}  // namespace

std::string PackFailureText(const PackFailure& failure) {
  switch (failure.error) {
    case kPackCantOpen:
      return UiTextAt(kTextCantOpenFile) + "\r" + failure.entry;
    case kPackDamaged:
      return UiTextAt(kTextPackDamaged);
    case kPackEntryOutside:
      return Filled(kTextPackEntryOutside, failure.entry);
    case kPackEntryLink:
      return Filled(kTextPackEntryLink, failure.entry);
    case kPackEntryKind:
      return Filled(kTextPackEntryKind, failure.entry);
    case kPackNotResource:
      return Filled(kTextPackNotResource, failure.entry);
    case kPackTooLarge:
      return Filled(kTextPackTooLarge, failure.entry);
    case kPackBadManifest:
      return UiTextAt(kTextPackBadManifest);
    case kPackEntryTwice:
      return Filled(kTextPackEntryTwice, failure.entry);
    case kPackNotListed:
      return Filled(kTextPackNotListed, failure.entry);
    default:
      return "";
  }
}

std::string PackOutcomeText(const PackOutcome& outcome, bool removed) {
  const std::string nothing = std::string("\r").append(UiTextAt(kTextPackNothingChanged));
  if (outcome.not_installed) return Filled(kTextPackNotInstalled, outcome.pack) + nothing;
  if (outcome.already_installed) return Filled(kTextPackAlreadyInstalled, outcome.pack) + nothing;
  if (outcome.failure.error == kPackCantWrite)
    return Filled(kTextPackCantWrite, std::strerror(outcome.system_error)) + nothing;
  if (outcome.failure.error != kPackOk) return PackFailureText(outcome.failure) + nothing;
  std::vector<std::string> lines;
  for (const PackInstalledFile& f : outcome.done) {
    const std::string path = Backslashed(f.path);
    const bool renamed = !removed && !EqualsIgnoreCase(FileNamePart(f.path), FileNamePart(f.entry));
    lines.push_back(renamed ? Filled(kTextPackInstalledAs, Backslashed(f.entry), path) : path);
  }
  if (!removed && outcome.done.empty() && !outcome.duplicates.empty()) {
    std::vector<std::string> names;
    for (const std::string& d : outcome.duplicates) names.push_back(Backslashed(d));
    return Filled(kTextPackDuplicatesRefused, Lines(names)) + nothing;
  }
  std::string said = Filled(removed ? kTextPackRemoved : kTextPackInstalled, outcome.pack);
  if (!lines.empty()) said.append("\r").append(Lines(lines));
  if (!outcome.kept.empty()) {
    std::vector<std::string> kept;
    for (const std::string& k : outcome.kept) kept.push_back(Backslashed(k));
    said.append("\r").append(UiTextAt(kTextPackKeptChanged)).append("\r").append(Lines(kept));
  }
  return said;
}
