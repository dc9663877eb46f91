// velmor against hostile inputs and failing disks: pipes where files are expected, blocks and
// pictures that claim absurd sizes, writes that run out of room. Each must end promptly with a
// clear failure and leave the files it would have replaced whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/files.h"
#include "editor/imageio/png_chunk.h"
#include "tests/support/hostile_blocks.h"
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

void PutLe32(std::string* s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s->push_back(static_cast<char>(v >> (8 * i)));
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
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
  VelmorRun apply = Velmor(dir, "update apply .");
  EXPECT_EQ(apply.code, 1);
  EXPECT_NE(apply.err.find("04-12-24.update cannot be read as a package"), std::string::npos);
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

// 30 bytes whose block really unpacks to almost 4 GiB: the readers that know their sizes refuse
// it from the block's header, the generic ones refuse the claim with a clear message; none of
// them reserves the memory.
TEST(CliHostile, BlockClaimingGigabytesIsRefusedUndecoded) {
  TempProgramFolder dir;
  std::string bomb = Text(ContainerBombBlock(kBombClaim));
  ASSERT_EQ(bomb.size(), 30u);
  dir.Write("bomb.kfr", bomb);
  dir.Write("bomb.char", bomb);
  dir.Write("bomb.jc", Text(JcBombStream(kBombClaim)));
  // A picture of 55 bytes whose character claims the most a block can: 4,294,967,295 bytes.
  const std::vector<uint8_t> packed = PackedCharacterBomb(0xFFFFFFFFu);
  dir.Write("bomb.png", Text(PngOfChunks({MakePngChunk("vlCH", packed.data(), packed.size())})));
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"kfr info bomb.kfr", "File is destroyed."},
      {"char info bomb.char", "Can't open file."},
      {"render bomb.char out.png", "Can't open file."},
      {"render bomb.png out.png", "Can't open file. bomb.png"},
      {"export --engine charset --out exported bomb.png", "Can't open file. bomb.png"},
      {"compose out.png --layer 0=bomb.kfr", "File is destroyed."},
      {"container list bomb.kfr", "block 1 of bomb.kfr claims 4294967280 bytes"},
      {"container extract bomb.char out", "block 1 of bomb.char claims 4294967280 bytes"},
      {"jc decompress bomb.jc out.bin", "bomb.jc claims 4294967280 bytes"},
  };
  for (const Case& c : cases) {
    VelmorRun run = Velmor(dir, c.args);
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_FALSE(FileExists("out.bin"));
  EXPECT_FALSE(FileExists("out.png"));
  struct rusage children;
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 512 * 1024);  // kilobytes: no run held the claim
}

// When the output cannot be written (here a file-size limit, as on a full disk), the message
// names the output and the system's reason, not an input.
TEST(CliHostile, OutputThatCannotBeWrittenIsNamedWithItsReason) {
  TempProgramFolder dir;
  std::string noise(64 * 1024, '\0');
  uint32_t x = 7;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  dir.Write("noise.bin", noise);
  dir.Write("text.txt", std::string(40000, 'a'));
  struct Case {
    const char* args;
    const char* out_holds;  // on standard output ("" for none)
    const char* err_holds;
  } cases[] = {
      {"container create c.bin noise.bin", "", "velmor: cannot write c.bin: File too large"},
      {"jc decompress t.jc t.out", "", "velmor: cannot write t.out: File too large"},
      {"update build .", "\n0 Can't write: ", ".update (File too large)\n"},
  };
  ASSERT_EQ(Velmor(dir, "jc compress text.txt t.jc").code, 0);
  for (const Case& c : cases) {
    VelmorRun run = Velmor(dir, c.args, {30, 16 * 1024});
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_NE(run.out.find(c.out_holds), std::string::npos) << c.args << ": " << run.out;
    EXPECT_NE(run.err.find(c.err_holds), std::string::npos) << c.args << ": " << run.err;
    EXPECT_EQ(run.out.find("Can't pack file"), std::string::npos) << c.args;
    EXPECT_EQ(run.err.find("cannot add"), std::string::npos) << c.args;
  }
  EXPECT_FALSE(FileExists("c.bin"));
  EXPECT_FALSE(FileExists("t.out"));
  EXPECT_FALSE(FileExists("updatelist.ini"));
}

