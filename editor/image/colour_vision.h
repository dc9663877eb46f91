// Colour difference as people see it: CIELAB of sRGB colours, the CIEDE2000 difference and the
// simulations of protan and deutan colour vision, and the check that two colours stay apart
// for all three kinds of viewer.
#pragma once

#include "editor/image/layers.h"

// [SECTION] Linear light
// An sRGB component 0 to 255 in linear light, 0 to 1.
double SrgbToLinear(int component);

// [SECTION] CIELAB
// D65 white, from sRGB.
struct LabColour {
  double l, a, b;
};
LabColour LabOf(Color c);
// The same for a colour in linear RGB, each component 0 to 1 (values outside are clamped).
LabColour LabOfLinear(const double rgb[3]);

// [SECTION] CIEDE2000
// The difference of the two colours by CIEDE2000 with kL = kC = kH = 1.
double Ciede2000(const LabColour& x, const LabColour& y);
// Ciede2000(x, y) < distance, without the whole formula when the lightness difference alone
// settles it.
bool Ciede2000Below(const LabColour& x, const LabColour& y, double distance);

// [SECTION] Colour-vision simulations
enum ColourVision {
  kVisionNormal = 0,
  kVisionProtan = 1,  // no working long-wave cones
  kVisionDeutan = 2,  // no working middle-wave cones
};
// The colour as a viewer of that kind sees it, by the severity 1.0 matrices of Machado,
// Oliveira and Fernandes (2009) applied in linear RGB, as CIELAB.
LabColour SeenLab(Color c, ColourVision vision);

// The least CIEDE2000 difference of the two colours as protan and as deutan viewers see them.
double ColourBlindDistance(Color x, Color y);
// Touching colours closer than this blend for those viewers.
constexpr double kColourVisionDistance = 10.0;
