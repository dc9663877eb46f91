// Automatic grouping of a picture's colours: the background, the near-black outline and the
// largest shade ramps as the four recolourable groups, found in the OKLab colour space.
#pragma once

#include "editor/image/layers.h"

// A colour in OKLab: L lightness 0 to 1, a and b the green-red and blue-yellow axes.
struct OkLab {
  double L, a, b;
};
OkLab ToOkLab(Color color);

// What a grouping found.
struct AutoGroupSummary {
  int background_entry;  // the entry of group 0, -1 when the picture has none
  int ramps;             // groups 1 to 4 that got members (0 to 4)
  int outline_entries;   // near-black outline colours left unassigned
  int materials;         // materials found; those past the four largest stay fixed
};

// Sorts the colours of the buffer's pixels into groups, deterministically:
// - group 0: entries already in group 0 that pixels use (the transparent entry of a picture with
//   transparency); else the entries of `background` when it is a colour; else the colour that
//   most of the frames' corners share. In that last case pockets of the colour enclosed by the
//   figure and touching more than the outline get an entry of their own (when one is free), so
//   they stay visible;
// - delete entries (-2) are left as they are;
// - groups 1 to 4: the largest ramps, ordered by how many pixels they cover. A ramp is a set of
//   colours of one material: colours that touch each other in the picture and share hue and
//   saturation in OKLab, dark to light in the same order by OKLab lightness and by R + G + B, so
//   that every recolouring method keeps the order (shades closer than 0.02 in lightness, which
//   the eye does not tell apart, count as one step; a shade that would break it stays out);
// - every other colour (near-black outlines, small highlights, eyes) is unassigned (-1).
// The default colour of each group is its swatch colour (the middle of its darkest and brightest
// member), the value the import window's pictures give it; unused groups get black. At their
// defaults the groups are drawn in their own colours, so the resource looks like the picture.
AutoGroupSummary AutoGroup(ResourceBuffer* buffer, Color background = kNoColor);

// Says once, in a message box, that the picture had more materials than groups and that those
// past the four largest stay fixed; nothing when it had four or fewer.
void ReportFixedMaterials(const AutoGroupSummary& summary);
