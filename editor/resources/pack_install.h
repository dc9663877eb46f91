// Installing packs into a set, removing them, listing them, and the journal that makes each of
// those all or nothing.
//
// A set keeps the record of each installed pack as "packs/NAME.json": the manifest's name,
// version, author and licence, and every file the pack put into the set with its size and
// CRC-32, so that removing takes out exactly those files and keeps one changed since.
//
// An install reads the pack's manifest first and decides from it where every file goes before
// anything of the set changes; it writes that plan as the journal (".velmor-pack-journal",
// atomically), then each resource as it is read and checked, each file made only where no file
// of that name was. Once every file is on the disk it writes
// the record, which makes the install whole, and removes the journal. A pack refused on the
// way (a damaged entry after good ones) takes back the files it wrote. A removal writes its
// journal too, then deletes the files and the record. A run killed on the way leaves the journal,
// by which the next pack command on the set or the editor's next start completes it (a removal,
// or an install whose record was written) or takes it back (an install without its record), so
// the set is always either the old one or the new one. Only one pack command at a time works on
// a set (a lock on ".velmor-pack-lock").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/resources/pack_archive.h"

constexpr char kPackRecordFolder[] = "packs";
constexpr char kPackJournalName[] = ".velmor-pack-journal";
constexpr char kPackLockName[] = ".velmor-pack-lock";
// Largest record or journal read back: every entry of the largest pack with room to spare.
constexpr size_t kPackRecordMax = size_t{8} << 20;

// One file a pack put into a set.
struct PackInstalledFile {
  std::string path;   // "hair/cap.kfr": the category folder as the set names it, "/", the file
  std::string entry;  // the pack's entry it came from, "hair/cap.kfr" (differs when renamed)
  uint64_t size = 0;
  uint32_t crc = 0;  // zlib's CRC-32 of its bytes
};

// What a set records of an installed pack.
struct PackRecord {
  PackManifest manifest;  // contents left empty: the files tell what was installed
  std::vector<PackInstalledFile> files;
};

// What an install or removal did or why it did nothing; the messages are made from it.
struct PackOutcome {
  PackFailure failure;                  // kPackOk when it was done
  int system_error = 0;                 // errno of a failed write into the set
  std::string pack;                     // "NAME VERSION"
  std::vector<PackInstalledFile> done;  // installed, or removed
  std::vector<std::string> duplicates;  // entries whose names the set holds already
  std::vector<std::string> kept;        // files a removal kept: changed since the install
  bool already_installed = false;       // a pack of the name is installed (nothing done)
  bool not_installed = false;           // no pack of the name is installed (nothing done)
};

// How duplicates of names the set holds already are met.
enum PackDuplicates {
  kPackRefuseDuplicates = 0,  // nothing is installed; the outcome names them
  kPackRenameDuplicates,      // each gets the first free name "NAME-2.kfr", "NAME-3.kfr" ...
};

// The set folder is a native path. Each returns 0 when done, or -1 with the outcome telling
// why; the set is unchanged then.
int InstallPack(const std::string& native_set, const std::string& native_pack, int duplicates,
                PackOutcome* outcome);
int RemovePack(const std::string& native_set, const std::string& name, PackOutcome* outcome);
// The records of the set's installed packs, sorted by name, after completing or taking back
// what a journal left there says; records that cannot be read are left out. Returns 0, or -1
// when the set cannot be listed.
int ListInstalledPacks(const std::string& native_set, std::vector<PackRecord>* out);
// Completes or takes back what a journal left in the set by a run that was killed says. Returns 0
// (nothing left, or dealt with), or -1 (another pack command holds the set, or the set cannot be
// written).
int RecoverPackJournal(const std::string& native_set);

// The sources of a pack from a folder of category folders ("hair/", ...): every "*.kfr" file
// of each, in the order the categories and the listings give, named "CATEGORY/NAME.kfr".
// Returns 0, or -1 (*failure: kPackNotResource for a file that is no readable resource,
// kPackEntryTwice for names of one category that differ only in case, kPackEntryKind for a
// name a pack cannot hold, kPackTooLarge for too many, kPackCantOpen for none at all).
int CollectPackSources(const std::string& native_folder, std::vector<PackSource>* out,
                       PackFailure* failure);

// The record's JSON bytes, and back; parsing refuses any file path that is no resource entry
// name, so a record never names a file outside the set's category folders.
std::string EncodePackRecord(const PackRecord& record);
int ParsePackRecord(const uint8_t* data, size_t size, PackRecord* out);

// The message of an outcome, in UI texts: what was installed or removed (renamed files named
// with their new names), or why nothing was. `removed` tells which of the two was asked.
std::string PackOutcomeText(const PackOutcome& outcome, bool removed);
// The message of a refusal of the pack alone, without the "Nothing was changed." line.
std::string PackFailureText(const PackFailure& failure);

// A test may end the process at a step of an install or removal: "journal" once the journal is
// written, "written" after each file written into the set, "moved" after each file a removal
// deleted (or kept), "record" once the record is written or removed. Null outside tests.
extern void (*g_pack_step_hook)(const char* step, size_t index);
