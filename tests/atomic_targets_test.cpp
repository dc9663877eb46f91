// What the atomic writer does with the target it replaces: a file keeps its mode, a device or a
// pipe is written through and stays, a symbolic link stays and the file it names is replaced;
// the program's own files refuse all but a regular file.
// Devices are private copies made in the test's folder, never the machine's own nodes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/block_container.h"
#include "common/files.h"
#include "tests/support/test_support.h"

namespace {

mode_t ModeOf(const std::string& native) {
  struct stat st;
  return lstat(native.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Sets the umask for the test's life.
struct Umask {
  explicit Umask(mode_t mask) : previous(umask(mask)) {}
  ~Umask() { umask(previous); }
  mode_t previous;
};

// A character device node in the folder with the numbers of a system device; false when this
// process may not make or open one (no root, or a container that forbids devices).
bool MakeDevice(const TempProgramFolder& dir, const char* name, unsigned major, unsigned minor) {
  std::string path = dir.path + name;
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) return false;
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

// A replaced file keeps its mode (an executable stays one, a private picture private); a new
// file gets the default mode less the umask.
TEST(AtomicTargets, ReplacedFileKeepsItsModeAndANewFileTakesTheUmask) {
  TempProgramFolder dir;
  Umask mask(027);
  struct Case {
    const char* rule;
    const char* name;
    int existing;  // mode of the file before, -1 for none
    mode_t expected;
  } cases[] = {
      {"a private picture stays private", "private.png", 0600, 0600},
      {"an executable stays executable", "Velmor.EX.exe", 0755, 0755},
      {"a read-only file stays read-only", "locked.ini", 0444, 0444},
      {"the set-user bit does not pass to new bytes", "tool", 04755, 0755},
      {"a new file gets 0666 less the umask", "new.char", -1, 0640},
  };
  for (const Case& c : cases) {
    if (c.existing >= 0) {
      dir.Write(c.name, "old");
      ASSERT_EQ(chmod((dir.path + c.name).c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    ASSERT_EQ(WriteFileAtomic(c.name, "new", 3), 0) << c.rule;
    EXPECT_EQ(ReadFileText(dir.path + c.name), "new") << c.rule;
    EXPECT_EQ(ModeOf(dir.path + c.name) & 07777, c.expected) << c.rule;
  }
}

// A device given as the target is written through: the null device takes the bytes, the full
// device fails the write with its reason; both nodes stay the devices they were.
TEST(AtomicTargets, DeviceIsWrittenThroughAndStaysADevice) {
  TempProgramFolder dir;
  if (!MakeDevice(dir, "null", 1, 3) || !MakeDevice(dir, "full", 1, 7))
    GTEST_SKIP() << "this process may not make device nodes";
  struct Case {
    const char* name;
    int result;
    int error;
  } cases[] = {{"null", 0, 0}, {"full", -1, ENOSPC}};
  for (const Case& c : cases) {
    struct stat before;
    ASSERT_EQ(lstat((dir.path + c.name).c_str(), &before), 0);
    errno = 0;
    EXPECT_EQ(WriteFileAtomic(c.name, "bytes", 5), c.result) << c.name;
    if (c.result != 0) {
      EXPECT_EQ(errno, c.error) << c.name;
    }
    // Through the container writer as well, which the character and resource files take.
    EXPECT_EQ(BlockWriterCreate(c.name), 0) << c.name;
    EXPECT_EQ(BlockWriterAddBlock(reinterpret_cast<const uint8_t*>("block"), 5, 9), 0) << c.name;
    EXPECT_EQ(BlockWriterClose(), c.result) << c.name;
    struct stat after;
    ASSERT_EQ(lstat((dir.path + c.name).c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << c.name;
    EXPECT_EQ(after.st_rdev, before.st_rdev) << c.name;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 2u);  // no temporary file left beside them
}

// A pipe with a reader gets the bytes; one without a reader fails at once instead of waiting.
// Either way it stays a pipe.
TEST(AtomicTargets, PipeIsWrittenThroughAndStaysAPipe) {
  TempProgramFolder dir;
  const std::string pipe = dir.path + "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(WriteFileAtomic("pipe", "through", 7), 0);
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_EQ(std::string(got), "through");
  close(reader);
  alarm(30);
  errno = 0;
  EXPECT_EQ(WriteFileAtomic("pipe", "nobody", 6), -1);
  EXPECT_EQ(errno, ENXIO);
  alarm(0);
  EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
  // A link to a descriptor's pipe (as /dev/stdout is when the output goes to a pipe) names no
  // path of its own: the bytes still go through it.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(
      symlink(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), (dir.path + "stdout").c_str()),
      0);
  ASSERT_EQ(WriteFileAtomic("stdout", "out", 3), 0);
  char out[8] = {};
  EXPECT_EQ(read(ends[0], out, sizeof out), 3);
  EXPECT_EQ(std::string(out), "out");
  close(ends[0]);
  close(ends[1]);
}

// A symbolic link stays a link: the file it names (through a chain of links, relative or into
// another folder, or not there yet) is replaced, atomically in its own folder.
TEST(AtomicTargets, LinkStaysALinkAndTheFileItNamesIsReplaced) {
  TempProgramFolder dir;
  dir.Write("real.png", "old");
  dir.Write("other/deep.png", "old");
  struct Case {
    const char* rule;
    const char* link;
    const char* points_to;
    const char* written;  // the file that gets the bytes, relative to the folder
  } cases[] = {
      {"a relative link to a file", "cur.png", "real.png", "real.png"},
      {"a link into another folder", "deep.png", "other/deep.png", "other/deep.png"},
      {"a chain of links", "chain.png", "cur.png", "real.png"},
      {"a link to a file not there yet", "made.png", "other/new.png", "other/new.png"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(symlink(c.points_to, (dir.path + c.link).c_str()), 0) << c.rule;
    const std::string bytes = std::string("through ") + c.link;
    ASSERT_EQ(WriteFileAtomic(c.link, bytes.data(), bytes.size()), 0) << c.rule;
    EXPECT_EQ(ReadFileText(dir.path + c.written), bytes) << c.rule;
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.path + c.link))) << c.rule;
    char target[256] = {};
    ASSERT_GT(readlink((dir.path + c.link).c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), c.points_to) << c.rule;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder("other", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 2u);  // deep.png, new.png: no temporary file left
}

// The files the program names itself (preferences, session) are refused when the name holds a
// link, whatever it leads to, or anything but a regular file: nothing is followed, written
// through or renamed over, and a regular file or none is written as by the atomic writer.
TEST(AtomicTargets, OwnFileRefusesLinksAndAnythingButARegularFile) {
  TempProgramFolder dir;
  const bool devices = MakeDevice(dir, "null", 1, 3);
  dir.Write("victim", "someone's");
  dir.MakeFolder("folder");
  ASSERT_EQ(mkfifo((dir.path + "pipe").c_str(), 0644), 0);
  ASSERT_EQ(symlink("victim", (dir.path + "to-file").c_str()), 0);
  ASSERT_EQ(symlink("null", (dir.path + "to-device").c_str()), 0);
  ASSERT_EQ(symlink("gone", (dir.path + "to-nothing").c_str()), 0);
  dir.Write("own.ini", "old");
  struct Case {
    const char* name;
    int error;  // 0: written
    bool needs_devices;
  } cases[] = {
      {"to-file", ELOOP, false}, {"to-device", ELOOP, true}, {"to-nothing", ELOOP, false},
      {"null", ENXIO, true},     {"pipe", ENXIO, false},     {"folder", EISDIR, false},
      {"own.ini", 0, false},     {"new.session", 0, false},
  };
  for (const Case& c : cases) {
    if (c.needs_devices && !devices) continue;
    const mode_t before = ModeOf(dir.path + c.name);
    errno = 0;
    EXPECT_EQ(CheckOwnFileTarget(c.name), c.error ? -1 : 0) << c.name;
    if (c.error) {
      EXPECT_EQ(errno, c.error) << c.name;
    }
    errno = 0;
    EXPECT_EQ(WriteOwnFileAtomic(c.name, "mine", 4), c.error ? -1 : 0) << c.name;
    if (c.error) {
      EXPECT_EQ(errno, c.error) << c.name;
    }
    // Through the container writer as well, which the session takes.
    EXPECT_EQ(BlockWriterCreateOwn(c.name), c.error ? -1 : 0) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(BlockWriterAddBlock(reinterpret_cast<const uint8_t*>("mine"), 4, 1), 0);
      EXPECT_EQ(BlockWriterClose(), 0) << c.name;
      EXPECT_TRUE(S_ISREG(ModeOf(dir.path + c.name))) << c.name;
    } else {
      EXPECT_EQ(BlockWriterError(), c.error) << c.name;
      EXPECT_EQ(ModeOf(dir.path + c.name), before) << c.name;
    }
  }
  EXPECT_EQ(ReadFileText(dir.path + "victim"), "someone's");
  EXPECT_FALSE(FileExists("gone"));
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  for (const FolderEntry& e : entries) EXPECT_FALSE(IsAtomicTempName(e.name)) << e.name;
}
