// Owns the record of a batch commit: its form, its writing while the batch runs, and the
// completion or taking back of a record a crash left.
#include "common/commit_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "common/files.h"

void (*g_commit_rename_hook)(size_t renamed) = nullptr;

namespace {

constexpr char kHeader[] = "velmor commit record 1\n";

// The target a temporary file or backup name is made from: "." + target + ".tmp-XXXXXX".
std::string TargetOf(const std::string& name) {
  return name.substr(1, name.size() - 12);
}

// A name the record may hold: of the temporary files' form, one entry of the folder, made from
// a target that is one too.
bool IsRecordName(const std::string& name) {
  if (!IsAtomicTempName(name) || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  const std::string target = TargetOf(name);
  return !target.empty() && target != "." && target != "..";
}

bool IsRegularEntry(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Takes the batch back to the old files: a temporary file still there was never renamed, so
// its target is old (a backup of it is only a second link); a renamed one's target is restored
// from its backup, or removed when the batch created it. Backups listed but gone were restored
// already, so running this twice changes nothing.
void TakeBack(const std::string& folder, const CommitRecord& record) {
  std::map<std::string, std::string> backup_of;
  for (const std::string& b : record.backups) backup_of.emplace(TargetOf(b), b);
  for (size_t i = record.temps.size(); i-- > 0;) {
    const std::string& temp = record.temps[i];
    const std::string target = folder + TargetOf(temp);
    const auto backup = backup_of.find(TargetOf(temp));
    if (IsRegularEntry(folder + temp)) {
      unlink((folder + temp).c_str());
      if (backup != backup_of.end()) unlink((folder + backup->second).c_str());
    } else if (backup == backup_of.end()) {
      if (record.committed) unlink(target.c_str());
    } else if (IsRegularEntry(folder + backup->second)) {
      rename((folder + backup->second).c_str(), target.c_str());
    }
  }
  for (const std::string& b : record.backups)
    if (IsRegularEntry(folder + b)) unlink((folder + b).c_str());
}

// Completes a committed batch: what is still a temporary file goes into place. Should a rename
// fail (the target became a folder since), the batch is taken back instead, so the folder still
// holds one export whole.
void Complete(const std::string& folder, CommitRecord record) {
  for (const std::string& temp : record.temps) {
    if (!IsRegularEntry(folder + temp)) continue;
    if (rename((folder + temp).c_str(), (folder + TargetOf(temp)).c_str()) != 0) {
      record.undone = true;
      TakeBack(folder, record);
      return;
    }
  }
  for (const std::string& b : record.backups)
    if (IsRegularEntry(folder + b)) unlink((folder + b).c_str());
}

// Reads what the open record holds, at most kCommitJournalMax bytes. Returns 0, or -1.
int ReadRecord(int fd, std::vector<uint8_t>* out) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  if (static_cast<uint64_t>(st.st_size) > kCommitJournalMax) return -1;
  out->resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out->size()) {
    const ssize_t n = pread(fd, out->data() + got, out->size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out->resize(got);
  return 0;
}

int AppendLine(CommitJournal* journal, const std::string& line) {
  if (journal->fd < 0 || journal->error) return -1;
  if (journal->size + line.size() > kCommitJournalMax) {
    journal->error = EFBIG;
    return -1;
  }
  if (WriteAll(journal->fd, line) != 0) {
    journal->error = errno ? errno : EIO;
    return -1;
  }
  journal->size += line.size();
  return 0;
}

// The name inside the journal's folder of a native path there, or "" for a path elsewhere.
std::string NameInFolder(const CommitJournal& journal, const std::string& path) {
  if (path.compare(0, journal.folder.size(), journal.folder) != 0) return "";
  const std::string name = path.substr(journal.folder.size());
  return IsRecordName(name) ? name : "";
}

}  // namespace

int ParseCommitRecord(const uint8_t* data, size_t size, CommitRecord* out) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t header = sizeof kHeader - 1;
  if (text.compare(0, header, kHeader) != 0) return -1;
  CommitRecord record;
  size_t at = header;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a line cut short
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line == "commit" && !record.committed) {
      record.committed = true;
    } else if (line == "undo" && record.committed && !record.undone) {
      record.undone = true;
    } else if (line.compare(0, 5, "temp ") == 0 && !record.committed &&
               IsRecordName(line.substr(5))) {
      record.temps.push_back(line.substr(5));
    } else if (line.compare(0, 7, "backup ") == 0 && !record.committed &&
               IsRecordName(line.substr(7))) {
      record.backups.push_back(line.substr(7));
    } else {
      break;
    }
  }
  *out = std::move(record);
  return 0;
}

