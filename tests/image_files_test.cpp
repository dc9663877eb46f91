// Tests of image file loading and saving through FreeImage, with the exact 8-bit palettes.
#include "editor/imageio/image_files.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "common/files.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_api.h"
#include "editor/imageio/freeimage_binding.h"
#include "tests/support/test_support.h"
#include "updater/crc32.h"

namespace {

class ImageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenImageLibrary(); }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) FreeSlot(i);
  }
  TempProgramFolder folder;
};

// A 72 x 128 character of 32 colours, many of them neighbouring shades, in 8 x 8 blocks.
void DrawShades(int slot) {
  ASSERT_EQ(0, CreateSlot(slot, 72, 128));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 72; ++x) {
      int k = ((x / 8) + 9 * (y / 8)) % 32;
      SetSlotPixel(slot, x, y, MakeColor(100 + k, 100 + (k & 1), 200 - 2 * k));
    }
}

void ExpectSameSlots(int a, int b) {
  ASSERT_EQ(g_slots[a].width, g_slots[b].width);
  ASSERT_EQ(g_slots[a].height, g_slots[b].height);
  for (int y = 0; y < g_slots[a].height; ++y)
    for (int x = 0; x < g_slots[a].width; ++x)
      ASSERT_EQ(GetSlotPixel(a, x, y), GetSlotPixel(b, x, y)) << x << "," << y;
}

FIBITMAP* LoadRaw(const std::string& path) {
  std::string native = NativePath(path);
  return FreeImage_Load(FreeImage_GetFileType(native.c_str(), 16), native.c_str(), 0);
}

// Saved as PNG and BMP, a picture of 32 colours comes back as an 8-bit palette picture with every
// pixel exact (the Wu quantiser alone keeps only some of them), the palette in order of first
// appearance from the top row.
TEST_F(ImageFilesTest, EightBitSaveKeepsUpTo256ColoursExactly) {
  DrawShades(1);
  for (const char* name : {"shades.png", "shades.bmp"}) {
    ASSERT_EQ(0, SaveImageFile(1, name)) << name;
    FIBITMAP* raw = LoadRaw(name);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(8u, FreeImage_GetBPP(raw)) << name;
    RGBQUAD* palette = FreeImage_GetPalette(raw);
    for (int k = 0; k < 9; ++k) {  // the top row of blocks shows colours 0 to 8 in order
      EXPECT_EQ(100 + k, palette[k].rgbRed) << name;
      EXPECT_EQ(200 - 2 * k, palette[k].rgbBlue) << name;
    }
    FreeImage_Unload(raw);
    ASSERT_EQ(0, LoadImageFile(2, name));
    ExpectSameSlots(1, 2);
  }
}

// The background colour becomes palette entry 0, the picture's colours follow in order of first
// appearance.
TEST_F(ImageFilesTest, BackgroundBecomesPaletteEntryZero) {
  DrawShades(1);
  Color background = MakeColor(100 + 20, 100, 200 - 40);
  ASSERT_EQ(0, SaveImageFile(1, "bg.png", background));
  ASSERT_EQ(0, SaveImageFile(1, "absent.png", MakeColor(1, 2, 3)));
  FIBITMAP* raw = LoadRaw("bg.png");
  ASSERT_NE(nullptr, raw);
  RGBQUAD* palette = FreeImage_GetPalette(raw);
  EXPECT_EQ(120, palette[0].rgbRed);
  EXPECT_EQ(160, palette[0].rgbBlue);
  EXPECT_EQ(100, palette[1].rgbRed);  // then colour 0, the first that appears
  FreeImage_Unload(raw);
  raw = LoadRaw("absent.png");
  EXPECT_EQ(1, FreeImage_GetPalette(raw)[0].rgbRed);  // no pixel has it: entry 0 all the same
  EXPECT_EQ(100, FreeImage_GetPalette(raw)[1].rgbRed);
  FreeImage_Unload(raw);
  ASSERT_EQ(0, LoadImageFile(2, "bg.png"));
  ExpectSameSlots(1, 2);
}

