// The "Animations" window: its controls, its playing timer, the four pictures of the shown frame
// drawn from the composed character, and its row of the window table.
#include "editor/composer/animations_window.h"

#include "editor/composer/composer_view_state.h"
#include "editor/image/animations.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

// [SECTION] Layout
// The list of the animations on the left, the four directions beside it in the cell's row
// order, the timing below them. A picture holds the widest frame at twice its size with a border
// of the background, so that every animation shows at one place and the lying frames need no
// other.
constexpr int kBorder = 2;  // frame pixels of background around the widest frame
constexpr int kPictureSide = 2 * (kAnimationMaxFrameWidth + 2 * kBorder);
constexpr int kMargin = 8;
constexpr int kListWidth = 108, kOptionHeight = 20, kOptionStep = 22;
constexpr int kPicturesLeft = kMargin + kListWidth + kMargin;
constexpr int kPictureStep = kPictureSide + 8;
constexpr int kPicturesRight = kPicturesLeft + 3 * kPictureStep + kPictureSide;
constexpr int kTextTop = kMargin + kPictureSide + 12, kTextHeight = 18, kTextStep = 20;
constexpr int kTextWidth = kPicturesRight - kPicturesLeft;
constexpr int kButtonWidth = 80, kButtonHeight = 22;
constexpr int kClientWidth = kPicturesRight + kMargin;
constexpr int kButtonTop = kMargin + kAnimationCount * kOptionStep - kButtonHeight;
constexpr int kClientHeight = kButtonTop + kButtonHeight + kMargin;

AnimationsView& View() {
  return g_view->animations;
}

std::string Title() {
  return "Velmor.EX - " + UiTextAt(kTextAnimations);
}

// [SECTION] Pictures
// The frame of each direction at twice its size, centred, on the composer's background.
void DrawFrames() {
  const AnimationsView& v = View();
  const AnimationInfo& info = kAnimations[v.animation];
  const int left = 2 * (kBorder + (kAnimationMaxFrameWidth - info.frame_width) / 2);
  const int top = 2 * (kBorder + (kAnimationMaxFrameWidth - kFrameHeight) / 2);
  const Color background = g_composer->background_color;
  Color frame[kAnimationMaxFrameWidth * kFrameHeight];
  for (int row = 0; row < 4; ++row) {
    const int slot = kSlotAnimationsFirst + row;
    if (!EnsureSlot(slot, kPictureSide, kPictureSide)) continue;
    FillSlotBox(slot, 0, 0, kPictureSide, kPictureSide, background);
    if (DeriveAnimationFrame(g_composer->composite, v.animation, row, v.frame, frame) == 0) {
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < info.frame_width; ++x) {
          const Color c = frame[y * info.frame_width + x];
          if (c != kNoColor) FillSlotBox(slot, left + 2 * x, top + 2 * y, 2, 2, c);
        }
    }
    const ImageSlot& s = g_slots[slot];
    SetPictureImage(kAnimationsPictureFirst + row, s.rgb, s.width, s.height);
  }
}

void ShowTiming() {
  const AnimationsView& v = View();
  SetControlText(kAnimationsTiming, AnimationTimingText(v.animation, v.frame));
  SetControlText(kAnimationsLoop,
                 UiTextAt(kAnimations[v.animation].loop ? kTextLooping : kTextPlayedOnce));
}

// The timer ticks once the shown frame has stood for its duration (or the hold).
void StartFrameTimer() {
  AnimationsView& v = View();
  v.timer_ms = v.holding ? kAnimationsHoldMs : kAnimations[v.animation].poses[v.frame].duration_ms;
  if (!v.own_ticks) StartTimer(kAnimationsTimer, kWindowAnimations, v.timer_ms);
}

// [SECTION] Window row
void RelabelAnimations() {
  if (!WindowExists(kWindowAnimations)) return;
  SetWindowTitle(kWindowAnimations, Title());
  for (int a = 0; a < kAnimationCount; ++a)
    SetControlText(AnimationsOption(a), UiTextAt(kTextAnimationWalk + a));
  SetControlText(kAnimationsTimingLabel, UiTextAt(kTextFrameTiming));
  SetControlText(kAnimationsClose, UiTextAt(kTextClose));
  ShowTiming();
}

// Closed at shutdown without handing the activation on.
void CloseQuietly() {
  if (!WindowExists(kWindowAnimations)) return;
  StopTimer(kAnimationsTimer);
  CloseWindow(kWindowAnimations);
  View().shown_compose = UINT64_MAX;
}

