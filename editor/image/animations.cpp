// Owns the table of animations and the rules that make each pose from a composed walk frame:
// the upper body moved at the waist, the whole frame lifted or knocked back, the flash and the
// quarter turn, all by whole pixels.
#include "editor/image/animations.h"

#include <cstring>

namespace {

// Field order: column, turn, upper_down, lean, lift, knock, flash, lying, duration.
constexpr AnimationPose kWalk[] = {
    {0, 0, 0, 0, 0, 0, false, false, 300},
    {1, 0, 0, 0, 0, 0, false, false, 300},
    {2, 0, 0, 0, 0, 0, false, false, 300},
    {1, 0, 0, 0, 0, 0, false, false, 300},
};
// Standing and breathing out, one breath a second: at a quarter second a frame it panted.
constexpr AnimationPose kIdle[] = {
    {1, 0, 0, 0, 0, 0, false, false, 500},
    {1, 0, 1, 0, 0, 0, false, false, 500},
};
// The walk at twice its pace, leaning into the run; the passing frames (legs together) are the
// highest of the stride.
constexpr AnimationPose kRun[] = {
    {0, 0, 0, 1, 0, 0, false, false, 150},
    {1, 0, 0, 1, 1, 0, false, false, 150},
    {2, 0, 0, 1, 0, 0, false, false, 150},
    {1, 0, 0, 1, 1, 0, false, false, 150},
};
// Crouch, stretch up in the air (the engine moves the sprite), land in a crouch, stand.
constexpr AnimationPose kJump[] = {
    {1, 0, 1, 0, 0, 0, false, false, 100},
    {1, 0, 0, 0, 1, 0, false, false, 250},
    {1, 0, 1, 0, 0, 0, false, false, 100},
    {1, 0, 0, 0, 0, 0, false, false, 150},
};
// Two flashes while knocked back, then standing again where it stood.
constexpr AnimationPose kHurt[] = {
    {1, 0, 0, 0, 0, 1, true, false, 80},   {1, 0, 0, 0, 0, 1, false, false, 80},
    {1, 0, 0, 0, 0, 1, true, false, 80},   {1, 0, 0, 0, 0, 1, false, false, 160},
    {1, 0, 0, 0, 0, 0, false, false, 150},
};
// Sinking at the knees, then lying; the last frame is held.
constexpr AnimationPose kCollapse[] = {
    {1, 0, 1, 0, 0, 0, false, false, 150},
    {1, 0, 3, 0, 0, 0, false, false, 150},
    {1, 0, 0, 0, 0, 0, false, true, 800},
};
// The row's own direction first, then turning front, left, back, right (row + 1 each time).
constexpr AnimationPose kSpin[] = {
    {1, 0, 0, 0, 0, 0, false, false, 120},
    {1, 1, 0, 0, 0, 0, false, false, 120},
    {1, 2, 0, 0, 0, 0, false, false, 120},
    {1, 3, 0, 0, 0, 0, false, false, 120},
};

template <int N>
constexpr int Count(const AnimationPose (&)[N]) {
  return N;
}

// The way each row faces on the screen, x right and y down: back, right, front, left.
constexpr int kFacingX[4] = {0, 1, 0, -1};
constexpr int kFacingY[4] = {-1, 0, 1, 0};

}  // namespace

const AnimationInfo kAnimations[kAnimationCount] = {
    {"walk", kWalk, Count(kWalk), true, kFrameWidth},
    {"idle", kIdle, Count(kIdle), true, kFrameWidth},
    {"run", kRun, Count(kRun), true, kFrameWidth},
    {"jump", kJump, Count(kJump), false, kFrameWidth},
    {"hurt", kHurt, Count(kHurt), false, kFrameWidth},
    {"collapse", kCollapse, Count(kCollapse), false, kAnimationMaxFrameWidth},
    {"spin", kSpin, Count(kSpin), true, kFrameWidth},
};

int AnimationByName(const char* name) {
  for (int i = 0; i < kAnimationCount; ++i)
    if (std::strcmp(name, kAnimations[i].name) == 0) return i;
  return -1;
}

