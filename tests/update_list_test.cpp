// Date values, package names and checksum fields, the tree scan and updatelist.ini.
#include "updater/update_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/files.h"
#include "tests/support/test_support.h"
#include "updater/date_value.h"

namespace {

std::vector<std::string> Texts(const std::vector<ScanRecord>& list) {
  std::vector<std::string> texts;
  for (const ScanRecord& r : list) texts.push_back(ScanRecordText(r));
  return texts;
}

// 2004-12-24 12:00:00 UTC.
constexpr int64_t kChristmasNoonUtc = 1103889600;

}  // namespace

// [SECTION] Date values

TEST(DateValue, IsUtcPlusOneHourAndMinusOneBefore1970) {
  EXPECT_EQ(DateValueFromUtc(kChristmasNoonUtc), 1103893200);
  EXPECT_EQ(FormatDateValue(1103893200), "24.12.2004 13:00:00");
  // 23:30 UTC lies on the next calendar day.
  EXPECT_EQ(FormatDateValue(DateValueFromUtc(kChristmasNoonUtc + 11 * 3600 + 1800)),
            "25.12.2004 00:30:00");
  EXPECT_EQ(DateValueFromUtc(-1), -1);
  EXPECT_EQ(FormatDateValue(DateValueFromUtc(0) + 5 * 3600 + 5 * 60 + 9), "01.01.1970 06:05:09");
}

TEST(DateValue, FileDatesRoundTripAndNeedReadWriteAccess) {
  TempProgramFolder dir;
  dir.Write("Body\\X.kfr", "x");
  ASSERT_EQ(SetFileDate("body\\x.kfr", 1103893209), 0);
  EXPECT_EQ(FileDate("body\\x.kfr"), 1103893209);
  EXPECT_EQ(LastWriteDateValue("BODY\\X.KFR"), 1103893209);
  EXPECT_EQ(FileDate("missing.kfr"), 0);
  EXPECT_EQ(FileDate("body"), 0);  // no regular file
  if (geteuid() != 0) {            // root opens read-only files all the same
    chmod((dir.path + "Body/X.kfr").c_str(), 0444);
    EXPECT_EQ(FileDate("body\\x.kfr"), 0);
  }
}

