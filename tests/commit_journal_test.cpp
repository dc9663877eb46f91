// The record of a batch commit: an export killed at any of its renames is completed whole by the
// next export into its folder, records a crash left at other moments are taken back, and a
// record's bytes from outside are read only as far as they keep its form.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/commit_journal.h"
#include "common/files.h"
#include "editor/export/engine_export.h"
#include "tests/support/test_support.h"

namespace {

// The rename after which the forked export ends, as a kill -9 would end it there.
size_t g_end_at_rename = 0;
void EndAtRename(size_t renamed) {
  if (renamed == g_end_at_rename) _exit(42);
}

// The folder's entries, by name.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<FolderEntry> entries;
  EXPECT_EQ(ListFolder(folder, "*", &entries), 0);
  std::vector<std::string> names;
  for (const FolderEntry& e : entries) names.push_back(e.name);
  return names;
}

const std::vector<ExportFile> kNewExport = {{"hero.png", {'n', '1'}},
                                            {"hero.tres", {'n', '2'}},
                                            {"hero_2.png", {'n', '3'}},
                                            {"hero_2.tres", {'n', '4'}}};

}  // namespace

// Two of the four files were there before; the export is ended right after each rename. The
// next export into the folder (of another file) completes the cut one before its own: every file
// new, no temporary file, backup or record left.
TEST(CommitJournal, AnExportKilledAtEachRenameIsCompletedByTheNextExportThere) {
  for (size_t k = 1; k <= kNewExport.size(); ++k) {
    TempProgramFolder dir;
    dir.Write("hero.png", "o1");
    dir.Write("hero_2.tres", "o4");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_end_at_rename = k;
      g_commit_rename_hook = EndAtRename;
      std::string failed;
      WriteExportFiles(dir.path, kNewExport, &failed);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "rename " << k;
    EXPECT_TRUE(FileExists(dir.path + kCommitJournalName)) << "rename " << k;

    std::string failed;
    ASSERT_EQ(WriteExportFiles(dir.path, {{"other.png", {'x'}}}, &failed), 0) << "rename " << k;
    for (size_t i = 0; i < kNewExport.size(); ++i)
      EXPECT_EQ(ReadFileText(dir.path + kNewExport[i].name),
                std::string("n").append(std::to_string(i + 1)))
          << "rename " << k;
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"hero.png", "hero.tres", "hero_2.png",
                                                         "hero_2.tres", "other.png"}))
        << "rename " << k;
  }
}

// Records a crash left before the renames, or while a failed batch put the old files back, are
// taken back to the old files; one that was committed is completed. The names are the batch's
// temporary files (".NAME.tmp-XXXXXX") and the backups of the files it replaces.
TEST(CommitJournal, ALeftRecordIsTakenBackOrCompletedAsItSays) {
  struct Case {
    const char* rule;
    const char* record;
    const char* temp_left;    // still a temporary file, or "" when it was renamed
    const char* backup_left;  // the old a.png's second link, or ""
    const char* a_png;        // what a.png holds afterwards
    bool b_png;               // whether b.png is there afterwards
  };
  const Case kCases[] = {
      {"killed while writing: taken back", "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\n",
       ".a.png.tmp-AAAAAA", "", "old", false},
      {"committed, nothing renamed: completed",
       "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\nbackup .a.png.tmp-KKKKKK\ncommit\n",
       ".a.png.tmp-AAAAAA", ".a.png.tmp-KKKKKK", "new", true},
      {"committed, a.png renamed: completed",
       "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\nbackup .a.png.tmp-KKKKKK\ncommit\n", "",
       ".a.png.tmp-KKKKKK", "new", true},
      {"undoing, a.png not yet put back: taken back",
       "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\nbackup .a.png.tmp-KKKKKK\ncommit\nundo\n",
       "", ".a.png.tmp-KKKKKK", "old", false},
      {"a commit cut short is no commit", "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\ncomm",
       ".a.png.tmp-AAAAAA", "", "old", false},
  };
  for (const Case& c : kCases) {
    TempProgramFolder dir;
    const bool a_renamed = !*c.temp_left;
    dir.Write("a.png", a_renamed ? "new" : "old");
    if (!a_renamed) dir.Write(c.temp_left, "new");
    if (*c.backup_left) dir.Write(c.backup_left, "old");
    dir.Write(".b.png.tmp-BBBBBB", "new");
    dir.Write(kCommitJournalName, std::string("velmor commit record 1\n") + c.record);
    ASSERT_EQ(RecoverCommitJournal(dir.path), 0) << c.rule;
    EXPECT_EQ(ReadFileText(dir.path + "a.png"), c.a_png) << c.rule;
    EXPECT_EQ(FileExists(dir.path + "b.png"), c.b_png) << c.rule;
    std::vector<std::string> expected = {"a.png"};
    if (c.b_png) expected.push_back("b.png");
    EXPECT_EQ(Names(dir.path), expected) << c.rule;
  }
}

// What a record from outside may name: only temporary files' names of the folder; a line of
// another form ends the reading, and bytes that do not begin as a record are none.
TEST(CommitJournal, RecordsAreReadOnlyAsFarAsTheyKeepTheirForm) {
  struct Case {
    const char* rule;
    std::string bytes;
    int result;
    size_t temps;
    bool committed;
  };
  const std::string head = "velmor commit record 1\n";
  const Case kCases[] = {
      {"no header", "temp .a.tmp-AAAAAA\n", -1, 0, false},
      {"a temporary file's name", head + "temp .a.tmp-AAAAAA\ncommit\n", 0, 1, true},
      {"a name into another folder", head + "temp ../.a.tmp-AAAAAA\ncommit\n", 0, 0, false},
      {"a name of another form", head + "temp a.png\ncommit\n", 0, 0, false},
      {"a temporary file of the folder itself", head + "temp ...tmp-AAAAAA\ncommit\n", 0, 0, false},
      {"a temp after the commit", head + "commit\ntemp .a.tmp-AAAAAA\n", 0, 0, true},
      {"an undo before the commit", head + "undo\ncommit\n", 0, 0, false},
      {"a line cut short", head + "temp .a.tmp-AAAAAA", 0, 0, false},
  };
  for (const Case& c : kCases) {
    CommitRecord record;
    EXPECT_EQ(ParseCommitRecord(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(),
                                &record),
              c.result)
        << c.rule;
    EXPECT_EQ(record.temps.size(), c.temps) << c.rule;
    EXPECT_EQ(record.committed, c.committed) << c.rule;
  }
}
