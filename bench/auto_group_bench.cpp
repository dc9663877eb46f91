// Quality and speed of the automatic grouping. Quality: every resource of the starter library,
// flattened to a picture at its default colours and imported as the import window imports a
// file, grouped and compared pixel by pixel with the resource's own groups (groups 1 to 4 equal
// up to renaming), per category, and how many pieces of each style give their drawn grouping
// back whole; then pictures drawn here in other styles (other proportions, anti-aliased ramps, a
// picture of thousands of colours with transparency); then a labelled corpus of styles the
// grouping was not tuned on (two generators of its own and pictures drawn by hand), each on a
// flat, a noisy and a JPEG background, with a second draw of the generators that nobody looked
// at while tuning. Speed: grouping a 72 x 128 picture of 256 colours next to the import of the
// same picture.
#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/group_corpus.h"
#include "common/files.h"
#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"
#include "editor/import/auto_group.h"
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/resource_file.h"
#include "tools/starter_art/starter_library.h"

namespace {

// [SECTION] Scoring
// The groups an artist gave each pixel, column-major: 0 background (not counted), -1 fixed,
// 1 to 4 the recolourable groups.
using Truth = std::vector<int>;

struct Score {
  long right = 0, counted = 0;
  // Groups found, how many keep their order when recoloured (shades closer than 0.02 in OKLab
  // lightness counting as one step), and how many keep it exactly.
  int groups = 0, ordered = 0, exactly = 0;
  void Add(const Score& s) {
    right += s.right, counted += s.counted, groups += s.groups, ordered += s.ordered;
    exactly += s.exactly;
  }
  double Share() const { return counted ? 100.0 * right / counted : 100.0; }
};

// OKLab lightness steps below this are not told apart.
constexpr double kJustNoticeable = 0.02;

// The eleven preset colours and a few more targets, to recolour every group with.
const Color kTargets[] = {
    MakeColor(0, 0, 255),     MakeColor(255, 228, 1),   MakeColor(61, 255, 1),
    MakeColor(178, 116, 255), MakeColor(255, 85, 1),    MakeColor(255, 1, 180),
    MakeColor(255, 0, 0),     MakeColor(1, 255, 210),   MakeColor(0, 0, 0),
    MakeColor(127, 127, 127), MakeColor(255, 255, 255), MakeColor(40, 30, 20),
    MakeColor(230, 220, 200),
};

// True when the group's colours stay in their order by OKLab lightness after recolouring to
// every target by every method: no shade comes out darker than one below it by at least
// `slack` (0: exactly; 0.02: shades closer than the eye tells apart may change places).
bool KeepsOrder(const ResourceBuffer& b, int group, double slack) {
  std::vector<Color> shades;
  bool used[kPaletteSize] = {};
  for (int p = 0; p < kCellPixels; ++p) used[b.pixels[p]] = true;
  for (int e = 0; e < kPaletteSize; ++e)
    if (used[e] && b.groups[e] == group) shades.push_back(b.palette[e]);
  std::vector<double> before;
  for (Color c : shades) before.push_back(ToOkLab(c).L);
  for (Color target : kTargets)
    for (RecolorMethod m = 0; m < 4; ++m) {
      std::vector<double> after;
      for (Color c : shades)
        after.push_back(ToOkLab(Recolor(c, target, b.defaults[group - 1], m)).L);
      for (size_t i = 0; i < shades.size(); ++i)
        for (size_t j = 0; j < shades.size(); ++j)
          if (before[i] + slack <= before[j] && before[i] < before[j] && after[i] > after[j] + 1e-9)
            return false;
    }
  return true;
}

Score ScoreGrouping(const Truth& truth, const ResourceBuffer& b) {
  Score s;
  long both[5][5] = {};
  for (int p = 0; p < kCellPixels; ++p) {
    if (truth[p] == 0) continue;
    ++s.counted;
    const int got = b.groups[b.pixels[p]];
    if (got == kGroupFixed && truth[p] == kGroupFixed) ++s.right;
    if (got >= 1 && got <= 4 && truth[p] >= 1 && truth[p] <= 4) ++both[got][truth[p]];
  }
  int names[4] = {1, 2, 3, 4};
  long best = 0;
  do {
    long matched = 0;
    for (int g = 1; g <= 4; ++g) matched += both[g][names[g - 1]];
    best = std::max(best, matched);
  } while (std::next_permutation(names, names + 4));
  s.right += best;
  for (int g = 1; g <= 4; ++g) {
    bool any = false;
    for (int e = 0; e < kPaletteSize; ++e) any |= b.groups[e] == g;
    if (!any) continue;
    ++s.groups;
    if (KeepsOrder(b, g, kJustNoticeable)) ++s.ordered;
    if (KeepsOrder(b, g, 0)) ++s.exactly;
  }
  return s;
}

// With VELMOR_BENCH_VERBOSE set: which groups the pixels of each artist's group landed in, and
// the colours of each group found.
void PrintConfusion(const Truth& truth, const ResourceBuffer& b) {
  std::map<std::pair<int, int>, int> pairs;
  for (int p = 0; p < kCellPixels; ++p)
    if (truth[p] != 0) ++pairs[{truth[p], b.groups[b.pixels[p]]}];
  for (const auto& [key, n] : pairs)
    std::printf("      artist %d, found %d: %d pixels\n", key.first, key.second, n);
  // The artist's groups by colour, with how many pixels of each.
  std::map<std::pair<int, Color>, int> drawn;
  for (int p = 0; p < kCellPixels; ++p)
    if (truth[p] != 0) ++drawn[{truth[p], b.palette[b.pixels[p]]}];
  for (int g = -1; g <= 4; ++g) {
    std::string line;
    for (const auto& [key, n] : drawn)
      if (key.first == g) {
        char ink[48];
        std::snprintf(ink, sizeof ink, " %d,%d,%dx%d", ColorRed(key.second), ColorGreen(key.second),
                      ColorBlue(key.second), n);
        line += ink;
      }
    if (!line.empty()) std::printf("      artist's %d:%s\n", g, line.c_str());
  }
  bool used[kPaletteSize] = {};
  for (int p = 0; p < kCellPixels; ++p) used[b.pixels[p]] = true;
  for (int g = -1; g <= 4; ++g) {
    std::printf("      group %d:", g);
    for (int e = 0; e < kPaletteSize; ++e)
      if (used[e] && b.groups[e] == g)
        std::printf(" %d,%d,%d", ColorRed(b.palette[e]), ColorGreen(b.palette[e]),
                    ColorBlue(b.palette[e]));
    std::printf("\n");
  }
}

// Saves a 72 x 128 RGBA picture as PNG, or as JPEG of quality 85 (without its alpha).
void SaveRgba(const std::vector<uint8_t>& rgba, const std::string& path, bool jpeg = false);

// [SECTION] Starter library
// The resource as a picture at its default colours: background and holes in the background
// entry's colour, every other pixel in its palette colour.
Truth FlattenResource(const ResourceBuffer& r, int slot) {
  Truth truth(kCellPixels);
  Color background = MakeColor(255, 255, 255);
  for (int e = 0; e < kPaletteSize; ++e)
    if (r.groups[e] == kGroupBackground) {
      background = r.palette[e];
      break;
    }
  CreateSlot(slot, kCellWidth, kCellHeight);
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const int p = ColumnMajorIndex(x, y), e = r.pixels[p], g = r.groups[e];
      const bool empty = g == kGroupBackground || g == kGroupDelete;
      SetSlotPixel(slot, x, y, empty ? background : r.palette[e]);
      truth[p] = empty ? 0 : g >= 1 && g <= 4 ? g : kGroupFixed;
    }
  return truth;
}

