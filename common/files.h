// File and folder helpers over the system's own paths.
//
// The paths the program names itself use backslashes, are relative to the program folder and
// match names without regard to letter case. These helpers take such paths, turn "\" into "/",
// and resolve each component against the entries of its folder: the exact name when it exists,
// otherwise the first entry that matches it ignoring case (ASCII letters). A component that
// matches nothing is kept as written, so that a file can be created under that name (a folder
// missed once is then looked up in a cached listing, common/folder_names.h). Stored
// formats keep their backslashes; only this file converts.
//
// A native absolute path (starting with "/"; on Windows also "C:\", common/system_path.h) is the
// system's own, as a user gives it on the
// command line or in a file dialog (UserPath): it is taken as it is, letter case and "\" alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// [SECTION] Program folder
// Makes the folder (native path) the program folder and the current folder.
int SetProgramFolder(const std::string& native_folder);
// The program folder as a native path ending in "/".
const std::string& ProgramFolder();
// The folder of the running executable, ending in "/"; "" when it cannot be found.
std::string ExecutableFolder();

// [SECTION] Paths
// The native path of a system path, resolved ignoring case against the program folder; a native
// absolute path as it is.
std::string NativePath(const std::string& path);
// The path a user gave as the system's own: absolute against the current folder, otherwise
// unchanged, so that no helper matches its letters ignoring case or reads "\" as a separator.
std::string UserPath(const std::string& given);
// A program-named entry (a set's "hair" folder, say) inside a folder: for a native folder its
// entry of that name ignoring case, joined by "/"; for a system path the two joined by "\".
std::string ChildPath(const std::string& folder, const std::string& name);
// The part after the last "\" or "/".
std::string FileNamePart(const std::string& path);
// ASCII lower- and upper-casing and case-insensitive comparison, as names are matched.
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
// Wildcard match ("*" any run, "?" one character), ignoring case.
bool MatchPattern(const std::string& pattern, const std::string& name);

// [SECTION] Queries
bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);  // a folder
// Size in bytes; -1 when the file does not exist or is no regular file.
int64_t FileSize(const std::string& path);
// True when the path exists and, with every link on it resolved, lies inside the program folder.
bool ResolvesInsideProgramFolder(const std::string& path);

// [SECTION] Listing
struct FolderEntry {
  std::string name;
  bool is_folder;        // a folder, or a link to one
  bool is_link = false;  // a symbolic link (is_folder tells what it leads to)
};
// The entries of a folder whose names match the pattern ("*" for all; "." and ".." never), in
// listing order: sorted by name with letters compared as upper case, so "_" (0x5F) comes after
// every letter. A name holding "\" is left out: as part of a system path it would name another
// file. Returns 0, or -1 when the folder cannot be listed.
int ListFolder(const std::string& folder, const std::string& pattern,
               std::vector<FolderEntry>* out);

// [SECTION] Reading and writing
// Opens a file for reading. A pipe or a device where a file is expected would block the open or
// the reads for ever, so the open never waits and anything but a regular file is refused.
// Returns a descriptor (close-on-exec, blocking reads), or -1 with errno set.
int OpenInputFile(const std::string& path);
// The same for a system path (no program folder, no letters matched ignoring case): it reads no
// state of the program, so a second thread may call it.
int OpenNativeInputFile(const std::string& native_path);
// OpenInputFile as a stdio stream; null on failure.
FILE* OpenInputStream(const std::string& path);
// Reads a whole file. Returns 0, or -1 when it cannot be opened or read or is no regular file.
int ReadWholeFile(const std::string& path, std::vector<uint8_t>* out);
// The most a text file of the editor holds (language files, preferences); far beyond any real
// one, so that a huge file is refused before it is read. The updater's lists name every file of
// an installation and may be longer.
constexpr size_t kTextFileMax = size_t{1} << 20;
constexpr size_t kListFileMax = size_t{16} << 20;
// ReadWholeFile for a file of at most `limit` bytes; a longer one is refused unread (-1, errno
// EFBIG).
int ReadTextFile(const std::string& path, size_t limit, std::vector<uint8_t>* out);
// ReadTextFile for a system path; a second thread may call it.
int ReadNativeFile(const std::string& native_path, size_t limit, std::vector<uint8_t>* out);
// Writes a file so that a crash or a write error never leaves a torn file: the bytes go to a
// temporary file in the same folder, which is flushed and then renamed over the target. The new
// file takes the mode of the file it replaces; a file that did not exist gets 0666 less the
// umask. A symbolic link stays: the file it names is replaced. A target that is a device or a
// pipe is written through directly, never renamed over (a write error is a failure).
// Returns 0, or -1 with errno telling why (the previous file, if any, is unchanged).
int WriteFileAtomic(const std::string& path, const void* data, size_t size);
// True for the name of such a temporary file: "." + target name + ".tmp-" + six letters or
// digits. A writer holds a lock on its temporary file; one that was killed leaves it unlocked,
// and a later write into that folder removes it once it is a minute old (the first write of a
// run into a folder looks for such files, and later ones when a minute has passed since).
bool IsAtomicTempName(const std::string& name);

