// The velmor commands "kfr" and "char", run as the built program: outputs, exit codes and the
// editor's messages on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Runs velmor in the folder; returns the exit code, its standard output and standard error.
int Velmor(const TempProgramFolder& dir, const std::string& args, std::string* out = nullptr,
           std::string* err = nullptr) {
  return RunVelmor(dir.path, args, out, err);
}
// A character picture: white background, a red and a blue block in the front standing frame.
void SavePicture(const std::string& name) {
  ASSERT_EQ(0, CreateSlot(kSlotTemp, 72, 128));
  FillSlotBox(kSlotTemp, 0, 0, 72, 128, MakeColor(255, 255, 255));
  FillSlotBox(kSlotTemp, 30, 70, 4, 5, MakeColor(255, 0, 0));
  FillSlotBox(kSlotTemp, 40, 80, 2, 2, MakeColor(0, 0, 255));
  ASSERT_EQ(0, SaveImageFile(kSlotTemp, name));
  FreeSlot(kSlotTemp);
}

// from-image makes a resource (white to the background group), info counts entries and pixels
// per group, thumbnail writes the 48 x 64 picture with the background white.
TEST(CliKfr, FromImageInfoAndThumbnail) {
  TempProgramFolder dir;
  OpenImageLibrary();
  SavePicture("pic.png");
  std::string out, err;
  ASSERT_EQ(0, Velmor(dir, "kfr from-image pic.png hat.kfr --background FFFFFF", &out));
  ASSERT_EQ(0, Velmor(dir, "kfr info hat.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("defaults: 000000 000000 000000 000000\n")) << out;
  EXPECT_NE(std::string::npos, out.find("behind: 0x0000\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group 0: 1 entries, 9192 pixels\n")) << out;
  // Entries 1 and 2 (red, blue) fixed, and the 253 free entries, which are also unassigned.
  EXPECT_NE(std::string::npos, out.find("group -1: 255 entries, 24 pixels\n")) << out;
  ASSERT_EQ(0, Velmor(dir, "kfr thumbnail hat.kfr thumb.bmp"));
  ASSERT_EQ(0, LoadImageFile(kSlotTemp, "thumb.bmp"));
  EXPECT_EQ(48, g_slots[kSlotTemp].width);
  EXPECT_EQ(MakeColor(255, 255, 255), GetSlotPixel(kSlotTemp, 0, 0));
  EXPECT_EQ(MakeColor(255, 0, 0), GetSlotPixel(kSlotTemp, 2 * 6, 2 * 6));
  FreeSlot(kSlotTemp);
}

// --auto-group groups as the import window's "Group automatically" does: red and blue are two
// groups, the larger first, each default its swatch colour; info lists each group's colours.
TEST(CliKfr, FromImageGroupsAutomatically) {
  TempProgramFolder dir;
  OpenImageLibrary();
  SavePicture("pic.png");
  std::string out;
  ASSERT_EQ(0, Velmor(dir, "kfr from-image pic.png auto.kfr --auto-group", &out));
  EXPECT_NE(std::string::npos, out.find("2 groups, background entry 0, 0 outline colours\n"))
      << out;
  ASSERT_EQ(0, Velmor(dir, "kfr info auto.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("defaults: FF0000 0000FF 000000 000000\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group 0 colours: FFFFFF\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group 1 colours: FF0000\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group 2 colours: 0000FF\n")) << out;
  // A background given by colour: red is the background; white, a flat colour over most of the
  // figure, a group; the four blue pixels too few to be one.
  ASSERT_EQ(0, Velmor(dir, "kfr from-image pic.png red.kfr --background FF0000 --auto-group"));
  ASSERT_EQ(0, Velmor(dir, "kfr info red.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("group 0 colours: FF0000\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group 1 colours: FFFFFF\n")) << out;
  EXPECT_NE(std::string::npos, out.find("group -1 colours: 0000FF\n")) << out;
  EXPECT_EQ(2, Velmor(dir, "kfr from-image pic.png x.kfr --auto-group --auto-group"));
}

// Failures: the editor's message on stderr and exit 1; wrong usage exit 2.
TEST(CliKfr, FailuresAndUsage) {
  TempProgramFolder dir;
  std::string out, err;
  EXPECT_EQ(1, Velmor(dir, "kfr info none.kfr", &out, &err));
  EXPECT_NE(std::string::npos, err.find("Can't open file.")) << err;
  ResourceBuffer sample;
  MakeSampleResource(1, &sample);
  std::vector<uint8_t> block(kResourceBlockSize);
  EncodeResourceBlock(sample, block.data());
  ASSERT_EQ(0, WriteContainer("bare.kfr", {block}));
  EXPECT_EQ(0, Velmor(dir, "kfr info bare.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("behind: 0x0009 b l\n")) << out;
  EXPECT_EQ(1, Velmor(dir, "kfr thumbnail bare.kfr t.png", &out, &err));
  EXPECT_FALSE(FileExists("t.png"));
  EXPECT_EQ(1, Velmor(dir, "kfr from-image none.png x.kfr", &out, &err));
  EXPECT_NE(std::string::npos, err.find("Can't open file.")) << err;
  EXPECT_FALSE(FileExists("x.kfr"));
  EXPECT_EQ(2, Velmor(dir, "kfr from-image a.png b.kfr --background red"));
  EXPECT_EQ(2, Velmor(dir, "kfr list"));
  EXPECT_EQ(2, Velmor(dir, "char show x.char"));
}

// credits sets who made a resource and under which licence, replacing what it said; info prints
// them, one line a field, or "credits: none"; the resource block stays as it was.
TEST(CliKfr, CreditsSetAndShown) {
  TempProgramFolder dir;
  ResourceBuffer sample;
  MakeSampleResource(2, &sample);
  std::vector<uint8_t> block(kResourceBlockSize);
  EncodeResourceBlock(sample, block.data());
  ASSERT_EQ(0, WriteContainer("hat.kfr", {block}));
  std::string out, err;
  ASSERT_EQ(0, Velmor(dir, "kfr info hat.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("credits: none\n")) << out;
  ASSERT_EQ(0, Velmor(dir,
                      "kfr credits hat.kfr --author 'Ada Pixel' --author Bo --licence CC-BY-4.0 "
                      "--source https://example.org/hat --note 'Red hat.'"));
  ASSERT_EQ(0, Velmor(dir, "kfr info hat.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("behind: 0x0009 b l\n")) << out;
  EXPECT_NE(std::string::npos, out.find("author: Ada Pixel\nauthor: Bo\nlicence: CC-BY-4.0\n"
                                        "source: https://example.org/hat\nnote: Red hat.\n"))
      << out;
  ASSERT_EQ(0, Velmor(dir, "kfr credits hat.kfr --licence CC0-1.0 --author Cy"));
  ASSERT_EQ(0, Velmor(dir, "kfr info hat.kfr", &out));
  EXPECT_NE(std::string::npos, out.find("author: Cy\nlicence: CC0-1.0\n")) << out;
  EXPECT_EQ(std::string::npos, out.find("source:")) << out;
  ASSERT_EQ(0, ReadResource("hat.kfr", kReadSilent));
  EXPECT_TRUE(SameResource(sample, TransferBuffer()));
  // Wrong usage: no author, no licence, an option twice or without value, a line break.
  for (const char* args :
       {"kfr credits hat.kfr --licence CC0-1.0", "kfr credits hat.kfr --author A",
        "kfr credits hat.kfr --author A --licence x --licence y",
        "kfr credits hat.kfr --author A --licence", "kfr credits hat.kfr --author '' --licence x",
        "kfr credits hat.kfr --author \"$(printf 'A\\nB')\" --licence x", "kfr credits"})
    EXPECT_EQ(2, Velmor(dir, args)) << args;
  EXPECT_EQ(1, Velmor(dir, "kfr credits none.kfr --author A --licence x", &out, &err));
  EXPECT_NE(std::string::npos, err.find("Can't open file.")) << err;
  EXPECT_FALSE(FileExists("none.kfr"));
}

// char info lists every layer's name, method, current and default colours, of a character file
// or of a picture that carries one.
TEST(CliChar, Info) {
  TempProgramFolder dir;
  InitImageModel();
  MakeSampleLayer(1, "body.kfr", &g_composer->layers[0]);
  g_composer->layers[0].method = 2;
  g_composer->layers[0].current[0] = MakeColor(0x12, 0x34, 0x56);
  ASSERT_EQ(0, WriteCharacterFile("hero.char"));
  std::string out, err;
  ASSERT_EQ(0, Velmor(dir, "char info hero.char", &out));
  EXPECT_NE(std::string::npos, out.find("0 Body: \"body.kfr\"\n  method 2 (Methode 2 (max))\n"
                                        "  current: 123456"))
      << out;
  EXPECT_NE(std::string::npos, out.find("6 Item 3: \"\"\n")) << out;
  // A picture that carries the character, which render and export take, describes the same.
  ASSERT_EQ(0, Velmor(dir, "render hero.char hero.png"));
  std::string from_picture;
  ASSERT_EQ(0, Velmor(dir, "char info hero.png", &from_picture));
  EXPECT_EQ(from_picture, out);
  dir.Write("bad.char", "");
  EXPECT_EQ(1, Velmor(dir, "char info bad.char", &out, &err));
  EXPECT_NE(std::string::npos, err.find("Can't open file.")) << err;
}

}  // namespace
