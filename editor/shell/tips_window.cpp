// The tips window: one tip at a time, "Previous" and "Next" going round the tips.
#include "editor/shell/tips_window.h"

#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tips.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

void ShowTip() {
  SetControlText(kTipsText, TipTextAt(g_shell->prefs.tip_index));
}

void TakeCheckBox() {
  g_shell->prefs.open_tips = ControlValue(kTipsDontShow) == 1 ? 0 : 1;
}

void RelabelTips() {
  if (!WindowExists(kWindowTips)) return;
  SetControlText(kTipsPrevious, UiTextAt(kTextPrevious));
  SetControlText(kTipsNext, UiTextAt(kTextNext));
  SetControlText(kTipsClose, UiTextAt(kTextClose));
  SetControlText(kTipsDontShow, UiTextAt(kTextDontShowAgain));
  ShowTip();
}

}  // namespace

const WindowRow kTipsWindowRow = {
    "tips",      kTipsBlockFirst, kTipsBlockLast, 1,
    0,  // no image slots
    TipsHandler, RelabelTips,     nullptr,        CloseTipsWindow,
    nullptr,
};

int OpenTipsWindow() {
  CloseTipsWindow();
  g_shell->prefs.tip_index = TipIndexInRange(g_shell->prefs.tip_index);
  if (OpenWindow(kWindowTips, "Velmor.EX - " + UiTextAt(kTextDidYouKnow), kCentred, kCentred, 400,
                 280, kStyleCaption | kStyleCloseBox | kStyleMinimize) != 0)
    return -1;
  CloseOnEscape(kWindowTips);
  AddStaticText(kTipsText, kWindowTips, 25, 5, 350, 200, "", kAlignLeft, true);
  SetTextWrap(kTipsText, true);
  ShowTip();
  AddPushButton(kTipsPrevious, kWindowTips, 0, 230, 100, 20, UiTextAt(kTextPrevious));
  AddPushButton(kTipsNext, kWindowTips, 100, 230, 100, 20, UiTextAt(kTextNext));
  AddPushButton(kTipsClose, kWindowTips, 300, 230, 100, 20, UiTextAt(kTextClose));
  AddCheckBox(kTipsDontShow, kWindowTips, 5, 250, 200, 20, UiTextAt(kTextDontShowAgain));
  SetControlValue(kTipsDontShow, g_shell->prefs.open_tips == 0 ? 1 : 0);
  ShowWindow(kWindowTips, true);
  ActivateWindow(kWindowTips);
  return 0;
}

void CloseTipsWindow() {
  if (!WindowExists(kWindowTips)) return;
  g_shell->prefs.tip_index = NextTip(g_shell->prefs.tip_index);
  TakeCheckBox();
  CloseWindow(kWindowTips);
  ActivateWindow(kWindowComposer);
}

void TipsHandler(const Event& event) {
  if (!WindowExists(kWindowTips)) return;
  if (event.kind == kEventClose) {
    CloseTipsWindow();
    return;
  }
  if (event.kind != kEventControl) return;
  switch (event.id) {
    case kTipsNext:
      g_shell->prefs.tip_index = NextTip(g_shell->prefs.tip_index);
      ShowTip();
      break;
    case kTipsPrevious:
      g_shell->prefs.tip_index = PreviousTip(g_shell->prefs.tip_index);
      ShowTip();
      break;
    case kTipsDontShow:
      TakeCheckBox();
      break;
    case kTipsClose:
      CloseTipsWindow();
      break;
    default:
      break;
  }
}