// Imports the slot as "Import image" does (through a PNG file) and groups it.
void ImportAndGroup(int slot, const std::string& folder) {
  const std::string path = folder + "picture.png";
  if (SaveImageFile(slot, path) != 0 || ImportImageFile(path, PlainFrameLayout()) != 0) {
    std::fprintf(stderr, "cannot import %s\n", path.c_str());
    std::exit(1);
  }
  AutoGroup(&g_import->buffer);
}

void PrintScore(const char* name, const Score& s, int pictures) {
  std::printf(
      "  %-22s %3d pictures %6.2f %% of %6ld pixels right, lightness order kept in %d of "
      "%d groups (%d exactly)\n",
      name, pictures, s.Share(), s.counted, s.ordered, s.groups, s.exactly);
}

// The 48 pieces of each style the library first held (category/name), for the goal on them.
const char* const kFirstPieces[] = {
    "body/broad",   "body/curvy",       "body/slender",       "body/slim",     "head/elf",
    "head/narrow",  "head/old",         "head/orc",           "head/round",    "head/young",
    "hair/balding", "hair/beard",       "hair/bob",           "hair/braids",   "hair/bun",
    "hair/curly",   "hair/long",        "hair/moustache",     "hair/parted",   "hair/ponytail",
    "hair/short",   "hair/short_beard", "hair/spiky",         "suit/armour",   "suit/coat",
    "suit/dress",   "suit/leather",     "suit/mail",          "suit/monk",     "suit/noble",
    "suit/peasant", "suit/robe",        "suit/tunic",         "item/backpack", "item/bandana",
    "item/cap",     "item/cape",        "item/crown",         "item/eyepatch", "item/glasses",
    "item/helmet",  "item/hood",        "item/horned_helmet", "item/shield",   "item/spear",
    "item/staff",   "item/sword",       "item/wizard_hat",
};

