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
// Links are never descended into (two links to each other would make the walk endless, one to
// "/" would walk the whole system); a link to a file counts as that file only when the file lies
// inside the installation, so that no outside file enters a package. The links left out go to
// `skipped` when it is given. The temporary files of interrupted writes are left out too.
void ScanTree(std::vector<ScanRecord>* list, std::vector<std::string>* skipped = nullptr);
// Logs "Don't follow link: " + path (icon 0) for each link the scan left out.
void LogSkippedLinks(const std::vector<std::string>& skipped);
// Writes updatelist.ini anew, without the record of Velmor.Updater.exe.NEW, and keeps the
// previous list as updatelist.ini.bak. Returns 0, or -1 when the list cannot be written (the
// list and its backup then stay as they were).
int WriteUpdateList(const std::vector<ScanRecord>& list);
// Reads updatelist.ini. Returns 0, or -1 when it cannot be opened.
int ReadUpdateList(std::vector<ScanRecord>* list);

// Splits text into lines at CR LF, a lone CR or a lone LF; a last line without end counts.
void SplitLines(const std::string& text, std::vector<std::string>* lines);

// "<date> <CRC in upper-case hex>.update".
std::string PackageName(const std::string& date_text, uint32_t crc);
// The checksum field of a package name (characters 10 to 17); 0 when it carries none.
uint32_t ChecksumField(const std::string& name);
