// Owns the automatic grouping of the import buffer's colours into background, outline and shade
// ramps.
#include "editor/import/auto_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/colour_vision.h"
#include "editor/import/group_pictures.h"
#include "editor/shell/ui_text.h"

namespace {
// [SECTION] Tuning
// An outline colour is dark, nearly grey, and a good share of its pixels touch the background:
// the ring around a figure. The deepest shade of a dark material is as dark and as grey, but lies
// inside the ring.
constexpr double kOutlineMaxLightness = 0.3;
constexpr double kOutlineMaxChroma = 0.09;
constexpr double kOutlineMinBackgroundShare = 0.2;
constexpr double kOutlineLightnessSpread = 0.015;
constexpr double kRingShareMargin = 0.15;
// How far from the way between outline and background (OKLab) a soft edge's colour may lie.
constexpr double kSoftEdgeDistance = 0.03;
// Nearly pure white in a small patch is a highlight or an eye, never a ramp's shade.
constexpr double kHighlightMinLightness = 0.97;
constexpr double kHighlightMaxChroma = 0.015;
constexpr double kGlintMinLightness = 0.85;
constexpr double kGlintMaxChroma = 0.05;
constexpr int kGlintMaxRing = 1;
constexpr double kDotMaxLightness = 0.3;
// A colour whose pixels stand alone among colourful pixels of a hue this far off is a mark.
constexpr double kMarkMinChroma = 0.04;
constexpr int kMarkHostSize = 8;
constexpr double kMarkMinTurn = 20 * std::numbers::pi / 180;
constexpr double kMarkMaxTurn = 45 * std::numbers::pi / 180;
constexpr double kDotMaxChroma = 0.045;
// Two touching colours belong to one material when their hues agree, weighed by how colourful
// both are (greys have no hue to disagree about), and their chroma is not far apart; shadows of
// a ramp lose chroma, so a chroma step counts half.
constexpr double kMaxMaterialDistance = 0.065;
constexpr double kChromaWeight = 0.5;
// Colours merge only where they share this much of the shorter of their borders; nearly equal
// colours (the grain of a painted or reduced picture, whose every colour touches many others)
// already at a much smaller share.
constexpr double kMinContact = 0.12;
constexpr double kNearDistance = 0.02;
constexpr double kMinNearContact = 0.02;
// Shades closer than this in OKLab lightness, below what the eye tells apart, count as one step
// of a ramp: recolouring may put them in either order.
constexpr double kOrderSlack = 0.02;
// A ramp does not grow a step in lightness wider than this and than twice its widest so far: a
// dark shade that far below a lighter material is the next material's.
constexpr double kMaxRampStep = 0.24;
constexpr double kMaxStepGrowth = 2.0;
// A cluster this grey and one more colourful by this much are two materials.
constexpr double kGreyMaxChroma = 0.02;
constexpr double kGreyColourGap = 0.06;
// Two materials side by side: where both have a shade of about the same lightness (closer than
// this), those shades differ in colour (a and b) by more than the grain of one material.
constexpr double kSameLevel = 0.05;
constexpr double kSameLevelApart = 0.022;
// A picture of more colours than this is grainy: its near colours may merge at a smaller
// contact, and its shades closer than the slack times the factor count as one step (their order
// under recolouring is lost in the grain).
constexpr int kGrainyColours = 160;
constexpr double kGrainFactor = 2.5;
constexpr double kGrainyInkLightness = 0.27;
// ... and such shades make up a good part of the smaller cluster (a blush on a cheek does not).
constexpr double kSameLevelShare = 0.25;
// Two clusters' own colours (their pixel-weighted mean a and b) must agree as well.
constexpr double kMaxClusterDistance = 0.13;
// A ramp needs two colours and 0.5 % of the figure's pixels; a flat colour without shades is a
// ramp of its own only when it covers 10 % of the figure.
constexpr double kMinRampShare = 0.001;
constexpr double kMinFlatShare = 0.10;
// A colour left over this near to a group's colour, touching it, is one of its shades smeared.
constexpr double kStragglerDistance = 0.06;
constexpr double kLoneShadeDistance = 0.03;
// A shade moves to another touching cluster when it lies this far from its own cluster's colour
// and that one's is nearer by the margin.
constexpr double kStrayShadeMargin = 0.5;
constexpr double kStrayShadeMinDistance = 0.05;
constexpr double kMinFlatChroma = 0.045;
constexpr double kMinColouredShare = 0.0055;
// A single colour inside a ramp's span of lightness this much more colourful than all its shades
// is a material of its own.
constexpr double kPeakChroma = 0.04;
constexpr double kLineMaxLightness = 0.25;
// A light grey flat colour (a blade, a white trim) is a material as a coloured one is.
constexpr double kLightFlatLightness = 0.6;

// A background is found from the frames' borders: the pixels there close to its colour, and
// everything reached from them through such pixels. How close: a little more than the spread of
// the border's background-like pixels (noise, compression), at least what the eye cannot tell
// apart, at most what no shaded figure colour beside it comes within.
constexpr double kBackgroundNear = 0.10;
constexpr double kBackgroundSpreadFactor = 2.5;
constexpr double kBackgroundMinTolerance = 0.012;
constexpr double kBackgroundMaxTolerance = 0.1;

// [SECTION] Colours
struct EntryColour {
  OkLab lab;
  double chroma, hue;
  int brightness;  // R + G + B, what recolouring scales by
};

// How far two colours are apart as materials: hue difference weighed by their chroma, and half
// the chroma difference; lightness does not count.
double MaterialDistance(const EntryColour& p, const EntryColour& q) {
  double turn = std::fabs(p.hue - q.hue);
  if (turn > std::numbers::pi) turn = 2 * std::numbers::pi - turn;
  const double hue_part = 2 * std::sqrt(p.chroma * q.chroma) * std::sin(turn / 2);
  const double chroma_part = kChromaWeight * (p.chroma - q.chroma);
  return std::sqrt(hue_part * hue_part + chroma_part * chroma_part);
}

// [SECTION] The picture's facts
struct Facts {
  int count[kPaletteSize] = {};
  bool background[kPaletteSize] = {};
  bool outline[kPaletteSize] = {};
  int touches_background[kPaletteSize] = {};  // pixels with a background 4-neighbour
  EntryColour colour[kPaletteSize];
  // How far a picture's colours scatter about its shades: 1 for drawn pixel art, more for a
  // picture of hundreds of colours (compressed, painted or reduced), whose thresholds of "the
  // same colour" widen by it.
  double grain = 1;
};

// Calls visit(p, q) for every pair of 4-neighbours inside one frame, as column-major indices.
template <typename Visit>
void ForEachNeighbourPair(Visit visit) {
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const int p = ColumnMajorIndex(x, y);
      if ((x + 1) % kFrameWidth != 0) visit(p, ColumnMajorIndex(x + 1, y));
      if ((y + 1) % kFrameHeight != 0) visit(p, p + 1);
    }
}

