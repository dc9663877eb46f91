// Draws the about window's seven pictures (this project's own artwork) and writes them as a C++
// source file: each picture an icon file packed into its stored form (unpacked size and one "JC"
// block). The build runs it and compiles the result into the editor. It also draws the
// application icons for installing: the title's hero as PNG files in the sizes asked for.
//
//   velmor_about_art OUTPUT.cpp [FOLDER]   (FOLDER: also write the unpacked icons there to look at)
//   velmor_about_art --icons FOLDER SIZE...   (FOLDER/SIZE/velmor.png; sizes multiples of 16)
#include <FreeImage.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/version.h"
#include "editor/shell/icon_picture.h"
#include "tools/about_art/pixel_font.h"

namespace {

struct Rgb {
  int r, g, b;
};

// [SECTION] Drawing
struct Canvas {
  IconPicture picture;

  Canvas(int w, int h) {
    picture.width = w;
    picture.height = h;
    picture.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    picture.transparent.assign(static_cast<size_t>(w) * h, 0);
  }
  int w() const { return picture.width; }
  int h() const { return picture.height; }

  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w() || y >= h()) return;
    size_t i = static_cast<size_t>(y) * w() + x;
    picture.rgb[3 * i] = static_cast<uint8_t>(c.r);
    picture.rgb[3 * i + 1] = static_cast<uint8_t>(c.g);
    picture.rgb[3 * i + 2] = static_cast<uint8_t>(c.b);
  }
  void Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= w() || y >= h()) return;
    size_t i = static_cast<size_t>(y) * w() + x;
    picture.transparent[i] = 1;
    picture.rgb[3 * i] = picture.rgb[3 * i + 1] = picture.rgb[3 * i + 2] = 0;
  }
  void Box(int x, int y, int bw, int bh, Rgb c) {
    for (int j = y; j < y + bh; ++j)
      for (int i = x; i < x + bw; ++i) Set(i, j, c);
  }
  void VerticalGradient(int y0, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
      int t = y1 - 1 > y0 ? (y - y0) * 256 / (y1 - 1 - y0) : 0;
      Rgb c{top.r + (bottom.r - top.r) * t / 256, top.g + (bottom.g - top.g) * t / 256,
            top.b + (bottom.b - top.b) * t / 256};
      Box(0, y, w(), 1, c);
    }
  }
  // Corners outside a quarter circle of the radius become transparent.
  void RoundCorners(int radius) {
    for (int y = 0; y < radius; ++y) {
      for (int x = 0; x < radius; ++x) {
        int dx = radius - x - 1;
        int dy = radius - y - 1;
        if (dx * dx + dy * dy <= (radius - 1) * (radius - 1)) continue;
        Clear(x, y);
        Clear(w() - 1 - x, y);
        Clear(x, h() - 1 - y);
        Clear(w() - 1 - x, h() - 1 - y);
      }
    }
  }
  // A one-pixel frame that follows the rounded corners.
  void RoundFrame(Rgb c) {
    for (int y = 0; y < h(); ++y) {
      for (int x = 0; x < w(); ++x) {
        size_t i = static_cast<size_t>(y) * w() + x;
        if (picture.transparent[i]) continue;
        bool edge = x == 0 || y == 0 || x == w() - 1 || y == h() - 1;
        for (int k = 0; k < 4 && !edge; ++k) {
          int nx = x + (k == 0) - (k == 1);
          int ny = y + (k == 2) - (k == 3);
          edge = picture.transparent[static_cast<size_t>(ny) * w() + nx] != 0;
        }
        if (edge) Set(x, y, c);
      }
    }
  }
  void Disc(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Set(x, y, c);
  }
};

// Columns a glyph uses, for proportional spacing.
void GlyphColumns(const char* const* rows, int* first, int* last) {
  *first = 5;
  *last = -1;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 5; ++c)
      if (rows[r][c] == '#') {
        if (c < *first) *first = c;
        if (c > *last) *last = c;
      }
}