void HandleAnimationsEvent(const Event& event) {
  if (!WindowExists(kWindowAnimations)) return;
  switch (event.kind) {
    case kEventClose:
      CloseAnimationsWindow();
      break;
    case kEventTimer:
      if (event.id == kAnimationsTimer) AdvanceAnimationsFrame();
      break;
    case kEventControl: {
      const int option = event.id - kAnimationsOptionFirst;
      if (option >= 0 && option < kAnimationCount)
        ChooseAnimation(option);
      else if (event.id == kAnimationsClose)
        CloseAnimationsWindow();
      break;
    }
    default:
      break;
  }
}

// A new character, a new choice or the next frame is drawn after the event that brought it.
void FollowCharacter() {
  if (!WindowExists(kWindowAnimations)) return;
  AnimationsView& v = View();
  if (v.shown_compose == g_composer->compose_count && v.shown_animation == v.animation &&
      v.shown_frame == v.frame)
    return;
  if (v.shown_animation != v.animation || v.shown_frame != v.frame) ShowTiming();
  v.shown_compose = g_composer->compose_count;
  v.shown_animation = v.animation;
  v.shown_frame = v.frame;
  DrawFrames();
}

}  // namespace

const WindowRow kAnimationsWindowRow = {
    "animations",        kAnimationsBlockFirst, kAnimationsBlockLast, kSlotAnimationsFirst,
    kSlotAnimationsLast, HandleAnimationsEvent, RelabelAnimations,    nullptr,
    CloseQuietly,        FollowCharacter,
};

std::string AnimationTimingText(int animation, int frame) {
  if (animation < 0 || animation >= kAnimationCount) return "";
  const AnimationInfo& info = kAnimations[animation];
  std::string text;
  for (int f = 0; f < info.frame_count; ++f) {
    if (f > 0) text += "  ";
    const std::string ms = std::to_string(info.poses[f].duration_ms);
    text += f == frame ? "[" + ms + "]" : ms;
  }
  return text;
}

int OpenAnimationsWindow() {
  if (WindowExists(kWindowAnimations)) {
    ActivateWindow(kWindowAnimations);
    return 0;
  }
  if (OpenWindow(kWindowAnimations, Title(), kCentred, kCentred, kClientWidth, kClientHeight,
                 kStyleCaption | kStyleCloseBox | kStyleMinimize) != 0)
    return -1;
  CloseOnEscape(kWindowAnimations);
  for (int a = 0; a < kAnimationCount; ++a)
    AddOptionButton(AnimationsOption(a), kWindowAnimations, 0, kMargin, kMargin + a * kOptionStep,
                    kListWidth, kOptionHeight, UiTextAt(kTextAnimationWalk + a));
  for (int row = 0; row < 4; ++row)
    AddPicture(kAnimationsPictureFirst + row, kWindowAnimations, kPicturesLeft + row * kPictureStep,
               kMargin, kPictureSide, kPictureSide);
  AddStaticText(kAnimationsTimingLabel, kWindowAnimations, kPicturesLeft, kTextTop, kTextWidth,
                kTextHeight, UiTextAt(kTextFrameTiming), kAlignLeft, false);
  AddStaticText(kAnimationsTiming, kWindowAnimations, kPicturesLeft, kTextTop + kTextStep,
                kTextWidth, kTextHeight, "", kAlignLeft, false);
  AddStaticText(kAnimationsLoop, kWindowAnimations, kPicturesLeft, kTextTop + 2 * kTextStep,
                kTextWidth, kTextHeight, "", kAlignLeft, false);
  AddPushButton(kAnimationsClose, kWindowAnimations, kPicturesRight - kButtonWidth, kButtonTop,
                kButtonWidth, kButtonHeight, UiTextAt(kTextClose));
  AnimationsView& v = View();
  if (v.animation < 0 || v.animation >= kAnimationCount) v.animation = kAnimationIdle;
  ChooseAnimation(v.animation);
  FollowCharacter();
  ShowWindow(kWindowAnimations, true);
  ActivateWindow(kWindowAnimations);
  return 0;
}

void CloseAnimationsWindow() {
  if (!WindowExists(kWindowAnimations)) return;
  CloseQuietly();
  ActivateWindow(kWindowComposer);
}

void ChooseAnimation(int animation) {
  if (animation < 0 || animation >= kAnimationCount) return;
  AnimationsView& v = View();
  v.animation = animation;
  v.frame = 0;
  v.holding = false;
  if (!WindowExists(kWindowAnimations)) return;
  SetControlValue(AnimationsOption(animation), 1);
  StartFrameTimer();
}

void AdvanceAnimationsFrame() {
  AnimationsView& v = View();
  const AnimationInfo& info = kAnimations[v.animation];
  if (v.frame + 1 < info.frame_count) {
    ++v.frame;
  } else if (!info.loop && !v.holding) {
    v.holding = true;
  } else {
    v.frame = 0;
    v.holding = false;
  }
  if (WindowExists(kWindowAnimations)) StartFrameTimer();
}