bool FirstPiece(const std::string& category, const std::string& file) {
  for (const char* piece : kFirstPieces)
    if (category + "/" + file == std::string(piece) + ".kfr") return true;
  return false;
}

void StarterLibraryQuality(const std::string& folder) {
  if (WriteStarterLibrary(folder) != 0) {
    std::fprintf(stderr, "cannot write the starter library\n");
    std::exit(1);
  }
  std::printf("Starter library, flattened at the default colours and grouped automatically:\n");
  Score all, transparent;
  int all_pictures = 0, exact[kStarterSetCount] = {}, first_exact[kStarterSetCount] = {},
      first[kStarterSetCount] = {};
  double worst = 100;
  for (int c = 0; c < kCategoryCount; ++c) {
    Score category;
    int pictures = 0;
    for (int s = 0; s < kStarterSetCount; ++s) {
      const std::string dir = folder + kStarterSets[s] + "/" + kCategoryFolders[c] + "/";
      std::vector<FolderEntry> files;
      ListFolder(dir, "*.kfr", &files);
      for (const FolderEntry& file : files) {
        const char* only = std::getenv("VELMOR_BENCH_ONLY");
        if (only && (std::string(kStarterSets[s]) + "/" + kCategoryFolders[c] + "/" + file.name)
                            .find(only) == std::string::npos)
          continue;
        if (ReadResource(dir + file.name, kReadSilent) != 0) continue;
        const Truth truth = FlattenResource(TransferBuffer(), kSlotTemp);
        // The same picture with its background transparent, as sprites are often kept.
        std::vector<uint8_t> rgba(kCellPixels * 4);
        for (int y = 0; y < kCellHeight; ++y)
          for (int x = 0; x < kCellWidth; ++x) {
            const Color colour = GetSlotPixel(kSlotTemp, x, y);
            uint8_t* p = rgba.data() + 4 * (kCellWidth * y + x);
            p[0] = static_cast<uint8_t>(ColorRed(colour));
            p[1] = static_cast<uint8_t>(ColorGreen(colour));
            p[2] = static_cast<uint8_t>(ColorBlue(colour));
            p[3] = truth[ColumnMajorIndex(x, y)] == 0 ? 0 : 255;
          }
        ImportAndGroup(kSlotTemp, folder);
        const Score score = ScoreGrouping(truth, g_import->buffer);
        SaveRgba(rgba, folder + "clear.png");
        if (ImportImageFile(folder + "clear.png", PlainFrameLayout()) != 0) std::exit(1);
        AutoGroup(&g_import->buffer);
        transparent.Add(ScoreGrouping(truth, g_import->buffer));
        const bool first_piece = FirstPiece(kCategoryFolders[c], file.name);
        first[s] += first_piece;
        if (score.right == score.counted) first_exact[s] += first_piece;
        if (std::getenv("VELMOR_BENCH_VERBOSE") && score.right < score.counted) {
          std::printf("    %s/%s/%s%s %.2f %%\n", kStarterSets[s], kCategoryFolders[c],
                      file.name.c_str(), first_piece ? " (first 48)" : "", score.Share());
          PrintConfusion(truth, g_import->buffer);
          if (std::getenv("VELMOR_BENCH_DUMP"))
            for (int y = 64; y < 96; ++y) {
              std::string row = "      ";
              const char* code = ".0-1234";
              for (int x = 24; x < 48; ++x)
                row += truth[ColumnMajorIndex(x, y)] == 0 ? ' '
                                                          : code[truth[ColumnMajorIndex(x, y)] + 2];
              row += "   ";
              for (int x = 24; x < 48; ++x) {
                const int e = g_import->buffer.pixels[ColumnMajorIndex(x, y)];
                row += g_import->buffer.groups[e] == 0 ? ' ' : code[g_import->buffer.groups[e] + 2];
              }
              row += "   ";
              for (int x = 24; x < 48; ++x) {
                const int e = g_import->buffer.pixels[ColumnMajorIndex(x, y)];
                row += g_import->buffer.groups[e] == 0 ? ' ' : static_cast<char>('A' + e % 26);
              }
              std::printf("%s\n", row.c_str());
            }
        }
        category.Add(score);
        if (score.right == score.counted) ++exact[s];
        ++pictures;
      }
    }
    PrintScore(kCategoryFolders[c], category, pictures);
    worst = std::min(worst, category.Share());
    all.Add(category);
    all_pictures += pictures;
  }
  PrintScore("all", all, all_pictures);
  std::printf("  goal: 95 %% overall (%s), 90 %% in every category (%s), order 100 %% (%s)\n",
              all.Share() >= 95 ? "met" : "MISSED", worst >= 90 ? "met" : "MISSED",
              all.exactly == all.groups ? "met" : "MISSED");
  PrintScore("all, transparent", transparent, all_pictures);
  // The goal: 45 of the 48 first pieces of each style; and the same share of all of them.
  for (int s = 0; s < kStarterSetCount; ++s)
    std::printf("  %s: %d of the first %d pieces give their drawn grouping back (goal 45: %s)\n",
                kStarterSets[s], first_exact[s], first[s], first_exact[s] >= 45 ? "met" : "MISSED");
  for (int s = 0; s < kStarterSetCount; ++s) {
    const int pieces = all_pictures / kStarterSetCount;
    std::printf("  %s: %d of %d pieces give their drawn grouping back (goal %d: %s)\n",
                kStarterSets[s], exact[s], pieces, (pieces * 45 + 47) / 48,
                exact[s] * 48 >= pieces * 45 ? "met" : "MISSED");
  }
  std::printf("\n");
}

