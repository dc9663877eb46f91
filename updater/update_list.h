// The tree scan, updatelist.ini with its backup, and the name of a package with its checksum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file or directory of the installation tree. A directory has size 0 and date 0.
struct ScanRecord {
  std::string path;  // relative, backslashes, no leading ".\"
  int64_t size;      // bytes
  int64_t date;      // date value of the last-write time
};

bool IsDirectoryRecord(const ScanRecord& record);
// "path/size/date" as updatelist.ini holds it; "path/0/0" for a directory.
std::string ScanRecordText(const ScanRecord& record);
// Splits a line at "/" into path, size and date (decimal; 0 where a field is missing).
ScanRecord ParseScanRecord(const std::string& line);

// Walks the installation directory; a directory's record precedes everything below it.
void ScanTree(std::vector<ScanRecord>* list);
// Backs up updatelist.ini to updatelist.ini.bak and writes the list anew, without the record of
// Velmor.Updater.exe.NEW. Returns 0, or -1 when the list cannot be written (the backup stays).
int WriteUpdateList(const std::vector<ScanRecord>& list);
// Reads updatelist.ini. Returns 0, or -1 when it cannot be opened.
int ReadUpdateList(std::vector<ScanRecord>* list);

// Splits text into lines at CR LF, a lone CR or a lone LF; a last line without end counts.
void SplitLines(const std::string& text, std::vector<std::string>* lines);

// "<date> <CRC in upper-case hex>.update".
std::string PackageName(const std::string& date_text, uint32_t crc);
// The checksum field of a package name (characters 10 to 17); 0 when it carries none.
uint32_t ChecksumField(const std::string& name);
