// The composer's views of the model: the colour controls, the direction pictures and the preview.
#include "editor/composer/composer_view.h"

#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/composer_window.h"
#include "editor/image/color_scheme.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/shell_state.h"
#include "platform/platform.h"

namespace {

void ShowSlot(int control, int slot) {
  const ImageSlot& s = g_slots[slot];
  if (s.rgb != nullptr) SetPictureImage(control, s.rgb, s.width, s.height);
}

void Set(int control, int value, int* shown) {
  if (*shown == value) return;
  *shown = value;
  SetControlValue(control, value);
}

}  // namespace

void ShowColorControls() {
  if (!ControlExists(kMethodList)) return;
  const ColorControls& cc = g_composer->color_controls;
  if (g_view->shown.group != cc.selected_group) {
    g_view->shown.group = cc.selected_group;
    for (int k = 0; k < 4; ++k) SetControlValue(kGroupRadioFirst + k, k + 1 == cc.selected_group);
  }
  for (int k = 0; k < 4; ++k) {
    Set(kSchemeListFirst + k, cc.list_entry[k], &g_view->shown.list_entry[k]);
    if (g_view->shown.swatch[k] != g_composer->working_copy.current[k]) {
      g_view->shown.swatch[k] = g_composer->working_copy.current[k];
      ShowSlot(kSwatchFirst + k, kSlotSwatchFirst + k);
    }
  }
  for (int c = 0; c < 3; ++c) {
    if (g_view->shown.value[c] == cc.value[c]) continue;
    g_view->shown.value[c] = cc.value[c];
    SetControlValue(ComponentControl(c, kComponentSpin), cc.value[c]);
    SetControlValue(ComponentControl(c, kComponentTrack), cc.value[c]);
  }
  Set(kLinkBox, cc.linked ? 1 : 0, &g_view->shown.linked);
  Set(kMethodList, g_composer->working_copy.method, &g_view->shown.method);
}

void ForgetShownColorControls() {
  g_view->shown = ShownColors{};
}

void RedrawDirectionPictures() {
  const int column = FrameColumn(g_composer->animation_mode, g_shell->loop.animation_phase);
  for (int row = 0; row < 4; ++row)
    ShowSlot(kDirectionPictureFirst + row, kSlotFrameFirst + 3 * row + column);
}

void ShowCharacterInPreview() {
  // Made when first shown: until then it shows nothing, and once made it is drawn at once.
  if (!WindowExists(kWindowPreview)) {
    g_view->preview_compose = UINT64_MAX;
    return;
  }
  if (g_view->preview_compose == g_composer->compose_count) return;
  g_view->preview_compose = g_composer->compose_count;
  ShowSlot(kPreviewPicture, kSlotCharacter);
}
