// Files handed to the editor from outside, on its command line or dropped on a window: each
// kind opens in the window that opens it, and a file dropped on the other window is offered
// there instead of failing with "Can't open file.".
#include "editor/app/given_files.h"

#include <cctype>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/composer/composer_window.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_window.h"
#include "editor/import/import_windows.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

bool HasExtension(const std::string& path, const char* extension) {
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
         EqualsIgnoreCase(path.substr(dot + 1), extension);
}

// The import window as the user left it, or opened when it is closed.
int ShowImportWindow() {
  if (WindowExists(kWindowImport)) {
    ActivateWindow(kWindowImport);
    return 0;
  }
  return OpenImportWindow();
}

}  // namespace

int OpenGivenFile(const std::string& path) {
  if (path.empty()) return -1;
  if (HasExtension(path, "kfr")) {
    if (ShowImportWindow() != 0) return -1;
    ImportDroppedFile(path);
    return 0;
  }
  if (OpenCharacterFile(path, false) == 0) return 0;
  if (IsPictureFile(path)) {
    if (MessageBox(kEditorTitle, UiTextAt(kTextPictureHoldsNoCharacter) + "\r" + FileNamePart(path),
                   kButtonsYesNo) == kAnswerYes &&
        ShowImportWindow() == 0)
      ImportDroppedFile(path);
    return -1;
  }
  MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
  return -1;
}

bool RouteDroppedFile(const Event& event) {
  if (event.kind != kEventDrop) return false;
  const std::string path = DroppedFile(event.sub);
  if (event.window == kWindowComposer) {
    OpenGivenFile(path);
    return true;
  }
  // A picture that carries a character is imported there as any picture; a character file is
  // no picture to import.
  if (event.window == kWindowImport && HasExtension(path, "char")) {
    if (MessageBox(kImportWindowTitle,
                   UiTextAt(kTextOpenCharacterInComposer) + "\r" + FileNamePart(path),
                   kButtonsYesNo) == kAnswerYes)
      OpenCharacterFile(path);
    return true;
  }
  return false;
}