// Calls visit(p, q) for every pair of diagonal neighbours inside one frame.
template <typename Visit>
void ForEachDiagonalPair(Visit visit) {
  for (int x = 0; x + 1 < kCellWidth; ++x)
    for (int y = 0; y + 1 < kCellHeight; ++y) {
      if ((x + 1) % kFrameWidth == 0 || (y + 1) % kFrameHeight == 0) continue;
      visit(ColumnMajorIndex(x, y), ColumnMajorIndex(x + 1, y + 1));
      visit(ColumnMajorIndex(x + 1, y), ColumnMajorIndex(x, y + 1));
    }
}

// The entry most of the frames' corners show, the lowest on a tie; -1 when every corner is a
// hole.
int CornerEntry(const ResourceBuffer& b) {
  int votes[kPaletteSize] = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int dx : {0, kFrameWidth - 1})
        for (int dy : {0, kFrameHeight - 1}) {
          const int e = b.pixels[ColumnMajorIndex(kFrameWidth * c + dx, kFrameHeight * r + dy)];
          if (b.groups[e] != kGroupDelete) ++votes[e];
        }
  int best = -1;
  for (int e = 0; e < kPaletteSize; ++e)
    if (votes[e] > 0 && (best < 0 || votes[e] > votes[best])) best = e;
  return best;
}

double LabDistance(const OkLab& p, const OkLab& q) {
  return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

bool OnFrameBorder(int x, int y) {
  return x % kFrameWidth == 0 || x % kFrameWidth == kFrameWidth - 1 || y % kFrameHeight == 0 ||
         y % kFrameHeight == kFrameHeight - 1;
}

// Where the background came from.
enum BackgroundSource {
  kBackgroundNone,
  kBackgroundInBuffer,
  kBackgroundColour,
  kBackgroundCorners
};

// Marks the background entries: those the buffer has in group 0 already (the transparent entry
// of a picture with transparency), else those of the given colour, else the corners' entry.
BackgroundSource FindBackground(const ResourceBuffer& b, Color background, Facts* f) {
  bool given = false;
  for (int e = 0; e < kPaletteSize; ++e)
    if (f->count[e] > 0 && b.groups[e] == kGroupBackground) f->background[e] = given = true;
  if (given) return kBackgroundInBuffer;
  if (background != kNoColor) {
    bool found = false;
    for (int e = 0; e < kPaletteSize; ++e)
      if (f->count[e] > 0 && b.groups[e] != kGroupDelete && b.palette[e] == background)
        f->background[e] = found = true;
    // A noisy or compressed background may not hold the colour itself: the frames' border
    // colour nearest to it stands for it, when it is near.
    const OkLab given = ToOkLab(background);
    int nearest = -1;
    double nearest_distance = 0;
    for (int x = 0; x < kCellWidth && !found; ++x)
      for (int y = 0; y < kCellHeight; ++y) {
        const int e = b.pixels[ColumnMajorIndex(x, y)];
        if (!OnFrameBorder(x, y) || b.groups[e] == kGroupDelete) continue;
        const double d = LabDistance(f->colour[e].lab, given);
        if (nearest < 0 || d < nearest_distance || (d == nearest_distance && e < nearest))
          nearest = e, nearest_distance = d;
      }
    if (nearest >= 0 && nearest_distance < kBackgroundNear) f->background[nearest] = true;
    return kBackgroundColour;
  }
  const int corner = CornerEntry(b);
  if (corner < 0) return kBackgroundNone;
  f->background[corner] = true;
  return kBackgroundCorners;
}

// A background that is not one exact colour (noise, JPEG compression): the pixels close to the
// background's colour that are reached from a frame's border through such pixels, each frame on
// its own, become pixels of the background entry. Entries left without pixels are free of them.
void GatherBackground(ResourceBuffer* b, Facts* f) {
  int entry = -1;
  for (int e = 0; e < kPaletteSize && entry < 0; ++e)
    if (f->background[e]) entry = e;
  if (entry < 0) return;
  const OkLab reference = f->colour[entry].lab;
  std::vector<double> distance(kCellPixels);
  for (int p = 0; p < kCellPixels; ++p)
    distance[p] = LabDistance(f->colour[b->pixels[p]].lab, reference);
  std::vector<double> border;
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const double d = distance[ColumnMajorIndex(x, y)];
      if (OnFrameBorder(x, y) && d < kBackgroundNear) border.push_back(d);
    }
  if (border.empty()) return;
  std::sort(border.begin(), border.end());
  const double spread = border[border.size() * 19 / 20];
  const double tolerance = std::clamp(kBackgroundSpreadFactor * spread, kBackgroundMinTolerance,
                                      kBackgroundMaxTolerance);
  std::vector<bool> reached(kCellPixels, false);
  std::vector<int> stack;
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const int p = ColumnMajorIndex(x, y);
      if (OnFrameBorder(x, y) && distance[p] <= tolerance && !reached[p]) {
        reached[p] = true;
        stack.push_back(p);
      }
    }
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    const int x = p / kCellHeight, y = p % kCellHeight;
    const int x0 = x - x % kFrameWidth, y0 = y - y % kFrameHeight;
    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k) {
      if (nx[k] < x0 || nx[k] >= x0 + kFrameWidth || ny[k] < y0 || ny[k] >= y0 + kFrameHeight)
        continue;
      const int q = ColumnMajorIndex(nx[k], ny[k]);
      if (reached[q] || distance[q] > tolerance || b->groups[b->pixels[q]] == kGroupDelete)
        continue;
      reached[q] = true;
      stack.push_back(q);
    }
  }
  for (int p = 0; p < kCellPixels; ++p)
    if (reached[p] && b->pixels[p] != entry) {
      --f->count[b->pixels[p]];
      b->pixels[p] = static_cast<uint8_t>(entry);
      ++f->count[entry];
    }
}