// Memory that runs out is a failed run with a message, never an abort. Address-space limits
// stop sanitized programs before they start, so only plain builds run this.
TEST(CliHostile, MemoryThatRunsOutIsExitOneWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized velmor cannot run under an address-space limit";
#else
  TempProgramFolder dir;
  dir.Write("big.txt", "");
  std::filesystem::resize_file(dir.path + "big.txt", 300 << 20);  // sparse: no room on disk
  dir.Write("big.jc", Text(JcBombStream(1u << 30)));              // really unpacks to 1 GiB
  for (const char* args : {"jc compress big.txt big2.jc", "jc decompress big.jc big.out"}) {
    VelmorRun run = Velmor(dir, args, {60, 0, 256 * 1024});
    EXPECT_EQ(run.code, 1) << args;
    EXPECT_EQ(run.err, "velmor: Out of memory.\n") << args;
  }
  EXPECT_FALSE(FileExists("big.out"));
#endif
}

// A file-size limit ("ulimit -f") as the user's shell leaves it, the signal at its default:
// velmor ignores the signal, so the write fails with its reason and exit code 1 instead of a
// killed run, and no temporary file is left behind.
TEST(CliHostile, FileSizeLimitFailsTheWriteInsteadOfEndingVelmor) {
  TempProgramFolder dir;
  ASSERT_EQ(Velmor(dir, "compose c.png --char c.char").code, 0);
  std::string noise(8192, '\0');
  uint32_t x = 3;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  dir.Write("noise.bin", noise);  // stored as it is: it does not compress
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"compose out.bmp", "velmor: Can't save file. out.bmp: File too large\n"},
      {"render c.char out.bmp", "velmor: Can't save file. out.bmp: File too large\n"},
      {"charset out.bmp c.char", "velmor: Can't save file. out.bmp: File too large\n"},
      {"container create c.bin noise.bin", "velmor: cannot write c.bin: File too large\n"},
  };
  RunLimits limits;
  limits.seconds = 30;
  limits.file_bytes = 512;
  limits.size_signal_ignored = false;
  for (const Case& c : cases) {
    VelmorRun run = Velmor(dir, c.args, limits);
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  for (const FolderEntry& e : entries) EXPECT_FALSE(IsAtomicTempName(e.name)) << e.name;
  EXPECT_FALSE(FileExists("out.bmp"));
  EXPECT_FALSE(FileExists("c.bin"));
}

