// The log icons: red cross, green tick, yellow double arrow, sheet with tick, yellow exclamation
// mark and sheet of paper.
#include "updater/log_icons.h"

#include <cstdlib>

#include "updater/update_log.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Must match kLogIconTransparent: 255 + 256 * 0 + 65536 * 255 = 0xFF00FF. A visible colour with
// this value would be drawn clear.
constexpr Rgb kClear = {255, 0, 255};
constexpr Rgb kRed = {214, 24, 24};
constexpr Rgb kDarkRed = {128, 0, 0};
constexpr Rgb kGreen = {24, 160, 40};
constexpr Rgb kDarkGreen = {0, 90, 0};
constexpr Rgb kYellow = {255, 208, 0};
constexpr Rgb kBrown = {150, 100, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kGrey = {120, 120, 120};
constexpr Rgb kLightGrey = {192, 192, 192};

struct Canvas {
  uint8_t* rgb;
  void Set(int x, int y, Rgb c) {
    // Clipping is needed: both ticks have a stroke point at y = 14, whose border falls on row 16,
    // past the end of the buffer.
    if (x < 0 || y < 0 || x >= kLogIconSize || y >= kLogIconSize) return;
    uint8_t* p = rgb + 3 * (y * kLogIconSize + x);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  // Both corners are included; a reversed range draws nothing.
  void Box(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  // A line two pixels thick with a one-pixel border below it.
  void Stroke(int x0, int y0, int x1, int y1, Rgb fill, Rgb edge) {
    // Steps follow the longer axis, so the line has no gaps. Equal end points give 0 steps and one
    // dot, hence the divisor of 1 below.
    int steps = std::abs(x1 - x0) > std::abs(y1 - y0) ? std::abs(x1 - x0) : std::abs(y1 - y0);
    // The whole border goes first, so that it never covers the fill of a neighbouring point in the
    // same stroke.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i <= steps; ++i) {
        int x = x0 + (x1 - x0) * i / (steps ? steps : 1);
        int y = y0 + (y1 - y0) * i / (steps ? steps : 1);
        if (pass == 0) {
          Set(x, y + 2, edge);
        } else {
          Set(x, y, fill);
          Set(x, y + 1, fill);
          Set(x + 1, y, fill);
        }
      }
  }
};

void Sheet(Canvas& c) {
  c.Box(2, 0, 13, 15, kGrey);
  c.Box(3, 1, 12, 14, kWhite);
  // The folded corner.
  for (int i = 0; i < 4; ++i) {
    // Clears what lies right of the diagonal from (9, 1) to (12, 4), one column less per row.
    c.Box(9 + i, 1, 12, 1 + i, kClear);
    c.Set(9 + i, 1 + i, kGrey);
    c.Set(9, 1 + i, kGrey);
  }
  c.Box(9, 4, 12, 4, kGrey);
  for (int y = 6; y <= 12; y += 2) c.Box(5, y, 10, y, kLightGrey);
}

// The box starts at (x, y). For (1, 2) and size 14 the strokes run (1, 9) to (5, 14) to (14, 2).
void Tick(Canvas& c, int x, int y, int size) {
  c.Stroke(x, y + size / 2, x + size / 3, y + size - 2, kGreen, kDarkGreen);
  c.Stroke(x + size / 3, y + size - 2, x + size - 1, y, kGreen, kDarkGreen);
}

// Mirrored about columns 7 and 8 with the tip at the top; it covers rows top to top + 7.
void Chevron(Canvas& c, int top) {
  for (int k = 0; k < 6; ++k)
    for (int t = 0; t < 3; ++t) {
      Rgb colour = t == 2 ? kBrown : kYellow;
      c.Set(7 - k, top + k + t, colour);
      c.Set(8 + k, top + k + t, colour);
    }
}

}  // namespace

void DrawLogIcon(int slot, uint8_t rgb[kLogIconSize * kLogIconSize * 3]) {
  Canvas c{rgb};
  // The buffer's old content is overwritten first, so an unknown slot gives a fully clear icon.
  c.Box(0, 0, kLogIconSize - 1, kLogIconSize - 1, kClear);
  switch (slot) {
    case kIconFailure:
      c.Stroke(2, 2, 12, 12, kRed, kDarkRed);
      c.Stroke(12, 2, 2, 12, kRed, kDarkRed);
      break;
    case kIconSuccess:
      Tick(c, 1, 2, 14);
      break;
    case kIconPackage:
      Chevron(c, 1);
      Chevron(c, 7);
      break;
    case kIconCreated:
      Sheet(c);
      // Drawn after the sheet, which would otherwise cover it.
      Tick(c, 6, 7, 9);
      break;
    case kIconNotice:
      c.Box(6, 0, 9, 10, kBrown);
      c.Box(7, 1, 8, 9, kYellow);
      c.Box(6, 12, 9, 15, kBrown);
      c.Box(7, 13, 8, 14, kYellow);
      break;
    case kIconSheet:
      Sheet(c);
      break;
    default:
      break;
  }
}