// [SECTION] Pictures drawn here
// A part of a figure: an ellipse in frame coordinates, lit from the top left, in a material.
struct Part {
  int material;  // 1 to 4, the group an artist would give it
  double cx, cy, rx, ry;
};

struct Material {
  double r, g, b;  // base colour, 0 to 255
};

// A picture style: how a material is shaded.
enum Shading { kSteps, kStepsAntiAliased, kSmooth };

// The colour of a material at a light level 0 to 1: darker shades lean cool, lighter ones warm.
// Linear-light mixing keeps a shade's hue as a painter's would.
Color Shade(const Material& m, double light) {
  const double k = 0.25 + 1.05 * light;
  double r = corpus::Linear(m.r / 255) * k, g = corpus::Linear(m.g / 255) * k,
         b = corpus::Linear(m.b / 255) * k;
  const double cool = (1 - light) * 0.02, warm = std::max(0.0, light - 0.7) * 0.5;
  r = r + (1 - r) * warm * 0.9, g = g + (1 - g) * warm * 0.8, b = b + (1 - b) * warm * 0.5 + cool;
  return MakeColor(corpus::Gamma(r), corpus::Gamma(g), corpus::Gamma(b));
}

struct Drawing {
  const char* name;
  Material materials[4];
  std::vector<Part> parts;  // later parts in front
  Shading shading;
  int steps;         // shades per material for the stepped styles
  bool eyes;         // two eye pixels in the front view (fixed colours)
  bool transparent;  // background fully transparent, the outline's outer edge half so
};

constexpr double kLight[3] = {-0.45, -0.55, 0.70};
const Color kOutline = MakeColor(24, 20, 28);