int DeriveAnimationFrame(const Color* cell, int animation, int row, int frame, Color* out) {
  if (animation < 0 || animation >= kAnimationCount || row < 0 || row > 3) return -1;
  const AnimationInfo& info = kAnimations[animation];
  if (frame < 0 || frame >= info.frame_count) return -1;
  const AnimationPose& pose = info.poses[frame];
  const int source_row = (row + pose.turn) % 4;
  const int width = info.frame_width;
  const Color* source = cell + RowMajorIndex(kFrameWidth * pose.column, kFrameHeight * source_row);

  // The pose in the walk frame's own 24 x 32: legs and feet where they were, the upper body
  // drawn over them where it moves down. Whole rows are copied where nothing lies below them
  // (an empty pixel is -1 in both), pixel by pixel only where the body lands on the legs.
  Color posed[kFrameWidth * kFrameHeight];
  constexpr size_t kRowBytes = sizeof(Color) * kFrameWidth;
  for (int y = 0; y < kFrameHeight; ++y) {
    Color* line = posed + y * kFrameWidth;
    if (y >= kAnimationWaistRow) {
      std::memcpy(line, source + y * kCellWidth, kRowBytes);
    } else {
      for (int x = 0; x < kFrameWidth; ++x) line[x] = kNoColor;
    }
  }
  const int upper_dx = pose.lean * kFacingX[source_row];
  for (int y = 0; y < kAnimationWaistRow; ++y) {
    const int ty = y + pose.upper_down;
    if (ty >= kFrameHeight) break;
    const Color* from = source + y * kCellWidth;
    Color* line = posed + ty * kFrameWidth;
    if (upper_dx == 0 && ty < kAnimationWaistRow) {
      std::memcpy(line, from, kRowBytes);
      continue;
    }
    for (int x = 0; x < kFrameWidth; ++x) {
      const int tx = x + upper_dx;
      if (from[x] != kNoColor && tx >= 0 && tx < kFrameWidth) line[tx] = from[x];
    }
  }

  for (int i = 0; i < width * kFrameHeight; ++i) out[i] = kNoColor;
  if (pose.lying) {
    // A quarter turn onto the back, face up: a character facing right or the viewer falls with
    // its head to the left (counter-clockwise), one facing left or away to the right. The
    // lying figure's lowest pixel rests on the standing frame's lowest row, the feet's ground.
    const bool head_left = source_row == 1 || source_row == 2;
    int ground = -1, lowest = -1;
    Color turned[kAnimationMaxFrameWidth * kFrameWidth];  // 32 wide, 24 high
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x) {
        const Color c = posed[y * kFrameWidth + x];
        const int tx = head_left ? y : kFrameHeight - 1 - y;
        const int ty = head_left ? kFrameWidth - 1 - x : x;
        turned[ty * kFrameHeight + tx] = c;
        if (c == kNoColor) continue;
        if (y > ground) ground = y;
        if (ty > lowest) lowest = ty;
      }
    if (ground < 0) return 0;
    const int dy = ground - lowest;
    const int x0 = (width - kFrameHeight) / 2;
    for (int ty = 0; ty < kFrameWidth; ++ty)
      for (int tx = 0; tx < kFrameHeight; ++tx) {
        const Color c = turned[ty * kFrameHeight + tx];
        const int oy = ty + dy, ox = tx + x0;
        if (c == kNoColor || oy < 0 || oy >= kFrameHeight || ox < 0 || ox >= width) continue;
        out[oy * width + ox] = pose.flash ? kAnimationFlashColor : c;
      }
    return 0;
  }
  // The whole pose moved, centred in a wider frame: each row's part that stays inside copied.
  const int dx = (width - kFrameWidth) / 2 - pose.knock * kFacingX[source_row];
  const int dy = -pose.lift - pose.knock * kFacingY[source_row];
  const int x_from = dx < 0 ? -dx : 0;
  const int x_to = dx + kFrameWidth > width ? width - dx : kFrameWidth;
  for (int y = 0; y < kFrameHeight; ++y) {
    const int oy = y + dy;
    if (oy < 0 || oy >= kFrameHeight || x_to <= x_from) continue;
    std::memcpy(out + oy * width + dx + x_from, posed + y * kFrameWidth + x_from,
                sizeof(Color) * (x_to - x_from));
  }
  if (pose.flash)
    for (int i = 0; i < width * kFrameHeight; ++i)
      if (out[i] != kNoColor) out[i] = kAnimationFlashColor;
  return 0;
}

int DeriveAnimationSheet(const Color* cell, int animation, std::vector<Color>* sheet, int* width) {
  if (animation < 0 || animation >= kAnimationCount) return -1;
  const AnimationInfo& info = kAnimations[animation];
  *width = info.frame_count * info.frame_width;
  sheet->assign(static_cast<size_t>(*width) * kCellHeight, kNoColor);
  Color frame[kAnimationMaxFrameWidth * kFrameHeight];
  for (int row = 0; row < 4; ++row)
    for (int f = 0; f < info.frame_count; ++f) {
      if (DeriveAnimationFrame(cell, animation, row, f, frame) != 0) return -1;
      for (int y = 0; y < kFrameHeight; ++y)
        std::memcpy(
            &(*sheet)[static_cast<size_t>(kFrameHeight * row + y) * *width + f * info.frame_width],
            &frame[y * info.frame_width], sizeof(Color) * info.frame_width);
    }
  return 0;
}