// A picture of 255 colours that never uses the background: the background still takes entry 0,
// which the engines key out, so no pixel may point at it and every pixel keeps its colour. With
// one colour more there is no room left for it.
TEST_F(ImageFilesTest, UnusedBackgroundTakesEntryZeroWhileItFits) {
  ASSERT_EQ(0, CreateSlot(1, 16, 16));
  for (int i = 0; i < 256; ++i) SetSlotPixel(1, i % 16, i / 16, MakeColor(i, 255 - i, 7));
  FillSlotBox(1, 15, 15, 1, 1, MakeColor(0, 255, 7));  // the 256th pixel repeats the first colour
  const Color background = MakeColor(255, 0, 255);
  for (const char* name : {"opaque.png", "opaque.bmp"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(0, SaveImageFile(1, name, background));
    FIBITMAP* raw = LoadRaw(name);
    ASSERT_NE(nullptr, raw);
    ASSERT_EQ(8u, FreeImage_GetBPP(raw));
    RGBQUAD* palette = FreeImage_GetPalette(raw);
    EXPECT_EQ(255, palette[0].rgbRed);
    EXPECT_EQ(0, palette[0].rgbGreen);
    EXPECT_EQ(255, palette[0].rgbBlue);
    for (unsigned y = 0; y < 16; ++y)
      for (unsigned x = 0; x < 16; ++x) {
        BYTE index = 0;
        FreeImage_GetPixelIndex(raw, x, y, &index);
        ASSERT_NE(0, index) << x << "," << y;
      }
    FreeImage_Unload(raw);
    ASSERT_EQ(0, LoadImageFile(2, name));
    ExpectSameSlots(1, 2);
  }
  SetSlotPixel(1, 15, 15, MakeColor(1, 1, 1));  // 256 colours: quantised, nothing to key out
  ASSERT_EQ(0, SaveImageFile(1, "full.png", background));
  FIBITMAP* raw = LoadRaw("full.png");
  ASSERT_NE(nullptr, raw);
  EXPECT_EQ(8u, FreeImage_GetBPP(raw));
  FreeImage_Unload(raw);
}

// Above 256 colours the Wu quantiser reduces the picture; a given background still lands on
// entry 0 and the picture keeps its size.
TEST_F(ImageFilesTest, ManyColoursGoThroughTheQuantiser) {
  ASSERT_EQ(0, CreateSlot(1, 40, 40));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) SetSlotPixel(1, x, y, MakeColor(x * 6, y * 6, 128));
  FillSlotBox(1, 0, 20, 40, 20, MakeColor(0, 255, 0));
  ASSERT_EQ(0, SaveImageFile(1, "many.png", MakeColor(0, 255, 0)));
  FIBITMAP* raw = LoadRaw("many.png");
  ASSERT_NE(nullptr, raw);
  EXPECT_EQ(8u, FreeImage_GetBPP(raw));
  RGBQUAD* palette = FreeImage_GetPalette(raw);
  BYTE index = 255;
  FreeImage_GetPixelIndex(raw, 5, 5, &index);  // bottom-up: y 34 of the slot, background
  EXPECT_EQ(0, index);
  EXPECT_EQ(255, palette[0].rgbGreen);
  FreeImage_Unload(raw);
  ASSERT_EQ(0, LoadImageFile(2, "many.png"));
  EXPECT_EQ(40, g_slots[2].width);
  EXPECT_EQ(MakeColor(0, 255, 0), GetSlotPixel(2, 39, 39));
}

// The file's content decides its type, not its name.
TEST_F(ImageFilesTest, TypeComesFromContent) {
  DrawShades(1);
  ASSERT_EQ(0, SaveImageFile(1, "real.png"));
  ASSERT_EQ(0, RenameFile("real.png", "named.bmp"));
  ASSERT_EQ(0, LoadImageFile(2, "NAMED.BMP"));  // names match ignoring case too
  ExpectSameSlots(1, 2);
  folder.Write("garbage.png", std::string(200, 'x'));
  EXPECT_EQ(-1, LoadImageFile(3, "garbage.png"));
  EXPECT_EQ(-1, LoadImageFile(3, "missing.png"));
  EXPECT_FALSE(SlotExists(3));
}

