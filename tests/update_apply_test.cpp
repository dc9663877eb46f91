// Applying packages: search order, verification, the script rules, the four item kinds with
// their log texts, the newer-file rule and the closing question.
#include "updater/package_apply.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/hooks.h"
#include "editor/shell/startup.h"
#include "updater/update_run.h"
#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/date_value.h"

namespace {

constexpr int64_t kOld = 1103893200;  // 24.12.2004 13:00:00
constexpr int64_t kNew = 1104000000;
constexpr int64_t kFuture = 2000000000;  // later than any file the tests write

struct ApplyTest : ::testing::Test {
  void SetUp() override {
    RecordHooks();
    InstallUpdateRecorder();
    ResetAnswerForAll();
  }
  void TearDown() override { ResetUpdateLogHooks(); }
  const std::vector<std::string>& Log() { return TheUpdateRecord().log; }
  TempProgramFolder dir;
};

std::string Read(const TempProgramFolder& dir, const std::string& relative) {
  return ReadFileText(dir.path + relative);
}

}  // namespace

// [SECTION] Finding packages

TEST_F(ApplyTest, PackagesInDateOrderInvalidDatesFirstSameDayInListingOrder) {
  for (const char* name : {"04-12-24 1A2B3C4D.update", "04-11-30 9F0E0D0C.update",
                           "04-11-30 0A.update", "nodate.update", "04-02-30 1.update", "x.txt"})
    dir.Write(name, "p");
  dir.MakeFolder("04-01-01 5.update");
  std::vector<FoundPackage> found;
  FindPackages(&found);
  std::vector<std::string> names;
  for (const FoundPackage& p : found) names.push_back(p.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"04-02-30 1.update", "nodate.update", "04-11-30 0A.update",
                                      "04-11-30 9F0E0D0C.update", "04-12-24 1A2B3C4D.update"}));
  EXPECT_EQ(found[0].key, -1);
  EXPECT_EQ(found[4].key, CalendarDateValue(2004, 12, 24));
}

// [SECTION] One package, every item kind

TEST_F(ApplyTest, RunsEveryItemKindWithItsLogTexts) {
  dir.Write("old.txt", "old");
  dir.Write("gone\\sub\\.keep", "");
  std::string script =
      "/CreateDirectory\r\nbody\r\nbody\\sub\r\n/UpdateFiles\r\nbody\\sub\\a.kfr/" +
      std::to_string(kOld) + "\r\ndeep\\er\\b.txt/" + std::to_string(kNew) +
      "\r\n/DeleteFiles\r\nold.txt\r\nmissing.txt\r\n/RemoveDirecctory\r\ngone\\sub\r\ngone\r\n"
      "/End\r\nignored\\after\\end\r\n";
  std::string name = MakePackage("04-12-24", script, {"AAA", "BB"});
  ASSERT_EQ(ApplyPackage(name, PackageDateKey(name)), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "2 Updatefile: " + name,
                       "1 CRC-Checksum: OK",
                       "1 Create directory: body",
                       "1 Create directory: body\\sub",
                       "1 Update file: body\\sub\\a.kfr",
                       "1 Update file: deep\\er\\b.txt",
                       "1 Delete file: old.txt",
                       "0 Can't delete file: missing.txt",
                       "1 Remove directory: gone\\sub",
                       "1 Remove directory: gone",
                   }));
  EXPECT_EQ(
      TheUpdateRecord().status,
      (std::vector<std::string>{"Create directory: body", "Create directory: body\\sub",
                                "Update file: body\\sub\\a.kfr", "Update file: deep\\er\\b.txt",
                                "Delete file: old.txt", "Delete file: missing.txt",
                                "Remove directory: gone\\sub", "Remove directory: gone"}));
  EXPECT_EQ(Read(dir, "body/sub/a.kfr"), "AAA");
  EXPECT_EQ(Read(dir, "deep/er/b.txt"), "BB");
  EXPECT_EQ(LastWriteDateValue("body\\sub\\a.kfr"), kOld);
  EXPECT_EQ(LastWriteDateValue("deep\\er\\b.txt"), kNew);
  EXPECT_FALSE(FileExists("old.txt"));
  EXPECT_FALSE(FolderExists("gone"));
  EXPECT_FALSE(FileExists("update_todo.ini"));
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(ApplyTest, ScriptRulesHeadersInAnyCasePrefixUnknownHeadersAndLoneLineEnds) {
  std::string script = "before\\header.txt\n/UPDATEFILES\r.\\a.txt/" + std::to_string(kOld) +
                       "\n/Comment\nb.txt\n/createdirectory\r\n.\\dir\n/updateFiles\nc.txt";
  std::string name = MakePackage("04-12-24", script, {"a", "b", "c", "unused"});
  ASSERT_EQ(ApplyPackage(name, PackageDateKey(name)), 0);
  EXPECT_EQ(Read(dir, "a.txt"), "a");
  EXPECT_EQ(Read(dir, "b.txt"), "b");  // an unknown header keeps the update section
  EXPECT_EQ(Read(dir, "c.txt"), "c");  // sections repeat; the last line needs no end
  EXPECT_TRUE(FolderExists("dir"));
  EXPECT_FALSE(FileExists("before\\header.txt"));
  EXPECT_FALSE(FolderExists("before"));
}

