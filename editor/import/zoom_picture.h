// The zoom window's picture: the screen around the pointer enlarged, from a grabbed piece of
// the screen.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kZoomPictureSide = 200;
constexpr int kZoomFactorMin = 2;
constexpr int kZoomFactorMax = 5;
constexpr int kZoomPatchSide = 5;  // the screen pixels at the pointer, shown unscaled

// A rectangle of screen pixels, R G B row by row from the top; black where there was no screen.
struct ScreenPiece {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// A factor outside 2 to 5 brought into it.
int ClampZoomFactor(int factor);

// The screen rectangle the picture for pointer (x, y) and factor z needs: from
// (x - 100 div z, y - 100 div z), wide enough for the enlarged area and the 5 x 5 patch.
void ZoomSourceRect(int x, int y, int factor, int* left, int* top, int* width, int* height);

// Draws the 200 x 200 picture into the slot: the screen from (x - 100 div z, y - 100 div z)
// with every pixel a z x z square; over it at (100, 100) the pointer's pixel inverted as a
// z x z square, and over that the 5 x 5 screen pixels from the pointer at their own size.
// Pixels the piece does not hold read black. Returns 0, or -1 (out of memory).
int RenderZoomPicture(const ScreenPiece& screen, int x, int y, int factor, int slot);