// Draws the figure into every frame (the walk moves it a pixel up and down, the side views turn
// it a little) into an RGBA picture of 72 x 128; truth gets the artist's groups.
void DrawFigure(const Drawing& d, std::vector<uint8_t>* rgba, Truth* truth) {
  rgba->assign(kCellPixels * 4, 0);
  truth->assign(kCellPixels, 0);
  auto put = [&](int x, int y, Color c, int alpha, int group) {
    uint8_t* p = rgba->data() + 4 * (kCellWidth * y + x);
    p[0] = static_cast<uint8_t>(ColorRed(c)), p[1] = static_cast<uint8_t>(ColorGreen(c));
    p[2] = static_cast<uint8_t>(ColorBlue(c)), p[3] = static_cast<uint8_t>(alpha);
    (*truth)[ColumnMajorIndex(x, y)] = group;
  };
  const Color white = MakeColor(255, 255, 255);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const int ox = kFrameWidth * col, oy = kFrameHeight * row;
      const double bob = col == 1 ? 0 : 1, turn = row == 1 ? 1.5 : row == 3 ? -1.5 : 0;
      // Which part covers each frame pixel, and where on it.
      int owner[kFrameHeight][kFrameWidth];
      double nx[kFrameHeight][kFrameWidth], ny[kFrameHeight][kFrameWidth];
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          owner[y][x] = -1;
          for (size_t i = 0; i < d.parts.size(); ++i) {
            const Part& part = d.parts[i];
            const double u = (x + 0.5 - part.cx - turn) / part.rx,
                         v = (y + 0.5 - part.cy - bob) / part.ry;
            if (u * u + v * v <= 1) owner[y][x] = static_cast<int>(i), nx[y][x] = u, ny[y][x] = v;
          }
        }
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          const int i = owner[y][x];
          if (i < 0) {
            bool next_to = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
              const int xx = x + dx, yy = y + dy;
              if (xx >= 0 && xx < kFrameWidth && yy >= 0 && yy < kFrameHeight && owner[yy][xx] >= 0)
                next_to = true;
            }
            if (next_to)
              put(ox + x, oy + y, kOutline, 255, kGroupFixed);
            else if (!d.transparent)
              put(ox + x, oy + y, white, 255, 0);
            continue;
          }
          const Part& part = d.parts[i];
          const double u = nx[y][x], v = ny[y][x], w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
          double light = std::clamp(u * kLight[0] + v * kLight[1] + w * kLight[2], 0.0, 1.0);
          const Material& m = d.materials[part.material - 1];
          if (d.shading != kSmooth) light = std::floor(light * d.steps) / std::max(1, d.steps - 1);
          Color c = Shade(m, std::min(light, 1.0));
          // Smooth shading is painted with a grainy brush: every pixel a little off.
          if (d.shading == kSmooth) {
            const int grain = (ox + x) * 7 + (oy + y) * 13, jitter = grain % 9 - 4;
            c = MakeColor(std::clamp(ColorRed(c) + jitter, 0, 255),
                          std::clamp(ColorGreen(c) + (grain / 9) % 7 - 3, 0, 255),
                          std::clamp(ColorBlue(c) - jitter, 0, 255));
          }
          // Anti-aliasing: the rim of a part takes in some of the outline.
          if (d.shading == kStepsAntiAliased && u * u + v * v > 0.72) {
            const double t = 0.45;
            c = MakeColor(static_cast<int>(ColorRed(c) * (1 - t) + ColorRed(kOutline) * t),
                          static_cast<int>(ColorGreen(c) * (1 - t) + ColorGreen(kOutline) * t),
                          static_cast<int>(ColorBlue(c) * (1 - t) + ColorBlue(kOutline) * t));
          }
          put(ox + x, oy + y, c, 255, part.material);
        }
      // A small glint on the largest part and, from the front, two eyes: fixed colours.
      if (row == 2 && d.eyes) {
        put(ox + 9, oy + 8 + static_cast<int>(bob), MakeColor(250, 250, 240), 255, kGroupFixed);
        put(ox + 13, oy + 8 + static_cast<int>(bob), MakeColor(250, 250, 240), 255, kGroupFixed);
      }
      const Part& big = d.parts[0];
      put(ox + static_cast<int>(big.cx - big.rx / 2 + turn),
          oy + static_cast<int>(big.cy - big.ry / 2 + bob), MakeColor(255, 255, 255), 255,
          kGroupFixed);
    }
  if (d.transparent)  // a soft outer edge: outline pixels next to nothing are half transparent
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) {
        uint8_t* p = rgba->data() + 4 * (kCellWidth * y + x);
        if (p[3] == 0 || (*truth)[ColumnMajorIndex(x, y)] != kGroupFixed) continue;
        if (x % kFrameWidth == 0 || rgba->data()[4 * (kCellWidth * y + x - 1) + 3] == 0) p[3] = 128;
      }
}

