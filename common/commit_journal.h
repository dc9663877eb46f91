// The record of a batch of files put in place as one (AtomicCommitAll), kept in their folder
// while the batch runs, so that a batch cut short by a crash is completed or taken back by the
// next batch into that folder, the next write there, or the editor's next start.
//
// The record is a hidden file of a fixed name in the folder. While the temporary files are
// written it names each as it is made; once all are synced it adds the backup names of the
// files the batch replaces and a commit line, and is synced; then come the renames, and last
// the record is removed. A record found without its commit line is taken back (its temporary
// files removed); one with it is completed (the temporary files still there renamed into
// place, the backups removed); one whose batch failed and began to put back what it replaced
// says so with an undo line and is taken back to the old files. A batch holds a lock on its
// record, so a live one is never taken for a left one.
//
// Only names of the temporary files' form (IsAtomicTempName) inside the folder are written and
// read, the target of each being the name it is made from. A record read back is outside input:
// it is parsed defensively and a record of another form is removed untouched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char kCommitJournalName[] = ".velmor-commit";
// The most a record holds: about 20,000 files (an export of 5,000 characters in four strips
// each), far beyond any project's; a longer batch is refused (EFBIG) before anything is renamed.
constexpr size_t kCommitJournalMax = size_t{4} << 20;

// What a record says. The names are those of the folder's entries.
struct CommitRecord {
  std::vector<std::string> temps;    // the temporary files, in the order they were made
  std::vector<std::string> backups;  // the second links of the files the batch replaces
  bool committed = false;            // every temporary file was synced; the renames began
  bool undone = false;               // the batch failed and was putting the old files back
};

// A record being kept by a live batch. Owned by the batch that began it.
struct CommitJournal {
  int fd = -1;         // the record file, locked; -1 when no record is kept
  std::string folder;  // native, ending in "/"
  size_t size = 0;     // bytes written so far
  int error = 0;       // errno of the first write that failed; the batch then fails
};

// Parses a record's bytes. Returns 0, or -1 for bytes that are no record (nothing filled in
// then). What follows a line of another form, or the commit or undo line out of its place, is
// not read: a record cut short by a crash is one that was not committed.
int ParseCommitRecord(const uint8_t* data, size_t size, CommitRecord* out);

// Completes or takes back a left record in the native folder and removes it, with the
// temporary files and backups it names. Returns 0 (none was there, or it was dealt with), or -1
// with errno EBUSY while a live batch holds it.
int RecoverCommitJournal(const std::string& native_folder);

// Begins the record of a batch into the native folder, dealing first with a left one. Returns 0,
// or -1 with errno (EBUSY: another batch into that folder is running).
int BeginCommitJournal(const std::string& native_folder, CommitJournal* journal);
// Notes a temporary file (native path) as soon as it exists; one outside the folder is not
// noted, for the record names only its folder's entries.
void NoteCommitTemp(CommitJournal* journal, const std::string& temp_path);
// Adds the backups and the commit line and syncs the record. Returns 0, or -1 with errno.
int CommitJournalReady(CommitJournal* journal, const std::vector<std::string>& backup_paths);
// Notes that the batch failed after its commit line and is putting the old files back.
void NoteCommitUndo(CommitJournal* journal);
// Removes the record of a batch that ended, either way.
void EndCommitJournal(CommitJournal* journal);

// A test may end the process at a step of a batch (a rename counted from 1): the hook runs
// right after each. Null outside tests.
extern void (*g_commit_rename_hook)(size_t renamed);