// Counts per entry the pixels that have a 4-neighbour of an entry marked outside.
void CountTouches(const ResourceBuffer& b, const bool* outside, int* touches) {
  std::vector<bool> touching(kCellPixels, false);
  ForEachNeighbourPair([&](int p, int q) {
    const bool op = outside[b.pixels[p]], oq = outside[b.pixels[q]];
    if (op && !oq) touching[q] = true;
    if (oq && !op) touching[p] = true;
  });
  for (int i = 0; i < kCellPixels; ++i)
    if (touching[i]) ++touches[b.pixels[i]];
}

// The outline is the candidate (dark, nearly grey, a good share of its pixels touching the
// outside) that touches the outside most, the lowest entry on a tie: the ring around the figure.
// Other candidates count only when they are as dark within the spread (the ring's second ink); a
// material darker still (black hair) and a dark strap or rim lighter than the ring keep their
// groups. Marks the outline and returns the ring's entry, or -1.
int MarkOutline(const ResourceBuffer& b, const int* touches, Facts* f) {
  bool candidate[kPaletteSize] = {};
  int most = 0, main = -1;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (f->count[e] == 0 || f->background[e] || b.groups[e] == kGroupDelete) continue;
    const EntryColour& c = f->colour[e];
    candidate[e] = c.lab.L < kOutlineMaxLightness && c.chroma < kOutlineMaxChroma &&
                   touches[e] >= kOutlineMinBackgroundShare * f->count[e];
    if (candidate[e]) most = std::max(most, touches[e]);
  }
  for (int e = 0; e < kPaletteSize; ++e)
    if (candidate[e] && touches[e] == most && main < 0) main = e;
  // A ring is one pixel wide, so nearly all of its pixels touch the outside; a dark strap or patch
  // drawn against the outside on its own has an inside as well.
  auto share = [&](int e) { return static_cast<double>(touches[e]) / f->count[e]; };
  int ring = main;
  for (int e = 0; e < kPaletteSize && main >= 0; ++e)
    if (candidate[e] && 2 * touches[e] >= most && share(e) > share(main) + kRingShareMargin &&
        (ring == main || share(e) > share(ring)))
      ring = e;
  main = ring;
  for (int e = 0; e < kPaletteSize && main >= 0; ++e)
    f->outline[e] = candidate[e] && std::fabs(f->colour[e].lab.L - f->colour[main].lab.L) <=
                                        kOutlineLightnessSpread;
  return main;
}

// True when the colour lies on the way from one colour to another in OKLab (an outline blended
// over the background), strictly between them.
bool OnTheWay(const OkLab& c, const OkLab& from, const OkLab& to) {
  const double dl = to.L - from.L, da = to.a - from.a, db = to.b - from.b;
  const double length2 = dl * dl + da * da + db * db;
  if (length2 <= 0) return false;
  const double t = ((c.L - from.L) * dl + (c.a - from.a) * da + (c.b - from.b) * db) / length2;
  const double pl = from.L + t * dl - c.L, pa = from.a + t * da - c.a, pb = from.b + t * db - c.b;
  return t > 0 && t < 1 && std::sqrt(pl * pl + pa * pa + pb * pb) < kSoftEdgeDistance;
}

void FindOutline(const ResourceBuffer& b, Facts* f) {
  CountTouches(b, f->background, f->touches_background);
  int background = -1;
  for (int e = 0; e < kPaletteSize && background < 0; ++e)
    if (f->background[e]) background = e;
  auto touches_much = [&](int e) {
    return f->count[e] > 0 && !f->background[e] && b.groups[e] != kGroupDelete &&
           f->touches_background[e] >= kOutlineMinBackgroundShare * f->count[e];
  };
  int main = MarkOutline(b, f->touches_background, f);
  if (main < 0 && background >= 0) {
    // A soft edge all round hides the outline from the background: a dark colour whose pixels
    // touch colours on the way from it to the background, which touch the background.
    int touches[kPaletteSize] = {};
    for (int dark = 0; dark < kPaletteSize; ++dark) {
      const EntryColour& c = f->colour[dark];
      if (f->count[dark] == 0 || f->background[dark] || c.lab.L >= kOutlineMaxLightness ||
          c.chroma >= kOutlineMaxChroma)
        continue;
      bool edge[kPaletteSize] = {};
      for (int e = 0; e < kPaletteSize; ++e)
        edge[e] = touches_much(e) && OnTheWay(f->colour[e].lab, c.lab, f->colour[background].lab);
      int counted[kPaletteSize] = {};
      CountTouches(b, edge, counted);
      touches[dark] = counted[dark];
    }
    main = MarkOutline(b, touches, f);
  }
  if (main < 0 || background < 0) return;
  // An outline's soft edge (anti-aliased, or partly transparent and blended over the background
  // colour): colours on the way from the outline to the background colour that touch the
  // background as much and lie against the outline belong to it.
  // A soft edge lies between the ring and the outside: most of its pixels touch no material (a
  // light dot on a dark patch lies on the way as well, but inside it).
  int touches_outline[kPaletteSize] = {}, touches_material[kPaletteSize] = {};
  CountTouches(b, f->outline, touches_outline);
  {
    std::vector<bool> inner(kCellPixels, false);
    ForEachNeighbourPair([&](int p, int q) {
      const int e = b.pixels[p], g = b.pixels[q];
      if (e == g) return;
      const bool material_e = !f->background[e] && !f->outline[e],
                 material_g = !f->background[g] && !f->outline[g];
      if (material_g) inner[p] = true;
      if (material_e) inner[q] = true;
    });
    for (int p = 0; p < kCellPixels; ++p)
      if (inner[p]) ++touches_material[b.pixels[p]];
  }
  for (int e = 0; e < kPaletteSize; ++e)
    if (touches_much(e) && !f->outline[e] && 2 * touches_outline[e] >= f->count[e] &&
        2 * touches_material[e] < f->count[e] &&
        OnTheWay(f->colour[e].lab, f->colour[main].lab, f->colour[background].lab))
      f->outline[e] = true;
}

