// Fuzz target: any file loaded as a picture (what the import window, the CharSet generator and
// velmor read) ends quickly in bounded memory, and a picture that loads fits a slot. Seeded with
// headers of every format read before decoding, each claiming more than its bytes hold.
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "fuzz/file_fuzz_support.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Little- and big-endian numbers of the given width, as a string of bytes.
std::string Le(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
std::string Be(uint64_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

std::vector<std::vector<uint8_t>> Seeds() {
  std::string dds = "DDS " + Le(124, 4) + Le(0x1007, 4) + Le(4096, 4) + Le(4096, 4);
  dds.resize(76, '\0');
  dds += Le(32, 4) + Le(4, 4) + "DXT1";
  dds.resize(228, '\0');
  std::string sgi = Be(474, 2) + "\x01\x01" + Be(3, 2) + Be(4096, 2) + Be(4096, 2) + Be(3, 2);
  sgi.resize(3500, '\0');
  const std::string gif = "GIF89a" + Le(4096, 2) + Le(4096, 2) + std::string("\0\0\0\x2c", 4) +
                          Le(0, 4) + Le(4096, 2) + Le(4096, 2) +
                          std::string("\0\x02\x02\x44\x01\0\x3b", 7);
  std::string xbm = "#define t_width 16\n#define t_height 16\nstatic char t_bits[] = {\n";
  for (int i = 0; i < 31; ++i) xbm += "0x55, ";
  const std::string bmhd = Be(4096, 2) + Be(4096, 2) + Be(0, 4) + "\x08\0\x01\0" + Be(0, 2) +
                           "\x0a\x0b" + Be(4096, 2) + Be(4096, 2);
  const std::string iff = "FORM" + Be(4 + 8 + bmhd.size() + 8 + 100, 4) + "PBM " + "BMHD" +
                          Be(bmhd.size(), 4) + bmhd + "BODY" + Be(100, 4) + std::string(100, 1);
  const std::string mng = std::string("\x8aMNG\r\n\x1a\n", 8) + Be(13, 4) + "IHDR" + Be(4096, 4) +
                          Be(4096, 4) + std::string("\x08\x02\0\0\0", 5) + Be(0, 4) + Be(0, 4) +
                          "IEND" + Be(0, 4);
  std::string j2k = Be(0xff4fff51, 4) + Be(41, 2) + Be(0, 2) + Be(4096, 4) + Be(4096, 4) +
                    Be(0, 8) + Be(4096, 4) + Be(4096, 4) + Be(0, 8) + Be(3, 2);
  j2k.resize(120, '\x01');
  std::string pfm = "PF\n2048 2048\n-1.0\n";
  pfm.resize(1000, '\0');
  std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4096 +X 4096\n";
  hdr.resize(1000, '\x02');
  const std::string small_pfm = "PF\n2 1\n-1.0\n" + std::string(24, '\0');
  return {Bytes(dds), Bytes(sgi), Bytes(gif), Bytes(xbm), Bytes(iff),
          Bytes(mng), Bytes(j2k), Bytes(pfm), Bytes(hdr), Bytes(small_pfm)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  FuzzWriteSeedsAndExit(Seeds());
  OpenImageLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  if (LoadImageFile(kSlotTemp, g_fuzz_input) == 0) {
    const ImageSlot& s = g_slots[kSlotTemp];
    if (s.width < 1 || s.height < 1 || s.width > kSlotMaxSide || s.height > kSlotMaxSide)
      std::abort();
  }
  FreeSlot(kSlotTemp);
  return 0;
}
