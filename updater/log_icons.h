// The six 16 x 16 icons of the updater's log, drawn in code.
#pragma once

#include <cstdint>

constexpr int kLogIconSize = 16;
constexpr int kLogIconCount = 6;
// The colour drawn clear (R + 256 G + 65536 B): magenta.
constexpr int kLogIconTransparent = 0xFF00FF;

// Draws the icon of a slot (LogIcon, 0 to 5) as 16 x 16 RGB pixels, rows from the top.
void DrawLogIcon(int slot, uint8_t rgb[kLogIconSize * kLogIconSize * 3]);
