// The shared ramps of the starter designs.
#include <algorithm>

#include "tools/starter_art/designs.h"

static int Clamp(double v) {
  return std::clamp(static_cast<int>(v + 0.5), 0, 255);
}

Ramp SkinRamp() {
  return Ramp{{MakeColor(255, 224, 189), MakeColor(241, 186, 140), MakeColor(206, 139, 100),
               MakeColor(150, 92, 72)}};
}

// Lights lean warm and shadows cool, as a painter's would; the brightness steps (about +20%,
// -28% and -50% of the base) are what the recolouring methods keep.
Ramp RampOf(int r, int g, int b) {
  Ramp ramp;
  ramp.shade[kLight] = MakeColor(Clamp(r + (255 - r) * 0.38 + 6), Clamp(g + (255 - g) * 0.34 + 4),
                                 Clamp(b + (255 - b) * 0.26));
  ramp.shade[kBase] = MakeColor(r, g, b);
  ramp.shade[kDark] = MakeColor(Clamp(r * 0.70), Clamp(g * 0.70), Clamp(b * 0.78 + 8));
  ramp.shade[kDeep] = MakeColor(Clamp(r * 0.46), Clamp(g * 0.45), Clamp(b * 0.56 + 10));
  return ramp;
}