void SaveRgba(const std::vector<uint8_t>& rgba, const std::string& path, bool jpeg) {
  const int step = jpeg ? 3 : 4;
  FIBITMAP* bitmap = FreeImage_Allocate(kCellWidth, kCellHeight, 8 * step);
  for (int y = 0; y < kCellHeight; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, kCellHeight - 1 - y);
    for (int x = 0; x < kCellWidth; ++x) {
      const uint8_t* p = rgba.data() + 4 * (kCellWidth * y + x);
      line[step * x + FI_RGBA_RED] = p[0], line[step * x + FI_RGBA_GREEN] = p[1];
      line[step * x + FI_RGBA_BLUE] = p[2];
      if (!jpeg) line[step * x + FI_RGBA_ALPHA] = p[3];
    }
  }
  FreeImage_Save(jpeg ? FIF_JPEG : FIF_PNG, bitmap, NativePath(path).c_str(), jpeg ? 85 : 0);
  FreeImage_Unload(bitmap);
}

std::vector<Drawing> OwnDrawings() {
  return {
      {"slime (wide, 5 steps)",
       {{70, 170, 90}, {200, 80, 160}, {0, 0, 0}, {0, 0, 0}},
       {{1, 11.5, 23, 11, 8}, {2, 11.5, 14, 3, 3}},
       kSteps,
       5,
       true,
       false},
      {"lantern (tall, 4 steps)",
       {{230, 170, 40}, {60, 70, 90}, {150, 40, 40}, {0, 0, 0}},
       {{1, 11.5, 17, 5, 9}, {2, 11.5, 6, 4, 3}, {2, 11.5, 28, 5, 2.5}, {3, 11.5, 17, 2, 4}},
       kSteps,
       4,
       false,
       false},
      {"knight (anti-aliased)",
       {{160, 170, 190}, {180, 40, 50}, {230, 190, 70}, {110, 80, 50}},
       {{2, 11.5, 20, 8, 9},
        {1, 11.5, 19, 6, 8},
        {1, 11.5, 8, 5, 5},
        {3, 11.5, 17, 3, 2},
        {4, 8, 29, 2.5, 2},
        {4, 15, 29, 2.5, 2}},
       kStepsAntiAliased,
       6,
       true,
       false},
      {"ghost (thousands of colours, transparent)",
       {{120, 200, 230}, {240, 120, 60}, {0, 0, 0}, {0, 0, 0}},
       {{1, 11.5, 16, 8, 12}, {2, 11.5, 24, 4, 3}},
       kSmooth,
       0,
       true,
       true},
  };
}

void OwnPicturesQuality(const std::string& folder) {
  std::printf("Pictures drawn here, grouped automatically (the groups an artist would give):\n");
  Score all;
  for (const Drawing& d : OwnDrawings()) {
    std::vector<uint8_t> rgba;
    Truth truth;
    DrawFigure(d, &rgba, &truth);
    const std::string path = folder + "own.png";
    SaveRgba(rgba, path);
    if (ImportImageFile(path, PlainFrameLayout()) != 0) std::exit(1);
    AutoGroup(&g_import->buffer);
    const Score score = ScoreGrouping(truth, g_import->buffer);
    if (std::getenv("VELMOR_BENCH_VERBOSE")) PrintConfusion(truth, g_import->buffer);
    int colours = 0;
    {
      std::vector<uint32_t> seen;
      for (int p = 0; p < kCellPixels; ++p) {
        const uint8_t* q = rgba.data() + 4 * p;
        seen.push_back(q[0] | q[1] << 8 | q[2] << 16 | static_cast<uint32_t>(q[3]) << 24);
      }
      std::sort(seen.begin(), seen.end());
      colours = static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }
    char name[96];
    std::snprintf(name, sizeof name, "%s, %d colours", d.name, colours);
    std::printf("  %s\n", name);
    PrintScore("", score, 1);
    all.Add(score);
  }
  PrintScore("all", all, static_cast<int>(OwnDrawings().size()));
  std::printf("\n");
}