// Background pixels that cannot reach their frame's edge through background lie inside the
// figure. Such a pocket that touches anything but the outline (an eye white in the background's
// colour) moves to an entry of its own, the first free one; pockets of the outline alone (between
// an arm and the body) stay background. Returns the new entry, or -1.
int SplitPockets(ResourceBuffer* b, Facts* f) {
  std::vector<int> region(kCellPixels, -1);  // 0 reached from the edge, k > 0 pocket k
  std::vector<int> stack;
  auto is_background = [&](int x, int y) {
    return f->background[b->pixels[ColumnMajorIndex(x, y)]];
  };
  auto flood = [&](int fx, int fy, int label, std::vector<bool>* touches_figure) {
    const int x0 = fx - fx % kFrameWidth, y0 = fy - fy % kFrameHeight;
    stack.assign(1, ColumnMajorIndex(fx, fy));
    region[stack[0]] = label;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      const int x = p / kCellHeight, y = p % kCellHeight;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < x0 || nx[k] >= x0 + kFrameWidth || ny[k] < y0 || ny[k] >= y0 + kFrameHeight)
          continue;
        const int q = ColumnMajorIndex(nx[k], ny[k]);
        if (!is_background(nx[k], ny[k])) {
          const int e = b->pixels[q];
          if (touches_figure && !f->outline[e] && b->groups[e] != kGroupDelete)
            (*touches_figure)[label] = true;
          continue;
        }
        if (region[q] >= 0) continue;
        region[q] = label;
        stack.push_back(q);
      }
    }
  };
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const bool edge = x % kFrameWidth == 0 || x % kFrameWidth == kFrameWidth - 1 ||
                        y % kFrameHeight == 0 || y % kFrameHeight == kFrameHeight - 1;
      if (edge && is_background(x, y) && region[ColumnMajorIndex(x, y)] < 0)
        flood(x, y, 0, nullptr);
    }
  std::vector<bool> touches_figure(1, false);
  int pockets = 0;
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      if (is_background(x, y) && region[ColumnMajorIndex(x, y)] < 0) {
        touches_figure.push_back(false);
        flood(x, y, ++pockets, &touches_figure);
      }
  int entry = -1;
  for (int k = 1; k <= pockets && entry < 0; ++k)
    if (touches_figure[k])
      for (int e = 0; e < kPaletteSize && entry < 0; ++e)
        if (f->count[e] == 0 && b->palette[e] == kNoColor) entry = e;
  if (entry < 0) return -1;
  int source = -1;
  for (int p = 0; p < kCellPixels; ++p)
    if (region[p] > 0 && touches_figure[region[p]]) {
      source = b->pixels[p];
      --f->count[source];
      b->pixels[p] = static_cast<uint8_t>(entry);
      ++f->count[entry];
    }
  b->palette[entry] = b->palette[source];
  f->colour[entry] = f->colour[source];
  return entry;
}

// [SECTION] Ramps
// True when no two colours would swap places under recolouring: walking up by lightness, no
// colour is dimmer than one darker by more than the slack.
bool OrderAgrees(const std::vector<int>& members, const Facts& f, double slack) {
  std::vector<const EntryColour*> sorted;
  for (int e : members) sorted.push_back(&f.colour[e]);
  std::sort(sorted.begin(), sorted.end(),
            [](const EntryColour* p, const EntryColour* q) { return p->lab.L < q->lab.L; });
  int brightest_below = -1;
  size_t below = 0;
  for (const EntryColour* c : sorted) {
    while (below < sorted.size() && sorted[below]->lab.L + slack < c->lab.L)
      brightest_below = std::max(brightest_below, sorted[below++]->brightness);
    if (brightest_below > c->brightness) return false;
  }
  return true;
}

// True when two clusters look like two materials: the shades that have a shade of about the same
// lightness in the other cluster mostly differ from it in colour, and they are not a few pixels
// of a tint (each pair weighed by the smaller of its two pixel counts).
bool TwoMaterials(const std::vector<int>& x, const std::vector<int>& y, const Facts& f) {
  long level = 0, apart = 0;
  auto look = [&](const std::vector<int>& from, const std::vector<int>& other) {
    for (int p : from) {
      const OkLab& c = f.colour[p].lab;
      int nearest = -1;
      for (int q : other)
        if (nearest < 0 ||
            std::fabs(f.colour[q].lab.L - c.L) < std::fabs(f.colour[nearest].lab.L - c.L))
          nearest = q;
      const OkLab& n = f.colour[nearest].lab;
      if (std::fabs(n.L - c.L) >= kSameLevel) continue;
      const int weight = std::min(f.count[p], f.count[nearest]);
      level += weight;
      if (std::hypot(n.a - c.a, n.b - c.b) > kSameLevelApart * f.grain) apart += weight;
    }
  };
  look(x, y);
  look(y, x);
  long pixels_x = 0, pixels_y = 0;
  for (int p : x) pixels_x += f.count[p];
  for (int p : y) pixels_y += f.count[p];
  return 2 * apart > level && level >= kSameLevelShare * std::min(pixels_x, pixels_y);
}