int RecoverCommitJournal(const std::string& native_folder) {
  const std::string path = native_folder + kCommitJournalName;
  // A record ended and begun again meanwhile is looked at again, a few times at most.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      if (errno == ENOENT) return 0;
      if (errno == ELOOP) return unlink(path.c_str()) == 0 ? 0 : -1;  // a link is no record
      return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      errno = EBUSY;
      return -1;
    }
    struct stat held, named;
    if (fstat(fd, &held) != 0 || held.st_nlink == 0 || lstat(path.c_str(), &named) != 0 ||
        named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
      close(fd);
      continue;
    }
    std::vector<uint8_t> bytes;
    CommitRecord record;
    if (ReadRecord(fd, &bytes) == 0 &&
        ParseCommitRecord(bytes.data(), bytes.size(), &record) == 0) {
      if (!record.committed || record.undone)
        TakeBack(native_folder, record);
      else
        Complete(native_folder, record);
    }
    unlink(path.c_str());
    close(fd);
    return 0;
  }
  errno = EBUSY;
  return -1;
}

int BeginCommitJournal(const std::string& native_folder, CommitJournal* journal) {
  *journal = CommitJournal();
  if (RecoverCommitJournal(native_folder) != 0) return -1;
  // Made and locked under a temporary name first, then linked to its own: a recovery never sees
  // a record whose batch has not locked it yet.
  std::string templ = native_folder + kCommitJournalName + ".tmp-XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  flock(fd, LOCK_EX | LOCK_NB);
  const std::string path = native_folder + kCommitJournalName;
  int error = WriteAll(fd, kHeader) == 0 ? 0 : errno;
  if (!error && link(name.data(), path.c_str()) != 0) {
    error = errno;
    // No links on this file system: the record is renamed to its own name, never over another.
    if (error != EEXIST &&
        renameat2(AT_FDCWD, name.data(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
      error = 0;
  }
  unlink(name.data());
  if (error) {
    close(fd);
    errno = error == EEXIST ? EBUSY : error;
    return -1;
  }
  journal->fd = fd;
  journal->folder = native_folder;
  journal->size = sizeof kHeader - 1;
  return 0;
}

void NoteCommitTemp(CommitJournal* journal, const std::string& temp_path) {
  const std::string name = NameInFolder(*journal, temp_path);
  if (!name.empty()) AppendLine(journal, "temp " + name + "\n");
}

int CommitJournalReady(CommitJournal* journal, const std::vector<std::string>& backup_paths) {
  if (journal->fd < 0) return 0;
  std::string lines;
  for (const std::string& path : backup_paths) {
    const std::string name = NameInFolder(*journal, path);
    if (!name.empty()) lines += "backup " + name + "\n";
  }
  if (AppendLine(journal, lines + "commit\n") != 0 || fsync(journal->fd) != 0) {
    if (!journal->error) journal->error = errno;
    errno = journal->error;
    return -1;
  }
  // The record's own entry in the folder is made lasting too.
  const int dir = open(journal->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return 0;
}

void NoteCommitUndo(CommitJournal* journal) {
  AppendLine(journal, "undo\n");
}

void EndCommitJournal(CommitJournal* journal) {
  if (journal->fd < 0) return;
  unlink((journal->folder + kCommitJournalName).c_str());
  close(journal->fd);
  journal->fd = -1;
}
