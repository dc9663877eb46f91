// Entry of Velmor.EX.
#include <new>

#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/app/editor_app.h"
#include "editor/shell/ui_text.h"

int main(int argc, char** argv) {
  // Memory that runs out where no step expects it ends the program with the system's message
  // instead of an abort.
  try {
    return RunEditor(argc, argv);
  } catch (const std::bad_alloc&) {
    MessageBox(kEditorTitle, UiTextAt(kTextOutOfMemory));
    return 1;
  }
}