// Without an extension, or with one FreeImage cannot write, nothing is created.
TEST_F(ImageFilesTest, SaveWithoutWritableExtensionCreatesNothing) {
  DrawShades(1);
  for (const char* name : {"noext", "dot.", "unknown.xyz", "dir.png\\plain"}) {
    EXPECT_EQ(-1, SaveImageFile(1, name)) << name;
    EXPECT_FALSE(FileExists(name)) << name;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(0, ListFolder("", "*", &entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(-1, SaveImageFile(3, "nothing.png"));  // no such slot
}

// The format comes from the file's extension, every one the library knows for it (".jpg" and
// ".tif" as well as ".jpeg" and ".tiff"); a format without 8-bit pictures gets 24 bits, or what
// it takes instead. The pictures read back at their size, exactly where the format is lossless;
// ImageMagick, where installed, names the format from the written bytes.
TEST_F(ImageFilesTest, EveryWritableExtensionSavesInItsFormat) {
  struct Case {
    const char* name;
    const char* magick;  // ImageMagick's name of the format
    bool lossless;       // the colours come back exactly
    bool reads_back;     // the editor reads it again (not a format without a signature)
  } cases[] = {
      {"pic.png", "PNG", true, true},    {"pic.jpg", "JPEG", false, true},
      {"pic.jpe", "JPEG", false, true},  {"pic.jif", "JPEG", false, true},
      {"pic.jpeg", "JPEG", false, true}, {"pic.tif", "TIFF", true, true},
      {"pic.tiff", "TIFF", true, true},  {"pic.tga", "TGA", true, true},
      {"pic.targa", "TGA", true, true},  {"PIC.TGA", "TGA", true, true},
      {"pic.ppm", "PPM", true, true},    {"pic.webp", "WEBP", false, true},
      {"pic.j2k", "J2K", false, true},   {"pic.jp2", "JP2", false, true},
      {"pic.exr", "EXR", true, true},    {"pic.hdr", "HDR", false, true},
      {"pic.pfm", "PFM", true, true},    {"pic.wbmp", "WBMP", false, false},
      {"pic.gif", "GIF", true, true},
  };
  DrawShades(1);
  const bool magick = std::system("command -v identify >/dev/null 2>&1") == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(0, SaveImageFile(1, c.name));
    // The bytes decode in the format the extension names.
    const std::string native = NativePath(c.name);
    FIBITMAP* raw = FreeImage_Load(FreeImage_GetFIFFromFilename(c.name), native.c_str(), 0);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(72u, FreeImage_GetWidth(raw));
    EXPECT_EQ(128u, FreeImage_GetHeight(raw));
    FreeImage_Unload(raw);
    if (c.reads_back) {
      ASSERT_EQ(0, LoadImageFile(2, c.name));
      EXPECT_EQ(72, g_slots[2].width);
      EXPECT_EQ(128, g_slots[2].height);
      if (c.lossless) ExpectSameSlots(1, 2);
    }
    if (magick) {
      std::string command = "identify -format '%m %w %h' '" + NativePath(c.name) + "' 2>/dev/null";
      FILE* pipe = popen(command.c_str(), "r");
      char line[64] = {};
      if (pipe) {
        size_t n = fread(line, 1, sizeof line - 1, pipe);
        line[n] = 0;
        pclose(pipe);
      }
      // A build of ImageMagick without the format's delegate says nothing: only what it names
      // is compared.
      if (line[0]) {
        EXPECT_EQ(std::string(line), std::string(c.magick) + " 72 128");
      }
    }
  }
  FIBITMAP* raw = LoadRaw("pic.webp");
  ASSERT_NE(nullptr, raw);
  if (FreeImage_GetBPP(raw) == 32) {
    EXPECT_EQ(255, FreeImage_GetBits(raw)[3]);  // opaque
  }
  FreeImage_Unload(raw);
  // Formats the library reads but cannot write still fail, without a file.
  for (const char* name : {"pic.pcx", "pic.iff", "pic.lbm"}) {
    EXPECT_EQ(-1, SaveImageFile(1, name)) << name;
    EXPECT_FALSE(FileExists(name)) << name;
  }
}

// Pictures that are not plain 8/24/32-bit colour (1-bit, 16-bit, 48-bit) load in full colour.
TEST_F(ImageFilesTest, LoadsUnusualDepths) {
  struct Case {
    const char* name;
    FREE_IMAGE_TYPE type;
    int bits;
  } cases[] = {{"one.bmp", FIT_BITMAP, 1},
               {"sixteen.bmp", FIT_BITMAP, 16},
               {"deep.png", FIT_RGB16, 48},
               {"grey.png", FIT_UINT16, 16}};
  for (const Case& c : cases) {
    FIBITMAP* b = FreeImage_AllocateT(c.type, 3, 2, c.bits, 0, 0, 0);
    ASSERT_NE(nullptr, b);
    std::memset(FreeImage_GetBits(b), 0xFF, FreeImage_GetPitch(b) * 2);
    if (c.bits == 1) {
      RGBQUAD* p = FreeImage_GetPalette(b);
      p[1].rgbRed = 255, p[1].rgbGreen = 0, p[1].rgbBlue = 0;
    }
    std::string native = NativePath(c.name);
    ASSERT_TRUE(FreeImage_Save(c.name[0] == 'd' || c.name[0] == 'g' ? FIF_PNG : FIF_BMP, b,
                               native.c_str(), 0))
        << c.name;
    FreeImage_Unload(b);
    ASSERT_EQ(0, LoadImageFile(1, c.name)) << c.name;
    EXPECT_EQ(3, g_slots[1].width);
    Color expected = c.bits == 1 ? MakeColor(255, 0, 0) : MakeColor(255, 255, 255);
    EXPECT_EQ(expected, GetSlotPixel(1, 2, 1)) << c.name;
  }
}

TEST_F(ImageFilesTest, ThumbnailBmpBytesDecode) {
  DrawShades(1);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(0, EncodeSlotAsBmp8(1, kNoColor, &bytes));
  EXPECT_EQ(14 + 40 + 1024 + 72 * 128u, bytes.size());
  ASSERT_EQ(0, SlotFromBmpBytes(2, bytes.data(), bytes.size()));
  ExpectSameSlots(1, 2);
  ASSERT_EQ(0, WriteFileAtomic("thumb.bmp", bytes.data(), bytes.size()));
  ASSERT_EQ(0, LoadImageFile(3, "thumb.bmp"));  // FreeImage reads it as well
  ExpectSameSlots(1, 3);
}

// [SECTION] Hostile files and failing disks

void PutBe32(std::string* s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s->push_back(static_cast<char>(v >> (8 * i)));
}
void PutLe(std::string* s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s->push_back(static_cast<char>(v >> (8 * i)));
}

// A 24-bit BMP header claiming the sides, followed by 100 bytes of pixels.
std::string BmpClaiming(uint32_t width, uint32_t height) {
  std::string b = "BM";
  PutLe(&b, 154, 4);
  PutLe(&b, 0, 4);
  PutLe(&b, 54, 4);
  for (uint32_t v : {40u, width, height}) PutLe(&b, v, 4);
  PutLe(&b, 1, 2);
  PutLe(&b, 24, 2);
  for (uint32_t v : {0u, 0u, 2835u, 2835u, 0u, 0u}) PutLe(&b, v, 4);
  return b + std::string(100, '\0');
}

// A PNG whose header claims the sides, with a few bytes of data.
std::string PngClaiming(uint32_t width, uint32_t height) {
  auto chunk = [](const std::string& type, const std::string& data) {
    std::string c;
    PutBe32(&c, static_cast<uint32_t>(data.size()));
    std::string body = type + data;
    PutBe32(&body, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    return c + body;
  };
  std::string header;
  PutBe32(&header, width);
  PutBe32(&header, height);
  header += std::string("\x08\x02\0\0\0", 5);  // 8 bits, RGB
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", std::string(10, '\0')) + chunk("IEND", "");
}

// A few bytes that claim a picture of gigabytes are refused from the header, before any memory
// is reserved for the pixels.
TEST_F(ImageFilesTest, PictureClaimingSidesAboveASlotIsRefusedFromItsHeader) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bmp_30000_square", BmpClaiming(30000, 30000)},
      {"png_30000_square", PngClaiming(30000, 30000)},
      {"png_one_wider_than_a_slot", PngClaiming(kSlotMaxSide + 1, 1)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, WriteFileAtomic(c.name, c.bytes.data(), c.bytes.size()));
    ASSERT_EQ(0, CreateSlot(2, 3, 3));
    long before = PeakMemoryKilobytes();
    EXPECT_EQ(-1, LoadImageFile(2, c.name)) << c.name;
    EXPECT_LT(PeakMemoryKilobytes() - before, 256 * 1024) << c.name;
    EXPECT_EQ(3, g_slots[2].width) << c.name;  // the slot stays as it was
  }
}

// Under a file-size limit (as on a full disk) the save fails and the previous file stays whole,
// with no temporary file left beside it.
TEST_F(ImageFilesTest, SaveThatCannotBeWrittenCompletelyFailsAndKeepsTheOldFile) {
  DrawShades(1);
  for (const char* name : {"keep.png", "keep.bmp"}) {
    folder.Write(name, "previous");
    int saved = 0;
    {
      FileSizeLimit limit(512);
      saved = SaveImageFile(1, name);
    }
    EXPECT_EQ(-1, saved) << name;
    EXPECT_EQ("previous", ReadFileText(folder.path + name)) << name;
  }
  std::vector<FolderEntry> entries;
  ASSERT_EQ(0, ListFolder(".", "*", &entries));
  EXPECT_EQ(2u, entries.size());
}

// The library is opened by its first use, whatever that is: the programs do not load it at
// start. Each case runs in a fresh process of its own, where nothing has opened it yet.
TEST(ImageLibraryTest, TheFirstUseOpensTheLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (ImageLibraryOpen() || FreeImageApiLoaded()) std::_Exit(2);
        TempProgramFolder folder;
        if (CreateSlot(0, 8, 8) != 0 || SaveImageFile(0, "first.png") != 0) std::_Exit(3);
        std::_Exit(ImageLibraryOpen() && FreeImageApiLoaded() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

// Without the library every image operation fails as for a file that cannot be read or
// written, and nothing is written.
TEST(ImageLibraryTest, WithoutTheLibraryEveryImageOperationFailsHarmlessly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempProgramFolder folder;
  // A picture made by the library the test itself links.
  FIBITMAP* made = FreeImage_Allocate(8, 8, 24);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, made, NativePath("made.png").c_str(), 0));
  FreeImage_Unload(made);
  EXPECT_EXIT(
      {
        if (LoadFreeImageApiNamed("libvelmor-no-such-library.so.3") != -1) std::_Exit(2);
        OpenImageLibrary();
        std::vector<uint8_t> bytes;
        if (CreateSlot(0, 8, 8) != 0 || LoadImageFile(1, "made.png") != -1 || SlotExists(1) ||
            SaveImageFile(0, "out.png") != -1 || FileExists("out.png") ||
            EncodeSlotAsPng8(0, kNoColor, &bytes) != -1 || !ImageLibraryVersion().empty())
          std::_Exit(3);
        ReleaseImageLibrary();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ImageLibraryTest, VersionAndNoticeTexts) {
  OpenImageLibrary();
  EXPECT_EQ(std::string(FreeImage_GetVersion()), ImageLibraryVersion());
  EXPECT_FALSE(ImageLibraryNotice().empty());
  ReleaseImageLibrary();
  ReleaseImageLibrary();  // a second release does nothing
  OpenImageLibrary();
}

}  // namespace
