// Owns RPG Maker's files of one character: the "$" walking file, the eight-character sheet of its
// animations in the slots the character-animation plugins read, and a "$" file per animation,
// each character three columns by four rows in RPG Maker's own order.
#include "editor/export/engine_export.h"

namespace {

// RPG Maker's rows are front, left, right, back: the cell's rows 2, 3, 1, 0.
constexpr int kRpgMakerRows[4] = {2, 3, 1, 0};

// Which frame of each animation each of the three columns shows (see RpgMakerColumnFrame).
constexpr int kColumnFrames[kAnimationCount][3] = {
    {0, 1, 2},  // walk: the cell's own steps
    {0, 1, 0},  // idle: stand, breathe, stand
    {0, 1, 2},  // run: the stride, the lifted passing step, the other stride
    {0, 1, 2},  // jump: crouch, stretch, land
    {0, 1, 4},  // hurt: the flash, knocked back, standing again
    {0, 1, 2},  // collapse: sinking, sunk, lying
    {1, 2, 3},  // spin: a quarter turn, half, three quarters
};

// One character of three columns by four rows at (x, y): places of place_width x 32 pixels
// (scaled), each frame centred in its place. `animation` -1 is the standing pose.
int DrawCharacter(const Color* cell, int animation, int place_width, int scale,
                  RgbaPicture* picture, int x, int y) {
  const int shown = animation < 0 ? kAnimationWalk : animation;
  const int width = kAnimations[shown].frame_width;
  Color frame[kAnimationMaxFrameWidth * kFrameHeight];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      const int f = animation < 0 ? 1 : RpgMakerColumnFrame(animation, column);
      if (DeriveAnimationFrame(cell, shown, kRpgMakerRows[row], f, frame) != 0) return -1;
      DrawPixels(frame, width, width, scale, picture,
                 x + (column * place_width + (place_width - width) / 2) * scale,
                 y + row * kFrameHeight * scale);
    }
  return 0;
}

}  // namespace

const int kRpgMakerSlots[kRpgMakerSlotCount] = {
    kAnimationIdle, kAnimationWalk,     kAnimationRun,  kAnimationJump,
    kAnimationHurt, kAnimationCollapse, kAnimationSpin, kRpgMakerStandingPose,
};

int RpgMakerColumnFrame(int animation, int column) {
  if (animation < 0 || animation >= kAnimationCount || column < 0 || column > 2) return -1;
  return kColumnFrames[animation][column];
}

int BuildRpgMakerCharacter(const Color* cell, Color background, int scale, unsigned animations,
                           const std::string& name, std::vector<ExportFile>* out) {
  RgbaPicture picture;
  const int character_width = 3 * kRpgMakerSheetFrameWidth * scale;
  const int character_height = 4 * kFrameHeight * scale;
  // "$" marks a file of one character, three frames wide and four high.
  if (animations & kExportWalkOnly) {
    StartRgbaPicture(&picture, kCellWidth * scale, kCellHeight * scale, background);
    if (DrawCharacter(cell, kAnimationWalk, kFrameWidth, scale, &picture, 0, 0) != 0 ||
        AddPngFile(picture, "$" + name + ".png", out) != 0)
      return -1;
  }
  if ((animations & ~kExportWalkOnly) == 0) return 0;
  // The sheet: four characters a row, two rows; the slot of an animation not chosen stays
  // transparent, the standing pose comes with the walk.
  StartRgbaPicture(&picture, 4 * character_width, 2 * character_height, background);
  for (int slot = 0; slot < kRpgMakerSlotCount; ++slot) {
    const int animation = kRpgMakerSlots[slot];
    const int chosen = animation < 0 ? kAnimationWalk : animation;
    if (!(animations & (1u << chosen))) continue;
    if (DrawCharacter(cell, animation, kRpgMakerSheetFrameWidth, scale, &picture,
                      (slot % 4) * character_width, (slot / 4) * character_height) != 0)
      return -1;
  }
  if (AddPngFile(picture, name + "_animations.png", out) != 0) return -1;
  // "$NAME_ANIMATION.png": each animation alone, in frames of its own width.
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a) {
    if (!(animations & (1u << a))) continue;
    const int width = kAnimations[a].frame_width;
    StartRgbaPicture(&picture, 3 * width * scale, character_height, background);
    if (DrawCharacter(cell, a, width, scale, &picture, 0, 0) != 0 ||
        AddPngFile(picture, "$" + name + "_" + kAnimations[a].name + ".png", out) != 0)
      return -1;
  }
  return 0;
}
