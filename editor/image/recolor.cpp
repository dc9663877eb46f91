// Recolouring of a palette colour towards a target colour by the four recolour methods.
#include "editor/image/recolor.h"

namespace {

// The rounding step every component goes through: double -> nearest float -> truncated int,
// then limited to 255 (results are never negative).
int Finish(double value) {
  int c = static_cast<int>(static_cast<float>(value));
  return c > 255 ? 255 : c;
}

}  // namespace

Color Recolor(Color pixel, Color target, Color reference, RecolorMethod method) {
  const double s = ColorBrightness(pixel);
  const int t[3] = {ColorRed(target), ColorGreen(target), ColorBlue(target)};
  int out[3] = {0, 0, 0};
  switch (method) {
    case 0:
    case 1: {
      const double q = method == 0 ? ColorBrightness(reference) : 765.0;
      if (q == 0) return MakeColor(0, 0, 0);
      const double factor = s / q;
      for (int k = 0; k < 3; ++k) out[k] = Finish(t[k] * factor);
      break;
    }
    case 2:
    case 3: {
      const double p = method == 2 ? 384.0 : ColorBrightness(target);
      if (s > p) {
        for (int k = 0; k < 3; ++k) out[k] = Finish((255 - t[k]) * (s - p) / (765.0 - p) + t[k]);
      } else if (p > 0) {
        for (int k = 0; k < 3; ++k) out[k] = Finish(t[k] * s / p);
      } else {
        return MakeColor(0, 0, 0);
      }
      break;
    }
    default:
      return pixel;
  }
  return MakeColor(out[0], out[1], out[2]);
}
