// A labelled corpus of shaded sprites in styles the grouping was not tuned on: two generators of
// their own (figures of neighbouring hues, greys and hue-drifting ramps of 3 to 5 shades; blobs
// lit by radial gradients) and the hand-drawn pictures of the tests, each also on a noisy and on
// a JPEG-compressed background.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"
#include "tests/support/hand_drawn_sprites.h"

namespace corpus {

// [SECTION] Pictures
// A picture of 72 x 128 in RGBA, row-major, and the group an artist gives each pixel,
// column-major: 0 background, -1 fixed (outline, highlights, eyes), 1 to 4 the materials by
// rank of area (a fifth material's pixels are fixed).
struct Labelled {
  std::string name;
  std::vector<uint8_t> rgba;
  std::vector<int> truth;
  bool jpeg = false;  // to be stored as a JPEG of quality 85
};

// A small deterministic generator (xorshift).
struct Random {
  uint32_t state;
  uint32_t Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  }
  double Unit() { return (Next() >> 8) / 16777216.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }
};

inline double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline int Gamma(double v) {
  v = std::clamp(v, 0.0, 1.0);
  const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::lround(c * 255)), 0, 255);
}
// OKLCh (lightness, chroma, hue in degrees) to a colour, chroma reduced until it fits sRGB.
inline Color FromOkLch(double L, double C, double h) {
  for (;; C *= 0.9) {
    const double a = C * std::cos(h * 3.14159265358979 / 180),
                 b = C * std::sin(h * 3.14159265358979 / 180);
    const double l = std::pow(L + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(L - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(L - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    const double e = 1e-4;
    if ((r >= -e && r <= 1 + e && g >= -e && g <= 1 + e && bl >= -e && bl <= 1 + e) || C < 1e-3) {
      return MakeColor(Gamma(r), Gamma(g), Gamma(bl));
    }
  }
}

inline void Put(Labelled* p, int x, int y, Color c, int alpha, int group) {
  uint8_t* q = p->rgba.data() + 4 * (kCellWidth * y + x);
  q[0] = static_cast<uint8_t>(ColorRed(c)), q[1] = static_cast<uint8_t>(ColorGreen(c));
  q[2] = static_cast<uint8_t>(ColorBlue(c)), q[3] = static_cast<uint8_t>(alpha);
  p->truth[ColumnMajorIndex(x, y)] = group;
}
inline Labelled Blank(const std::string& name, Color background) {
  Labelled p{name, std::vector<uint8_t>(kCellPixels * 4, 255), std::vector<int>(kCellPixels, 0)};
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) Put(&p, x, y, background, 255, 0);
  return p;
}

// A material's ramp: n shades dark to light, drifting in hue from dark to light.
struct RampStyle {
  double hue, chroma, drift;  // degrees, OKLab chroma, degrees from darkest to lightest
  int shades;
  double dark, light;  // OKLab lightness of the darkest and lightest shade
};
inline Color RampShade(const RampStyle& m, int k) {
  const double t = m.shades > 1 ? static_cast<double>(k) / (m.shades - 1) : 0.5;
  // Shadows lose a little chroma, as painted ramps do.
  return FromOkLch(m.dark + (m.light - m.dark) * t, m.chroma * (0.75 + 0.35 * t),
                   m.hue + m.drift * (t - 0.5));
}

// The areas of each material, ranked: the four largest keep their group, any other is fixed.
inline void RankMaterials(Labelled* p) {
  long area[16] = {};
  for (int g : p->truth)
    if (g >= 1 && g < 16) ++area[g];
  int order[16];
  for (int i = 0; i < 16; ++i) order[i] = i;
  std::stable_sort(order + 1, order + 16, [&](int a, int b) { return area[a] > area[b]; });
  int rank[16] = {};
  for (int k = 1; k < 16; ++k) rank[order[k]] = k <= 4 && area[order[k]] > 0 ? k : -1;
  for (int& g : p->truth)
    if (g >= 1) g = rank[g];
}

// [SECTION] Figures: parts of a walking figure (head, hair, body, legs, arms, boots, belt), each
// of a material, lit from the top left in steps, outlined in near black.
struct FigurePart {
  int material;  // 1 ...
  double cx, cy, rx, ry;
  bool box;  // a rounded box instead of an ellipse
};

inline Labelled Figure(const std::string& name, const std::vector<RampStyle>& materials,
                       const std::vector<FigurePart>& parts, Color outline, bool eyes, bool glint) {
  const Color back = MakeColor(236, 240, 232);
  Labelled p = Blank(name, back);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const int ox = kFrameWidth * col, oy = kFrameHeight * row;
      const double bob = col == 1 ? 0 : 1, turn = row == 1 ? 1.0 : row == 3 ? -1.0 : 0;
      int owner[kFrameHeight][kFrameWidth];
      double nu[kFrameHeight][kFrameWidth], nv[kFrameHeight][kFrameWidth];
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          owner[y][x] = -1;
          for (size_t i = 0; i < parts.size(); ++i) {
            const FigurePart& f = parts[i];
            const double swing = (col == 0   ? -1
                                  : col == 2 ? 1
                                             : 0) *
                                 (f.cy > 22 ? 1 : 0) * (f.cx < 11.5 ? 1 : -1);
            const double u = (x + 0.5 - f.cx - turn - swing * 0.5) / f.rx,
                         v = (y + 0.5 - f.cy - bob) / f.ry;
            const bool in = f.box ? std::fabs(u) <= 1 && std::fabs(v) <= 1 &&
                                        !(std::fabs(u) > 0.8 && std::fabs(v) > 0.8)
                                  : u * u + v * v <= 1;
            if (in) owner[y][x] = static_cast<int>(i), nu[y][x] = u, nv[y][x] = v;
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
            if (next_to) Put(&p, ox + x, oy + y, outline, 255, kGroupFixed);
            continue;
          }
          const FigurePart& f = parts[i];
          const RampStyle& m = materials[f.material - 1];
          const double u = nu[y][x], v = nv[y][x];
          const double w = std::sqrt(std::max(0.0, 1 - std::min(1.0, u * u + v * v)));
          const double light = std::clamp(0.5 - 0.45 * u - 0.35 * v + 0.3 * (w - 0.5), 0.0, 0.999);
          const int k = static_cast<int>(light * m.shades);
          Put(&p, ox + x, oy + y, RampShade(m, k), 255, f.material);
        }
      // Where two parts of different materials meet, the artist draws a line of the outline.
      for (int y = 1; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          const int a = owner[y][x], b = owner[y - 1][x];
          if (a >= 0 && b >= 0 && parts[a].material != parts[b].material && (x + y) % 3 == 0)
            Put(&p, ox + x, oy + y, outline, 255, kGroupFixed);
        }
      if (eyes && row == 2)
        for (int ex : {9, 13})
          Put(&p, ox + ex, oy + 7 + static_cast<int>(bob), outline, 255, kGroupFixed);
      if (glint) {
        const FigurePart& f = parts[0];
        Put(&p, ox + static_cast<int>(f.cx - f.rx / 2 + turn),
            oy + static_cast<int>(f.cy - f.ry / 2 + bob), MakeColor(255, 255, 250), 255,
            kGroupFixed);
      }
    }
  RankMaterials(&p);
  return p;
}

