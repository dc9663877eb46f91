// The palette of a starter resource and the pens, shapes and lighting that paint its frames.
#include "tools/starter_art/canvas.h"

#include <cmath>
#include <cstring>

// Outline of every starter resource: a dark warm brown that reads as black next to any colour.
static const Color kOutlineColour = MakeColor(38, 26, 34);
// Background entries are never drawn; white keeps the import window's view of them plain.
static const Color kBackgroundColour = MakeColor(255, 255, 255);

// [SECTION] Palette
void StartArt(Art* art) {
  std::memset(&art->res, 0, sizeof art->res);
  // The whole palette starts as background, so entries that no ramp or fixed colour claims later
  // stay in the background group.
  for (int e = 0; e < kPaletteSize; ++e) {
    art->res.palette[e] = kBackgroundColour;
    art->res.groups[e] = kGroupBackground;
  }
  art->res.palette[kEntryOutline] = kOutlineColour;
  art->res.groups[kEntryOutline] = kGroupFixed;
  // Entries 0 and 1 are taken, so the first ramp starts at 2; three full ramps in a row start at
  // 2, 6 and 10.
  art->entries = 2;
  art->delete_entry = -1;
}

Material AddRamp(Art* art, int group, const Ramp& ramp) {
  const int first = art->entries;
  // The shades go in consecutively, light to deep, because ShadeOf finds one by adding its number
  // to the first entry.
  for (int s = 0; s < kShades && art->entries < kPaletteSize; ++s) {
    art->res.palette[art->entries] = ramp.shade[s];
    art->res.groups[art->entries] = static_cast<ColorGroup>(group);
    ++art->entries;
  }
  // Groups count from 1 but defaults from 0, so group 0 must not be passed here.
  art->res.defaults[group - 1] = ramp.shade[kBase];
  return first;
}

uint8_t AddFixed(Art* art, Color colour) {
  // Only fixed entries are compared: a ramp shade of the same colour would change when its group
  // is recoloured. Starting at 1 lets the outline be shared too.
  for (int e = 1; e < art->entries; ++e)
    if (art->res.groups[e] == kGroupFixed && art->res.palette[e] == colour)
      return static_cast<uint8_t>(e);
  // With the palette full, a new colour falls back to the outline entry.
  if (art->entries >= kPaletteSize) return kEntryOutline;
  art->res.palette[art->entries] = colour;
  art->res.groups[art->entries] = kGroupFixed;
  return static_cast<uint8_t>(art->entries++);
}

uint8_t DeleteEntry(Art* art) {
  if (art->delete_entry < 0 && art->entries < kPaletteSize) {
    art->delete_entry = art->entries++;
    // The colour of a hole is never drawn; magenta makes it stand out in the import window.
    art->res.palette[art->delete_entry] = MakeColor(255, 0, 255);
    art->res.groups[art->delete_entry] = kGroupDelete;
  }
  // If no entry was left for holes, callers get the background entry instead, which merely clears
  // the pixel.
  return static_cast<uint8_t>(art->delete_entry < 0 ? kEntryBackground : art->delete_entry);
}

// [SECTION] Pens
Pen FramePen(Art* art, int column, int row, bool mirror) {
  return Pen{art, column * kFrameWidth, row * kFrameHeight, mirror};
}

static bool InFrame(int x, int y) {
  return x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight;
}

// Puts at drawn (already mirrored) frame coordinates.
static void PutDrawn(const Pen& pen, int x, int y, uint8_t entry) {
  // Clipping is to the frame, not the cell; without it a shape that overhangs would paint into the
  // neighbouring frame.
  if (!InFrame(x, y)) return;
  pen.art->res.pixels[ColumnMajorIndex(pen.ox + x, pen.oy + y)] = entry;
}

static uint8_t GetDrawn(const Pen& pen, int x, int y) {
  if (!InFrame(x, y)) return kEntryBackground;
  return pen.art->res.pixels[ColumnMajorIndex(pen.ox + x, pen.oy + y)];
}

void Put(const Pen& pen, int x, int y, uint8_t entry) {
  // Mirroring happens here, once. Painters that walk a mask call PutDrawn instead, since the
  // mask's bits are already mirrored.
  PutDrawn(pen, DrawnX(pen, x), y, entry);
}

