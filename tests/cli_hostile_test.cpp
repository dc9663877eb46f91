// velmor against hostile inputs and failing disks: pipes where files are expected, blocks and
// pictures that claim absurd sizes, writes that run out of room. Each must end promptly with a
// clear failure and leave the files it would have replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/files.h"
#include "tests/support/test_support.h"

namespace {

struct VelmorRun {
  int code;  // -1: it did not end within the limit
  std::string out, err;
};

VelmorRun Velmor(const TempProgramFolder& dir, const std::string& args,
                 const RunLimits& limits = {30, 0}) {
  VelmorRun run{-1, "", ""};
  run.code = RunVelmor(dir.path, args, &run.out, &run.err, limits);
  return run;
}

}  // namespace

TEST(CliHostile, PipeWhereAFileIsExpectedFailsAtOnce) {
  TempProgramFolder dir;
  ASSERT_EQ(mkfifo((dir.path + "pipe").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir.path + "04-12-24.update").c_str(), 0644), 0);
  dir.Write("a.txt", "a");
  const char* commands[] = {
      "jc compress pipe out.jc", "jc decompress pipe out.bin", "crc32 pipe",
      "container list pipe",     "container extract pipe out", "container create c.bin a.txt pipe",
      "kfr info pipe",           "kfr thumbnail pipe t.png",   "char info pipe",
      "render pipe out.png",     "charset out.png pipe",       "compose out.png --layer 0=pipe",
  };
  for (const char* args : commands) EXPECT_EQ(Velmor(dir, args).code, 1) << args;
  // A package that is a pipe is no package; the run still ends.
  EXPECT_NE(Velmor(dir, "update apply .").code, -1);
}

// Every picture velmor writes goes whole or not at all: with room for a few bytes only (as on a
// full disk) the command fails and the picture it would have replaced stays as it was.
TEST(CliHostile, PictureThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  TempProgramFolder dir;
  ASSERT_EQ(Velmor(dir, "compose c.png --char c.char").code, 0);
  ASSERT_EQ(Velmor(dir, "kfr from-image c.png r.kfr").code, 0);
  const char* commands[] = {
      "render c.char keep.png",
      "charset keep.png c.char",
      "compose keep.png",
      "kfr thumbnail r.kfr keep.png",
  };
  for (const char* args : commands) {
    dir.Write("keep.png", "previous");
    VelmorRun run = Velmor(dir, args, {30, 100});
    EXPECT_EQ(run.code, 1) << args;
    EXPECT_NE(run.err.find("keep.png"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(ReadFileText(dir.path + "keep.png"), "previous") << args;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 4u);  // c.png, c.char, r.kfr, keep.png: nothing left behind
}