// Materials of the figure style: neighbouring hues (skin, hair, leather), a grey, cloth.
inline std::vector<RampStyle> FigureMaterials(Random* r, int count) {
  std::vector<RampStyle> m;
  const double base = r->Range(0, 360);
  for (int i = 0; i < count; ++i) {
    RampStyle s;
    s.shades = r->Int(3, 5);
    s.drift = r->Range(-20, 20);
    if (i == 1 && r->Unit() < 0.5) {  // a grey, a little warm or cool
      s.hue = r->Range(0, 360), s.chroma = r->Range(0.0, 0.02);
    } else if (i == 2) {  // a neighbour in hue of the first
      s.hue = m[0].hue + (r->Unit() < 0.5 ? -1 : 1) * r->Range(25, 40);
      s.chroma = r->Range(0.07, 0.15);
    } else {
      s.hue = base + i * 360.0 / count + r->Range(-15, 15), s.chroma = r->Range(0.06, 0.17);
    }
    s.dark = r->Range(0.28, 0.42);
    s.light = std::min(0.95, s.dark + r->Range(0.28, 0.45));
    m.push_back(s);
  }
  return m;
}

inline std::vector<Labelled> FigureCorpus(uint32_t seed, int count) {
  std::vector<Labelled> out;
  Random r{seed * 2654435761u + 1};
  for (int n = 0; n < count; ++n) {
    const int materials = r.Int(2, 5);
    std::vector<RampStyle> m = FigureMaterials(&r, materials);
    std::vector<FigurePart> parts = {
        {2 % materials + 1, 11.5, 20, 5.5, 6, true},       // body
        {1, 11.5, 9, 5, 5, false},                         // head
        {materials >= 3 ? 3 : 1, 11.5, 5, 5.5, 3, false},  // hair
        {materials >= 4 ? 4 : 2, 9, 28, 2, 3, true},       // legs
        {materials >= 4 ? 4 : 2, 14, 28, 2, 3, true},
    };
    if (materials >= 5) parts.push_back({5, 11.5, 23.5, 5.5, 1, true});  // a belt
    const Color outline = FromOkLch(r.Range(0.12, 0.22), r.Range(0.0, 0.03), r.Range(0, 360));
    out.push_back(Figure("figure " + std::to_string(seed) + "." + std::to_string(n), m, parts,
                         outline, true, r.Unit() < 0.6));
  }
  return out;
}