uint8_t Get(const Pen& pen, int x, int y) {
  return GetDrawn(pen, DrawnX(pen, x), y);
}

void PutOver(const Pen& pen, int x, int y, uint8_t entry) {
  if (Get(pen, x, y) != kEntryBackground) Put(pen, x, y, entry);
}

// [SECTION] Shapes
void ClearMask(Mask* mask) {
  std::memset(mask, 0, sizeof *mask);
}

bool InMask(const Mask& mask, int x, int y) {
  // The bounds test must come first, as it guards the row index and the shift. Points outside the
  // frame count as empty, which also ends the scans in ShadeAt.
  return InFrame(x, y) && (mask.row[y] >> x & 1u);
}

static void SetDrawn(Mask* mask, int x, int y) {
  if (InFrame(x, y)) mask->row[y] |= 1u << x;
}

void MaskPixel(Mask* mask, const Pen& pen, int x, int y) {
  SetDrawn(mask, DrawnX(pen, x), y);
}

void MaskSpan(Mask* mask, const Pen& pen, int y, int x0, int x1) {
  if (x0 > x1) return;
  for (int x = x0; x <= x1; ++x) MaskPixel(mask, pen, x, y);
}

void MaskRect(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) MaskSpan(mask, pen, y, x0, x1);
}

// Entry i of a list that ends at its first 0, or 0 past its end.
static int CutAt(const int* cuts, int i) {
  for (int k = 0; cuts && cuts[k]; ++k)
    if (k == i) return cuts[k];
  return 0;
}

void MaskRounded(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1, const int* top_cut,
                 const int* bottom_cut) {
  for (int y = y0; y <= y1; ++y) {
    const int top = CutAt(top_cut, y - y0), bottom = CutAt(bottom_cut, y1 - y);
    // In a box so short that a row has both cuts, the larger one counts, not their sum. A cut that
    // leaves x0 above x1 gives an empty row.
    const int cut = top > bottom ? top : bottom;
    MaskSpan(mask, pen, y, x0 + cut, x1 - cut);
  }
}

void MaskOval(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1) {
  // Centre and radii are measured to the pixels' outer edges. A box 5 wide and 4 high has radii
  // 2.5 and 2: its corner gives 0.64 + 0.5625 = 1.2025 and drops out, so the rows are 3, 5, 5 and
  // 3 wide.
  const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
  const double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // A little slack keeps small ovals from losing their flat sides.
      if (dx * dx + dy * dy <= 1.08) MaskPixel(mask, pen, x, y);
    }
}

void MaskLine(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1, int width) {
  const int dx = x1 - x0, dy = y1 - y0;
  // One step per pixel of the longer axis leaves no gaps. Equal ends give 0 steps and still draw
  // one span.
  const int steps = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
  const bool steep = std::abs(dy) >= std::abs(dx);
  for (int i = 0; i <= steps; ++i) {
    // Rounding halves away from the start keeps the line's two ends exactly where asked.
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    const int x = static_cast<int>(std::floor(x0 + dx * t + 0.5));
    const int y = static_cast<int>(std::floor(y0 + dy * t + 0.5));
    // An even width puts its extra pixel on the right or below, before mirroring: width 2 covers 0
    // before and 1 after, width 3 covers 1 and 1.
    const int before = (width - 1) / 2, after = width / 2;
    if (steep) {
      MaskSpan(mask, pen, y, x - before, x + after);
    } else {
      for (int k = y - before; k <= y + after; ++k) MaskPixel(mask, pen, x, k);
    }
  }
}

void MaskSubtract(Mask* mask, const Mask& cut) {
  for (int y = 0; y < kFrameHeight; ++y) mask->row[y] &= ~cut.row[y];
}

void MaskAdd(Mask* mask, const Mask& more) {
  for (int y = 0; y < kFrameHeight; ++y) mask->row[y] |= more.row[y];
}