// A small colour inside a ramp's span of lightness far more colourful than all its other shades
// is a ribbon in the hair, no shade of it (a ramp's chroma rises and falls smoothly with its
// lightness): it leaves the ramp as a cluster of its own, marked in peaks.
void SplitChromaPeaks(const Facts& f, std::vector<std::vector<int>>* ramps,
                      std::vector<bool>* peaks) {
  const size_t count = ramps->size();
  for (size_t k = 0; k < count; ++k) {
    std::vector<int>& ramp = (*ramps)[k];
    if (ramp.size() < 3) continue;
    int peak = -1;
    for (int e : ramp) {
      const EntryColour& c = f.colour[e];
      double low = 1, high = 0, most = 0;
      int others = 0;
      for (int g : ramp)
        if (g != e)
          low = std::min(low, f.colour[g].lab.L), high = std::max(high, f.colour[g].lab.L),
          most = std::max(most, f.colour[g].chroma), others += f.count[g];
      // Only a small colour: a ramp's own saturated middle shade is often its largest.
      if (c.lab.L > low && c.lab.L < high && c.chroma > most + kPeakChroma &&
          kMarkHostSize * f.count[e] <= others)
        peak = e;
    }
    if (peak < 0) continue;
    (*peaks)[peak] = true;
    ramp.erase(std::find(ramp.begin(), ramp.end(), peak));
    ramps->push_back({peak});
  }
}

// The widest step in lightness between neighbouring shades of a set of colours.
double WidestStep(const std::vector<int>& members, const Facts& f) {
  std::vector<double> levels;
  for (int e : members) levels.push_back(f.colour[e].lab.L);
  std::sort(levels.begin(), levels.end());
  double widest = 0;
  for (size_t i = 1; i < levels.size(); ++i) widest = std::max(widest, levels[i] - levels[i - 1]);
  return widest;
}

// True when joining two clusters, one of them a ramp already, leaves a step in lightness wider
// than twice the ramp's widest and wider than the widest a ramp may have.
bool TooWideAStep(const std::vector<int>& x, const std::vector<int>& y,
                  const std::vector<int>& joined, const Facts& f) {
  if (x.size() + y.size() <= 2) return false;
  const double limit =
      std::max(kMaxRampStep, kMaxStepGrowth * std::max(WidestStep(x, f), WidestStep(y, f)));
  return WidestStep(joined, f) > limit;
}

// Clusters the candidate colours by merging, strongest contact first, the touching pairs of
// clusters that agree as materials and keep the order of their shades. Contact and distance sums
// add up when clusters merge, so each step only scans the live pairs.
std::vector<std::vector<int>> FindRamps(const ResourceBuffer& b, const Facts& f,
                                        const std::vector<bool>& candidate) {
  std::vector<int> contact(kPaletteSize * kPaletteSize, 0);
  std::vector<int> border(kPaletteSize, 0);
  ForEachNeighbourPair([&](int p, int q) {
    const int e = b.pixels[p], g = b.pixels[q];
    if (e == g) return;
    ++border[e], ++border[g];
    if (candidate[e] && candidate[g])
      ++contact[e * kPaletteSize + g], ++contact[g * kPaletteSize + e];
  });
  std::vector<double> distance_sum(kPaletteSize * kPaletteSize, 0.0);
  std::vector<std::vector<int>> members(kPaletteSize), neighbours(kPaletteSize);
  std::vector<int> live;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (!candidate[e]) continue;
    members[e] = {e};
    live.push_back(e);
    for (int g = 0; g < kPaletteSize; ++g)
      if (contact[e * kPaletteSize + g] > 0) {
        neighbours[e].push_back(g);
        distance_sum[e * kPaletteSize + g] =
            contact[e * kPaletteSize + g] * MaterialDistance(f.colour[e], f.colour[g]);
      }
  }
  // Each cluster's pixel-weighted mean of a and b: the material's own colour, which a dark,
  // nearly grey shade between two materials cannot bridge.
  std::vector<double> sum_a(kPaletteSize, 0.0), sum_b(kPaletteSize, 0.0), weight(kPaletteSize, 0.0);
  for (int e : live)
    sum_a[e] = f.count[e] * f.colour[e].lab.a, sum_b[e] = f.count[e] * f.colour[e].lab.b,
    weight[e] = f.count[e];
  std::vector<EntryColour> signature(kPaletteSize);
  auto sign = [&](int x) {
    const double a = sum_a[x] / weight[x], bb = sum_b[x] / weight[x];
    signature[x].chroma = std::hypot(a, bb), signature[x].hue = std::atan2(bb, a);
  };
  for (int e : live) sign(e);
  std::vector<bool> refused(kPaletteSize * kPaletteSize, false);
  for (;;) {
    int best_x = -1, best_y = -1;
    double best = 0;
    for (int x : live)
      for (int y : neighbours[x]) {
        const int at = x * kPaletteSize + y;
        if (y < x || refused[at]) continue;
        if (distance_sum[at] / contact[at] > kMaxMaterialDistance) continue;
        const double strength =
            static_cast<double>(contact[at]) / std::max(1, std::min(border[x], border[y]));
        // The strongest contact; on a tie the lowest pair, so the order of the lists never
        // decides.
        const bool near = distance_sum[at] / contact[at] <= kNearDistance * f.grain;
        if (strength < (near ? kMinNearContact : kMinContact / f.grain) || strength < best)
          continue;
        if (strength == best && (x > best_x || (x == best_x && y > best_y))) continue;
        if (MaterialDistance(signature[x], signature[y]) > kMaxClusterDistance) continue;
        // A grey and a colour are two materials, however they touch.
        const double grey = std::min(signature[x].chroma, signature[y].chroma),
                     colourful = std::max(signature[x].chroma, signature[y].chroma);
        if (grey < kGreyMaxChroma && colourful > grey + kGreyColourGap) continue;
        best = strength, best_x = x, best_y = y;
      }
    if (best_x < 0) break;
    std::vector<int> joined = members[best_x];
    joined.insert(joined.end(), members[best_y].begin(), members[best_y].end());
    if (TwoMaterials(members[best_x], members[best_y], f) ||
        !OrderAgrees(joined, f, kOrderSlack * f.grain) ||
        TooWideAStep(members[best_x], members[best_y], joined, f)) {
      refused[best_x * kPaletteSize + best_y] = true;
      continue;
    }
    // y joins x: its contacts and borders move over, their shared border is inside now.
    const int x = best_x, y = best_y;
    members[x] = joined;
    members[y].clear();
    border[x] += border[y] - 2 * contact[x * kPaletteSize + y];
    sum_a[x] += sum_a[y], sum_b[x] += sum_b[y], weight[x] += weight[y];
    sign(x);
    for (int z : neighbours[y]) {
      if (z == x) continue;
      std::vector<int>& around = neighbours[z];
      around.erase(std::find(around.begin(), around.end(), y));
      if (contact[x * kPaletteSize + z] == 0) {
        around.push_back(x);
        neighbours[x].push_back(z);
      }
      contact[x * kPaletteSize + z] += contact[y * kPaletteSize + z];
      contact[z * kPaletteSize + x] = contact[x * kPaletteSize + z];
      distance_sum[x * kPaletteSize + z] += distance_sum[y * kPaletteSize + z];
      distance_sum[z * kPaletteSize + x] = distance_sum[x * kPaletteSize + z];
      refused[x * kPaletteSize + z] = refused[z * kPaletteSize + x] =
          refused[x * kPaletteSize + z] || refused[y * kPaletteSize + z];
    }
    neighbours[x].erase(std::find(neighbours[x].begin(), neighbours[x].end(), y));
    neighbours[y].clear();
    live.erase(std::find(live.begin(), live.end(), y));
  }
  std::vector<std::vector<int>> ramps;
  for (int x : live) ramps.push_back(members[x]);
  return ramps;
}