// [SECTION] Other styles
// Saves the picture as PNG, or as JPEG of quality 85, imports it as "Import image" does and
// groups it.
void ImportLabelled(const corpus::Labelled& p, const std::string& folder) {
  const std::string path = folder + (p.jpeg ? "other.jpg" : "other.png");
  SaveRgba(p.rgba, path, p.jpeg);
  if (ImportImageFile(path, PlainFrameLayout()) != 0) std::exit(1);
  AutoGroup(&g_import->buffer);
}

// The share of the background's pixels that became the background.
double BackgroundFound(const Truth& truth, const ResourceBuffer& b) {
  long found = 0, all = 0;
  for (int p = 0; p < kCellPixels; ++p)
    if (truth[p] == 0) ++all, found += b.groups[b.pixels[p]] == kGroupBackground;
  return all ? 100.0 * found / all : 100.0;
}

void OtherStylesQuality(const std::string& folder, uint32_t seed, bool looked_at) {
  std::printf(
      "Shaded sprites of styles the grouping was not tuned on (generators drawn with seed %u%s), "
      "each on a flat, a noisy and a JPEG background:\n",
      seed,
      looked_at ? (seed == 7 ? ", pictures drawn by hand" : "")
                : ", looked at only once tuning ended");
  std::vector<corpus::Labelled> base;
  for (corpus::Labelled& p : corpus::FigureCorpus(seed, 12)) base.push_back(std::move(p));
  for (corpus::Labelled& p : corpus::BlobCorpus(seed, 8)) base.push_back(std::move(p));
  if (looked_at && seed == 7)
    for (const HandDrawnSprite& s : HandDrawnSprites()) base.push_back(corpus::FromHandDrawn(s));
  std::vector<corpus::Labelled> all_pictures;
  for (size_t i = 0; i < base.size(); ++i) {
    all_pictures.push_back(base[i]);
    all_pictures.push_back(corpus::Noisy(base[i], static_cast<uint32_t>(i)));
    all_pictures.push_back(corpus::Jpeg(base[i]));
  }
  Score all, jpeg;
  double worst = 100, worst_background = 100;
  std::string worst_name, worst_background_name;
  const char* only = std::getenv("VELMOR_BENCH_ONLY");
  for (const corpus::Labelled& p : all_pictures) {
    if (only && p.name.find(only) == std::string::npos) continue;
    ImportLabelled(p, folder);
    if (const char* save = std::getenv("VELMOR_BENCH_SAVE")) {
      std::string name = p.name;
      for (char& c : name)
        if (c == ' ' || c == ',') c = '_';
      SaveRgba(p.rgba, std::string(save) + "/" + name + ".png");
    }
    const Score score = ScoreGrouping(p.truth, g_import->buffer);
    const double background = BackgroundFound(p.truth, g_import->buffer);
    if (std::getenv("VELMOR_BENCH_VERBOSE")) {
      std::printf("    %-40s %6.2f %% figure, %6.2f %% background\n", p.name.c_str(), score.Share(),
                  background);
      if (score.Share() < 95) PrintConfusion(p.truth, g_import->buffer);
    }
    if (background < worst_background)
      worst_background = background, worst_background_name = p.name;
    // Compression smears the colours of a figure; JPEG pictures count for their background.
    if (p.jpeg) {
      jpeg.Add(score);
      continue;
    }
    if (score.Share() < worst) worst = score.Share(), worst_name = p.name;
    all.Add(score);
  }
  PrintScore("flat and noisy", all, static_cast<int>(all_pictures.size() * 2 / 3));
  PrintScore("JPEG 85 (figures)", jpeg, static_cast<int>(all_pictures.size() / 3));
  std::printf("  worst picture %.2f %% (%s), goal 95 %% overall (%s), none below 85 %% (%s)\n",
              worst, worst_name.c_str(), all.Share() >= 95 ? "met" : "MISSED",
              worst >= 85 ? "met" : "MISSED");
  std::printf("  background found: worst %.2f %% of its pixels (%s), goal 98 %% (%s)\n\n",
              worst_background, worst_background_name.c_str(),
              worst_background >= 98 ? "met" : "MISSED");
}