TEST_F(ApplyTest, UpdateLineWithoutDateTakesThePackageDate) {
  std::string name =
      MakePackage("04-12-24", "/UpdateFiles\r\nbody\\x.kfr\r\ny.kfr/zz\r\n", {"x", "y"}, false);
  ASSERT_EQ(ApplyPackage(name, PackageDateKey(name)), 0);
  EXPECT_EQ(Log()[1], "0 No CRC found");
  EXPECT_EQ(LastWriteDateValue("body\\x.kfr"), CalendarDateValue(2004, 12, 24));
  EXPECT_EQ(LastWriteDateValue("y.kfr"), CalendarDateValue(2004, 12, 24));
}

TEST_F(ApplyTest, AlteredPackageShowsTheMismatchAndTouchesNothing) {
  dir.Write("keep.txt", "keep");
  std::string name =
      MakePackage("04-12-24", "/UpdateFiles\r\nkeep.txt\r\n/DeleteFiles\r\nkeep.txt\r\n", {"new"});
  uint32_t expected = ChecksumField(name);
  std::string bytes = Read(dir, name);
  bytes[bytes.size() - 1] ^= 0x40;
  dir.Write(name, bytes);
  uint32_t computed = Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string pair = HexUpper(expected) + "<>" + HexUpper(computed);
  EXPECT_EQ(ApplyPackage(name, 0), -2);
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"2 Updatefile: " + name, "0 CRC-Checksum-error:" + pair}));
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].title, "Velmor.Updater");
  EXPECT_EQ(RecordedMessages()[0].text, "CRC-Checksum-Error!\r" + pair + "\rNo Update!");
  EXPECT_EQ(Read(dir, "keep.txt"), "keep");
  EXPECT_FALSE(FileExists("update_todo.ini"));
}

TEST_F(ApplyTest, PackagesThatCannotBeReadOrOpened) {
  // A name with a checksum but no bytes: the size notice, then the container has no script.
  dir.Write("04-12-24 ABC.update", "");
  EXPECT_EQ(ApplyPackage("04-12-24 ABC.update", 0), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"2 Updatefile: 04-12-24 ABC.update",
                                             "0 CRC-Checksum:filesize-error",
                                             "0 Can't open: update_todo.ini"}));
  TheUpdateRecord().log.clear();
  EXPECT_EQ(ApplyPackage("04-12-25.update", 0), -1);  // missing: the container cannot open
  EXPECT_EQ(Log(), (std::vector<std::string>{"2 Updatefile: 04-12-25.update", "0 No CRC found"}));
}

TEST_F(ApplyTest, FailingItemsAreLoggedAndTheRunGoesOn) {
  dir.MakeFolder("exists");
  dir.Write("full\\file.txt", "x");
  dir.MakeFolder("blocked.txt");  // a folder where a file should go
  std::string name = MakePackage(
      "04-12-24",
      "/CreateDirectory\r\nexists\r\nno\\parent\r\n/UpdateFiles\r\nblocked.txt\r\nfine.txt\r\n"
      "/RemoveDirecctory\r\nfull\r\nnothere\r\n",
      {"blocked", "fine"});
  ASSERT_EQ(ApplyPackage(name, 0), 0);
  EXPECT_TRUE(Logged("0 Can't create directory: exists"));
  EXPECT_TRUE(Logged("0 Can't create directory: no\\parent"));
  EXPECT_TRUE(Logged("0 Can't update file: blocked.txt"));
  EXPECT_TRUE(Logged("1 Update file: fine.txt"));
  EXPECT_EQ(Read(dir, "fine.txt"), "fine");  // the failed line still took its block
  EXPECT_TRUE(Logged("0 Don't remove directory: full"));
  EXPECT_TRUE(Logged("0 Don't remove directory: nothere"));
  EXPECT_TRUE(FileExists("full\\file.txt"));
}