int TextWidth(const std::string& text, int scale) {
  int width = 0;
  for (char ch : text) {
    const char* const* rows = PixelGlyph(ch);
    int first = 0, last = 1;
    if (rows) GlyphColumns(rows, &first, &last);
    width += (rows ? last - first + 2 : 3) * scale;
  }
  return width > 0 ? width - scale : 0;
}

void Text(Canvas* canvas, int x, int y, int scale, Rgb color, const std::string& text) {
  for (char ch : text) {
    const char* const* rows = PixelGlyph(ch);
    if (!rows) {
      x += 3 * scale;
      continue;
    }
    int first = 0, last = 0;
    GlyphColumns(rows, &first, &last);
    for (int r = 0; r < 9; ++r)
      for (int c = first; c <= last; ++c)
        if (rows[r][c] == '#')
          canvas->Box(x + (c - first) * scale, y + r * scale, scale, scale, color);
    x += (last - first + 2) * scale;
  }
}

void ShadowText(Canvas* canvas, int x, int y, int scale, Rgb color, Rgb shadow,
                const std::string& text) {
  int offset = scale > 1 ? scale / 2 + 1 : 1;
  Text(canvas, x + offset, y + offset, scale, shadow, text);
  Text(canvas, x, y, scale, color, text);
}

void CentredText(Canvas* canvas, int y, int scale, Rgb color, const std::string& text) {
  Text(canvas, (canvas->w() - TextWidth(text, scale)) / 2, y, scale, color, text);
}

// A walking character seen from the front, 12 x 16 pixels.
const char* const kHero[16] = {
    "....kkkk....", "..kkhhhhkk..", ".khhhhhhhhk.", ".khhsssshhk.", ".khswsswshk.", "..kssssssk..",
    "...kssssk...", "..kttttttk..", ".kttttttttk.", "kskttttttksk", "kskttttttksk", ".kkttyyttkk.",
    "..kttttttk..", "..ktk..ktk..", "..kbk..kbk..", ".kbbk..kbbk.",
};

void Hero(Canvas* canvas, int x, int y, int scale, Rgb hair, Rgb tunic) {
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 12; ++c) {
      Rgb color;
      switch (kHero[r][c]) {
        case 'k':
          color = {24, 20, 36};
          break;
        case 'h':
          color = hair;
          break;
        case 's':
          color = {246, 200, 160};
          break;
        case 'w':
          color = {250, 250, 250};
          break;
        case 't':
          color = tunic;
          break;
        case 'y':
          color = {240, 200, 60};
          break;
        case 'b':
          color = {110, 70, 40};
          break;
        default:
          continue;
      }
      canvas->Box(x + c * scale, y + r * scale, scale, scale, color);
    }
  }
}

// [SECTION] The pictures
// The title mosaic, 336 x 138, cut into the four pictures of 168 x 69.
Canvas Mosaic() {
  Canvas m(336, 138);
  const int ground = 112;
  m.VerticalGradient(0, ground, {22, 30, 78}, {96, 66, 148});
  uint32_t seed = 12345;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1103515245 + 12345;
    int x = static_cast<int>((seed >> 8) % 336);
    seed = seed * 1103515245 + 12345;
    int y = static_cast<int>((seed >> 8) % 80);
    int v = 170 + static_cast<int>((seed >> 20) % 80);
    m.Set(x, y, {v, v, std::min(255, v + 20)});
  }
  for (int y = ground; y < 138; ++y)
    for (int x = 0; x < 336; ++x) {
      bool dark = ((x / 12) + ((y - ground) / 12)) % 2 == 1;
      m.Set(x, y, dark ? Rgb{58, 128, 52} : Rgb{76, 154, 64});
    }
  m.Box(0, ground, 336, 2, {40, 90, 40});
  Hero(&m, 18, ground - 60, 4, {150, 70, 30}, {60, 110, 200});
  Hero(&m, 302, ground - 30, 2, {230, 210, 90}, {190, 60, 70});
  ShadowText(&m, 92, 14, 4, {250, 212, 84}, {40, 24, 60}, "Velmor.EX");
  Text(&m, 94, 56, 2, {236, 236, 250}, std::string("Version ") + kVersionText);
  Text(&m, 94, 84, 1, {200, 196, 232}, "walking sprite editor");
  return m;
}