TEST(DateValue, PackageKeysFromTheNameDate) {
  struct Case {
    const char* name;
    int64_t key;
  } cases[] = {
      {"04-12-24 1A2B3C4D.update", CalendarDateValue(2004, 12, 24)},
      {"69-01-01.update", CalendarDateValue(2069, 1, 1)},
      {"70-01-01.update", 0},
      {"99_12x31 x.update", CalendarDateValue(1999, 12, 31)},  // separators are skipped as is
      {"04-2-29x.update", CalendarDateValue(2004, 2, 29)},     // one digit ends a field early
      {"03-02-29.update", -1},                                 // no leap year
      {"04-13-01.update", -1},
      {"04-00-10.update", -1},
      {"04-04-31.update", -1},
      {"update.update", -1},
      {"x.update", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(PackageDateKey(c.name), c.key) << c.name;
  EXPECT_EQ(CalendarDateValue(2004, 12, 24), 1103846400);
}

TEST(DateValue, BuildDateAndDecimalFields) {
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(BuildDateText(kChristmasNoonUtc), "04-12-24");
  EXPECT_EQ(BuildDateText(946684800), "00-01-01");
  EXPECT_EQ(ParseDecimal("1103893200"), 1103893200);
  EXPECT_EQ(ParseDecimal(" 12abc"), 12);
  EXPECT_EQ(ParseDecimal("abc"), 0);
  EXPECT_EQ(ParseDecimal(""), 0);
  EXPECT_EQ(ParseDecimal("-5"), -5);
}

// [SECTION] Package names

TEST(PackageName, ChecksumFieldReadsCharactersTenToSeventeen) {
  struct Case {
    const char* name;
    uint32_t crc;
  } cases[] = {
      {"04-12-24 1A2B3C.update", 0x1A2B3C},  // fewer than eight digits, ".update" ends it
      {"04-12-24 1a2b3c4d.update", 0x1A2B3C4D},
      {"04-12-24 FFFFFFFF.update", 0xFFFFFFFF},
      {"04-12-24.update", 0},
      {"04-12-24 $ABC.update", 0xABC},
      {"04-12-24 AB CD.update", 0xABCD},  // blanks are skipped
      {"04-12-24 123456789.update", 0x12345678},
      {"short", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChecksumField(c.name), c.crc) << c.name;
  EXPECT_EQ(PackageName("04-12-24", 0x1A2B3C), "04-12-24 1A2B3C.update");
  EXPECT_EQ(ChecksumField(PackageName("04-12-24", 0x0000ABCD)), 0xABCDu);
}

// [SECTION] Tree scan and list

TEST(TreeScan, LeavesOutTheUpdaterItsListsImagesAndDotFolders) {
  TempProgramFolder dir;
  for (const char* f : {"Velmor.EX.exe", "Velmor.Updater.exe", "updatelist.ini", "readme.bmp",
                        "body\\hair.kfr", "Velmor.EX.ini", "update_todo.ini", "x.ZKFL", "a.Update",
                        "update", ".hidden", ".git\\config", "art\\.keep", "b.ico"})
    dir.Write(f, "12345");
  dir.MakeFolder("empty");
  ASSERT_EQ(SetFileDate("body\\hair.kfr", 1103893200), 0);
  std::vector<ScanRecord> list;
  ScanTree(&list);
  std::vector<std::string> texts = Texts(list);
  std::vector<std::string> paths;
  for (const ScanRecord& r : list) paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{".hidden", "art", "body", "empty", "Velmor.EX.exe",
                                             "art\\.keep", "body\\hair.kfr"}));
  EXPECT_EQ(texts[2], "body/0/0");
  EXPECT_EQ(texts[6], "body\\hair.kfr/5/1103893200");
}

TEST(TreeScan, DirectoryRecordPrecedesEverythingBelowIt) {
  TempProgramFolder dir;
  dir.Write("a\\b\\c\\d.txt", "x");
  dir.Write("z.txt", "x");
  std::vector<ScanRecord> list;
  ScanTree(&list);
  std::vector<std::string> paths;
  for (const ScanRecord& r : list) paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"a", "z.txt", "a\\b", "a\\b\\c", "a\\b\\c\\d.txt"}));
}

TEST(UpdateList, WritesCrLfLinesWithoutTheNewUpdaterAndKeepsTheBackup) {
  TempProgramFolder dir;
  std::vector<ScanRecord> first = {{"Velmor.EX.exe", 10, 1103893200},
                                   {"velmor.updater.exe.new", 20, 1103893200},
                                   {"body", 0, 0}};
  ASSERT_EQ(WriteUpdateList(first), 0);
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"),
            "Velmor.EX.exe/10/1103893200\r\nbody/0/0\r\n");
  std::vector<ScanRecord> second = {{"other", 0, 0}};
  ASSERT_EQ(WriteUpdateList(second), 0);
  ASSERT_EQ(WriteUpdateList(second), 0);
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini.bak"), "other/0/0\r\n");
  std::vector<ScanRecord> read;
  ASSERT_EQ(ReadUpdateList(&read), 0);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(IsDirectoryRecord(read[0]));
}

