// Pictures of another size than a character cell, fitted to one as the user means them: a cell
// drawn at a whole multiple of its size, a lone frame, or anything else said before it is cut.
#pragma once

// What the size of a picture in a slot means for an import of a character cell.
enum PictureFit {
  kFitCell = 0,       // 72 x 128: taken as it is
  kFitMultiple = 1,   // k times 72 x 128 (k of 2 to 16): scaled down by k
  kFitLoneFrame = 2,  // 24 x 32: one frame, for every frame of the cell
  kFitOtherSize = 3,  // anything else: the top left 72 x 128, black beyond the picture
};
// The fit of a width x height picture; *factor is k for kFitMultiple, else 1.
int PictureFitOf(int width, int height, int* factor);

// Fits the picture in the slot to a 72 x 128 cell after asking the user (message hook, title
// "Velmor.EX"): a whole multiple is scaled down by taking each k x k block's top left pixel
// (exact for pixel art drawn at that scale, whose blocks are one colour) on "Yes", or cut as any
// other size on "No"; a lone frame goes into each of the twelve frames on "Yes" and nothing is
// imported on "No"; any other size is cut on "OK" after saying so, and nothing is imported on
// "Cancel". Transparency is kept. Returns 0 with the slot ready for the plain layout, or -1 when
// the user declined (the slot is then freed) or memory ran out.
int FitPictureToCell(int slot);