Canvas Quarter(const Canvas& mosaic, int qx, int qy) {
  Canvas q(168, 69);
  for (int y = 0; y < 69; ++y)
    for (int x = 0; x < 168; ++x) {
      size_t i = static_cast<size_t>(qy * 69 + y) * 336 + (qx * 168 + x);
      q.Set(x, y,
            {mosaic.picture.rgb[3 * i], mosaic.picture.rgb[3 * i + 1],
             mosaic.picture.rgb[3 * i + 2]});
    }
  return q;
}

// Under "Written by": the team, 100 x 35.
Canvas Team() {
  Canvas c(100, 35);
  c.Box(0, 0, 100, 35, {244, 232, 200});
  c.RoundCorners(6);
  c.RoundFrame({150, 110, 60});
  CentredText(&c, 6, 1, {90, 56, 30}, "the Velmor.EX");
  CentredText(&c, 19, 1, {90, 56, 30}, "developers");
  return c;
}

// Under "Developed with": the toolkit banner, 222 x 67.
Canvas Toolkit() {
  Canvas c(222, 67);
  c.VerticalGradient(0, 67, {72, 214, 92}, {38, 160, 62});
  c.RoundCorners(10);
  c.RoundFrame({24, 110, 40});
  c.Box(10, 9, 68, 49, {28, 56, 40});
  ShadowText(&c, 16, 12, 5, {255, 255, 255}, {10, 30, 16}, "Qt");
  Text(&c, 88, 14, 2, {255, 255, 255}, "Qt 6");
  Text(&c, 88, 36, 1, {230, 255, 234}, "Widgets toolkit");
  Text(&c, 88, 48, 1, {20, 70, 30}, "www.qt.io");
  return c;
}

// The site link, 222 x 58, naming the project's host (none when it has no address).
Canvas SiteLink(const std::string& address) {
  Canvas c(222, 58);
  c.Box(0, 0, 222, 58, {236, 243, 253});
  c.RoundCorners(8);
  c.RoundFrame({60, 100, 190});
  c.Disc(26, 29, 15, {60, 120, 210});
  c.Disc(26, 29, 11, {110, 170, 240});
  c.Box(11, 28, 31, 2, {236, 243, 253});
  c.Box(25, 14, 2, 31, {236, 243, 253});
  Text(&c, 52, 9, 2, {30, 70, 160}, "Velmor site");
  if (!address.empty()) {
    Text(&c, 52, 36, 1, {30, 70, 200}, address);
    c.Box(52, 46, TextWidth(address, 1), 1, {30, 70, 200});
  }
  return c;
}

// [SECTION] Application icon
constexpr int kAppIconSide = 16;

// The title's walking hero under the mosaic's night sky, standing on its meadow, 16 x 16. Larger
// icons are these pixels scaled by whole factors, so every size shows the same pixel art.
Canvas AppIcon() {
  Canvas c(kAppIconSide, kAppIconSide);
  c.VerticalGradient(0, 13, {22, 30, 78}, {96, 66, 148});
  c.Box(0, 13, 16, 3, {76, 154, 64});
  c.Box(0, 13, 16, 1, {40, 90, 40});
  Hero(&c, 2, 0, 1, {150, 70, 30}, {60, 110, 200});
  c.RoundCorners(3);
  return c;
}

// Writes the canvas scaled by a whole factor (nearest neighbour) as a 32-bit PNG; the
// transparent pixels get alpha 0. Returns 0, or -1.
int WriteScaledPng(const Canvas& canvas, int factor, const std::string& path) {
  const int w = canvas.w() * factor, h = canvas.h() * factor;
  FIBITMAP* bitmap =
      FreeImage_Allocate(w, h, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (!bitmap) return -1;
  for (int y = 0; y < h; ++y) {
    // FreeImage keeps its rows from the bottom up.
    BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y / factor) * canvas.w() + x / factor;
      BYTE* pixel = row + 4 * x;
      pixel[FI_RGBA_RED] = canvas.picture.rgb[3 * i];
      pixel[FI_RGBA_GREEN] = canvas.picture.rgb[3 * i + 1];
      pixel[FI_RGBA_BLUE] = canvas.picture.rgb[3 * i + 2];
      pixel[FI_RGBA_ALPHA] = canvas.picture.transparent[i] ? 0 : 255;
    }
  }
  const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT) != 0;
  FreeImage_Unload(bitmap);
  return saved ? 0 : -1;
}

