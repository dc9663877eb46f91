// Pack files: one gzip-compressed tar archive (libarchive) holding a JSON manifest and layer
// resources by category ("hair/cap.kfr"), and the strict checks every entry of one passes.
//
// A pack is outside input. Its reader takes the manifest first, then every entry in archive
// order, and refuses the whole pack at the first entry that is not a regular file of a known
// kind under a plain name: absolute names, "..", links of either kind, folders, devices,
// anything but "manifest.json" and "CATEGORY/NAME.kfr" are refused, as are names met twice
// (ignoring letter case, as the program matches names) and entries the manifest does not list.
// Every size is bounded before its bytes are taken: the entry count, each entry, the manifest
// and all bytes unpacked together, so a bomb stops within a few hundred kilobytes of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// [SECTION] Limits
// The manifest's entry name; it must come first.
constexpr char kPackManifestName[] = "manifest.json";
constexpr size_t kPackManifestMax = size_t{1} << 20;
// One resource file: a resource block and a thumbnail stay far below it, credits included.
constexpr size_t kPackEntryMax = size_t{1} << 18;
constexpr size_t kPackEntriesMax = 20000;
// All bytes the archive unpacks to, its tar headers included.
constexpr uint64_t kPackUnpackedMax = uint64_t{1} << 30;
// Longest file name of a resource entry: a character file keeps 255 bytes of a layer's name.
constexpr size_t kPackFileNameMax = 200;

// [SECTION] Failures
// Why a pack was refused; `entry` names the entry where one is concerned.
enum PackError {
  kPackOk = 0,
  kPackCantOpen,      // the file cannot be opened or read
  kPackDamaged,       // not a pack archive, or cut short
  kPackEntryOutside,  // an absolute name or one with ".."
  kPackEntryLink,     // a symbolic or hard link
  kPackEntryKind,     // a folder, device, or a file of no known kind or place
  kPackNotResource,   // a ".kfr" entry whose bytes are no readable resource
  kPackTooLarge,      // an entry, the manifest, the entry count or the whole beyond its limit
  kPackBadManifest,   // the manifest missing, not first, not JSON or not of the manifest's form
  kPackEntryTwice,    // a name met twice
  kPackNotListed,     // an entry the manifest does not list, or one it lists that is missing
  kPackCantWrite,     // writing a pack or into a set failed (errno kept by the caller)
};

struct PackFailure {
  int error = kPackOk;  // a PackError
  std::string entry;    // the entry concerned, "" for none
};

// [SECTION] Manifest
// What a pack says about itself. `contents` lists its resource entries as they are named in the
// archive, "CATEGORY/NAME.kfr", in archive order.
struct PackManifest {
  std::string name;     // 1 to 64 letters, digits, " ", ".", "-", "_"; no "." or " " first
  std::string version;  // 1 to 32 letters, digits, ".", "-", "_", "+"
  std::string author;   // free text, may be empty
  std::string licence;  // an SPDX identifier or free text, may be empty
  std::vector<std::string> contents;
};

bool PackNameFits(const std::string& name);
bool PackVersionFits(const std::string& version);
// Whether a free text field (author, licence) may be stored: a line of at most 1024 bytes
// without control characters.
bool PackTextFits(const std::string& text);

// The manifest's JSON bytes, and back. Parsing refuses anything but an object of the fields
// above (unknown keys are passed over, for later writers) whose values fit, with 1 to
// kPackEntriesMax contents, each a resource entry name. Returns 0, or -1 (*out untouched).
std::string EncodePackManifest(const PackManifest& manifest);
int ParsePackManifest(const uint8_t* data, size_t size, PackManifest* out);

// [SECTION] Entry names
// Sorts an entry name: kPackOk for a resource entry "CATEGORY/NAME.kfr" (CATEGORY one of the
// five folder names in small letters; NAME without "/", "\", ":", control characters, not
// beginning with "." and not the empty resource; at most kPackFileNameMax bytes), with
// *category and *file_name filled in; kPackEntryOutside for an absolute name or one with a ".."
// component; kPackEntryKind for any other.
int CheckPackEntryName(const std::string& name, int* category, std::string* file_name);

// [SECTION] Reading
// One resource of a pack as the reader hands it on.
struct PackItem {
  std::string entry;      // the archive's name, "hair/cap.kfr"
  int category = 0;       // a ResourceCategory
  std::string file_name;  // "cap.kfr"
};
// Called for each resource with its bytes (valid during the call), after the manifest was read
// into *manifest; returns 0 to go on, or -1 to stop the read (the failure it sets is kept, left
// kPackOk when it stopped for a reason of its own).
using PackTake = int (*)(void* context, const PackItem& item, const uint8_t* data, size_t size,
                         PackFailure* failure);

// Reads the pack at the native path, or from memory. Every resource entry is checked to read as
// a resource before it is handed on. Returns 0 when the whole pack was read and every entry was
// taken, or -1 with *failure filled in.
int ReadPackFile(const std::string& native_path, PackManifest* manifest, PackTake take,
                 void* context, PackFailure* failure);
int ReadPackMemory(const uint8_t* data, size_t size, PackManifest* manifest, PackTake take,
                   void* context, PackFailure* failure);

// [SECTION] Writing
// One file to put into a pack: its entry name and the native path of its bytes.
struct PackSource {
  std::string entry;
  std::string native_path;
};
// Writes the pack atomically (a failed write leaves any earlier file of that name): the
// manifest with its contents set to the sources' entries, then each source's bytes. Entries get
// mode 0644, time 0 and no owner, so that the same files give the same pack. Returns 0, or -1
// (*failure: kPackCantOpen for a source that cannot be read, kPackCantWrite with errno).
int WritePackFile(const std::string& native_out, PackManifest manifest,
                  const std::vector<PackSource>& sources, PackFailure* failure);