TEST_F(ApplyTest, LineWithoutBlockKeepsTheFile) {
  dir.Write("a.txt", "old a");
  dir.Write("b.txt", "old b");
  std::string name = MakePackage("04-12-24", "/UpdateFiles\r\na.txt\r\nb.txt\r\n", {"new a"});
  ASSERT_EQ(ApplyPackage(name, kFuture), 0);
  EXPECT_EQ(Read(dir, "a.txt"), "new a");
  EXPECT_EQ(Read(dir, "b.txt"), "old b");
  EXPECT_TRUE(Logged("0 Can't update file: b.txt"));
}

TEST_F(ApplyTest, NamesMatchIgnoringCase) {
  dir.Write("Body\\Hair.KFR", "old");
  dir.Write("Body\\Gone.txt", "x");
  std::string name = MakePackage(
      "04-12-24", "/UpdateFiles\r\nBODY\\HAIR.kfr\r\n/DeleteFiles\r\nbody\\GONE.TXT\r\n", {"new"});
  ASSERT_EQ(ApplyPackage(name, kFuture), 0);
  EXPECT_EQ(Read(dir, "Body/Hair.KFR"), "new");
  EXPECT_FALSE(FileExists("Body\\Gone.txt"));
  std::vector<FolderEntry> entries;
  ListFolder(".", "*", &entries);
  ASSERT_EQ(entries.size(), 2u);  // no second folder of another case beside the package
  EXPECT_EQ(entries[1].name, "Body");
  ListFolder("body", "*", &entries);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(ApplyTest, DirectoryWithOnlyDotFilesIsEmptyButDotFoldersStay) {
  dir.Write("a\\.keep", "x");
  dir.Write("b\\.git\\HEAD", "x");
  std::string name = MakePackage("04-12-24", "/RemoveDirecctory\r\na\\\r\nb\r\n", {});
  ASSERT_EQ(ApplyPackage(name, 0), 0);
  EXPECT_TRUE(Logged("1 Remove directory: a"));
  EXPECT_FALSE(FolderExists("a"));
  EXPECT_TRUE(Logged("0 Can't remove directory: b"));
  EXPECT_TRUE(FileExists("b\\.git\\HEAD"));
}

// [SECTION] The newer-file rule

TEST_F(ApplyTest, NewerFileAnswersAndTheBlocksStayInStep) {
  struct Case {
    const char* title;
    int answer;
    const char* a_after;  // a.txt is newer on disk than in the package
  } cases[] = {
      {"yes installs", kNewerYes, "pkg a"},
      {"yes-all installs", kNewerYesAll, "pkg a"},
      {"no keeps", kNewerNo, "disk a"},
      {"no-all keeps", kNewerNoAll, "disk a"},
  };
  for (const Case& c : cases) {
    TempProgramFolder fresh;
    InstallUpdateRecorder();
    ResetAnswerForAll();
    fresh.Write("a.txt", "disk a");
    fresh.Write("older.txt", "disk older");
    SetFileDate("a.txt", kNew);
    SetFileDate("older.txt", kOld - 10);
    std::string name = MakePackage("04-12-24",
                                   "/UpdateFiles\r\na.txt/" + std::to_string(kOld) +
                                       "\r\nolder.txt/" + std::to_string(kOld) + "\r\n",
                                   {"pkg a", "pkg older"});
    TheUpdateRecord().answers = {c.answer};
    ASSERT_EQ(ApplyPackage(name, 0), 0) << c.title;
    EXPECT_EQ(
        TheUpdateRecord().questions,
        (std::vector<std::string>{"a.txt|" + std::to_string(kNew) + "|" + std::to_string(kOld)}))
        << c.title;
    EXPECT_EQ(ReadFileText(fresh.path + "a.txt"), c.a_after) << c.title;
    EXPECT_EQ(ReadFileText(fresh.path + "older.txt"), "pkg older") << c.title;  // no question
    bool kept = std::string(c.a_after) == "disk a";
    EXPECT_TRUE(Logged(kept ? "0 Don't update file: a.txt" : "1 Update file: a.txt")) << c.title;
    if (kept) {
      EXPECT_EQ(LastWriteDateValue("a.txt"), kNew) << c.title;
    }
  }
}

TEST_F(ApplyTest, AnswerForAllHoldsForLaterPackages) {
  for (int answer : {kNewerYesAll, kNewerNoAll}) {
    TempProgramFolder fresh;
    InstallUpdateRecorder();
    ResetAnswerForAll();
    for (const char* f : {"a.txt", "b.txt", "c.txt"}) {
      fresh.Write(f, "disk");
      SetFileDate(f, kNew);
    }
    std::string date = std::to_string(kOld);
    std::string first = MakePackage(
        "04-12-23", "/UpdateFiles\r\na.txt/" + date + "\r\nb.txt/" + date + "\r\n", {"pkg", "pkg"});
    std::string second = MakePackage("04-12-24", "/UpdateFiles\r\nc.txt/" + date + "\r\n", {"pkg"});
    TheUpdateRecord().answers = {answer};
    ApplyPackage(first, 0);
    ApplyPackage(second, 0);
    EXPECT_EQ(TheUpdateRecord().questions.size(), 1u);
    for (const char* f : {"a.txt", "b.txt", "c.txt"})
      EXPECT_EQ(ReadFileText(fresh.path + f), answer == kNewerYesAll ? "pkg" : "disk") << f;
  }
}

// [SECTION] Empty files and the closing question

TEST_F(ApplyTest, EmptyBlockCreatesAnEmptyFile) {
  dir.Write("empty.txt", "was full");
  std::string name =
      MakePackage("04-12-24", "/UpdateFiles\r\nempty.txt\r\nnext.txt\r\n", {"", "n"});
  ASSERT_EQ(ApplyPackage(name, kFuture), 0);
  EXPECT_TRUE(Logged("1 Update file: empty.txt"));
  EXPECT_EQ(FileSize("empty.txt"), 0);
  EXPECT_EQ(Read(dir, "next.txt"), "n");
}

TEST_F(ApplyTest, ClosingQuestionDeletesEveryFoundPackageOnYesOnly) {
  dir.Write("04-12-24 1.update", "bad checksum");
  dir.Write("04-12-25.update", "x");
  std::vector<FoundPackage> found;
  FindPackages(&found);
  ScriptAnswers({kAnswerNo});
  RemoveAppliedPackages(found);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].title, "Updater");
  EXPECT_EQ(RecordedMessages()[0].text, "Delete old Updatefile(s)?");
  EXPECT_EQ(RecordedMessages()[0].buttons, kButtonsYesNo);
  EXPECT_TRUE(FileExists("04-12-24 1.update"));
  ScriptAnswers({kAnswerYes});
  RemoveAppliedPackages(found);
  EXPECT_FALSE(FileExists("04-12-24 1.update"));
  EXPECT_FALSE(FileExists("04-12-25.update"));
}

