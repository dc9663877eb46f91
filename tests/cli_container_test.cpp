// The velmor commands "jc" and "container", run as the built program: outputs, exit codes and
// nothing written on failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <random>
#include <string>

#include "common/files.h"
#include "tests/support/test_support.h"

// Runs velmor with the arguments in the folder; returns the exit code and its standard output.
static int Velmor(const TempProgramFolder& dir, const std::string& args,
                  std::string* out = nullptr) {
  return RunVelmor(dir.path, args, out);
}
static std::string Noise(size_t n) {
  std::mt19937 rng(3);
  std::string s(n, 0);
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(CliJc, CompressDecompressAndNothingWrittenOnFailure) {
  TempProgramFolder dir;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "walking sprite " + std::to_string(i % 17) + "\r\n";
  dir.Write("a.txt", text);
  dir.Write("noise.bin", Noise(2000));
  dir.Write("bad.jc", "JC\x05");
  EXPECT_EQ(Velmor(dir, "jc compress --level 0 a.txt a.jc"), 0);
  std::string packed = ReadFileText(dir.path + "a.jc");
  EXPECT_EQ(packed.substr(0, 2), "JC");
  EXPECT_LT(packed.size(), text.size());
  EXPECT_EQ(Velmor(dir, "jc decompress a.jc a.out"), 0);
  EXPECT_EQ(ReadFileText(dir.path + "a.out"), text);
  EXPECT_EQ(Velmor(dir, "jc compress noise.bin noise.jc"), 1);  // does not pay
  EXPECT_FALSE(FileExists("noise.jc"));
  EXPECT_EQ(Velmor(dir, "jc decompress bad.jc bad.out"), 1);
  EXPECT_FALSE(FileExists("bad.out"));
  EXPECT_EQ(Velmor(dir, "jc compress --level x a.txt b.jc"), 2);
  EXPECT_EQ(Velmor(dir, "jc squeeze a.txt b.jc"), 2);
}

TEST(CliContainer, CreateListExtractAndDamagedFiles) {
  TempProgramFolder dir;
  std::string text(5000, 'x');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 13);
  std::string noise = Noise(1500);
  dir.Write("t.txt", text);
  dir.Write("n.bin", noise);
  dir.Write("empty.txt", "");
  ASSERT_EQ(Velmor(dir, "container create c.bin --level 3 t.txt n.bin"), 0);
  std::string listing;
  ASSERT_EQ(Velmor(dir, "container list c.bin", &listing), 0);
  std::string packed = ReadFileText(dir.path + "c.bin");
  uint32_t s1 = static_cast<uint8_t>(packed[4]) | static_cast<uint8_t>(packed[5]) << 8;
  EXPECT_EQ(listing, "1 5000 " + std::to_string(s1) + " jc\n2 1500 1500 stored\n");
  ASSERT_EQ(Velmor(dir, "container extract c.bin out"), 0);
  EXPECT_EQ(ReadFileText(dir.path + "out/0001.bin"), text);
  EXPECT_EQ(ReadFileText(dir.path + "out/0002.bin"), noise);

  // A cut file: the readable block is listed, then exit 1.
  dir.Write("cut.bin", packed.substr(0, packed.size() - 10));
  EXPECT_EQ(Velmor(dir, "container list cut.bin", &listing), 1);
  EXPECT_EQ(listing, "1 5000 " + std::to_string(s1) + " jc\n");
  // An empty file among the inputs: no container is written.
  EXPECT_EQ(Velmor(dir, "container create d.bin t.txt empty.txt"), 1);
  EXPECT_FALSE(FileExists("d.bin"));
}
