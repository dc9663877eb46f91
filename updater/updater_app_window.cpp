// The updater's window and run.
#include "updater/updater_app.h"

int RunUpdater(int, char**) { return 0; }