// A colour that clustered alone but is a shade of a ramp's material, though it touches none of
// its shades or too little (a buckle seen from the side, a trim drawn apart): the same hue and
// chroma as the ramp's shade of nearest lightness, within the ramp's span of lightness widened by
// its widest step, and in its order. It joins the nearest such ramp; a ribbon split off a ramp
// stays apart.
void JoinLoneShades(const Facts& f, const std::vector<bool>& peaks,
                    std::vector<std::vector<int>>* ramps) {
  for (std::vector<int>& lone : *ramps) {
    if (lone.size() != 1) continue;
    const int e = lone[0];
    const EntryColour& c = f.colour[e];
    if (c.chroma < kMinFlatChroma || peaks[e]) continue;
    std::vector<int>* best_ramp = nullptr;
    double best = kLoneShadeDistance;
    for (std::vector<int>& ramp : *ramps) {
      if (ramp.size() < 2) continue;
      double low = 1, high = 0;
      int nearest = ramp[0];
      for (int m : ramp) {
        low = std::min(low, f.colour[m].lab.L), high = std::max(high, f.colour[m].lab.L);
        if (std::fabs(f.colour[m].lab.L - c.lab.L) < std::fabs(f.colour[nearest].lab.L - c.lab.L))
          nearest = m;
      }
      const double widest = WidestStep(ramp, f);
      if (c.lab.L < low - widest || c.lab.L > high + widest) continue;
      const double d = MaterialDistance(c, f.colour[nearest]);
      if (d >= best) continue;
      std::vector<int> grown = ramp;
      grown.push_back(e);
      if (OrderAgrees(grown, f, kOrderSlack)) best = d, best_ramp = &ramp;
    }
    if (best_ramp) {
      best_ramp->push_back(e);
      lone.clear();
    }
  }
  ramps->erase(std::remove_if(ramps->begin(), ramps->end(),
                              [](const std::vector<int>& r) { return r.empty(); }),
               ramps->end());
}

// The pixel-weighted mean colour (a and b) of a set of colours, as a hue and chroma.
EntryColour Signature(const std::vector<int>& members, const Facts& f, int without) {
  double a = 0, bb = 0, weight = 0;
  for (int e : members)
    if (e != without)
      a += f.count[e] * f.colour[e].lab.a, bb += f.count[e] * f.colour[e].lab.b,
          weight += f.count[e];
  EntryColour c{};
  if (weight > 0) c.chroma = std::hypot(a / weight, bb / weight), c.hue = std::atan2(bb, a);
  return c;
}

// Clusters grow strongest contact first, so a shade between two materials may have joined the
// one it touches most rather than the one it is: each shade of a ramp of three or more moves to a
// touching cluster whose own colour lies far nearer its own, when it keeps that cluster's order
// and is no second material beside it.
void MoveStrayShades(const ResourceBuffer& b, const Facts& f,
                     std::vector<std::vector<int>>* ramps) {
  std::vector<int> cluster(kPaletteSize, -1);
  for (size_t k = 0; k < ramps->size(); ++k)
    for (int e : (*ramps)[k]) cluster[e] = static_cast<int>(k);
  std::vector<int> contact(kPaletteSize * ramps->size(), 0);
  ForEachNeighbourPair([&](int p, int q) {
    const int e = b.pixels[p], g = b.pixels[q];
    if (cluster[e] < 0 || cluster[g] < 0 || cluster[e] == cluster[g]) return;
    ++contact[e * ramps->size() + cluster[g]], ++contact[g * ramps->size() + cluster[e]];
  });
  for (int e = 0; e < kPaletteSize; ++e) {
    const int own = cluster[e];
    if (own < 0 || (*ramps)[own].size() < 3) continue;
    const double stay = MaterialDistance(f.colour[e], Signature((*ramps)[own], f, e));
    if (stay < kStrayShadeMinDistance) continue;
    int best = -1;
    double nearest = stay * kStrayShadeMargin;
    for (size_t k = 0; k < ramps->size(); ++k) {
      if (static_cast<int>(k) == own || contact[e * ramps->size() + k] == 0) continue;
      const double d = MaterialDistance(f.colour[e], Signature((*ramps)[k], f, -1));
      if (d >= nearest) continue;
      std::vector<int> grown = (*ramps)[k];
      grown.push_back(e);
      if (!OrderAgrees(grown, f, kOrderSlack * f.grain) ||
          TwoMaterials((*ramps)[k], std::vector<int>{e}, f))
        continue;
      nearest = d, best = static_cast<int>(k);
    }
    if (best < 0) continue;
    std::vector<int>& from = (*ramps)[own];
    from.erase(std::find(from.begin(), from.end(), e));
    (*ramps)[best].push_back(e);
    cluster[e] = best;
  }
}

