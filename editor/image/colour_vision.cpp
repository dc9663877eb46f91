// Owns sRGB to linear light, the conversions to CIELAB, the CIEDE2000 difference and the
// colour-vision simulations.
#include "editor/image/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

double LinearOf(int component) {
  const double v = component / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// A table of the 256 values, made once: the check converts thousands of colours a second.
struct LinearTable {
  double of[256];
  LinearTable() {
    for (int i = 0; i < 256; ++i) of[i] = LinearOf(i);
  }
};

double LabCurve(double t) {
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double Degrees(double radians) {
  return radians * 180.0 / kPi;
}
double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double HueAngle(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360.0 : h;
}

// [SECTION] Machado, Oliveira and Fernandes (2009), severity 1.0
constexpr double kProtan[3][3] = {{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}};
constexpr double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};

}  // namespace

// [SECTION] Linear light
double SrgbToLinear(int component) {
  static const LinearTable table;
  return table.of[component & 255];
}

// [SECTION] CIELAB
LabColour LabOfLinear(const double rgb[3]) {
  const double r = std::clamp(rgb[0], 0.0, 1.0), g = std::clamp(rgb[1], 0.0, 1.0),
               b = std::clamp(rgb[2], 0.0, 1.0);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

LabColour LabOf(Color c) {
  const double rgb[3] = {SrgbToLinear(ColorRed(c)), SrgbToLinear(ColorGreen(c)),
                         SrgbToLinear(ColorBlue(c))};
  return LabOfLinear(rgb);
}

// [SECTION] CIEDE2000
// As Sharma, Wu and Dalal (2005) write it out, including their rules for the mean hue.
double Ciede2000(const LabColour& x, const LabColour& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double c_mean = (c1 + c2) / 2.0;
  const double c7 = std::pow(c_mean, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double hp1 = HueAngle(x.b, a1), hp2 = HueAngle(y.b, a2);

  const double dl = y.l - x.l, dc = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double d_big_h = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double l_mean = (x.l + y.l) / 2.0, cp_mean = (cp1 + cp2) / 2.0;
  double hp_mean = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    if (std::fabs(hp1 - hp2) <= 180.0)
      hp_mean /= 2.0;
    else
      hp_mean = hp_mean < 360.0 ? (hp_mean + 360.0) / 2.0 : (hp_mean - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hp_mean - 30.0)) +
                   0.24 * std::cos(Radians(2.0 * hp_mean)) +
                   0.32 * std::cos(Radians(3.0 * hp_mean + 6.0)) -
                   0.20 * std::cos(Radians(4.0 * hp_mean - 63.0));
  const double d_theta = 30.0 * std::exp(-std::pow((hp_mean - 275.0) / 25.0, 2.0));
  const double cp7 = std::pow(cp_mean, 7.0);
  const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
  const double l50 = (l_mean - 50.0) * (l_mean - 50.0);
  const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double sc = 1.0 + 0.045 * cp_mean;
  const double sh = 1.0 + 0.015 * cp_mean * t;
  const double rt = -std::sin(Radians(2.0 * d_theta)) * rc;
  const double tl = dl / sl, tc = dc / sc, th = d_big_h / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

// The lightness term bounds the difference from below: the rotation term takes less from the
// chroma and hue terms than they give, (|tc| - |th|)^2 at most.
bool Ciede2000Below(const LabColour& x, const LabColour& y, double distance) {
  const double l50 = (x.l + y.l) / 2.0 - 50.0;
  const double sl = 1.0 + 0.015 * l50 * l50 / std::sqrt(20.0 + l50 * l50);
  if (std::fabs(x.l - y.l) / sl >= distance) return false;
  return Ciede2000(x, y) < distance;
}

// [SECTION] Colour-vision simulations
LabColour SeenLab(Color c, ColourVision vision) {
  const double rgb[3] = {SrgbToLinear(ColorRed(c)), SrgbToLinear(ColorGreen(c)),
                         SrgbToLinear(ColorBlue(c))};
  if (vision == kVisionNormal) return LabOfLinear(rgb);
  const double(*m)[3] = vision == kVisionProtan ? kProtan : kDeutan;
  double seen[3];
  for (int i = 0; i < 3; ++i) seen[i] = m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2];
  return LabOfLinear(seen);
}

double ColourBlindDistance(Color x, Color y) {
  return std::min(Ciede2000(SeenLab(x, kVisionProtan), SeenLab(y, kVisionProtan)),
                  Ciede2000(SeenLab(x, kVisionDeutan), SeenLab(y, kVisionDeutan)));
}