// [SECTION] Blobs: slimes, orbs and jellies lit by a radial gradient about a point to the top
// left, in 3 to 5 rings of one material that drift in hue, with a rim of the material's deepest
// shade or of near black, and a second blob of another material.
inline Labelled Blobs(const std::string& name, Random* r) {
  const Color back = FromOkLch(r->Range(0.55, 0.95), r->Range(0.0, 0.05), r->Range(0, 360));
  Labelled p = Blank(name, back);
  RampStyle a{r->Range(0, 360), r->Range(0.08, 0.18), r->Range(-40, 40),
              r->Int(3, 5),     r->Range(0.3, 0.45),  0};
  a.light = std::min(0.95, a.dark + r->Range(0.3, 0.45));
  RampStyle b{a.hue + r->Range(60, 300), r->Range(0.06, 0.16),
              r->Range(-30, 30),         r->Int(3, 5),
              r->Range(0.3, 0.5),        0};
  b.light = std::min(0.95, b.dark + r->Range(0.25, 0.4));
  const bool dark_rim = r->Unit() < 0.5;
  const Color rim = FromOkLch(0.15, 0.02, a.hue);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const int ox = kFrameWidth * col, oy = kFrameHeight * row;
      const double squash = col == 1 ? 1.0 : 0.9, lean = row == 1 ? 1 : row == 3 ? -1 : 0;
      struct Blob {
        const RampStyle* m;
        int group;
        double cx, cy, rx, ry;
      };
      const Blob blobs[2] = {{&a, 1, 11.5 + lean, 20, 10, 10 * squash},
                             {&b, 2, 11.5 - lean, 9, 5, 4}};
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
          for (int i = 1; i >= 0; --i) {
            const Blob& bl = blobs[i];
            const double u = (x + 0.5 - bl.cx) / bl.rx, v = (y + 0.5 - bl.cy) / bl.ry;
            const double d = u * u + v * v;
            if (d > 1) continue;
            if (d > 0.8 && i == 0) {
              Put(&p, ox + x, oy + y, dark_rim ? rim : RampShade(*bl.m, 0), 255,
                  dark_rim ? kGroupFixed : bl.group);
            } else {
              const double du = u + 0.35, dv = v + 0.4;
              const double t = std::clamp(1 - std::sqrt(du * du + dv * dv) / 1.5, 0.0, 0.999);
              Put(&p, ox + x, oy + y, RampShade(*bl.m, static_cast<int>(t * bl.m->shades)), 255,
                  bl.group);
            }
            break;
          }
        }
      Put(&p, ox + 7 + static_cast<int>(lean), oy + 15, MakeColor(255, 255, 255), 255, kGroupFixed);
    }
  RankMaterials(&p);
  return p;
}

inline std::vector<Labelled> BlobCorpus(uint32_t seed, int count) {
  std::vector<Labelled> out;
  Random r{seed * 2246822519u + 7};
  for (int n = 0; n < count; ++n)
    out.push_back(Blobs("blobs " + std::to_string(seed) + "." + std::to_string(n), &r));
  return out;
}

// [SECTION] Hand-drawn pictures of the tests, each frame the same.
inline Labelled FromHandDrawn(const HandDrawnSprite& s) {
  Labelled p = Blank(s.name, s.legend[0].colour);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const HandDrawnInk& ink = HandDrawnInkAt(s, x % kFrameWidth, y % kFrameHeight);
      Put(&p, x, y, ink.colour, 255, ink.group);
    }
  return p;
}

// [SECTION] Backgrounds: the same picture with a noisy background, and saved as a JPEG.
inline Labelled Noisy(Labelled p, uint32_t seed) {
  Random r{seed + 99};
  p.name += ", noisy background";
  for (int i = 0; i < kCellPixels; ++i) {
    const int x = i % kCellWidth, y = i / kCellWidth;
    if (p.truth[ColumnMajorIndex(x, y)] != 0) continue;
    uint8_t* q = p.rgba.data() + 4 * i;
    for (int c = 0; c < 3; ++c)
      q[c] = static_cast<uint8_t>(std::clamp(q[c] + r.Int(-10, 10), 0, 255));
  }
  return p;
}
inline Labelled Jpeg(Labelled p) {
  p.name += ", JPEG 85";
  p.jpeg = true;
  return p;
}

}  // namespace corpus
