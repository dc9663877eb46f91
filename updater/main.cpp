// Entry of Velmor.Updater.
#include <new>

#include "common/hooks.h"
#include "updater/updater_app.h"

int main(int argc, char** argv) {
  // Memory that runs out where no step expects it ends the program with a message instead of
  // an abort.
  try {
    return RunUpdater(argc, argv);
  } catch (const std::bad_alloc&) {
    MessageBox("Velmor.Updater", "Out of memory.");
    return 1;
  }
}
