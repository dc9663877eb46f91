// Entry of Velmor.EX.
#include <new>

#include "common/hooks.h"
#include "common/process_limits.h"
#include "common/program_names.h"
#include "editor/app/editor_app.h"
#include "editor/shell/ui_text.h"

int main(int argc, char** argv) {
  // Too few descriptors or too little memory would end the start-up by an abort deep in the
  // window system, or hang it: said here instead, before any of it starts.
  if (EnsureProcessLimits(kEditorTitle, kEditorNeeds) != 0) return 1;
  // Memory that runs out where no step expects it ends the program with the system's message
  // instead of an abort.
  try {
    return RunEditor(argc, argv);
  } catch (const std::bad_alloc&) {
    MessageBox(kEditorTitle, UiTextAt(kTextOutOfMemory));
    return 1;
  }
}