// [SECTION] Speed
// A 72 x 128 picture of 256 colours: the knight in smooth shading with a little noise, reduced
// to 255 colours and the background, as an import leaves it.
void PictureOf256Colours() {
  static ResourceBuffer picture;
  static bool made = false;
  if (!made) {
    Drawing d = OwnDrawings()[2];
    d.shading = kSmooth;
    std::vector<uint8_t> rgba;
    Truth truth;
    DrawFigure(d, &rgba, &truth);
    CreateSlot(kSlotTemp, kCellWidth, kCellHeight);
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) {
        const uint8_t* p = rgba.data() + 4 * (kCellWidth * y + x);
        const bool figure = truth[ColumnMajorIndex(x, y)] > 0;
        const int noise = figure ? (x * 7 + y * 13) % 13 - 6 : 0,
                  other = figure ? (x * 5 + y * 3) % 9 - 4 : 0;
        SetSlotPixel(kSlotTemp, x, y,
                     MakeColor(std::clamp(p[0] + noise, 0, 255), std::clamp(p[1] + other, 0, 255),
                               std::clamp(p[2] - noise, 0, 255)));
      }
    ResetImportBuffer();
    PrepareImportPicture(kSlotTemp, PlainFrameLayout(), kNoColor);
    ConvertPicture(kSlotTemp, PlainFrameLayout(), true);
    picture = g_import->buffer;
    made = true;
  }
  g_import->buffer = picture;
}

int CountColours(const ResourceBuffer& b) {
  bool used[kPaletteSize] = {};
  for (int p = 0; p < kCellPixels; ++p) used[b.pixels[p]] = true;
  return static_cast<int>(std::count(used, used + kPaletteSize, true));
}

void BM_AutoGroup(benchmark::State& state) {
  PictureOf256Colours();
  const ResourceBuffer picture = g_import->buffer;
  state.counters["colours"] = CountColours(picture);
  for (auto _ : state) {
    g_import->buffer = picture;
    benchmark::DoNotOptimize(AutoGroup(&g_import->buffer));
  }
}
BENCHMARK(BM_AutoGroup)->Unit(benchmark::kMillisecond);

// The reference: the conversion of the same picture into the import buffer.
void BM_ImportPicture(benchmark::State& state) {
  PictureOf256Colours();
  const ResourceBuffer picture = g_import->buffer;
  for (auto _ : state) {
    state.PauseTiming();
    CreateSlot(kSlotTemp, kCellWidth, kCellHeight);
    for (int x = 0; x < kCellWidth; ++x)
      for (int y = 0; y < kCellHeight; ++y)
        SetSlotPixel(kSlotTemp, x, y, picture.palette[picture.pixels[ColumnMajorIndex(x, y)]]);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ConvertPicture(kSlotTemp, PlainFrameLayout(), true));
  }
}
BENCHMARK(BM_ImportPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InstallQuietHooks();
  OpenImageLibrary();
  InitImageModel();
  ResetImportState();
  char folder_template[] = "/tmp/velmor_auto_group_XXXXXX";
  if (!mkdtemp(folder_template)) return 1;
  const std::string folder = std::string(folder_template) + "/";
  SetProgramFolder(folder);
  StarterLibraryQuality(folder);
  OwnPicturesQuality(folder);
  OtherStylesQuality(folder, 7, true);
  OtherStylesQuality(folder, 11, true);
  OtherStylesQuality(folder, 13, false);

  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double group = reporter.Seconds("BM_AutoGroup"),
               import = reporter.Seconds("BM_ImportPicture");
  if (group > 0 && import > 0)
    std::printf(
        "grouping a 72 x 128 picture of 256 colours: %.3f ms (goal < 20 ms), the import "
        "of it: %.3f ms, ratio %.2f\n",
        group * 1e3, import * 1e3, group / import);
  std::string command = "rm -rf '" + std::string(folder_template) + "'";
  if (std::system(command.c_str()) != 0) return 1;
  return 0;
}
