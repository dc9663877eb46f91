// Drawing one layer resource of the starter library: its palette (outline, fixed colours and
// shaded ramps of the recolourable groups) and pens that paint outlined, lit parts into the
// frames of the 72 x 128 cell.
#pragma once

#include <cstdint>

#include "editor/image/layers.h"

// [SECTION] Palette
// Shades of a ramp, light to dark. A group's default colour is its base shade, so a picked
// colour lands exactly on the base and the other shades keep their brightness ratio to it.
enum Shade { kLight = 0, kBase = 1, kDark = 2, kDeep = 3 };
constexpr int kShades = 4;

struct Ramp {
  Color shade[kShades];
};

// Palette entry 0 is the background (group 0), entry 1 the outline (fixed, never recoloured).
constexpr uint8_t kEntryBackground = 0;
constexpr uint8_t kEntryOutline = 1;

// The resource being drawn and how many palette entries it uses.
struct Art {
  ResourceBuffer res;
  int entries;
  int delete_entry;  // the delete-group entry once one is needed, else -1
};

// The first palette entry of a ramp; shade s is entry material + s.
using Material = int;

// All background, no groups, behind flags 0; entry 1 the outline colour.
void StartArt(Art* art);
// Adds the four shades of a ramp to the group (1 to 4) and makes its base the group's default.
Material AddRamp(Art* art, int group, const Ramp& ramp);
// A fixed colour (never recoloured); equal colours share one entry.
uint8_t AddFixed(Art* art, Color colour);
// The entry whose pixels cut holes into the layers drawn before (added on first use).
uint8_t DeleteEntry(Art* art);
inline uint8_t ShadeOf(Material m, int shade) {
  return static_cast<uint8_t>(m + shade);
}

// [SECTION] Frame pens
// Frames are drawn about column 11; a mirrored pen draws x at 22 - x, so the left view is the
// right view turned over. Light always comes from the top left of the screen, mirrored or not.
constexpr int kCentre = 11;

struct Pen {
  Art* art;
  int ox, oy;   // the frame's top-left corner in the cell
  bool mirror;  // x -> 22 - x
};

Pen FramePen(Art* art, int column, int row, bool mirror);
// Frame coordinates after mirroring; points outside the frame are dropped by the painters.
inline int DrawnX(const Pen& pen, int x) {
  return pen.mirror ? 2 * kCentre - x : x;
}
void Put(const Pen& pen, int x, int y, uint8_t entry);
// The entry at a frame point (kEntryBackground outside the frame).
uint8_t Get(const Pen& pen, int x, int y);
// Puts the entry only where the frame already holds something other than the background.
void PutOver(const Pen& pen, int x, int y, uint8_t entry);

// [SECTION] Shapes
// A part's shape in drawn frame coordinates: bit x of row y.
struct Mask {
  uint32_t row[kFrameHeight];
};

void ClearMask(Mask* mask);
bool InMask(const Mask& mask, int x, int y);  // drawn coordinates
void MaskPixel(Mask* mask, const Pen& pen, int x, int y);
void MaskSpan(Mask* mask, const Pen& pen, int y, int x0, int x1);
void MaskRect(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1);
// A box whose top rows lose top_cut[i] pixels at both ends and whose bottom rows lose
// bottom_cut[i] (i counted from the edge row inwards; lists end at the first 0).
void MaskRounded(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1, const int* top_cut,
                 const int* bottom_cut);
// The ellipse inscribed in the box (pixel centres inside it).
void MaskOval(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1);
// A line of the given width: at each step along its longer axis a span across it.
void MaskLine(Mask* mask, const Pen& pen, int x0, int y0, int x1, int y1, int width);
// Removes a mask's pixels from another, or adds them.
void MaskSubtract(Mask* mask, const Mask& cut);
void MaskAdd(Mask* mask, const Mask& more);

// [SECTION] Painting
// How a part is lit.
enum Lighting {
  kLitRound,  // heads, bodies: dark rim right and below, a small light spot top left
  kLitLimb,   // arms, legs: light left column, dark right column
  kLitFlat,   // cloth panels: base, dark along the bottom and right edge
  kLitHair,   // like round with a light band across the top
  kLitMetal,  // strong light band left, deep right
};

// The shade a mask pixel gets under the lighting (drawn coordinates).
int ShadeAt(const Mask& mask, int x, int y, Lighting lighting);
// Paints the part: the pixels around it (4-neighbours) get the ring entry (the outline unless
// told otherwise), over whatever earlier parts put there; then the part is filled and lit.
void PaintPart(const Pen& pen, const Mask& mask, Material material, Lighting lighting);
void PaintPartRing(const Pen& pen, const Mask& mask, Material material, Lighting lighting,
                   uint8_t ring);
// The same with every shade one step darker (deep stays deep): limbs on the far side.
void PaintPartDarker(const Pen& pen, const Mask& mask, Material material, Lighting lighting);
// Fills without a ring.
void PaintFill(const Pen& pen, const Mask& mask, Material material, Lighting lighting);
// Mask pixels that lie next to the background outside the mask (the part's own border) get the
// entry; the inside keeps its shades.
void PaintBorder(const Pen& pen, const Mask& mask, uint8_t entry);