// A package kept after it was applied ("No" to the closing question) is neither applied again,
// with its questions, by the next run nor a reason for the editor to hand over again.
TEST_F(ApplyTest, PackageKeptAfterItWasAppliedIsNotAppliedAgain) {
  dir.Write("a.txt", "disk a");
  SetFileDate("a.txt", kNew);
  std::string name =
      MakePackage("04-12-24", "/UpdateFiles\r\na.txt/" + std::to_string(kOld) + "\r\n", {"pkg a"});
  std::vector<FoundPackage> found;
  TheUpdateRecord().answers = {kNewerNo};
  ASSERT_EQ(RunUpdateJob(kFuture, &found), 0);
  ASSERT_EQ(TheUpdateRecord().questions.size(), 1u);
  ScriptAnswers({kAnswerNo});
  RemoveAppliedPackages(found);
  ASSERT_TRUE(FileExists(name));
  EXPECT_FALSE(HandOverWanted(""));

  InstallUpdateRecorder();
  ASSERT_EQ(RunUpdateJob(kFuture, &found), 0);
  EXPECT_TRUE(TheUpdateRecord().questions.empty());
  EXPECT_TRUE(Logged("4 Already applied: " + name));
  EXPECT_EQ(Read(dir, "a.txt"), "disk a");
  // A package not applied yet still hands over beside it.
  MakePackage("04-12-25", "/UpdateFiles\r\nb.txt\r\n", {"pkg b"});
  EXPECT_TRUE(HandOverWanted(""));
  FindPackages(&found);

  // Deleting the packages empties the record with them.
  DeletePackages(found);
  EXPECT_FALSE(FileExists("updatelist.done"));
  EXPECT_FALSE(HandOverWanted(""));
}