int WriteAppIcons(const std::string& folder, int count, char** sizes) {
  FreeImage_Initialise(FALSE);
  const Canvas icon = AppIcon();
  int result = 0;
  for (int k = 0; k < count && result == 0; ++k) {
    const int size = std::atoi(sizes[k]);
    if (size < kAppIconSide || size > 1024 || size % kAppIconSide != 0) {
      std::fprintf(stderr, "velmor_about_art: icon size %s is no multiple of 16\n", sizes[k]);
      result = -1;
      break;
    }
    const std::string dir = folder + "/" + sizes[k];
    mkdir(folder.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    if (WriteScaledPng(icon, size / kAppIconSide, dir + "/velmor.png") != 0) {
      std::fprintf(stderr, "velmor_about_art: cannot write %s/velmor.png\n", dir.c_str());
      result = -1;
    }
  }
  FreeImage_DeInitialise();
  return result;
}

// [SECTION] Output
int WriteSource(const std::string& path, const std::vector<std::vector<uint8_t>>& stored) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return -1;
  std::fprintf(f,
               "// Made by tools/about_art at build time: the about window's pictures, each the "
               "unpacked size\n// of an icon file (32-bit little-endian) and one \"JC\" block.\n"
               "#include \"editor/shell/about_pictures.h\"\n\nnamespace {\n\n");
  for (size_t p = 0; p < stored.size(); ++p) {
    std::fprintf(f, "const uint8_t kPicture%zu[] = {", p + 1);
    for (size_t i = 0; i < stored[p].size(); ++i)
      std::fprintf(f, "%s%u,", i % 24 == 0 ? "\n    " : "", stored[p][i]);
    std::fprintf(f, "\n};\n\n");
  }
  std::fprintf(f,
               "}  // namespace\n\nconst StoredPicture kAboutPictures[kAboutPictureCount] = {\n");
  for (size_t p = 0; p < stored.size(); ++p)
    std::fprintf(f, "    {kPicture%zu, sizeof kPicture%zu},\n", p + 1, p + 1);
  std::fprintf(f, "};\n");
  return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: velmor_about_art OUTPUT.cpp [--site HOST] [FOLDER] | --icons FOLDER "
                 "SIZE...\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--icons") == 0) {
    if (argc < 4) return 2;
    return WriteAppIcons(argv[2], argc - 3, argv + 3) == 0 ? 0 : 1;
  }
  // OUTPUT.cpp [--site HOST] [FOLDER]
  std::string site;
  const char* folder = argc > 2 ? argv[2] : nullptr;
  if (argc > 3 && std::strcmp(argv[2], "--site") == 0) {
    site = argv[3];
    folder = argc > 4 ? argv[4] : nullptr;
  }
  Canvas mosaic = Mosaic();
  std::vector<Canvas> pictures = {Quarter(mosaic, 0, 0),
                                  Quarter(mosaic, 1, 0),
                                  Quarter(mosaic, 0, 1),
                                  Quarter(mosaic, 1, 1),
                                  Team(),
                                  Toolkit(),
                                  SiteLink(site)};
  std::vector<std::vector<uint8_t>> stored;
  for (size_t p = 0; p < pictures.size(); ++p) {
    std::vector<uint8_t> file;
    std::vector<uint8_t> packed;
    if (IconFileBytes(pictures[p].picture, &file) != 0 || PackPicture(file, &packed) != 0) {
      std::fprintf(stderr, "velmor_about_art: picture %zu cannot be packed\n", p + 1);
      return 1;
    }
    if (folder != nullptr) {
      std::string name = std::string(folder) + "/about" + std::to_string(p + 1) + ".ico";
      if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
      }
    }
    stored.push_back(std::move(packed));
  }
  if (WriteSource(argv[1], stored) != 0) {
    std::fprintf(stderr, "velmor_about_art: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