// The colours a compressed or reduced picture scatters about its materials (each pixel a little
// off its shade) join the group they lie nearest to, when they are near one of its colours,
// touch its pixels and keep its order; near-black ones stay with the outline's ink.
void JoinStragglers(ResourceBuffer* buffer, const Facts& f, const std::vector<bool>& candidate) {
  ResourceBuffer& b = *buffer;
  std::vector<int> touching(kPaletteSize * (kGroupCount + 1), 0);
  ForEachNeighbourPair([&](int p, int q) {
    const int e = b.pixels[p], g = b.pixels[q];
    if (b.groups[g] >= 1 && b.groups[e] == kGroupFixed)
      ++touching[e * (kGroupCount + 1) + b.groups[g]];
    if (b.groups[e] >= 1 && b.groups[g] == kGroupFixed)
      ++touching[g * (kGroupCount + 1) + b.groups[e]];
  });
  std::vector<std::vector<int>> members(kGroupCount + 1);
  for (int e = 0; e < kPaletteSize; ++e)
    if (f.count[e] > 0 && b.groups[e] >= 1) members[b.groups[e]].push_back(e);
  std::vector<int> join(kPaletteSize, 0);
  for (int e = 0; e < kPaletteSize; ++e) {
    const EntryColour& c = f.colour[e];
    if (!candidate[e] || b.groups[e] != kGroupFixed || f.count[e] == 0) continue;
    if (c.lab.L < kDotMaxLightness && c.chroma < kDotMaxChroma) continue;
    double best = kStragglerDistance;
    for (int g = 1; g <= kGroupCount; ++g) {
      if (touching[e * (kGroupCount + 1) + g] == 0) continue;
      for (int m : members[g]) {
        const double d = LabDistance(c.lab, f.colour[m].lab);
        if (d < best) best = d, join[e] = g;
      }
    }
  }
  for (int g = 1; g <= kGroupCount; ++g) {
    std::vector<int> grown = members[g];
    for (int e = 0; e < kPaletteSize; ++e)
      if (join[e] == g) {
        grown.push_back(e);
        if (OrderAgrees(grown, f, kOrderSlack))
          b.groups[e] = static_cast<ColorGroup>(g);
        else
          grown.pop_back();
      }
  }
}

}  // namespace