// A file being written through a temporary file in the target's folder.
struct AtomicFile {
  void* handle = nullptr;   // FILE* of the temporary file
  std::string temp_path;    // native
  std::string target_path;  // native, with the links on it followed
  bool failed = false;      // a write failed; commit will not replace the target
  bool direct = false;      // the target is a device or a pipe, written through (no temp_path)
  bool closed = false;      // written whole and closed by AtomicClose; waits for AtomicCommitAll
  int error = 0;            // errno of the first step that failed (the create, a write, the flush,
                            // the rename)
};
int AtomicCreate(const std::string& path, AtomicFile* file);
// AtomicCreate for a file the program names itself (see CheckOwnFileTarget, which it applies).
int AtomicCreateOwn(const std::string& path, AtomicFile* file);
int AtomicWrite(AtomicFile* file, const void* data, size_t size);
// Gives the new file the execute permission wherever it has the read permission: programs that
// an update brings must stay runnable. Returns 0, or -1 (no regular file being written).
int AtomicMakeExecutable(AtomicFile* file);
// Flushes, syncs and renames over the target. Returns 0, or -1 (temporary file removed).
int AtomicCommit(AtomicFile* file);
// AtomicCommit that keeps the file it replaces under the backup name (a system path): the
// backup becomes a second link to it, or a copy where the file system has none, and only then
// is the new file renamed into place, so the target is never missing. A backup that cannot be
// made does not stop the commit.
int AtomicCommitWithBackup(AtomicFile* file, const std::string& backup);
// Removes the temporary file; the target is untouched.
void AtomicAbort(AtomicFile* file);
// Flushes the temporary file, starts its writing to the disk and closes it, keeping it for
// AtomicCommitAll: a batch of thousands of files then holds none of them open. Returns 0, or -1
// (temporary file removed).
int AtomicClose(AtomicFile* file);
// Commits several files as one, all or none. Every temporary file is flushed and synced first,
// all of them together (one wait for the disk rather than one per file), and only then is each
// renamed over its target. A file a rename replaces is kept as a second link under a temporary
// name (a copy where the file system has no links) until every file is in place; if a step
// fails, the files renamed before are taken back (the replaced ones restored, the created ones
// removed). Devices and pipes among them are written through and cannot be taken back. Returns
// 0, or -1 with errno and *failed the index of the file that failed; no temporary file is left
// either way. Files closed by AtomicClose are opened again one at a time for their sync.
// With a journal (begun on the files' folder, commit_journal.h), the backup names and a commit
// line are recorded and synced before the first rename, so that a crash on the way is completed
// by the next batch there; the journal stays for the caller to end.
struct CommitJournal;
int AtomicCommitAll(AtomicFile* files, size_t count, size_t* failed,
                    CommitJournal* journal = nullptr);

// [SECTION] Files the program names itself
// The preferences and the session are the program's own: a symbolic link, a device or anything
// but a regular file at such a name was put there by someone else, and following it would read
// or replace another file (as root, any file of the system) or write onto a device. Returns 0
// when the name holds a regular file or nothing, -1 otherwise (errno ELOOP for a link, EISDIR
// for a folder, ENXIO for anything else).
int CheckOwnFileTarget(const std::string& path);
// WriteFileAtomic for such a file: a target CheckOwnFileTarget refuses is refused (-1 with its
// errno, nothing written), and the rename replaces the name itself, never a file a link names.
int WriteOwnFileAtomic(const std::string& path, const void* data, size_t size);

// [SECTION] Changing the file system
int DeleteFile(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);  // replaces an existing target
int CreateFolder(const std::string& path);  // fails when it exists or the parent is missing
// Creates the folder and every missing folder above it, as "mkdir -p" does; 0 when it is there.
int CreateFolderPath(const std::string& path);
int RemoveFolder(const std::string& path);  // empty folders only

// [SECTION] Program locks
// While a program runs it holds a shared advisory lock on its own executable, so that another
// program can tell whether it is still running by trying to open it "with exclusive sharing".
int HoldProgramLock(const std::string& executable_path);
// True when a running program holds its lock on the executable (a file that cannot be opened
// is held by none).
bool ProgramLockHeld(const std::string& executable_path);
// True when no running program holds the file (an exclusive lock could be taken and was
// released again) and the file can be opened.
bool CanOpenExclusive(const std::string& path);