// A device given as the output (private copies of the null and the full device) is written
// through and stays a device: the null device takes the picture, the full one fails the command
// with the system's reason.
TEST(CliHostile, DeviceOutputIsWrittenThroughAndStaysADevice) {
  TempProgramFolder dir;
  ASSERT_EQ(Velmor(dir, "compose c.png --char c.char").code, 0);
  for (auto [name, minor] : {std::pair<const char*, unsigned>{"null", 3}, {"full", 7}}) {
    std::string path = dir.path + name;
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
      GTEST_SKIP() << "this process may not make device nodes";
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) GTEST_SKIP() << "this process may not open device nodes";
    close(fd);
  }
  struct Case {
    const char* args;
    int code;
    const char* says;  // on stderr, "" when it succeeds
  } cases[] = {
      {"compose null.png", 0, ""},
      {"render c.char null.bmp", 0, ""},
      {"compose full.png", 1, "velmor: Can't save file. full.png: No space left on device\n"},
      {"charset full.png c.char", 1,
       "velmor: Can't save file. full.png: No space left on device\n"},
      {"compose x.png --char full.char", 1,
       "velmor: Can't save file. full.char: No space left on device\n"},
      {"container create full c.char", 1, "velmor: cannot write full: No space left on device\n"},
      {"kfr from-image c.png full.kfr", 1, "velmor: full.kfr: No space left on device\n"},
  };
  ASSERT_EQ(symlink("null", (dir.path + "null.png").c_str()), 0);
  ASSERT_EQ(symlink("null", (dir.path + "null.bmp").c_str()), 0);
  ASSERT_EQ(symlink("full", (dir.path + "full.png").c_str()), 0);
  ASSERT_EQ(symlink("full", (dir.path + "full.char").c_str()), 0);
  ASSERT_EQ(symlink("full", (dir.path + "full.kfr").c_str()), 0);
  for (const Case& c : cases) {
    VelmorRun run = Velmor(dir, c.args);
    EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
    if (*c.says) {
      EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    }
  }
  for (const char* name : {"null", "full"}) {
    struct stat st;
    ASSERT_EQ(lstat((dir.path + name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << name;
  }
  for (const char* name : {"null.png", "null.bmp", "full.png", "full.char", "full.kfr"}) {
    struct stat st;
    ASSERT_EQ(lstat((dir.path + name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
  }
}

// Pictures that hung the image library's reader (an X bitmap one byte short) or claimed gigabytes
// in a few bytes (a DDS of 65000 x 65000 in 228 bytes, an SGI of 16384 x 16384 in 3.5 KB) end
// at once with the message of a file that cannot be opened; a run still going after its limit
// is ended and fails the case.
TEST(CliHostile, PictureThatHangsOrClaimsGigabytesFailsAtOnce) {
  TempProgramFolder dir;
  std::string xbm = "#define t_width 16\n#define t_height 16\nstatic char t_bits[] = {\n";
  for (int i = 0; i < 31; ++i) xbm += "0x55, ";
  std::string dds = "DDS ";
  for (uint32_t v : {124u, 0x1007u, 65000u, 65000u}) PutLe32(&dds, v);
  dds.resize(76, '\0');
  for (uint32_t v : {32u, 4u}) PutLe32(&dds, v);
  dds += "DXT1";
  dds.resize(228, '\0');
  std::string sgi("\x01\xda\x01\x01\0\x03\x40\0\x40\0\0\x03", 12);
  sgi.resize(3500, '\0');
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {{"short.xbm", xbm}, {"huge.dds", dds}, {"huge.sgi", sgi}};
  for (const Case& c : cases) {
    dir.Write(c.file, c.bytes);
    VelmorRun run = Velmor(dir, std::string("kfr from-image ") + c.file + " out.kfr", {20, 0});
    EXPECT_EQ(run.code, 1) << c.file;
    EXPECT_NE(run.err.find(std::string("Can't open file. ") + c.file), std::string::npos)
        << c.file << ": " << run.err;
  }
  EXPECT_FALSE(FileExists("out.kfr"));
  struct rusage children;
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 512 * 1024);  // kilobytes: no run reserved the claimed pixels
}

// An export of more characters than velmor may hold files open: each temporary file is closed
// once written, so 100 Godot characters (200 files) go out under a limit of 64 descriptors.
TEST(CliHostile, ExportOfMoreFilesThanOpenDescriptorsIsWrittenWhole) {
  TempProgramFolder dir;
  ASSERT_EQ(Velmor(dir, "compose c.png --char c.char").code, 0);
  std::vector<uint8_t> character;
  ASSERT_EQ(ReadWholeFile(dir.path + "c.char", &character), 0);
  std::string args = "export --engine godot --out out";
  for (int i = 0; i < 100; ++i) {
    const std::string name = std::string("c").append(std::to_string(i)).append(".char");
    dir.Write(name, Text(character));
    args += " " + name;
  }
  RunLimits limits;
  limits.open_files = 64;
  VelmorRun run = Velmor(dir, args, limits);
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(dir.path + "out", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 200u);
}