// [SECTION] Lighting
int ShadeAt(const Mask& mask, int x, int y, Lighting lighting) {
  // Counts the mask pixels between this one and the nearest gap in each direction. The point
  // itself must be in the mask; this is not checked.
  int dl = 0, dr = 0, du = 0, dd = 0;
  while (InMask(mask, x - dl - 1, y)) ++dl;
  while (InMask(mask, x + dr + 1, y)) ++dr;
  while (InMask(mask, x, y - du - 1)) ++du;
  while (InMask(mask, x, y + dd + 1)) ++dd;
  // These are the lengths of the runs through this pixel, not the size of the whole shape, so the
  // lighting follows notches and curves.
  const int w = dl + dr + 1, h = du + dd + 1;
  switch (lighting) {
    case kLitLimb:
      // Three wide gives light, base, dark, with deep at the lower right end; two wide gives base,
      // dark.
      if (w <= 1) return kBase;
      if (dr == 0) return dd == 0 && w >= 3 ? kDeep : kDark;
      if (dl == 0 && w >= 3) return kLight;
      return kBase;
    case kLitFlat:
      if (dr == 0 && dd == 0) return kDeep;
      if (dd == 0 || (dr == 0 && w >= 4)) return kDark;
      return kBase;
    case kLitMetal:
      // Five wide gives base, light, base, dark, deep; three wide gives light, light, deep.
      if (dr == 0) return w >= 3 ? kDeep : kDark;
      if (dl == 1 || (dl == 0 && w <= 3)) return kLight;
      if (dr == 1 && w >= 5) return kDark;
      return kBase;
    case kLitHair:
      if (dr == 0 && (dd <= h / 3 || w >= 5)) return dd <= 1 ? kDeep : kDark;
      if (dd == 0) return kDark;
      // Depth is counted from the top of each column, so the light band bends with the outline of
      // the hair.
      if (du == 1 && dl >= 1 && dr >= 2) return kLight;
      if (du == 2 && dl >= 2 && dr >= 3 && w >= 9) return kLight;
      return kBase;
    case kLitRound:
    default:
      // The order matters: deep corners are picked before the dark rim, and the rim before the
      // light spot. In a 5 by 5 square the light falls on the second column, rows two and three.
      if (w >= 4 && dr == 0 && dd <= h / 3) return kDeep;
      if (h >= 4 && dd == 0 && dr <= w / 4) return kDeep;
      if (dr == 0 || dd == 0) return kDark;
      if (w >= 8 && dr == 1 && dd <= h / 2) return kDark;
      if (w >= 5 && h >= 4 && dl == 1 && du >= 1 && du <= 1 + h / 4) return kLight;
      return kBase;
  }
}

// [SECTION] Painting
void PaintPartRing(const Pen& pen, const Mask& mask, Material material, Lighting lighting,
                   uint8_t ring) {
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      // The ring lies wholly outside the mask, so the fill below never covers it. Diagonal
      // neighbours are not tested, which leaves the ring's corners open.
      if (InMask(mask, x, y)) continue;
      if (InMask(mask, x - 1, y) || InMask(mask, x + 1, y) || InMask(mask, x, y - 1) ||
          InMask(mask, x, y + 1))
        PutDrawn(pen, x, y, ring);
    }
  PaintFill(pen, mask, material, lighting);
}

void PaintPart(const Pen& pen, const Mask& mask, Material material, Lighting lighting) {
  PaintPartRing(pen, mask, material, lighting, kEntryOutline);
}

void PaintPartDarker(const Pen& pen, const Mask& mask, Material material, Lighting lighting) {
  PaintPartRing(pen, mask, material, lighting, kEntryOutline);
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(mask, x, y)) {
        const int shade = ShadeAt(mask, x, y, lighting);
        // Stopping at deep keeps the entry inside this ramp; one more step would land on the entry
        // after it.
        PutDrawn(pen, x, y, ShadeOf(material, shade < kDeep ? shade + 1 : kDeep));
      }
}

void PaintFill(const Pen& pen, const Mask& mask, Material material, Lighting lighting) {
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(mask, x, y)) PutDrawn(pen, x, y, ShadeOf(material, ShadeAt(mask, x, y, lighting)));
}

// Unlike the ring, this paints inside the mask, so it must come after the fill. Pixels at the
// frame's edge count as border too.
void PaintBorder(const Pen& pen, const Mask& mask, uint8_t entry) {
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(mask, x, y) && (!InMask(mask, x - 1, y) || !InMask(mask, x + 1, y) ||
                                 !InMask(mask, x, y - 1) || !InMask(mask, x, y + 1)))
        PutDrawn(pen, x, y, entry);
}
