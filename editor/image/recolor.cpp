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

void RecolorMany(const Color* pixels, int count, Color target, Color reference,
                 RecolorMethod method, Color* out) {
  if (method > 3) {
    for (int i = 0; i < count; ++i) out[i] = pixels[i];
    return;
  }
  // Worked in kBlock entries at a time, a component at a time, in the same expressions and
  // order as Recolor's, so every value rounds alike; both sides of a method's choice are
  // computed and one is taken, which lets the compiler work several entries per instruction.
  constexpr int kBlock = 64;
  const int t[3] = {ColorRed(target), ColorGreen(target), ColorBlue(target)};
  const bool scale = method == 0 || method == 1;
  const double q = method == 0 ? ColorBrightness(reference) : 765.0;
  const double p = method == 2 ? 384.0 : ColorBrightness(target);
  // Divisors never zero, for the side that is not taken.
  const double q_safe = q == 0 ? 1.0 : q, p_safe = p > 0 ? p : 1.0;
  const double rest_safe = 765.0 - p == 0 ? 1.0 : 765.0 - p;
  for (int first = 0; first < count; first += kBlock) {
    const int n = count - first < kBlock ? count - first : kBlock;
    double s[kBlock];
    int c[3][kBlock];
    for (int i = 0; i < n; ++i) s[i] = ColorBrightness(pixels[first + i]);
    if (scale) {
      for (int i = 0; i < n; ++i) s[i] = s[i] / q_safe;  // the factor
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i) c[k][i] = q == 0 ? 0 : Finish(t[k] * s[i]);
    } else {
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i) {
          const int above = Finish((255 - t[k]) * (s[i] - p) / rest_safe + t[k]);
          const int below = Finish(t[k] * s[i] / p_safe);
          c[k][i] = s[i] > p ? above : p > 0 ? below : 0;
        }
    }
    for (int i = 0; i < n; ++i) out[first + i] = MakeColor(c[0][i], c[1][i], c[2][i]);
  }
}
