// Recolouring of a palette colour towards a target colour by the four recolour methods.
#pragma once

#include "editor/image/layers.h"

// Recolours pixel colour `pixel` for target colour `target` (the group's chosen colour) and
// reference colour `reference` (the group's default) with one of the four methods:
//   0 "Methode 1 (max)" and 1 "Methode 1 (mid)" scale the target by the pixel's brightness
//     against the reference's brightness (0) or against 765 (1);
//   2 "Methode 2 (max)" and 3 "Methode 2 (mid)" scale the target down below a pivot brightness
//     (384 for 2, the target's own brightness for 3) and move it towards white above it.
// Each component is computed in double precision in a fixed order, rounded to single precision
// and truncated; that order decides borderline values and is part of the result. A method
// outside 0 to 3 leaves the pixel colour unchanged.
Color Recolor(Color pixel, Color target, Color reference, RecolorMethod method);

// Recolor for `count` pixel colours of one group at once, into `out`: exactly Recolor's results,
// with what depends on the group alone (the method, the pivot, the reference's brightness) worked
// out once. Compose recolours every entry of a group whose colour changed this way.
void RecolorMany(const Color* pixels, int count, Color target, Color reference,
                 RecolorMethod method, Color* out);
