// The editor's start-up, event loop and shutdown.
#include "editor/shell/editor_app.h"

int RunEditor(int, char**) { return 0; }