// The new list is written in full before the old one becomes the backup: when it cannot be
// written (here a file-size limit, as on a full disk), the list and its backup stay as they were.
TEST(UpdateList, ListThatCannotBeWrittenLeavesTheOldListAndBackup) {
  TempProgramFolder dir;
  dir.Write("updatelist.ini", "old/0/0\r\n");
  dir.Write("updatelist.ini.bak", "older/0/0\r\n");
  std::vector<ScanRecord> big;
  for (int i = 0; i < 200; ++i) big.push_back({"folder" + std::to_string(i), 0, 0});
  int written = 0;
  {
    FileSizeLimit limit(512);
    written = WriteUpdateList(big);
  }
  EXPECT_EQ(written, -1);
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"), "old/0/0\r\n");
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini.bak"), "older/0/0\r\n");
  // Written, the old list is the backup and no longer shares anything with the new one.
  ASSERT_EQ(WriteUpdateList({{"new", 0, 0}}), 0);
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini"), "new/0/0\r\n");
  EXPECT_EQ(ReadFileText(dir.path + "updatelist.ini.bak"), "old/0/0\r\n");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 2u);
}

TEST(UpdateList, ReadsLinesWithAnyEndAndMissingFields) {
  TempProgramFolder dir;
  dir.Write("updatelist.ini", "a.txt/5/99\rb\\c.txt/7/100\nd/0/0\r\n\r\ne.txt/3");
  std::vector<ScanRecord> list;
  ASSERT_EQ(ReadUpdateList(&list), 0);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(ScanRecordText(list[1]), "b\\c.txt/7/100");
  EXPECT_TRUE(IsDirectoryRecord(list[2]));
  EXPECT_EQ(ScanRecordText(list[3]), "e.txt/3/0");
  TempProgramFolder empty;
  EXPECT_EQ(ReadUpdateList(&list), -1);
}

// A list far beyond any installation's (sparse, 1 GiB) is refused unread, as a missing one is,
// without reserving what it claims; one of a large installation is still read.
TEST(UpdateList, HugeListIsRefusedUnread) {
  TempProgramFolder dir;
  dir.Write("updatelist.ini", "a.txt/5/99\r\n");
  ASSERT_EQ(truncate((dir.path + "updatelist.ini").c_str(), off_t{1} << 30), 0);
  std::vector<ScanRecord> list;
  const long before = PeakMemoryKilobytes();
  EXPECT_EQ(ReadUpdateList(&list), -1);
  EXPECT_LT(PeakMemoryKilobytes() - before, 64 * 1024);
  EXPECT_TRUE(list.empty());
  std::string large;
  for (int i = 0; i < 50000; ++i)
    large += "set\\body\\resource" + std::to_string(i) + ".kfr/1234/1103893200\r\n";
  ASSERT_GT(large.size(), kTextFileMax);
  dir.Write("updatelist.ini", large);
  ASSERT_EQ(ReadUpdateList(&list), 0);
  EXPECT_EQ(list.size(), 50000u);
}

// A file name holding "\" would be listed as a path into folders that do not exist; the scan
// leaves it out.
TEST(TreeScan, NamesHoldingABackslashAreLeftOut) {
  TempProgramFolder dir;
  dir.Write("a.txt", "x");
  ASSERT_EQ(std::rename((dir.path + "a.txt").c_str(), (dir.path + "..\\b.txt").c_str()), 0);
  dir.Write("c.txt", "x");
  std::vector<ScanRecord> list;
  ScanTree(&list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, "c.txt");
}

TEST(UpdateList, ScanAndListRoundTrip) {
  TempProgramFolder dir;
  dir.Write("Velmor.EX.exe", "exe");
  dir.Write("body\\a.kfr", "aa");
  dir.Write("Velmor.Updater.exe.NEW", "new");
  std::vector<ScanRecord> scan, read;
  ScanTree(&scan);
  ASSERT_EQ(WriteUpdateList(scan), 0);
  ASSERT_EQ(ReadUpdateList(&read), 0);
  std::vector<std::string> expected;
  for (const ScanRecord& r : scan)
    if (r.path != "Velmor.Updater.exe.NEW") expected.push_back(ScanRecordText(r));
  EXPECT_EQ(Texts(read), expected);
  EXPECT_EQ(scan.size(), read.size() + 1);  // the .NEW file is scanned but not listed
}
