// The preview window, created hidden at start-up and only shown and hidden afterwards.
#include "editor/composer/preview_window.h"

#include "editor/shell/identifiers.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

int CreatePreviewWindow(int x, int y) {
  bool centred = x == -1;
  if (OpenWindow(kWindowPreview, "Velmor.EX - Preview", centred ? kCentred : x,
                 centred ? kCentred : y, 161, 161, kStyleCaption | kStyleTool) != 0)
    return -1;
  AddPicture(kPreviewPicture, kWindowPreview, 44, 4, 72, 128);
  AddPushButton(kPreviewClose, kWindowPreview, 44, 136, 72, 20, UiTextAt(kTextClose));
  return 0;
}