OkLab ToOkLab(Color color) {
  const double r = SrgbToLinear(ColorRed(color)), g = SrgbToLinear(ColorGreen(color)),
               b = SrgbToLinear(ColorBlue(color));
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return OkLab{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
               1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
               0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

AutoGroupSummary AutoGroup(ResourceBuffer* buffer, Color background) {
  ResourceBuffer& b = *buffer;
  Facts f;
  for (int p = 0; p < kCellPixels; ++p) ++f.count[b.pixels[p]];
  for (int e = 0; e < kPaletteSize; ++e) {
    const OkLab lab = ToOkLab(b.palette[e]);
    f.colour[e] = EntryColour{lab, std::hypot(lab.a, lab.b), std::atan2(lab.b, lab.a),
                              ColorBrightness(b.palette[e])};
  }
  int used = 0;
  for (int e = 0; e < kPaletteSize; ++e) used += f.count[e] > 0;
  if (used > kGrainyColours) f.grain = kGrainFactor;
  const BackgroundSource source = FindBackground(b, background, &f);
  if (source == kBackgroundColour || source == kBackgroundCorners) GatherBackground(&b, &f);
  FindOutline(b, &f);
  if (source == kBackgroundCorners) SplitPockets(&b, &f);

  // Every used entry but the background and the holes starts unassigned.
  AutoGroupSummary summary{-1, 0, 0, 0};
  std::vector<bool> candidate(kPaletteSize, false);
  int figure = 0;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (f.count[e] == 0 || b.groups[e] == kGroupDelete) continue;
    if (f.background[e]) {
      b.groups[e] = kGroupBackground;
      if (summary.background_entry < 0) summary.background_entry = e;
      continue;
    }
    b.groups[e] = kGroupFixed;
    figure += f.count[e];
    if (f.outline[e])
      ++summary.outline_entries;
    else
      candidate[e] = true;
  }
  // In a grainy picture the outline's ink scatters into many near-black colours, inside the
  // figure as well: they stay with the outline.
  if (f.grain > 1)
    for (int e = 0; e < kPaletteSize; ++e)
      if (candidate[e] && f.colour[e].lab.L < kGrainyInkLightness) candidate[e] = false;
  // A small patch of nearly pure white is a highlight or an eye; a large one is a white material.
  for (int e = 0; e < kPaletteSize; ++e) {
    const EntryColour& c = f.colour[e];
    if (candidate[e] && c.lab.L > kHighlightMinLightness && c.chroma < kHighlightMaxChroma &&
        f.count[e] < kMinFlatShare * figure)
      candidate[e] = false;
  }
  // A pale colour whose pixels stand alone, each lighter than all its neighbours, is a glint; a
  // ramp's own light shade keeps the ramp's hue. A nearly black one, each darker than all its
  // neighbours, is a pupil or a stud drawn in the outline's ink.
  {
    std::vector<int> glints(kPaletteSize, 0), dots(kPaletteSize, 0), marks(kPaletteSize, 0);
    for (int x = 0; x < kCellWidth; ++x)
      for (int y = 0; y < kCellHeight; ++y) {
        const int e = b.pixels[ColumnMajorIndex(x, y)];
        if (!candidate[e]) continue;
        // The pixel's 4-neighbours in the cell, looked at once for all three kinds.
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        bool alone = true, dot = true, lone = true;
        int ring = 0;  // neighbours of the outline's ink
        double nearest_turn = 2 * std::numbers::pi;
        bool kin = false;  // a neighbour of its own hue: a detail of its own (a buckle)
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || nx[k] >= kCellWidth || ny[k] < 0 || ny[k] >= kCellHeight) continue;
          const int g = b.pixels[ColumnMajorIndex(nx[k], ny[k])];
          // A neighbour of its own colour: the pixel is none of the three.
          if (g == e) {
            alone = dot = lone = false;
            break;
          }
          alone = alone && f.colour[g].lab.L < f.colour[e].lab.L;
          ring += f.outline[g];
          dot = dot && f.colour[g].lab.L > f.colour[e].lab.L;
          if (!candidate[g] || f.colour[g].chroma <= kMarkMinChroma) continue;
          double turn = std::fabs(f.colour[g].hue - f.colour[e].hue);
          if (turn > std::numbers::pi) turn = 2 * std::numbers::pi - turn;
          kin = kin || turn <= kMarkMinTurn;
          // Only a colour far larger than the mark can be what it sits on.
          if (f.count[g] >= kMarkHostSize * f.count[e]) nearest_turn = std::min(nearest_turn, turn);
        }
        // A glint shines on a material; a pale pixel the outline holds on most sides is a detail
        // drawn of its own (a blade's tip, a buckle).
        glints[e] += alone && ring <= kGlintMaxRing;
        dots[e] += dot;
        // A mark: alone, its hue shared by none of its colourful neighbours but near one of
        // theirs (a blush on a cheek, a freckle); a hue far from all is another material (an
        // eye).
        marks[e] += lone && !kin && f.colour[e].chroma > kMarkMinChroma &&
                    nearest_turn > kMarkMinTurn && nearest_turn < kMarkMaxTurn;
      }
    for (int e = 0; e < kPaletteSize; ++e)
      if (candidate[e] && marks[e] * 5 >= f.count[e] * 4)
        candidate[e] = false;
      else if (candidate[e] && glints[e] * 5 >= f.count[e] * 4 &&
               f.colour[e].lab.L > kGlintMinLightness && f.colour[e].chroma < kGlintMaxChroma)
        candidate[e] = false;
      else if (candidate[e] && dots[e] * 5 >= f.count[e] * 4 &&
               f.colour[e].lab.L < kDotMaxLightness && f.colour[e].chroma < kDotMaxChroma)
        candidate[e] = false;
  }
  // Colours no pixel uses belong to no ramp.
  for (int e = 0; e < kPaletteSize; ++e)
    if (f.count[e] == 0 && b.groups[e] > 0) b.groups[e] = kGroupFixed;

  // Colours kept out of a ramp as far more colourful than its shades: materials however small.
  std::vector<bool> peaks(kPaletteSize, false);
  std::vector<std::vector<int>> ramps = FindRamps(b, f, candidate);
  SplitChromaPeaks(f, &ramps, &peaks);
  if (f.grain == 1) MoveStrayShades(b, f, &ramps);
  if (f.grain == 1) JoinLoneShades(f, peaks, &ramps);
  struct Ramp {
    int pixels, first;
    const std::vector<int>* members;
  };
  std::vector<Ramp> chosen;
  for (const std::vector<int>& members : ramps) {
    int pixels = 0, first = kPaletteSize;
    for (int e : members) pixels += f.count[e], first = std::min(first, e);
    const double share = figure > 0 ? static_cast<double>(pixels) / figure : 0;
    const EntryColour& c = f.colour[members[0]];
    // A small flat colour is a material of its own when it has a hue (the eyes' colour) or is a
    // light grey (a blade); a dark grey one is a line drawn inside the figure.
    const bool coloured = (c.chroma >= kMinFlatChroma || c.lab.L > kLightFlatLightness) &&
                          c.lab.L > kLineMaxLightness;
    if ((members.size() >= 2 && share >= kMinRampShare) || share >= kMinFlatShare ||
        (coloured && share >= kMinColouredShare) ||
        (c.chroma >= kMinFlatChroma && share >= kMinRampShare && peaks[members[0]]))
      chosen.push_back(Ramp{pixels, first, &members});
  }
  std::sort(chosen.begin(), chosen.end(), [](const Ramp& p, const Ramp& q) {
    return p.pixels != q.pixels ? p.pixels > q.pixels : p.first < q.first;
  });
  summary.materials = static_cast<int>(chosen.size());
  if (chosen.size() > kGroupCount) chosen.resize(kGroupCount);
  for (size_t k = 0; k < chosen.size(); ++k)
    for (int e : *chosen[k].members) b.groups[e] = static_cast<ColorGroup>(k + 1);
  JoinStragglers(&b, f, candidate);
  summary.ramps = static_cast<int>(chosen.size());
  for (int k = 1; k <= kGroupCount; ++k) b.defaults[k - 1] = GroupSwatchColor(b, k);
  return summary;
}

void ReportFixedMaterials(const AutoGroupSummary& summary) {
  if (summary.materials <= kGroupCount) return;
  std::string said = UiTextAt(kTextMaterialsLeftFixed);
  const size_t at = said.find("%1");
  if (at != std::string::npos) said.replace(at, 2, std::to_string(summary.materials));
  MessageBox(kEditorTitle, said);
}
